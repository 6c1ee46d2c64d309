-- Step 6: tb_stokarama_ozet, per stock code what the stock status of a search reads from the
-- movements: BAKIYE, the balance over every warehouse, and ACIK_TESTAR, the earliest delivery
-- day of the open purchase order lines (NULL without one; an open line without a day counts
-- as 9999-12-31, so it is on the way but never due). A code without movements or orders may
-- have no row, which reads as BAKIYE 0 and no open order.
--
-- Where TBLSTHAR and TBLSIPATRA are the kit's own ERP-shaped tables (erp/erp_tables.sql
-- marks them with the extended property SERVANTO_ERP_ORNEGI), the summary is a table kept by
-- triggers on them. Where they are synonyms into the ERP's database, or tables of a real ERP
-- that happen to live here, no trigger may go on them: the summary is then a view of the
-- same name and columns, computed from the movements when it is read.
-- Running the step again rebuilds the table from the movements, and switches between the two
-- forms when the ERP objects changed (a demo database pointed at a real ERP, or back).

DROP VIEW IF EXISTS dbo.vw_stokarama_ozet;
GO
-- The summary computed from the movements: the rebuild's source, and the summary itself
-- where it cannot be a table.
CREATE VIEW dbo.vw_stokarama_ozet AS
SELECT
    c.STOK_KODU,
    CAST(ISNULL((SELECT SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
                 FROM dbo.TBLSTHAR h WHERE h.STOK_KODU = c.STOK_KODU), 0) AS decimal(18,4)) AS BAKIYE,
    (SELECT MIN(COALESCE(p.STHAR_TESTAR, CONVERT(datetime, '99991231', 112)))
     FROM dbo.TBLSIPATRA p
     WHERE p.STOK_KODU = c.STOK_KODU AND p.STHAR_GCKOD = 'G' AND p.STHAR_HTUR = 'H'
       AND p.STHAR_GCMIK > p.FIRMA_DOVTUT) AS ACIK_TESTAR
FROM (SELECT STOK_KODU FROM dbo.TBLSTHAR UNION SELECT STOK_KODU FROM dbo.TBLSIPATRA) c;
GO

-- The summary's form: a table where the movement tables are ours, a view otherwise.
IF OBJECTPROPERTY(OBJECT_ID(N'dbo.TBLSTHAR'), 'IsUserTable') = 1
   AND OBJECTPROPERTY(OBJECT_ID(N'dbo.TBLSIPATRA'), 'IsUserTable') = 1
   AND (SELECT COUNT(*) FROM sys.extended_properties x
        WHERE x.class = 1 AND x.minor_id = 0 AND x.name = N'SERVANTO_ERP_ORNEGI'
          AND x.major_id IN (OBJECT_ID(N'dbo.TBLSTHAR'), OBJECT_ID(N'dbo.TBLSIPATRA'))) = 2
BEGIN
    IF OBJECT_ID(N'dbo.tb_stokarama_ozet', N'V') IS NOT NULL
        DROP VIEW dbo.tb_stokarama_ozet;
    IF OBJECT_ID(N'dbo.tb_stokarama_ozet', N'U') IS NULL
        CREATE TABLE dbo.tb_stokarama_ozet (
            STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
            BAKIYE decimal(18,4) NOT NULL CONSTRAINT df_tb_stokarama_ozet_bakiye DEFAULT 0,
            ACIK_TESTAR datetime NULL,
            CONSTRAINT pk_tb_stokarama_ozet PRIMARY KEY CLUSTERED (STOK_KODU)
        );
END
ELSE
BEGIN
    DROP TRIGGER IF EXISTS dbo.tr_stokarama_ozet_stok;
    DROP TRIGGER IF EXISTS dbo.tr_stokarama_ozet_siparis;
    IF OBJECT_ID(N'dbo.tb_stokarama_ozet', N'U') IS NOT NULL
        DROP TABLE dbo.tb_stokarama_ozet;
    IF OBJECT_ID(N'dbo.tb_stokarama_ozet', N'V') IS NULL
        EXEC (N'CREATE VIEW dbo.tb_stokarama_ozet AS
SELECT STOK_KODU, BAKIYE, ACIK_TESTAR FROM dbo.vw_stokarama_ozet;');
END
GO

-- The table filled from the movements (again, on a re-run).
IF OBJECT_ID(N'dbo.tb_stokarama_ozet', N'U') IS NOT NULL
BEGIN
    SET XACT_ABORT ON;
    BEGIN TRY
        BEGIN TRAN;
        DELETE FROM dbo.tb_stokarama_ozet;
        INSERT INTO dbo.tb_stokarama_ozet (STOK_KODU, BAKIYE, ACIK_TESTAR)
        SELECT STOK_KODU, BAKIYE, ACIK_TESTAR FROM dbo.vw_stokarama_ozet;
        COMMIT;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0 ROLLBACK;
        THROW;
    END CATCH
END
GO

-- The triggers exist only beside the table; their text is run by EXEC because a CREATE
-- TRIGGER cannot stand inside an IF, and where the movement tables are synonyms it would
-- fail.
--
-- Movements: the balance moves by the statement's difference per code (new rows add their
-- signed quantity, removed rows take theirs back; an update that leaves code, direction and
-- quantity alone moves nothing). Nothing reads the movements, so two writers of one item
-- only queue on its summary row, and the sum stays exact under row versioning too. A code
-- new to the summary first gets a row at 0: with the table filled from the movements, a
-- code without a row had none before this statement.
IF OBJECT_ID(N'dbo.tb_stokarama_ozet', N'U') IS NOT NULL
    EXEC (N'CREATE OR ALTER TRIGGER dbo.tr_stokarama_ozet_stok ON dbo.TBLSTHAR
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @fark TABLE (
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL PRIMARY KEY,
        FARK decimal(38,4) NOT NULL
    );
    INSERT INTO @fark (STOK_KODU, FARK)
    SELECT d.STOK_KODU, SUM(d.MIKTAR)
    FROM (SELECT i.STOK_KODU, CASE WHEN i.STHAR_GCKOD = ''G'' THEN i.STHAR_GCMIK ELSE -i.STHAR_GCMIK END AS MIKTAR
          FROM inserted i
          UNION ALL
          SELECT x.STOK_KODU, CASE WHEN x.STHAR_GCKOD = ''G'' THEN -x.STHAR_GCMIK ELSE x.STHAR_GCMIK END
          FROM deleted x) d
    GROUP BY d.STOK_KODU;
    IF @@ROWCOUNT = 0
        RETURN;

    INSERT INTO dbo.tb_stokarama_ozet (STOK_KODU, BAKIYE, ACIK_TESTAR)
    SELECT f.STOK_KODU, 0, NULL
    FROM @fark f
    WHERE NOT EXISTS (SELECT 1 FROM dbo.tb_stokarama_ozet o WITH (UPDLOCK, HOLDLOCK) WHERE o.STOK_KODU = f.STOK_KODU);

    UPDATE o SET BAKIYE = o.BAKIYE + f.FARK
    FROM dbo.tb_stokarama_ozet o
    JOIN @fark f ON f.STOK_KODU = o.STOK_KODU
    WHERE f.FARK <> 0;
END;');
GO

-- Order lines: the earliest open delivery day of each code touched is read again (an update
-- of other columns reads the same day). The codes' summary rows are locked (or added) by
-- one statement and the day is read by the next, so the read sees every writer that held
-- them before.
IF OBJECT_ID(N'dbo.tb_stokarama_ozet', N'U') IS NOT NULL
    EXEC (N'CREATE OR ALTER TRIGGER dbo.tr_stokarama_ozet_siparis ON dbo.TBLSIPATRA
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @kod TABLE (STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL PRIMARY KEY);
    INSERT INTO @kod (STOK_KODU)
    SELECT i.STOK_KODU FROM inserted i
    UNION
    SELECT x.STOK_KODU FROM deleted x;
    IF @@ROWCOUNT = 0
        RETURN;

    INSERT INTO dbo.tb_stokarama_ozet (STOK_KODU, BAKIYE, ACIK_TESTAR)
    SELECT k.STOK_KODU, 0, NULL
    FROM @kod k
    WHERE NOT EXISTS (SELECT 1 FROM dbo.tb_stokarama_ozet o WITH (UPDLOCK, HOLDLOCK) WHERE o.STOK_KODU = k.STOK_KODU);

    UPDATE o SET ACIK_TESTAR =
        (SELECT MIN(COALESCE(p.STHAR_TESTAR, CONVERT(datetime, ''99991231'', 112)))
         FROM dbo.TBLSIPATRA p
         WHERE p.STOK_KODU = o.STOK_KODU AND p.STHAR_GCKOD = ''G'' AND p.STHAR_HTUR = ''H''
           AND p.STHAR_GCMIK > p.FIRMA_DOVTUT)
    FROM dbo.tb_stokarama_ozet o
    JOIN @kod k ON k.STOK_KODU = o.STOK_KODU;
END;');
GO
