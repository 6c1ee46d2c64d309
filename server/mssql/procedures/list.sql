-- The ready-made product lists of the main window, the search history and the catalogue
-- links, each computed from the movements, prices and logs when asked.
--
-- - ap_BUGUNGIREN: items that came in from suppliers (purchase invoices and waybills; not
--   customers' returns, not opening stock) between two days, both included; STHAR_GCMIK
--   is the quantity that came in. Latest arrival first.
-- - ap_CokSatan: the 100 items sold most (sales invoices and waybills) over the last 90
--   days, by quantity.
-- - ap_HareketsizStok: items in stock that have not gone out for DAY days; most stock first.
-- - ap_FiyatiDegisen: items whose list price changed within the last DAY days; FIAT1 the
--   price before. Latest change first.
-- - ap_KritikStok: items with a minimum quantity whose stock is at or below it; furthest
--   below first.
-- - ap_AramaSorgulama: the search log between two days, both included; with a salesman
--   code, the searches of that salesman's customers and his own. Latest first.
-- - ap_KatalogListesi: the catalogue links in their order.
--
-- Prices are the customer's (list price times the customer's multiplier, rounded to kuruş
-- as the search rounds them); "today" is the server's date. ERP columns meet ordering
-- columns in the Turkish collation (an ERP database may have another), and its one-letter
-- codes plain literals (an N'' literal would convert a varchar column on every row).

-- The columns the product lists show of item @STOK_KODU, priced with multiplier @CARPAN.
-- An ERP code is taken whole: cut to 35 characters it could name another item.
CREATE OR ALTER FUNCTION dbo.af_ListeUrunu (@STOK_KODU nvarchar(4000), @CARPAN float)
RETURNS TABLE
AS
RETURN
SELECT CASE WHEN EXISTS (SELECT 1 FROM dbo.TBLEVRAK v WHERE v.KOD COLLATE Turkish_CI_AS = s.STOK_KODU) THEN 1 ELSE 0 END
           AS IMG,
       s.STOK_KODU AS stok_kodu,
       s.STOK_ADI AS stok_adi,
       s.URETICI_KODU AS uretici_kodu,
       d.stok_durum,
       d.muadil_durum AS muadil,
       s.MUADILID AS muadil_kod,
       s.MARKA AS marka,
       s.ARAC_MARKA AS arac_marka,
       CAST(SIGN(l.ham) * FLOOR(ABS(l.ham) * 100 + 0.5) / 100 AS decimal(19, 4)) AS LISTE_FIAT,
       CAST(SIGN(o.ham) * FLOOR(ABS(o.ham) * 100 + 0.5) / 100 AS decimal(19, 4)) AS FIAT1
FROM dbo.tb_stoksabit s
CROSS APPLY dbo.af_StokDurumuBul(s.STOK_KODU) d
CROSS APPLY (SELECT CAST(s.SATIS_FIAT1 AS float) * @CARPAN AS ham) l
CROSS APPLY (SELECT CAST(s.ONCEKI_FIAT AS float) * @CARPAN AS ham) o
WHERE s.STOK_KODU = @STOK_KODU;
GO

-- The customer's price multiplier; 1 for an unknown customer or one without a positive one.
CREATE OR ALTER FUNCTION dbo.af_ListeCarpani (@CARIKOD nvarchar(4000))
RETURNS TABLE
AS
RETURN
SELECT ISNULL(MAX(CASE WHEN c.CARICARPAN > 0 THEN CAST(c.CARICARPAN AS float) END), 1e0) AS carpan
FROM dbo.tb_carisabit c
WHERE c.cari_kod = @CARIKOD;
GO

-- The first day of the last @DAY days (today's start for none or a negative count); a span
-- longer than the calendar starts at its beginning.
CREATE OR ALTER FUNCTION dbo.af_ListeGunSiniri (@DAY int)
RETURNS TABLE
AS
RETURN
SELECT CASE WHEN g.gun > DATEDIFF(day, CAST('17530101' AS datetime), t.bugun) THEN CAST('17530101' AS datetime)
            ELSE DATEADD(day, -g.gun, t.bugun) END AS sinir
FROM (SELECT CAST(CAST(GETDATE() AS date) AS datetime) AS bugun) t
CROSS JOIN (SELECT CASE WHEN @DAY > 0 THEN @DAY ELSE 0 END AS gun) g;
GO

-- Result columns: IMG, stok_kodu, stok_adi, uretici_kodu, STHAR_GCMIK, muadil, muadil_kod, stok_durum, marka, arac_marka, LISTE_FIAT
CREATE OR ALTER PROCEDURE dbo.ap_BUGUNGIREN
    @CARIKOD nvarchar(4000),
    @ILK datetime,
    @SON datetime
AS
BEGIN
    SET NOCOUNT ON;
    -- Whole days; no day given finds nothing. .997 is a day's last datetime.
    DECLARE @bas datetime = CAST(CAST(@ILK AS date) AS datetime),
            @bitis datetime = DATEADD(millisecond, 86399997, CAST(CAST(@SON AS date) AS datetime));
    WITH g AS (
        SELECT k.kod, SUM(h.STHAR_GCMIK) AS miktar, MAX(h.STHAR_TARIH) AS son
        FROM dbo.TBLSTHAR h
        CROSS APPLY (SELECT h.STOK_KODU COLLATE Turkish_CI_AS AS kod) k
        WHERE h.STHAR_TARIH >= @bas AND h.STHAR_TARIH <= @bitis AND h.STHAR_GCKOD = 'G'
          AND h.STHAR_FTIRSIP IN ('2', '4')
          AND NOT EXISTS (SELECT 1 FROM dbo.tb_carisabit c WHERE c.cari_kod = h.STHAR_CARIKOD COLLATE Turkish_CI_AS)
        GROUP BY k.kod
    )
    SELECT u.IMG, u.stok_kodu, u.stok_adi, u.uretici_kodu, CAST(g.miktar AS decimal(18, 4)) AS STHAR_GCMIK, u.muadil,
           u.muadil_kod, u.stok_durum, u.marka, u.arac_marka, u.LISTE_FIAT
    FROM g
    CROSS APPLY dbo.af_ListeCarpani(@CARIKOD) c
    CROSS APPLY dbo.af_ListeUrunu(g.kod, c.carpan) u
    ORDER BY g.son DESC, u.stok_kodu;
END
GO

-- Result columns: IMG, stok_kodu, stok_adi, URETICI_KODU, stok_durum, marka, arac_marka, LISTE_FIAT
CREATE OR ALTER PROCEDURE dbo.ap_CokSatan
    @CARIKOD nvarchar(4000)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @bas datetime = DATEADD(day, -90, CAST(CAST(GETDATE() AS date) AS datetime));
    -- The 100 best sellers first; those no longer in the catalogue then drop out.
    WITH c AS (
        SELECT TOP (100) k.kod, SUM(h.STHAR_GCMIK) AS miktar
        FROM dbo.TBLSTHAR h
        CROSS APPLY (SELECT h.STOK_KODU COLLATE Turkish_CI_AS AS kod) k
        WHERE h.STHAR_TARIH >= @bas AND h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3')
        GROUP BY k.kod
        ORDER BY SUM(h.STHAR_GCMIK) DESC, k.kod
    )
    SELECT u.IMG, u.stok_kodu, u.stok_adi, u.uretici_kodu AS URETICI_KODU, u.stok_durum, u.marka, u.arac_marka,
           u.LISTE_FIAT
    FROM c
    CROSS APPLY dbo.af_ListeCarpani(@CARIKOD) x
    CROSS APPLY dbo.af_ListeUrunu(c.kod, x.carpan) u
    ORDER BY c.miktar DESC, u.stok_kodu;
END
GO

-- Result columns: IMG, stok_kodu, stok_adi, URETICI_KODU, stok_bakiye, marka, arac_marka, LISTE_FIAT
CREATE OR ALTER PROCEDURE dbo.ap_HareketsizStok
    @CARIKOD nvarchar(4000),
    @DAY int
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @sinir datetime = (SELECT sinir FROM dbo.af_ListeGunSiniri(@DAY));
    -- Beside an ERP whose collation tells case apart the summary may hold one item's code
    -- twice: the item is one row with their sum.
    SELECT u.IMG, u.stok_kodu, u.stok_adi, u.uretici_kodu AS URETICI_KODU,
           CAST(o.BAKIYE AS decimal(18, 4)) AS stok_bakiye, u.marka, u.arac_marka, u.LISTE_FIAT
    FROM (SELECT y.STOK_KODU COLLATE Turkish_CI_AS AS STOK_KODU, SUM(y.BAKIYE) AS BAKIYE
          FROM dbo.tb_stokarama_ozet y
          GROUP BY y.STOK_KODU COLLATE Turkish_CI_AS
          HAVING SUM(y.BAKIYE) > 0) o
    CROSS APPLY dbo.af_ListeCarpani(@CARIKOD) c
    CROSS APPLY dbo.af_ListeUrunu(o.STOK_KODU, c.carpan) u
    WHERE NOT EXISTS (SELECT 1 FROM dbo.TBLSTHAR h
                      WHERE h.STOK_KODU COLLATE Turkish_CI_AS = u.stok_kodu AND h.STHAR_GCKOD = 'C'
                        AND h.STHAR_TARIH >= @sinir)
    ORDER BY o.BAKIYE DESC, u.stok_kodu;
END
GO

-- Result columns: IMG, stok_kodu, stok_adi, URETICI_KODU, stok_durum, marka, arac_marka, FIAT1, LISTE_FIAT
CREATE OR ALTER PROCEDURE dbo.ap_FiyatiDegisen
    @CARIKOD nvarchar(4000),
    @DAY int
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @sinir datetime = (SELECT sinir FROM dbo.af_ListeGunSiniri(@DAY));
    SELECT u.IMG, u.stok_kodu, u.stok_adi, u.uretici_kodu AS URETICI_KODU, u.stok_durum, u.marka, u.arac_marka,
           u.FIAT1, u.LISTE_FIAT
    FROM dbo.tb_stoksabit s
    CROSS APPLY dbo.af_ListeCarpani(@CARIKOD) c
    CROSS APPLY dbo.af_ListeUrunu(s.STOK_KODU, c.carpan) u
    WHERE s.FIAT_DEGISIM_TARIHI >= @sinir AND s.ONCEKI_FIAT <> s.SATIS_FIAT1
    ORDER BY s.FIAT_DEGISIM_TARIHI DESC, s.STOK_KODU;
END
GO

-- Result columns: stok_kodu, stok_adi, URETICI_KODU, marka, KOD_2, KOD_3, GIRIS_MIK, CIKIS_MIK, STOK_BAKIYE, asgari_stok, AZAMI_STOK, STOK_MUSSIPMIK, stok_satsipmik, SATIS_FIAT1, SATIS_FIAT2, ALIS_FIAT1, ALIS_FIAT2
CREATE OR ALTER PROCEDURE dbo.ap_KritikStok
AS
BEGIN
    SET NOCOUNT ON;
    -- STOK_MUSSIPMIK: open customer order quantities; stok_satsipmik: open purchase ones.
    SELECT s.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_adi, s.URETICI_KODU, s.MARKA AS marka, s.KOD_2, s.KOD_3,
           m.giris AS GIRIS_MIK, m.cikis AS CIKIS_MIK, CAST(ISNULL(o.BAKIYE, 0) AS decimal(18, 4)) AS STOK_BAKIYE,
           s.ASGARI_STOK AS asgari_stok, s.AZAMI_STOK, a.musteri AS STOK_MUSSIPMIK, a.satici AS stok_satsipmik,
           s.SATIS_FIAT1, s.SATIS_FIAT2, s.ALIS_FIAT1, s.ALIS_FIAT2
    FROM dbo.tb_stoksabit s
    -- One balance per item, also where the summary holds its code twice (see ap_HareketsizStok).
    CROSS APPLY (SELECT SUM(y.BAKIYE) AS BAKIYE FROM dbo.tb_stokarama_ozet y
                 WHERE y.STOK_KODU COLLATE Turkish_CI_AS = s.STOK_KODU) o
    CROSS APPLY (SELECT CAST(ISNULL(SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK END), 0) AS decimal(18, 4)) AS giris,
                        CAST(ISNULL(SUM(CASE WHEN h.STHAR_GCKOD = 'C' THEN h.STHAR_GCMIK END), 0) AS decimal(18, 4)) AS cikis
                 FROM dbo.TBLSTHAR h
                 WHERE h.STOK_KODU COLLATE Turkish_CI_AS = s.STOK_KODU) m
    CROSS APPLY (SELECT CAST(ISNULL(SUM(CASE WHEN p.STHAR_GCKOD = 'C' THEN p.STHAR_GCMIK - p.FIRMA_DOVTUT END), 0)
                             AS decimal(18, 4)) AS musteri,
                        CAST(ISNULL(SUM(CASE WHEN p.STHAR_GCKOD = 'G' THEN p.STHAR_GCMIK - p.FIRMA_DOVTUT END), 0)
                             AS decimal(18, 4)) AS satici
                 FROM dbo.TBLSIPATRA p
                 WHERE p.STOK_KODU COLLATE Turkish_CI_AS = s.STOK_KODU AND p.STHAR_HTUR = 'H'
                   AND p.STHAR_GCMIK > p.FIRMA_DOVTUT) a
    WHERE s.ASGARI_STOK > 0 AND ISNULL(o.BAKIYE, 0) <= s.ASGARI_STOK
    ORDER BY ISNULL(o.BAKIYE, 0) - s.ASGARI_STOK, s.STOK_KODU;
END
GO

-- Result columns: KULLID, cari_isim, ZAMANI, KISIT1, SONUC
CREATE OR ALTER PROCEDURE dbo.ap_AramaSorgulama
    @PLAKODU nvarchar(4000),
    @BASTARIH datetime,
    @BITTARIH datetime
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @plasiyer nvarchar(4000) = LTRIM(RTRIM(ISNULL(@PLAKODU, N''))),
            @bas datetime = CAST(CAST(@BASTARIH AS date) AS datetime),
            @bitis datetime = DATEADD(millisecond, 86399997, CAST(CAST(@BITTARIH AS date) AS datetime));
    SELECT a.KULLID, COALESCE(c.cari_isim, p.ACIKLAMA, N'') AS cari_isim, a.ZAMANI, a.KISIT1, a.SONUC
    FROM dbo.TB_ARAMA a
    LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = a.KULLID
    LEFT JOIN dbo.TB_PLSKAYIT p ON p.KOD = a.KULLID
    WHERE a.ZAMANI >= @bas AND a.ZAMANI <= @bitis
      AND (@plasiyer = N'' OR c.PLASIYER_KODU = @plasiyer OR a.KULLID = @plasiyer)
    ORDER BY a.ZAMANI DESC, a.INCKEYNO DESC;
END
GO

-- Result columns: katalogisim, katalogadres
CREATE OR ALTER PROCEDURE dbo.ap_KatalogListesi
AS
BEGIN
    SET NOCOUNT ON;
    SELECT katalogisim, katalogadres FROM dbo.tb_katalog ORDER BY SIRA, INCKEYNO;
END
GO
