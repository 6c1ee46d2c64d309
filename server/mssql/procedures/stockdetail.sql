-- The stock movements of an item for one year, with one customer or all, and its OEM
-- numbers.
--
-- YIL is a TB_STOKTABLO.SIRKET value, the name of that year's movement source. The kit keeps
-- every year's movements in the one dbo.TBLSTHAR, so the name is turned back into its year
-- and the year bounds the dates; a name TB_STOKTABLO does not list is an error.
-- PLASIYERKODU, when given, keeps the movements of that salesman and those without one
-- (opening stock, purchases); NULL or empty keeps all.

-- The movements of one item in one year's source, with the columns both procedures share;
-- nothing for a source TB_STOKTABLO does not list. The direction decides which quantity
-- column a row fills. A year datetime cannot hold has no movements.
CREATE OR ALTER FUNCTION dbo.af_StokHareketleri (
    @STOKKODU nvarchar(100),
    @YIL nvarchar(200),
    @PLASIYERKODU nvarchar(100)
)
RETURNS TABLE
AS
RETURN
(
    SELECT h.INCKEYNO, h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, h.STHAR_NF,
           ROUND(h.STHAR_NF * (1 + h.STHAR_KDV / 100.0), 4) AS KDVLI,
           h.STHAR_DOVTIP, h.STHAR_DOVFIAT,
           CASE WHEN h.STHAR_GCKOD = N'G' THEN h.STHAR_GCMIK ELSE 0 END AS CLC_GIRIS_MIK,
           CASE WHEN h.STHAR_GCKOD = N'G' THEN 0 ELSE h.STHAR_GCMIK END AS CLC_CIKIS_MIK,
           h.STHAR_GCKOD, h.STHAR_BF, h.SUBE_KODU, h.DEPO_KODU, h.STHAR_CARIKOD, h.STHAR_ACIKLAMA, h.PLASIYER_KODU,
           h.IRSALIYE_NO, h.IRSALIYE_TARIH, h.STHAR_KDV, h.STHAR_SATISK, h.STHAR_SATISK2, h.STRA_SATISK3,
           h.STRA_SATISK4, h.STRA_SATISK5, h.STRA_SATISK6, h.STHAR_MALFISK, h.STHAR_ODEGUN
    FROM dbo.TB_STOKTABLO AS y
    CROSS APPLY (SELECT CASE WHEN y.YIL BETWEEN 1753 AND 9998 THEN DATEFROMPARTS(y.YIL, 1, 1) END AS ILK,
                        CASE WHEN y.YIL BETWEEN 1753 AND 9998 THEN DATEFROMPARTS(y.YIL + 1, 1, 1) END AS SON) AS d
    JOIN dbo.TBLSTHAR AS h
        ON h.STOK_KODU = ISNULL(LTRIM(RTRIM(@STOKKODU)), N'') AND h.STHAR_TARIH >= d.ILK AND h.STHAR_TARIH < d.SON
    WHERE y.SIRKET = ISNULL(LTRIM(RTRIM(@YIL)), N'')
      AND (ISNULL(LTRIM(RTRIM(@PLASIYERKODU)), N'') = N''
           OR ISNULL(h.PLASIYER_KODU, N'') IN (N'', ISNULL(LTRIM(RTRIM(@PLASIYERKODU)), N'')))
);
GO

-- Result columns: STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_NF, KDVLI, STHAR_DOVTIP, STHAR_DOVFIAT, CLC_GIRIS_MIK, CLC_CIKIS_MIK, STHAR_GCKOD, STHAR_BF, SUBE_KODU, STHAR_ACIKLAMA, PLASIYER_KODU, IRSALIYE_NO, IRSALIYE_TARIH, STHAR_KDV, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6, STHAR_MALFISK, STHAR_ODEGUN
CREATE OR ALTER PROCEDURE dbo.ap_GetCariStokHareket
    @STOKKODU nvarchar(100),
    @CARIKOD nvarchar(100),
    @YIL nvarchar(200),
    @PLASIYERKODU nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @kaynak nvarchar(200) = ISNULL(LTRIM(RTRIM(@YIL)), N'');
    DECLARE @mesaj nvarchar(2048);
    IF NOT EXISTS (SELECT 1 FROM dbo.TB_STOKTABLO WHERE SIRKET = @kaynak)
    BEGIN
        SET @mesaj = CONCAT(N'ap_GetCariStokHareket: bilinmeyen hareket kaynağı ''', @kaynak, N'''');
        THROW 50000, @mesaj, 1;
    END;

    SELECT h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, h.STHAR_NF, h.KDVLI, h.STHAR_DOVTIP, h.STHAR_DOVFIAT, h.CLC_GIRIS_MIK,
           h.CLC_CIKIS_MIK, h.STHAR_GCKOD, h.STHAR_BF, h.SUBE_KODU, h.STHAR_ACIKLAMA, h.PLASIYER_KODU, h.IRSALIYE_NO,
           h.IRSALIYE_TARIH, h.STHAR_KDV, h.STHAR_SATISK, h.STHAR_SATISK2, h.STRA_SATISK3, h.STRA_SATISK4,
           h.STRA_SATISK5, h.STRA_SATISK6, h.STHAR_MALFISK, h.STHAR_ODEGUN
    FROM dbo.af_StokHareketleri(@STOKKODU, @kaynak, @PLASIYERKODU) AS h
    WHERE h.STHAR_CARIKOD = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'')
    ORDER BY h.STHAR_TARIH, h.INCKEYNO;
END;
GO

-- SUBEKODU 0: every branch. The text is the customer's name where the movement has one.
-- Result columns: STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_NF, KDVLI, STHAR_DOVTIP, STHAR_DOVFIAT, CLC_GIRIS_MIK, CLC_CIKIS_MIK, STHAR_GCKOD, DEPO_KODU, ACIKLAMA
CREATE OR ALTER PROCEDURE dbo.ap_GetStokHareket
    @STOKKODU nvarchar(100),
    @SUBEKODU int,
    @YIL nvarchar(200),
    @PLASIYERKODU nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @kaynak nvarchar(200) = ISNULL(LTRIM(RTRIM(@YIL)), N'');
    DECLARE @sube int = ISNULL(@SUBEKODU, 0);
    DECLARE @mesaj nvarchar(2048);
    IF NOT EXISTS (SELECT 1 FROM dbo.TB_STOKTABLO WHERE SIRKET = @kaynak)
    BEGIN
        SET @mesaj = CONCAT(N'ap_GetStokHareket: bilinmeyen hareket kaynağı ''', @kaynak, N'''');
        THROW 50000, @mesaj, 1;
    END;

    SELECT h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, h.STHAR_NF, h.KDVLI, h.STHAR_DOVTIP, h.STHAR_DOVFIAT, h.CLC_GIRIS_MIK,
           h.CLC_CIKIS_MIK, h.STHAR_GCKOD, h.DEPO_KODU,
           -- The ERP's own collation may differ from ours: both sides are told which to use.
           COALESCE(NULLIF(LTRIM(RTRIM(c.cari_isim)), N''), h.STHAR_ACIKLAMA COLLATE Turkish_CI_AS) AS ACIKLAMA
    FROM dbo.af_StokHareketleri(@STOKKODU, @kaynak, @PLASIYERKODU) AS h
    LEFT JOIN dbo.tb_carisabit AS c ON c.cari_kod = h.STHAR_CARIKOD COLLATE Turkish_CI_AS
    WHERE @sube = 0 OR h.SUBE_KODU = @sube
    ORDER BY h.STHAR_TARIH, h.INCKEYNO;
END;
GO

-- Result columns: BILGI
CREATE OR ALTER PROCEDURE dbo.ap_GetStokOEM
    @STOKKODU nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT OEM_NO AS BILGI
    FROM dbo.tb_stokoem
    WHERE STOK_KODU = ISNULL(LTRIM(RTRIM(@STOKKODU)), N'')
    ORDER BY INCKEYNO;
END;
GO
