-- Result columns: inckeyno, stok_kodu, STOK_ADI, MIKTAR, SIRA
CREATE OR ALTER PROCEDURE dbo.ap_SepetListe
    @CARIKOD nvarchar(35),
    @TUMU bit = 0,
    @ADET int = NULL OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @sayi int;
    DECLARE @silinen TABLE (inckeyno int);
    SELECT @sayi = COUNT(*) FROM dbo.tb_sepet WHERE cari_kodu = @CARIKOD;
    SET @ADET = @sayi;
    INSERT INTO @silinen (inckeyno) SELECT inckeyno FROM dbo.tb_sepet WHERE miktar = 0;
    SELECT inckeyno, stok_kodu INTO #bos FROM dbo.tb_sepet WHERE miktar = 0;
    WITH s AS (
        SELECT v.inckeyno, v.stok_kodu, v.STOK_ADI, v.miktar,
               ROW_NUMBER() OVER (ORDER BY v.inckeyno) AS SIRA
        FROM dbo.vw_sepet v
        WHERE v.cari_kodu = @CARIKOD AND (@TUMU = 1 OR v.sp_onay = 1)
    )
    SELECT inckeyno, stok_kodu, STOK_ADI, CAST(miktar AS decimal(18,4)) AS MIKTAR, SIRA
    FROM s
    ORDER BY SIRA;
END
GO
-- Result columns: (none)
CREATE OR ALTER PROCEDURE dbo.ap_SepetSil
    @KEY int
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    BEGIN TRY
        BEGIN TRAN;
        IF NOT EXISTS (SELECT 1 FROM dbo.tb_sepet WITH (UPDLOCK, HOLDLOCK) WHERE inckeyno = @KEY)
            THROW 50000, N'Sepet satırı bulunamadı.', 1;
        DELETE FROM dbo.tb_sepet WHERE inckeyno = @KEY;
        COMMIT;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0 ROLLBACK;
        THROW;
    END CATCH
END
GO
