-- Announcements and the scrolling news line.
--
-- Every call names its user the same way: a salesman session passes its code in PLAKODU
-- and an empty CARIKOD, a customer session an empty PLAKODU and its customer code. An
-- announcement of tb_reklam reaches a user when it is current (started, and ending today or
-- later), PLASIYERMI is NULL or matches the kind of session ('E' salesmen, 'H' customers)
-- and KULLANICI_KODU is empty or the user's code.
--
-- - ap_GetMessage: YERI 'A' the sign-in announcement of the user; YERI 'P' a periodic one
--   the user has not yet seen at this terminal (tb_reklamdetay), which the client then
--   records as seen. One addressed to the user by name comes before those for everybody,
--   then the oldest.
-- - ap_GetMessage2: the periodic announcement the user saw at this terminal longest ago,
--   when that was before today: shown again once a day while it runs (the client updates
--   its seen time).
-- - ap_GetYuruyenYazi: the current news texts in their order, each with the seconds it stays.

-- The announcements that run now for a user (PLASIYERMI 'E' or 'H', KOD the user's code).
CREATE OR ALTER FUNCTION dbo.af_MesajKitlesi (@PLASIYERMI char(1), @KOD nvarchar(200))
RETURNS TABLE
AS
RETURN
    SELECT r.INCKEYNO, r.TIP, r.ACIKLAMA, r.RESIM, r.YERI, r.KULLANICI_KODU
    FROM dbo.tb_reklam r
    WHERE (r.BASLAMA_ZAMANI IS NULL OR r.BASLAMA_ZAMANI <= GETDATE())
      AND (r.BITIS_ZAMANI IS NULL OR r.BITIS_ZAMANI >= CAST(CAST(GETDATE() AS date) AS datetime))
      AND (r.PLASIYERMI IS NULL OR r.PLASIYERMI = '' OR r.PLASIYERMI = @PLASIYERMI)
      AND (ISNULL(r.KULLANICI_KODU, N'') = N'' OR r.KULLANICI_KODU = @KOD);
GO

-- Result columns: TIP, ACIKLAMA, INCKEYNO, RESIM
CREATE OR ALTER PROCEDURE dbo.ap_GetMessage
    @PLAKODU nvarchar(200),
    @CARIKOD nvarchar(200),
    @TERMINALNO int,
    @YERI nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @plasiyer nvarchar(200) = LTRIM(RTRIM(ISNULL(@PLAKODU, N'')));
    DECLARE @plasiyermi char(1) = CASE WHEN @plasiyer <> N'' THEN 'E' ELSE 'H' END;
    DECLARE @kod nvarchar(200) = CASE WHEN @plasiyer <> N'' THEN @plasiyer ELSE LTRIM(RTRIM(ISNULL(@CARIKOD, N''))) END;
    DECLARE @yeri nvarchar(100) = UPPER(LTRIM(RTRIM(ISNULL(@YERI, N''))));
    DECLARE @terminal int = ISNULL(@TERMINALNO, 0);

    SELECT TOP (1) r.TIP, r.ACIKLAMA, r.INCKEYNO, r.RESIM
    FROM dbo.af_MesajKitlesi(@plasiyermi, @kod) r
    WHERE r.YERI = @yeri
      -- A periodic one only until the user has seen it at this terminal.
      AND (@yeri <> N'P'
           OR NOT EXISTS (SELECT 1 FROM dbo.tb_reklamdetay d
                          WHERE d.reklam_id = r.INCKEYNO AND d.terminal_no = @terminal AND d.musteri_id = @kod))
    ORDER BY CASE WHEN ISNULL(r.KULLANICI_KODU, N'') = N'' THEN 1 ELSE 0 END, r.INCKEYNO;
END
GO

-- Result columns: tip, ACIKLAMA, inckeyno, RESIM
CREATE OR ALTER PROCEDURE dbo.ap_GetMessage2
    @PLAKODU nvarchar(200),
    @CARIKOD nvarchar(200),
    @TERMINALNO int
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @plasiyer nvarchar(200) = LTRIM(RTRIM(ISNULL(@PLAKODU, N'')));
    DECLARE @plasiyermi char(1) = CASE WHEN @plasiyer <> N'' THEN 'E' ELSE 'H' END;
    DECLARE @kod nvarchar(200) = CASE WHEN @plasiyer <> N'' THEN @plasiyer ELSE LTRIM(RTRIM(ISNULL(@CARIKOD, N''))) END;
    DECLARE @terminal int = ISNULL(@TERMINALNO, 0);

    SELECT TOP (1) r.TIP AS tip, r.ACIKLAMA, r.INCKEYNO AS inckeyno, r.RESIM
    FROM dbo.af_MesajKitlesi(@plasiyermi, @kod) r
    JOIN (SELECT d.reklam_id, MAX(d.GOSTERIM_ZAMANI) AS son
          FROM dbo.tb_reklamdetay d
          WHERE d.terminal_no = @terminal AND d.musteri_id = @kod
          GROUP BY d.reklam_id) g ON g.reklam_id = r.INCKEYNO
    WHERE r.YERI = N'P'
      AND g.son < CAST(CAST(GETDATE() AS date) AS datetime)
    ORDER BY g.son, r.INCKEYNO;
END
GO

-- Result columns: yazi, sure
CREATE OR ALTER PROCEDURE dbo.ap_GetYuruyenYazi
    @PLAKODU nvarchar(200),
    @CARIKOD nvarchar(200)
AS
BEGIN
    SET NOCOUNT ON;

    SELECT y.yazi, y.sure
    FROM dbo.tb_yuruyenyazi y
    WHERE (y.BASLAMA_ZAMANI IS NULL OR y.BASLAMA_ZAMANI <= GETDATE())
      AND (y.BITIS_ZAMANI IS NULL OR y.BITIS_ZAMANI >= CAST(CAST(GETDATE() AS date) AS datetime))
    ORDER BY y.SIRA, y.INCKEYNO;
END
GO
