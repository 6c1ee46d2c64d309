-- The customer's view of its orders after sending them.
--
-- - ap_Siparis / ap_SiparisDetay: the customer's orders and their lines. ONAY "H" lists the
--   orders still waiting here (waiting, or back after a failed transfer), "E" the ones
--   transferred into the ERP. Deleted orders are in neither. Line amounts are the line's
--   net unit price times its quantity; the header's general discounts are not spread over
--   the lines.
-- - ap_SiparisToSepet: the lines of an order go back into the basket of the session that
--   asks, with their pocket discount, special price and note.
-- - ap_MSiparisBak: the open lines of the customer's ERP sales orders dated between the
--   two days (both included): ordered more than delivered, not closed.
-- - ap_StokMusteriSiparis: the same open lines for one item, of every customer.
-- - ap_IadeIstekKaydet: opens a return request for the web application and answers its
--   number; without a customer code nothing is opened and the number is 0.
--
-- ERP text columns are compared with ours in our collation: the ERP database may have
-- another one.

-- Result columns: siparis_no, tarih, entegre_no, onaylayan, AKTARAN, onay_tarih, genel_toplam, siparis_not, siparis_yanit
CREATE OR ALTER PROCEDURE dbo.ap_Siparis
    @CARIKOD nvarchar(200),
    @ONAY nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @aktarilan bit = CASE WHEN LTRIM(RTRIM(ISNULL(@ONAY, N''))) = N'E' COLLATE Turkish_CI_AS THEN 1 ELSE 0 END;

    SELECT s.siparis_no, s.tarih, s.entegre_no, s.onaylayan, s.aktaran AS AKTARAN, s.onay_tarih,
           s.genel_toplam, s.siparis_not, s.siparis_yanit
    FROM dbo.tb_siparis s
    WHERE s.cari_kodu = LTRIM(RTRIM(ISNULL(@CARIKOD, N'')))
      AND ((@aktarilan = 1 AND s.onaylanmis = 'E') OR (@aktarilan = 0 AND s.onaylanmis IN ('H', 'X')))
    ORDER BY s.siparis_no DESC;
END
GO

-- Result columns: siparis_no, stok_kodu, stok_adi, URETICI_KODU, KAYIT_ID, GONDEREN_ID, miktar, net_fiat, nettutar, kdvnettutar
CREATE OR ALTER PROCEDURE dbo.ap_SiparisDetay
    @CARIKOD nvarchar(200),
    @ONAY nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @aktarilan bit = CASE WHEN LTRIM(RTRIM(ISNULL(@ONAY, N''))) = N'E' COLLATE Turkish_CI_AS THEN 1 ELSE 0 END;

    SELECT d.siparis_no, d.stok_kodu, st.STOK_ADI AS stok_adi, st.URETICI_KODU, d.kayit_id AS KAYIT_ID,
           s.GONDERENID AS GONDEREN_ID, d.miktar, d.netfiyat AS net_fiat,
           CAST(ROUND(d.netfiyat * d.miktar, 2) AS decimal(19,4)) AS nettutar,
           CAST(ROUND(d.netfiyat * d.miktar * (1 + d.kdv_orani / 100.0), 2) AS decimal(19,4)) AS kdvnettutar
    FROM dbo.tb_siparisdetay d
    JOIN dbo.tb_siparis s ON s.siparis_no = d.siparis_no
    LEFT JOIN dbo.tb_stoksabit st ON st.STOK_KODU = d.stok_kodu
    WHERE s.cari_kodu = LTRIM(RTRIM(ISNULL(@CARIKOD, N'')))
      AND ((@aktarilan = 1 AND s.onaylanmis = 'E') OR (@aktarilan = 0 AND s.onaylanmis IN ('H', 'X')))
    ORDER BY d.siparis_no DESC, d.SIRA, d.inckeyno;
END
GO

-- Result columns: (none)
CREATE OR ALTER PROCEDURE dbo.ap_SiparisToSepet
    @SIPNO int,
    @PLASIYERMI nvarchar(100),
    @PLASIYERKODU nvarchar(200),
    @TERMINALNO int,
    @KAYITID nvarchar(200)
AS
BEGIN
    SET NOCOUNT ON;

    -- One statement: the lines go in together, in their order.
    INSERT INTO dbo.tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id,
                              sp_not, OZELFIYAT)
    SELECT s.cari_kodu, d.stok_kodu, d.miktar, LTRIM(RTRIM(ISNULL(@PLASIYERMI, N''))),
           LTRIM(RTRIM(ISNULL(@PLASIYERKODU, N''))), ISNULL(@TERMINALNO, 0), d.cep_isk,
           LTRIM(RTRIM(ISNULL(@KAYITID, N''))), d.sp_not, d.OZELFIYAT
    FROM dbo.tb_siparisdetay d
    JOIN dbo.tb_siparis s ON s.siparis_no = d.siparis_no
    WHERE d.siparis_no = ISNULL(@SIPNO, 0)
    ORDER BY d.SIRA, d.inckeyno;
END
GO

-- Result columns: FISNO, sthar_tarih, stok_kodu, stok_Adi, URETICI_KODU, MARKA, muadil, muadil_kod, STOK_DURUM, STOK_BAKIYE, STHAR_GCMIK, TESLIMMIK, KALANMIK, NETTUTAR
CREATE OR ALTER PROCEDURE dbo.ap_MSiparisBak
    @CARKODS nvarchar(200),
    @ILKTARIH datetime,
    @SONTARIH datetime
AS
BEGIN
    SET NOCOUNT ON;

    -- Whole days; no day given finds nothing (a NULL bound matches no row).
    DECLARE @ilk datetime = CAST(CAST(@ILKTARIH AS date) AS datetime);
    DECLARE @son datetime = DATEADD(day, 1, CAST(CAST(@SONTARIH AS date) AS datetime));

    SELECT p.FISNO, p.STHAR_TARIH AS sthar_tarih, p.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_Adi, s.URETICI_KODU,
           s.MARKA,
           -- An item without a card has no equivalents and no stock.
           CASE WHEN s.STOK_KODU IS NULL THEN 0 ELSE k.muadil_durum END AS muadil,
           s.MUADILID AS muadil_kod,
           CASE WHEN s.STOK_KODU IS NULL THEN N'5YOK' ELSE k.stok_durum END AS STOK_DURUM,
           ISNULL(o.BAKIYE, 0) AS STOK_BAKIYE,
           p.STHAR_GCMIK, p.FIRMA_DOVTUT AS TESLIMMIK, p.STHAR_GCMIK - p.FIRMA_DOVTUT AS KALANMIK,
           ROUND((p.STHAR_GCMIK - p.FIRMA_DOVTUT) * p.STHAR_NF, 2) AS NETTUTAR
    FROM dbo.TBLSIPATRA p
    LEFT JOIN dbo.tb_stoksabit s ON s.STOK_KODU = p.STOK_KODU COLLATE Turkish_CI_AS
    LEFT JOIN dbo.tb_stokarama_ozet o ON o.STOK_KODU = p.STOK_KODU COLLATE Turkish_CI_AS
    OUTER APPLY dbo.af_StokDurumuBul(s.STOK_KODU) k
    WHERE p.STHAR_ACIKLAMA = LTRIM(RTRIM(ISNULL(@CARKODS, N'')))
      AND p.STHAR_FTIRSIP = '6' AND p.STHAR_GCKOD = 'C' AND p.STHAR_HTUR = 'H'
      AND p.STHAR_GCMIK > p.FIRMA_DOVTUT
      AND ISNULL(p.C_YEDEK6, '') <> 'P'
      AND p.STHAR_TARIH >= @ilk AND p.STHAR_TARIH < @son
    ORDER BY p.STHAR_TARIH, p.FISNO, p.STRA_SIPKONT;
END
GO

-- The open lines of every customer's ERP sales orders for one item in one branch.
-- Result columns: STHAR_TARIH, FISNO, STOK_KODU, CARI_ISIM, STHAR_GCMIK, TESLIMMIK, KALANMIK
CREATE OR ALTER PROCEDURE dbo.ap_StokMusteriSiparis
    @STOKKODU nvarchar(200),
    @SUBEKODU int
AS
BEGIN
    SET NOCOUNT ON;

    SELECT p.STHAR_TARIH, p.FISNO, p.STOK_KODU, c.cari_isim AS CARI_ISIM, p.STHAR_GCMIK,
           p.FIRMA_DOVTUT AS TESLIMMIK, p.STHAR_GCMIK - p.FIRMA_DOVTUT AS KALANMIK
    FROM dbo.TBLSIPATRA p
    LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = p.STHAR_ACIKLAMA COLLATE Turkish_CI_AS
    WHERE p.STOK_KODU = LTRIM(RTRIM(ISNULL(@STOKKODU, N'')))
      AND p.SUBE_KODU = ISNULL(@SUBEKODU, 0)
      AND p.STHAR_FTIRSIP = '6' AND p.STHAR_GCKOD = 'C' AND p.STHAR_HTUR = 'H'
      AND p.STHAR_GCMIK > p.FIRMA_DOVTUT
      AND ISNULL(p.C_YEDEK6, '') <> 'P'
    ORDER BY p.STHAR_TARIH, p.FISNO;
END
GO

-- Result columns: (none)
CREATE OR ALTER PROCEDURE dbo.ap_IadeIstekKaydet
    @CARIKOD nvarchar(200),
    @ROLE nvarchar(200),
    @KULLID nvarchar(200),
    @KULLISIM nvarchar(4000),
    @PLASIYERMI bit,
    @IADENO int = NULL OUTPUT
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @cari nvarchar(200) = LTRIM(RTRIM(ISNULL(@CARIKOD, N'')));
    IF @cari = N''
    BEGIN
        SET @IADENO = 0;
        RETURN;
    END

    INSERT INTO dbo.tb_iadeistek (CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI)
    VALUES (@cari, LTRIM(RTRIM(ISNULL(@ROLE, N''))), LTRIM(RTRIM(ISNULL(@KULLID, N''))),
            LTRIM(RTRIM(ISNULL(@KULLISIM, N''))), CASE WHEN @PLASIYERMI = 1 THEN 1 ELSE 0 END);
    SET @IADENO = CAST(SCOPE_IDENTITY() AS int);
END
GO
