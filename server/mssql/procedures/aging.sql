-- Aging of the account movements, and the salesmen's collections and visits.
--
-- A customer's open debt: every credit of tblcahar pays the debits off oldest due date first
-- (then oldest date, then entry order); what is left of each debit is an open item with its
-- due date. GUN = today - due date in days (negative: not yet due), ADAT = amount x GUN.
-- Averages of days are rounded to whole days, halves to the even neighbour.
--
-- An ERP column compared with an ordering column is cast to Turkish_CI_AS: through a synonym
-- it keeps the ERP database's collation.

-- Whole days of @pay / @payda, halves to the even neighbour; NULL unless @payda > 0. Worked
-- out on the remainder, so an exact half is never lost to the quotient's scale.
CREATE OR ALTER FUNCTION dbo.af_YaslandirmaYuvarla(@pay decimal(38, 4), @payda decimal(38, 4))
RETURNS int
WITH SCHEMABINDING
AS
BEGIN
    IF @payda IS NULL OR @payda <= 0 OR @pay IS NULL
        RETURN NULL;
    DECLARE @tam decimal(38, 0) = FLOOR(@pay / @payda);
    DECLARE @kalan decimal(38, 4) = @pay - @tam * @payda;
    IF @kalan < 0
    BEGIN
        SET @tam = @tam - 1;
        SET @kalan = @kalan + @payda;
    END;
    IF @kalan >= @payda
    BEGIN
        SET @tam = @tam + 1;
        SET @kalan = @kalan - @payda;
    END;
    RETURN CAST(CASE WHEN 2 * @kalan < @payda THEN @tam
                     WHEN 2 * @kalan > @payda THEN @tam + 1
                     WHEN @tam % 2 = 0 THEN @tam
                     ELSE @tam + 1 END AS int);
END
GO

-- The open items of one customer on @BUGUN, in paying order (SIRA). The credits are pooled
-- and pay the debits in that order: a debit is paid by what the pool has left after the
-- debits before it. A negative pool (credits below zero in sum) adds to the first debit.
CREATE OR ALTER FUNCTION dbo.af_YaslandirmaKalemleri(@CARIKOD nvarchar(35), @BUGUN date)
RETURNS TABLE
AS
RETURN
WITH borc AS (
    SELECT h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.borc,
           ISNULL(DATEDIFF(day, CAST(ISNULL(h.VADE_TARIHI, h.TARIH) AS date), @BUGUN), 0) AS GUN,
           ROW_NUMBER() OVER (ORDER BY ISNULL(h.VADE_TARIHI, h.TARIH), h.TARIH, h.INC_KEY_NUMBER) AS SIRA,
           SUM(h.borc) OVER (ORDER BY ISNULL(h.VADE_TARIHI, h.TARIH), h.TARIH, h.INC_KEY_NUMBER
                             ROWS UNBOUNDED PRECEDING) - h.borc AS ONCEKI
    FROM dbo.tblcahar h
    WHERE h.cari_kod COLLATE Turkish_CI_AS = @CARIKOD AND h.borc > 0
), havuz AS (
    SELECT ISNULL(SUM(h.alacak), 0) AS ALACAK
    FROM dbo.tblcahar h
    WHERE h.cari_kod COLLATE Turkish_CI_AS = @CARIKOD
), kalem AS (
    SELECT b.SIRA, b.TARIH, b.BELGE_NO, b.ACIKLAMA, b.GUN,
           ROUND(b.borc - CASE WHEN p.ALACAK < 0 THEN IIF(b.SIRA = 1, p.ALACAK, 0)
                               WHEN p.ALACAK - b.ONCEKI <= 0 THEN 0
                               WHEN p.ALACAK - b.ONCEKI >= b.borc THEN b.borc
                               ELSE p.ALACAK - b.ONCEKI END, 2) AS TUTAR
    FROM borc b
    CROSS JOIN havuz p
)
SELECT k.SIRA, k.TARIH, k.BELGE_NO, k.ACIKLAMA,
       DATEADD(day, -k.GUN, CAST(@BUGUN AS datetime)) AS VADE, k.TUTAR, k.GUN
FROM kalem k
WHERE k.TUTAR > 0;
GO

-- The two figures of a customer's open items on @BUGUN: GECIKMEGUN, the amount-weighted
-- average GUN of the overdue items (0 without one), and ODEMEVADE, @BUGUN less the
-- amount-weighted average GUN of every open item. No row when nothing is open.
CREATE OR ALTER FUNCTION dbo.af_YaslandirmaOzeti(@CARIKOD nvarchar(35), @BUGUN date)
RETURNS TABLE
AS
RETURN
SELECT ISNULL(dbo.af_YaslandirmaYuvarla(SUM(IIF(k.GUN > 0, k.TUTAR * k.GUN, 0)), SUM(IIF(k.GUN > 0, k.TUTAR, 0))), 0)
           AS GECIKMEGUN,
       DATEADD(day, -dbo.af_YaslandirmaYuvarla(SUM(k.TUTAR * k.GUN), SUM(k.TUTAR)), CAST(@BUGUN AS datetime))
           AS ODEMEVADE
FROM dbo.af_YaslandirmaKalemleri(@CARIKOD, @BUGUN) k
HAVING COUNT(*) > 0;
GO

-- The open items of one customer, oldest due date first, with the running debt (TOPLAM).
-- @GECIKMEGUN and @ODEMEVADE as af_YaslandirmaOzeti gives them on today; the card's texts
-- are left as they came for an unknown customer.
-- Result columns: TARIH, FISNO, ACIKLAMA, VADE, TUTAR, ADAT, GUN, TOPLAM
CREATE OR ALTER PROCEDURE dbo.ap_GetYaslandirma
    @CARIKOD nvarchar(35),
    @GECIKMEGUN int = NULL OUTPUT,
    @ODEMEVADE datetime = NULL OUTPUT,
    @CARIISIM nvarchar(100) = NULL OUTPUT,
    @CARIADRES nvarchar(100) = NULL OUTPUT,
    @CARIL nvarchar(30) = NULL OUTPUT,
    @CARIILCE nvarchar(30) = NULL OUTPUT,
    @CARITEL nvarchar(30) = NULL OUTPUT,
    @CARIKOSULKOD nvarchar(12) = NULL OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(35) = LTRIM(RTRIM(ISNULL(@CARIKOD, N'')));
    DECLARE @bugun date = CAST(GETDATE() AS date);

    SELECT @CARIISIM = LEFT(ISNULL(c.cari_isim, N''), 100),
           @CARIADRES = LEFT(ISNULL(c.adres1, N''), 100),
           @CARIL = LEFT(ISNULL(c.il, N''), 30),
           @CARIILCE = LEFT(ISNULL(c.ilce, N''), 30),
           @CARITEL = LEFT(ISNULL(c.tel1, N''), 30),
           @CARIKOSULKOD = LEFT(ISNULL(c.KOSUL_KODU, N''), 12)
    FROM dbo.tb_carisabit c
    WHERE c.cari_kod = @cari;

    -- Left as they came when nothing is open.
    SELECT @GECIKMEGUN = o.GECIKMEGUN, @ODEMEVADE = o.ODEMEVADE
    FROM dbo.af_YaslandirmaOzeti(@cari, @bugun) o;

    SELECT k.TARIH AS TARIH,
           ISNULL(k.BELGE_NO, N'') AS FISNO,
           LEFT(ISNULL(k.ACIKLAMA, N''), 80) AS ACIKLAMA,
           k.VADE AS VADE,
           k.TUTAR AS TUTAR,
           ROUND(k.TUTAR * k.GUN, 2) AS ADAT,
           k.GUN AS GUN,
           SUM(k.TUTAR) OVER (ORDER BY k.SIRA ROWS UNBOUNDED PRECEDING) AS TOPLAM
    FROM dbo.af_YaslandirmaKalemleri(@cari, @bugun) k
    ORDER BY k.SIRA;
END
GO

-- The panel's form of the aging: the running weighted average of the days (ORTALAMA), the
-- days an overdue item has to be made up (telafi, 0 when not due), KirmiziMi for an item due
-- today or earlier, and the card's user fields from TBLCASABITEK.
-- Result columns: tarih, fisno, aciklama, vade, tutar, gun, TOPLAM, ORTALAMA, telafi, KirmiziMi
CREATE OR ALTER PROCEDURE dbo.ap_GetYaslandirmaRNK
    @CARIKOD nvarchar(35),
    @GECIKMEGUN int = NULL OUTPUT,
    @ODEMEVADE datetime = NULL OUTPUT,
    @CARIISIM nvarchar(100) = NULL OUTPUT,
    @CARIADRES nvarchar(100) = NULL OUTPUT,
    @CARIL nvarchar(30) = NULL OUTPUT,
    @CARIILCE nvarchar(30) = NULL OUTPUT,
    @CARITEL nvarchar(30) = NULL OUTPUT,
    @CARIKOSULKOD nvarchar(12) = NULL OUTPUT,
    @KULL2S nvarchar(50) = NULL OUTPUT,
    @KULL3S nvarchar(50) = NULL OUTPUT,
    @KULL4S nvarchar(50) = NULL OUTPUT,
    @KULL6S nvarchar(50) = NULL OUTPUT,
    @KULL8S nvarchar(50) = NULL OUTPUT,
    @KULL8N decimal(19, 4) = NULL OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(35) = LTRIM(RTRIM(ISNULL(@CARIKOD, N'')));
    DECLARE @bugun date = CAST(GETDATE() AS date);

    SELECT @CARIISIM = LEFT(ISNULL(c.cari_isim, N''), 100),
           @CARIADRES = LEFT(ISNULL(c.adres1, N''), 100),
           @CARIL = LEFT(ISNULL(c.il, N''), 30),
           @CARIILCE = LEFT(ISNULL(c.ilce, N''), 30),
           @CARITEL = LEFT(ISNULL(c.tel1, N''), 30),
           @CARIKOSULKOD = LEFT(ISNULL(c.KOSUL_KODU, N''), 12),
           @KULL2S = LEFT(ISNULL(e.KULL2S, N''), 50),
           @KULL3S = LEFT(ISNULL(e.KULL3S, N''), 50),
           @KULL4S = LEFT(ISNULL(e.KULL4S, N''), 50),
           @KULL6S = LEFT(ISNULL(e.KULL6S, N''), 50),
           @KULL8S = LEFT(ISNULL(e.KULL8S, N''), 50),
           @KULL8N = ISNULL(e.KULL8N, 0)
    FROM dbo.tb_carisabit c
    LEFT JOIN dbo.TBLCASABITEK e ON e.CARI_KOD COLLATE Turkish_CI_AS = c.cari_kod
    WHERE c.cari_kod = @cari;

    -- Left as they came when nothing is open.
    SELECT @GECIKMEGUN = o.GECIKMEGUN, @ODEMEVADE = o.ODEMEVADE
    FROM dbo.af_YaslandirmaOzeti(@cari, @bugun) o;

    SELECT r.tarih, r.fisno, r.aciklama, r.vade, r.tutar, r.gun, r.TOPLAM,
           dbo.af_YaslandirmaYuvarla(r.ADAT, r.TOPLAM) AS ORTALAMA,
           r.telafi, r.KirmiziMi
    FROM (
        SELECT k.SIRA,
               k.TARIH AS tarih,
               ISNULL(k.BELGE_NO, N'') AS fisno,
               LEFT(ISNULL(k.ACIKLAMA, N''), 80) AS aciklama,
               k.VADE AS vade,
               k.TUTAR AS tutar,
               k.GUN AS gun,
               SUM(k.TUTAR) OVER (ORDER BY k.SIRA ROWS UNBOUNDED PRECEDING) AS TOPLAM,
               SUM(k.TUTAR * k.GUN) OVER (ORDER BY k.SIRA ROWS UNBOUNDED PRECEDING) AS ADAT,
               IIF(k.GUN > 0, k.GUN, 0) AS telafi,
               CAST(IIF(k.GUN >= 0, 1, 0) AS bit) AS KirmiziMi
        FROM dbo.af_YaslandirmaKalemleri(@cari, @bugun) k
    ) r
    ORDER BY r.SIRA;
END
GO

-- Per customer with a balance (of the salesman's, or of everyone's for an empty code), the
-- open items spread over six day ranges: S1 [-60..0], S2 [1..15], S3 [16..30], S4 [31..45],
-- S5 [46..90], S6 [91..360]. Debt outside every range is in BAKIYE only. Customers without a
-- movement have no balance and are left out.
-- Result columns: KOD_ACIKLAMA, PLASIYER_KODU, IL, ILCE, CARI_KOD, CARI_ISIM, KOSUL_KODU, VADE, BAKIYE, KILIT, S1, S2, S3, S4, S5, S6
CREATE OR ALTER PROCEDURE dbo.ap_BolgeYaslandirmaListesi
    @PLASIYERKODU nvarchar(35) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @pls nvarchar(35) = LTRIM(RTRIM(ISNULL(@PLASIYERKODU, N'')));
    DECLARE @bugun date = CAST(GETDATE() AS date);

    SELECT ISNULL(ISNULL(b.ACIKLAMA, c.KOD1), N'') AS KOD_ACIKLAMA,
           ISNULL(c.PLASIYER_KODU, N'') AS PLASIYER_KODU,
           ISNULL(c.il, N'') AS IL,
           ISNULL(c.ilce, N'') AS ILCE,
           c.cari_kod AS CARI_KOD,
           ISNULL(c.cari_isim, N'') AS CARI_ISIM,
           ISNULL(c.KOSUL_KODU, N'') AS KOSUL_KODU,
           c.VADE_GUNU AS VADE,
           t.BAKIYE,
           ISNULL(c.cari_durumu, N'') AS KILIT,
           ROUND(ISNULL(a.S1, 0), 2) AS S1,
           ROUND(ISNULL(a.S2, 0), 2) AS S2,
           ROUND(ISNULL(a.S3, 0), 2) AS S3,
           ROUND(ISNULL(a.S4, 0), 2) AS S4,
           ROUND(ISNULL(a.S5, 0), 2) AS S5,
           ROUND(ISNULL(a.S6, 0), 2) AS S6
    FROM dbo.tb_carisabit c
    LEFT JOIN dbo.tb_bolge b ON b.KOD = c.KOD1
    CROSS APPLY (
        SELECT ROUND(SUM(h.borc) - SUM(h.alacak), 2) AS BAKIYE
        FROM dbo.tblcahar h
        WHERE h.cari_kod COLLATE Turkish_CI_AS = c.cari_kod
    ) t
    OUTER APPLY (
        SELECT SUM(IIF(k.GUN BETWEEN -60 AND 0, k.TUTAR, 0)) AS S1,
               SUM(IIF(k.GUN BETWEEN 1 AND 15, k.TUTAR, 0)) AS S2,
               SUM(IIF(k.GUN BETWEEN 16 AND 30, k.TUTAR, 0)) AS S3,
               SUM(IIF(k.GUN BETWEEN 31 AND 45, k.TUTAR, 0)) AS S4,
               SUM(IIF(k.GUN BETWEEN 46 AND 90, k.TUTAR, 0)) AS S5,
               SUM(IIF(k.GUN BETWEEN 91 AND 360, k.TUTAR, 0)) AS S6
        FROM dbo.af_YaslandirmaKalemleri(c.cari_kod, @bugun) k
    ) a
    WHERE (@pls = N'' OR c.PLASIYER_KODU = @pls)
      AND t.BAKIYE <> 0
    ORDER BY KOD_ACIKLAMA, PLASIYER_KODU, CARI_KOD
    OPTION (RECOMPILE);
END
GO

-- Per customer and day of the period with a visit or a collection, the day's collected
-- amount. A NULL start sets no lower bound and a NULL end matches nothing, as the day texts
-- compared in the embedded form do.
-- Result columns: PLASIYER_KODU, TARIH, CARI_KOD, CARI_ISIM, IL, ILCE, TAHSILAT
CREATE OR ALTER PROCEDURE dbo.ap_ZiyaretListesi
    @PLSKODU nvarchar(35) = NULL,
    @BAS datetime,
    @BIT datetime
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @pls nvarchar(35) = LTRIM(RTRIM(ISNULL(@PLSKODU, N'')));
    DECLARE @ilkGun date = ISNULL(CAST(@BAS AS date), CAST('00010101' AS date)), @sonGun date = CAST(@BIT AS date);

    WITH gunler AS (
        SELECT z.cari_kod AS CARI, CAST(z.tarih AS date) AS GUN
        FROM dbo.TB_ZIYARET z
        WHERE CAST(z.tarih AS date) BETWEEN @ilkGun AND @sonGun
        UNION
        SELECT t.TL_CARIKOD, CAST(t.TL_TARIH AS date)
        FROM dbo.TB_TAHSILATLISTESI t
        WHERE CAST(t.TL_TARIH AS date) BETWEEN @ilkGun AND @sonGun
    )
    SELECT c.PLASIYER_KODU,
           CAST(g.GUN AS datetime) AS TARIH,
           g.CARI AS CARI_KOD,
           c.cari_isim AS CARI_ISIM,
           c.il AS IL,
           c.ilce AS ILCE,
           ROUND(ISNULL(p.TUTAR, 0), 2) AS TAHSILAT
    FROM gunler g
    LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = g.CARI
    OUTER APPLY (
        SELECT SUM(t.TL_MIKTAR) AS TUTAR
        FROM dbo.TB_TAHSILATLISTESI t
        WHERE t.TL_CARIKOD = g.CARI AND CAST(t.TL_TARIH AS date) = g.GUN
    ) p
    WHERE @pls = N'' OR c.PLASIYER_KODU = @pls
    ORDER BY g.GUN, c.PLASIYER_KODU, g.CARI
    OPTION (RECOMPILE);
END
GO

-- Per month of this year from @BAS to @BIT (each held to 1..12), collections and returns as a
-- percentage of the month's sales, then the same over the whole range (AY 0). Sales are
-- invoices (B), returns are return invoices (C); every other credit is a collection, except
-- the year's opening balance (A). The amounts ride along (AY, TUR, TUTAR) for the chart.
-- Result columns: ISLEM, MIKTAR, AY, TUR, TUTAR
CREATE OR ALTER PROCEDURE dbo.ap_PlsOdemeAnalizi
    @PLASIYERKODU nvarchar(35) = NULL,
    @BAS int,
    @BIT int
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @pls nvarchar(35) = LTRIM(RTRIM(ISNULL(@PLASIYERKODU, N'')));
    DECLARE @ilkAy int = ISNULL(@BAS, 0), @sonAy int = ISNULL(@BIT, 0);
    SET @ilkAy = CASE WHEN @ilkAy < 1 THEN 1 WHEN @ilkAy > 12 THEN 12 ELSE @ilkAy END;
    SET @sonAy = CASE WHEN @sonAy < 1 THEN 1 WHEN @sonAy > 12 THEN 12 ELSE @sonAy END;
    DECLARE @yil int = YEAR(GETDATE());
    DECLARE @ilk datetime = DATEFROMPARTS(@yil, 1, 1), @son datetime = DATEFROMPARTS(@yil + 1, 1, 1);

    WITH hareket AS (
        SELECT MONTH(h.TARIH) AS AY,
               SUM(CASE WHEN h.HAREKET_TURU = N'B' THEN h.borc ELSE 0 END) AS SATIS,
               SUM(CASE WHEN h.HAREKET_TURU NOT IN (N'A', N'B', N'C') THEN h.alacak ELSE 0 END) AS TAHSILAT,
               SUM(CASE WHEN h.HAREKET_TURU = N'C' THEN h.alacak ELSE 0 END) AS IADE
        FROM dbo.tblcahar h
        JOIN dbo.tb_carisabit c ON c.cari_kod = h.cari_kod COLLATE Turkish_CI_AS
        WHERE h.TARIH >= @ilk AND h.TARIH < @son
          AND (@pls = N'' OR c.PLASIYER_KODU = @pls)
        GROUP BY MONTH(h.TARIH)
    )
    SELECT a.AY, a.ADI COLLATE Turkish_CI_AS AS ADI,
           ISNULL(m.SATIS, 0) AS SATIS, ISNULL(m.TAHSILAT, 0) AS TAHSILAT, ISNULL(m.IADE, 0) AS IADE
    INTO #ay
    FROM (VALUES (1, N'Ocak'), (2, N'Şubat'), (3, N'Mart'), (4, N'Nisan'), (5, N'Mayıs'), (6, N'Haziran'),
                 (7, N'Temmuz'), (8, N'Ağustos'), (9, N'Eylül'), (10, N'Ekim'), (11, N'Kasım'),
                 (12, N'Aralık')) a (AY, ADI)
    LEFT JOIN hareket m ON m.AY = a.AY
    WHERE a.AY BETWEEN @ilkAy AND @sonAy
    OPTION (RECOMPILE);

    SELECT s.ISLEM,
           CASE WHEN s.PAYDA > 0 THEN ROUND(s.PAY * 100 / s.PAYDA, 2) ELSE 0 END AS MIKTAR,
           s.AY,
           s.TUR,
           ROUND(s.PAY, 2) AS TUTAR
    FROM (
        SELECT a.AY * 2 AS SIRA, a.ADI + N' Tahsilat / Satış' AS ISLEM, a.TAHSILAT AS PAY, a.SATIS AS PAYDA,
               a.AY, N'T' AS TUR
        FROM #ay a
        UNION ALL
        SELECT a.AY * 2 + 1, a.ADI + N' İade / Satış', a.IADE, a.SATIS, a.AY, N'I'
        FROM #ay a
        UNION ALL
        SELECT 100, N'Toplam Tahsilat / Satış', ISNULL(SUM(a.TAHSILAT), 0), ISNULL(SUM(a.SATIS), 0), 0, N'T'
        FROM #ay a
        UNION ALL
        SELECT 101, N'Toplam İade / Satış', ISNULL(SUM(a.IADE), 0), ISNULL(SUM(a.SATIS), 0), 0, N'I'
        FROM #ay a
    ) s
    ORDER BY s.SIRA;
END
GO
