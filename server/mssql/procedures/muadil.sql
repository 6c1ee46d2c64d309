-- Equivalent groups: the equivalents of a group for a customer, and the stock list of the
-- back-office window that maintains the groups. Both show an item as the search does, so a
-- group's rows carry the same stock status, balances and prices as the search shows.

-- The search's rows of one group, with the columns the equivalents window reads: the items
-- ap_Liste finds for MUADIL alone (ic_ListeBul, so the same row limit and order), each
-- through the same row function. Members in stock come first, each status in the search's
-- order, so the dealer sees what he can order. Group 0, an empty or a non-numeric id finds
-- nothing: "no group" must not list every item without one. ISPLASIYER only changes the
-- search's sizin_fiat, which this list does not show.
-- Result columns: IMG, STOK_KODU, STOK_ADI, MARKA, URETICI_KODU, br1_payda, br2_payda, STOK_DURUM, STOK_DURUM1, STOK_DURUM2, STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2, NETMALIYET, KDVNETMALIYET
CREATE OR ALTER PROCEDURE dbo.ap_MuadilStok
    @CARIKOD nvarchar(100),
    @MUADILID nvarchar(100),
    @ISPLASIYER bit
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(100) = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'');
    CREATE TABLE #bulunan (SIRA int IDENTITY(1,1) NOT NULL PRIMARY KEY,
                           STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL);
    EXEC dbo.ic_ListeBul @METIN = N'', @MARKA = N'', @ANAGRUP = N'', @ALTGRUP1 = N'', @ALTGRUP2 = N'',
                         @ARACMARKA = N'', @ARACMODEL = N'', @MUADIL = @MUADILID, @TAMAMLAYICI = N'',
                         @STOKDURUM = N'', @KMP = 0, @YENI = 0;

    SELECT i.IMG,
           i.stok_kodu AS STOK_KODU,
           i.stok_adi AS STOK_ADI,
           i.Marka AS MARKA,
           i.uretici_kodu AS URETICI_KODU,
           i.br1_payda,
           i.br2_payda,
           i.stok_durum AS STOK_DURUM,
           i.stok_durum1 AS STOK_DURUM1,
           i.stok_durum2 AS STOK_DURUM2,
           i.stok_bakiye AS STOK_BAKIYE,
           i.stok_bakiye1 AS STOK_BAKIYE1,
           i.stok_bakiye2 AS STOK_BAKIYE2,
           i.netmaliyet AS NETMALIYET,
           i.KDVNETMALIYET
    FROM #bulunan AS b
    CROSS APPLY dbo.af_MusteriStokSatiri(b.STOK_KODU, @cari) AS i
    ORDER BY i.stok_durum, b.SIRA;
END;
GO

-- The maintenance list: the items the quick text, the brand and the group id choose, in the
-- search's order, with the stock card's own fields. Nothing set chooses nothing rather than
-- the whole catalogue. The items are the ones ap_Liste finds (ic_ListeBul: the quick text
-- read by the search itself, corrections and near spellings included), with the search's
-- picture flag and balance.
-- Result columns: IMG, STOK_KODU, STOK_ADI, URETICI_KODU, STOK_BAKIYE, SATIS1, MUADIL_KOD, MARKA, GRUP_KODU, KOD_1, KOD_2, KOD_3, KOD_4, KOD_5, KULL1S, KULL2S, KULL3S, KULL4S, KULL5S, KULL6S, KULL7S, KULL8S
CREATE OR ALTER PROCEDURE dbo.ap_HizliStok
    @METIN nvarchar(4000),
    @MARKA nvarchar(100),
    @MUADILID nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    CREATE TABLE #bulunan (SIRA int IDENTITY(1,1) NOT NULL PRIMARY KEY,
                           STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL);
    EXEC dbo.ic_ListeBul @METIN = @METIN, @MARKA = @MARKA, @ANAGRUP = N'', @ALTGRUP1 = N'', @ALTGRUP2 = N'',
                         @ARACMARKA = N'', @ARACMODEL = N'', @MUADIL = @MUADILID, @TAMAMLAYICI = N'',
                         @STOKDURUM = N'', @KMP = 0, @YENI = 0;

    SELECT r.IMG, s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, r.stok_bakiye AS STOK_BAKIYE, s.SATIS_FIAT1 AS SATIS1,
           s.MUADILID AS MUADIL_KOD, s.MARKA, s.GRUP_KODU, s.KOD_1, s.KOD_2, s.KOD_3, s.KOD_4, s.KOD_5,
           e.KULL1S, e.KULL2S, e.KULL3S, e.KULL4S, e.KULL5S, e.KULL6S, e.KULL7S, e.KULL8S
    FROM #bulunan AS b
    JOIN dbo.tb_stoksabit AS s ON s.STOK_KODU = b.STOK_KODU
    CROSS APPLY dbo.af_MusteriStokSatiri(b.STOK_KODU, N'') AS r
    -- The ERP's own collation may differ from ours.
    LEFT JOIN dbo.TBLSTSABITEK AS e ON e.STOK_KODU COLLATE Turkish_CI_AS = s.STOK_KODU
    ORDER BY b.SIRA;
END;
GO
