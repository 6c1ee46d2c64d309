-- Banner and footer advertisements, one page of ten at a time.
--
-- An advertisement is current when it started at or before now and ends today or later
-- (its end compared with the start of today), as the client's count statements have it,
-- so that a page never holds a row the count left out. Without a start or an end it is
-- not current.
--
-- - ap_GetBannerTr: the current adverts of a place (KONUM L or R) in ascending INCKEYNO,
--   at most 10 from position IPOS.
-- - ap_GetFooterTr: the current footer adverts in descending INCKEYNO, the same way.

-- Result columns: INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK
CREATE OR ALTER PROCEDURE dbo.ap_GetBannerTr
    @KONUM nvarchar(100),
    @IPOS int
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @ipos int = CASE WHEN @IPOS > 0 THEN @IPOS ELSE 0 END;

    SELECT b.INCKEYNO, b.RESIM, b.ARAMATEXT, b.MARKA, b.LINK, b.ISLINK
    FROM dbo.TB_BANNER b
    WHERE b.KONUM = LTRIM(RTRIM(ISNULL(@KONUM, N'')))
      AND b.BASLAMA_ZAMANI <= GETDATE()
      AND b.BITIS_ZAMANI >= CAST(CAST(GETDATE() AS date) AS datetime)
    ORDER BY b.INCKEYNO
    OFFSET @ipos ROWS FETCH NEXT 10 ROWS ONLY;
END
GO

-- Result columns: INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK
CREATE OR ALTER PROCEDURE dbo.ap_GetFooterTr
    @IPOS int
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @ipos int = CASE WHEN @IPOS > 0 THEN @IPOS ELSE 0 END;

    SELECT f.INCKEYNO, f.RESIM, f.ARAMATEXT, f.MARKA, f.LINK, f.ISLINK
    FROM dbo.TB_FOOTER f
    WHERE f.BASLAMA_ZAMANI <= GETDATE()
      AND f.BITIS_ZAMANI >= CAST(CAST(GETDATE() AS date) AS datetime)
    ORDER BY f.INCKEYNO DESC
    OFFSET @ipos ROWS FETCH NEXT 10 ROWS ONLY;
END
GO
