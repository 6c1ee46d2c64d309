-- Catalogue search index and the server-side settings.
--
-- tb_stokarama_kod: every code an item is found by (TUR 1 stock code, 2 maker code, 3 OEM
-- number, 4 previous code), folded by af_EngChange and stripped of separators, so that
-- "0 986-452.041" and "0986452041" are one key; exact and prefix searches are seeks on its
-- clustered key.
-- tb_stokarama_ad: the item's place in the name index (ID), renewed when its codes, name or
-- brand change; the name tiers list their matches in this order.
-- tb_stokarama_kelime: the words of every item name (folded, Latin diacritics removed, split
-- at everything that is not a letter or digit), clustered on the word: a whole word is a
-- seek, a word beginning a range seek, and the distinct words for misspellings are its key.
-- tb_stokarama_duzeltme: the tb_robot corrections by wrong word.
-- Triggers on tb_stoksabit, tb_stokoem and tb_robot keep all of it current;
-- ic_AramaDiziniYenile rebuilds it after a load that did not fire them (BULK INSERT).

IF OBJECT_ID(N'dbo.tb_sunucu_ayar', N'U') IS NULL
    CREATE TABLE dbo.tb_sunucu_ayar (
        AYAR_ADI nvarchar(100) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT pk_sunucu_ayar PRIMARY KEY,
        DEGER nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        ACIKLAMA nvarchar(4000) COLLATE Turkish_CI_AS NULL
    );
GO
IF NOT EXISTS (SELECT 1 FROM dbo.tb_sunucu_ayar WHERE AYAR_ADI = N'ARAMA_SATIR_SINIRI')
    INSERT INTO dbo.tb_sunucu_ayar (AYAR_ADI, DEGER, ACIKLAMA)
    VALUES (N'ARAMA_SATIR_SINIRI', N'2000', N'ap_Liste ve ap_ListeNew en çok bu kadar satır döndürür');
GO

IF OBJECT_ID(N'dbo.tb_stokarama_kod', N'U') IS NULL
BEGIN
    CREATE TABLE dbo.tb_stokarama_kod (
        KOD nvarchar(400) COLLATE Turkish_CI_AS NOT NULL,
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        TUR int NOT NULL,
        CONSTRAINT pk_stokarama_kod PRIMARY KEY CLUSTERED (KOD, STOK_KODU, TUR)
    );
    CREATE INDEX ix_stokarama_kod_stok ON dbo.tb_stokarama_kod (STOK_KODU);
END
GO

IF OBJECT_ID(N'dbo.tb_stokarama_ad', N'U') IS NULL
    CREATE TABLE dbo.tb_stokarama_ad (
        ID int IDENTITY(1, 1) NOT NULL CONSTRAINT pk_stokarama_ad PRIMARY KEY CLUSTERED,
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT uq_stokarama_ad_stok UNIQUE
    );
GO

IF OBJECT_ID(N'dbo.tb_stokarama_kelime', N'U') IS NULL
BEGIN
    CREATE TABLE dbo.tb_stokarama_kelime (
        KELIME nvarchar(400) COLLATE Turkish_CI_AS NOT NULL,
        ID int NOT NULL,
        CONSTRAINT pk_stokarama_kelime PRIMARY KEY CLUSTERED (KELIME, ID)
    );
    CREATE INDEX ix_stokarama_kelime_id ON dbo.tb_stokarama_kelime (ID);
END
GO

-- ROBOT_ID is the tb_robot row: of two rows correcting one word the later one wins.
IF OBJECT_ID(N'dbo.tb_stokarama_duzeltme', N'U') IS NULL
BEGIN
    CREATE TABLE dbo.tb_stokarama_duzeltme (
        YANLIS nvarchar(400) COLLATE Turkish_CI_AS NOT NULL,
        ROBOT_ID int NOT NULL,
        DOGRU nvarchar(400) COLLATE Turkish_CI_AS NOT NULL,
        CONSTRAINT pk_stokarama_duzeltme PRIMARY KEY CLUSTERED (YANLIS, ROBOT_ID)
    );
    CREATE INDEX ix_stokarama_duzeltme_robot ON dbo.tb_stokarama_duzeltme (ROBOT_ID);
END
GO

-- A code as the index keeps it: folded like af_EngChange, without the separators
-- blank, tab . - / \ _ , ; : ' " ( ) + * #
CREATE OR ALTER FUNCTION dbo.af_AramaKod (@KOD nvarchar(4000))
RETURNS nvarchar(4000)
AS
BEGIN
    RETURN REPLACE(TRANSLATE(dbo.af_EngChange(@KOD, N'') COLLATE Latin1_General_100_BIN2,
                             NCHAR(9) + N'.-/\_,;:''"()+*#', REPLICATE(N' ', 16)),
                   N' ', N'');
END
GO

-- The words of a text in their order: folded like af_EngChange, the diacritics of Latin
-- letters removed (Citroën is citroen), split at everything that is neither a letter (a
-- character with a case, ß, ª, º) nor a digit (0-9, ¹ ² ³ ¼ ½ ¾).
CREATE OR ALTER FUNCTION dbo.af_AramaKelimeleri (@METIN nvarchar(max))
RETURNS TABLE
AS
RETURN
WITH metin AS (
    SELECT m.metin
    FROM (SELECT TRANSLATE(dbo.af_EngChange(@METIN, N'') COLLATE Latin1_General_100_BIN2,
                           N'àáâãäåçèéêëìíîïñòóôõöùúûüýÿāăąćĉċčďēĕėęěĝğġģĥĩīĭįĵķĺļľńņňōŏőŕŗřśŝşšţťũūŭůűųŵŷźżž',
                           N'aaaaaaceeeeiiiinooooouuuuyyaaaccccdeeeeegggghiiiijklllnnnooorrrssssttuuuuuuwyzzz') AS metin) m
),
rakam AS (
    SELECT r FROM (VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)) v (r)
),
sira AS (
    -- Folding never lengthens a text.
    SELECT TOP (ISNULL(DATALENGTH(@METIN), 0) / 2) ROW_NUMBER() OVER (ORDER BY (SELECT NULL)) AS i
    FROM rakam a CROSS JOIN rakam b CROSS JOIN rakam c CROSS JOIN rakam d CROSS JOIN rakam e CROSS JOIN rakam f
    ORDER BY i
),
-- A run of word characters has one value of i - (its rank among the word characters).
harf AS (
    SELECT s.i, s.i - ROW_NUMBER() OVER (ORDER BY s.i) AS grup
    FROM sira s
    CROSS JOIN metin m
    CROSS APPLY (SELECT SUBSTRING(m.metin, s.i, 1) AS h) c
    WHERE c.h LIKE N'[0-9]' OR UPPER(c.h) <> LOWER(c.h)
       OR c.h IN (N'ß', N'ª', N'º', N'¹', N'²', N'³', N'¼', N'½', N'¾')
),
kelime AS (
    SELECT MIN(i) AS bas, COUNT(*) AS uzunluk FROM harf GROUP BY grup
)
SELECT CAST(ROW_NUMBER() OVER (ORDER BY k.bas) AS int) AS SIRA,
       CAST(SUBSTRING(m.metin, k.bas, k.uzunluk) AS nvarchar(400)) COLLATE Turkish_CI_AS AS KELIME
FROM kelime k
CROSS JOIN metin m;
GO

-- The index codes of one item: its stock, maker and previous codes and its OEM numbers,
-- empty keys left out. Nothing for an unknown item.
CREATE OR ALTER FUNCTION dbo.af_AramaStokKodlari (@STOK_KODU nvarchar(35))
RETURNS TABLE
AS
RETURN
SELECT DISTINCT k.KOD, c.TUR
FROM dbo.tb_stoksabit s
CROSS APPLY (SELECT s.STOK_KODU AS HAM, 1 AS TUR
             UNION ALL SELECT s.URETICI_KODU, 2
             UNION ALL SELECT s.ONCEKI_KOD, 4
             UNION ALL SELECT o.OEM_NO, 3 FROM dbo.tb_stokoem o WHERE o.STOK_KODU = s.STOK_KODU) c
CROSS APPLY (SELECT CAST(LEFT(dbo.af_AramaKod(c.HAM), 400) AS nvarchar(400)) COLLATE Turkish_CI_AS AS KOD) k
WHERE s.STOK_KODU = @STOK_KODU AND k.KOD <> N'';
GO

-- The corrections of one tb_robot row: each word of its wrong spellings stands for its
-- right word, when the right spelling is one word.
CREATE OR ALTER FUNCTION dbo.af_AramaDuzeltmeleri (@DOGRU nvarchar(max), @YANLIS nvarchar(max))
RETURNS TABLE
AS
RETURN
SELECT DISTINCT y.KELIME AS YANLIS, d.KELIME AS DOGRU
FROM (SELECT MIN(KELIME) AS KELIME FROM dbo.af_AramaKelimeleri(@DOGRU) HAVING COUNT(*) = 1) d
CROSS APPLY dbo.af_AramaKelimeleri(@YANLIS) y
WHERE y.KELIME <> d.KELIME;
GO

-- Result columns: (none)
CREATE OR ALTER PROCEDURE dbo.ic_AramaDiziniYenile
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    BEGIN TRY
        BEGIN TRAN;
        TRUNCATE TABLE dbo.tb_stokarama_kelime;
        TRUNCATE TABLE dbo.tb_stokarama_ad;
        TRUNCATE TABLE dbo.tb_stokarama_kod;
        TRUNCATE TABLE dbo.tb_stokarama_duzeltme;
        INSERT INTO dbo.tb_stokarama_ad (STOK_KODU)
        SELECT s.STOK_KODU FROM dbo.tb_stoksabit s ORDER BY s.STOK_KODU;
        INSERT INTO dbo.tb_stokarama_kelime (KELIME, ID)
        SELECT DISTINCT w.KELIME, a.ID
        FROM dbo.tb_stokarama_ad a
        JOIN dbo.tb_stoksabit s ON s.STOK_KODU = a.STOK_KODU
        CROSS APPLY dbo.af_AramaKelimeleri(s.STOK_ADI) w;
        INSERT INTO dbo.tb_stokarama_kod (KOD, STOK_KODU, TUR)
        SELECT c.KOD, s.STOK_KODU, c.TUR
        FROM dbo.tb_stoksabit s
        CROSS APPLY dbo.af_AramaStokKodlari(s.STOK_KODU) c;
        INSERT INTO dbo.tb_stokarama_duzeltme (YANLIS, ROBOT_ID, DOGRU)
        SELECT x.YANLIS, r.inckeyno, x.DOGRU
        FROM dbo.tb_robot r
        CROSS APPLY dbo.af_AramaDuzeltmeleri(r.d_kelime, r.y_kelime) x;
        COMMIT;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0 ROLLBACK;
        THROW;
    END CATCH
END
GO

-- Items whose codes, name or brand changed (compared exactly, case too) are indexed anew
-- and move to the end of the name order; other updates leave the index alone.
CREATE OR ALTER TRIGGER dbo.tr_stokarama_stok ON dbo.tb_stoksabit
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    SET NOCOUNT ON;
    -- A row of deleted or inserted whose values are not on the other side has changed.
    DECLARE @degisen TABLE (YENI int NOT NULL, STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL);
    INSERT INTO @degisen (YENI, STOK_KODU)
    SELECT MAX(x.YENI), x.STOK_KODU
    FROM (SELECT 0 AS YENI, STOK_KODU COLLATE Latin1_General_100_BIN2 AS STOK_KODU,
                 STOK_ADI COLLATE Latin1_General_100_BIN2 AS STOK_ADI, URETICI_KODU COLLATE Latin1_General_100_BIN2 AS URETICI_KODU,
                 ONCEKI_KOD COLLATE Latin1_General_100_BIN2 AS ONCEKI_KOD, MARKA COLLATE Latin1_General_100_BIN2 AS MARKA
          FROM deleted
          UNION ALL
          SELECT 1, STOK_KODU COLLATE Latin1_General_100_BIN2, STOK_ADI COLLATE Latin1_General_100_BIN2,
                 URETICI_KODU COLLATE Latin1_General_100_BIN2, ONCEKI_KOD COLLATE Latin1_General_100_BIN2,
                 MARKA COLLATE Latin1_General_100_BIN2
          FROM inserted) x
    GROUP BY x.STOK_KODU, x.STOK_ADI, x.URETICI_KODU, x.ONCEKI_KOD, x.MARKA
    HAVING COUNT(*) = 1;
    IF NOT EXISTS (SELECT 1 FROM @degisen)
        RETURN;

    DELETE k FROM dbo.tb_stokarama_kelime k
    WHERE k.ID IN (SELECT a.ID FROM dbo.tb_stokarama_ad a WHERE a.STOK_KODU IN (SELECT STOK_KODU FROM @degisen));
    DELETE a FROM dbo.tb_stokarama_ad a
    WHERE a.STOK_KODU IN (SELECT STOK_KODU FROM @degisen);
    DELETE k FROM dbo.tb_stokarama_kod k
    WHERE k.STOK_KODU IN (SELECT STOK_KODU FROM @degisen);

    INSERT INTO dbo.tb_stokarama_ad (STOK_KODU)
    SELECT y.STOK_KODU FROM @degisen y WHERE y.YENI = 1 ORDER BY y.STOK_KODU;
    INSERT INTO dbo.tb_stokarama_kelime (KELIME, ID)
    SELECT DISTINCT w.KELIME, a.ID
    FROM inserted i
    JOIN @degisen y ON y.STOK_KODU = i.STOK_KODU AND y.YENI = 1
    JOIN dbo.tb_stokarama_ad a ON a.STOK_KODU = i.STOK_KODU
    CROSS APPLY dbo.af_AramaKelimeleri(i.STOK_ADI) w;
    INSERT INTO dbo.tb_stokarama_kod (KOD, STOK_KODU, TUR)
    SELECT c.KOD, y.STOK_KODU, c.TUR
    FROM @degisen y
    CROSS APPLY dbo.af_AramaStokKodlari(y.STOK_KODU) c
    WHERE y.YENI = 1;
END
GO

-- An OEM number may be on an item twice: the item's codes are written again from what
-- remains.
CREATE OR ALTER TRIGGER dbo.tr_stokarama_oem ON dbo.tb_stokoem
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    SET NOCOUNT ON;
    DELETE k FROM dbo.tb_stokarama_kod k
    WHERE k.STOK_KODU IN (SELECT STOK_KODU FROM deleted UNION SELECT STOK_KODU FROM inserted);
    INSERT INTO dbo.tb_stokarama_kod (KOD, STOK_KODU, TUR)
    SELECT c.KOD, s.STOK_KODU, c.TUR
    FROM dbo.tb_stoksabit s
    CROSS APPLY dbo.af_AramaStokKodlari(s.STOK_KODU) c
    WHERE s.STOK_KODU IN (SELECT STOK_KODU FROM deleted UNION SELECT STOK_KODU FROM inserted);
END
GO

CREATE OR ALTER TRIGGER dbo.tr_stokarama_robot ON dbo.tb_robot
AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    SET NOCOUNT ON;
    DELETE d FROM dbo.tb_stokarama_duzeltme d
    WHERE d.ROBOT_ID IN (SELECT inckeyno FROM deleted UNION SELECT inckeyno FROM inserted);
    INSERT INTO dbo.tb_stokarama_duzeltme (YANLIS, ROBOT_ID, DOGRU)
    SELECT x.YANLIS, i.inckeyno, x.DOGRU
    FROM inserted i
    CROSS APPLY dbo.af_AramaDuzeltmeleri(i.d_kelime, i.y_kelime) x;
END
GO

-- The items already in the catalogue; a second run builds the index afresh.
EXEC dbo.ic_AramaDiziniYenile;
GO
