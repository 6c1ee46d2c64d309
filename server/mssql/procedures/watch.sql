-- The watch list: items a customer waits for, with the quantity wanted.

-- The customer's watched items with their catalogue names and their stock status as the
-- catalogue view shows it, oldest first.
-- Result columns: INCKEYNO, stok_kodu, stok_Adi, MARKA, URETICI_KODU, miktar, stok_durum
CREATE OR ALTER PROCEDURE dbo.ap_TakipListesi
    @CARIKOD nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(100) = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'');

    SELECT t.INCKEYNO, t.STOK_KODU AS stok_kodu, v.stok_adi AS stok_Adi, v.MARKA, v.URETICI_KODU,
           t.MIKTAR AS miktar, v.stok_durum
    FROM dbo.tb_stoktakiplistesi AS t
    LEFT JOIN dbo.VW_LISTE AS v ON v.stok_kodu = t.STOK_KODU
    WHERE t.CARI_KODU = @cari
    ORDER BY t.KAYIT_ZAMANI, t.INCKEYNO;
END;
GO

-- Every customer's watched items (only the customers of one salesman when a salesman code
-- is given), with the stock balance and list price, so that a salesman sees who waits for
-- what and whether it is there.
-- Result columns: cari_kod, cari_isim, stok_kodu, stok_adi, URETICI_KODU, PLASIYER_KODU, KAYIT_ZAMANI, marka, STOK_BAKIYE, LISTE_FIAT, miktar
CREATE OR ALTER PROCEDURE dbo.ap_TakipListesiTum
    @PLASIYERKODU nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @plasiyer nvarchar(100) = ISNULL(LTRIM(RTRIM(@PLASIYERKODU)), N'');

    SELECT t.CARI_KODU AS cari_kod, c.cari_isim, t.STOK_KODU AS stok_kodu, v.stok_adi, v.URETICI_KODU,
           c.PLASIYER_KODU, t.KAYIT_ZAMANI, v.MARKA AS marka, v.STOK_BAKIYE, v.LISTE_FIAT, t.MIKTAR AS miktar
    FROM dbo.tb_stoktakiplistesi AS t
    LEFT JOIN dbo.tb_carisabit AS c ON c.cari_kod = t.CARI_KODU
    LEFT JOIN dbo.VW_LISTE AS v ON v.stok_kodu = t.STOK_KODU
    WHERE @plasiyer = N'' OR c.PLASIYER_KODU = @plasiyer
    ORDER BY t.CARI_KODU, t.KAYIT_ZAMANI, t.INCKEYNO;
END;
GO
