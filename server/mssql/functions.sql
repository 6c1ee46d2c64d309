-- Scalar functions of the ordering database, installed before everything else.
--
-- Each function is schema-bound and calls only deterministic built-ins, so SQL Server marks
-- it deterministic and precise: it may feed a persisted computed column or an index. Once
-- something binds a function that way, SQL Server refuses to ALTER it, even to the same
-- text; so an unchanged function (same "surum" line in its body) is skipped by the batch in
-- front of it, and only a new version is altered (after its dependants were dropped).
--
-- The client calls both with a second argument that changes nothing (af_EngChange(x, ''),
-- af_EBelge(FATIRS_NO, CARI_KOD)); T-SQL has no optional arguments of scalar functions, so
-- procedures pass it too.

IF OBJECT_DEFINITION(OBJECT_ID(N'dbo.af_EngChange')) LIKE N'%-- af_EngChange surum 1%'
    SET NOEXEC ON;
GO
-- The text folded for case- and accent-insensitive comparison: the Turkish letters and the
-- ERP's Latin-1 look-alikes (code page 1254 bytes read as 1252) become their plain Latin
-- letter, Ş ş Þ þ -> s, Ç ç -> c, Ğ ğ Ð ð -> g, Ü ü Û û -> u, Ö ö -> o,
-- İ I ı Ý ý Î î -> i, Â â -> a; a combining dot above (the decomposed İ) is dropped; every
-- other character is lower-cased. NULL stays NULL.
CREATE OR ALTER FUNCTION dbo.af_EngChange (@METIN nvarchar(4000), @EK nvarchar(4000))
RETURNS nvarchar(4000)
WITH SCHEMABINDING
AS
BEGIN
    -- af_EngChange surum 1
    -- Under a binary collation each REPLACE matches exactly its own character (a linguistic
    -- one would also match case and accent variants, or expansions such as Þ = th), and
    -- LOWER applies plain Unicode casing instead of the Turkish I -> ı rule.
    DECLARE @s nvarchar(4000) = @METIN;
    SET @s = REPLACE(REPLACE(REPLACE(REPLACE(@s COLLATE Latin1_General_100_BIN2,
             NCHAR(0x015E), N's'), NCHAR(0x015F), N's'), NCHAR(0x00DE), N's'), NCHAR(0x00FE), N's');  -- Ş ş Þ þ
    SET @s = REPLACE(REPLACE(@s COLLATE Latin1_General_100_BIN2,
             NCHAR(0x00C7), N'c'), NCHAR(0x00E7), N'c');                                           -- Ç ç
    SET @s = REPLACE(REPLACE(REPLACE(REPLACE(@s COLLATE Latin1_General_100_BIN2,
             NCHAR(0x011E), N'g'), NCHAR(0x011F), N'g'), NCHAR(0x00D0), N'g'), NCHAR(0x00F0), N'g');  -- Ğ ğ Ð ð
    SET @s = REPLACE(REPLACE(REPLACE(REPLACE(@s COLLATE Latin1_General_100_BIN2,
             NCHAR(0x00DC), N'u'), NCHAR(0x00FC), N'u'), NCHAR(0x00DB), N'u'), NCHAR(0x00FB), N'u');  -- Ü ü Û û
    SET @s = REPLACE(REPLACE(@s COLLATE Latin1_General_100_BIN2,
             NCHAR(0x00D6), N'o'), NCHAR(0x00F6), N'o');                                           -- Ö ö
    SET @s = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(@s COLLATE Latin1_General_100_BIN2,
             NCHAR(0x0130), N'i'), NCHAR(0x0049), N'i'), NCHAR(0x0131), N'i'), NCHAR(0x00DD), N'i'),
             NCHAR(0x00FD), N'i'), NCHAR(0x00CE), N'i'), NCHAR(0x00EE), N'i');                      -- İ I ı Ý ý Î î
    SET @s = REPLACE(REPLACE(REPLACE(@s COLLATE Latin1_General_100_BIN2,
             NCHAR(0x00C2), N'a'), NCHAR(0x00E2), N'a'), NCHAR(0x0307), N'');                      -- Â â, dot above
    RETURN LOWER(@s COLLATE Latin1_General_100_BIN2);
END
GO
SET NOEXEC OFF;
GO

IF OBJECT_DEFINITION(OBJECT_ID(N'dbo.af_EBelge')) LIKE N'%-- af_EBelge surum 1%'
    SET NOEXEC ON;
GO
-- 1 when the invoice number is an e-Fatura or e-Arşiv number: three letters (A-Z, a-z), the
-- four-digit year and a nine-digit sequence, 16 characters; trailing blanks (a CHAR
-- column's padding) are ignored, leading ones are not. 0 otherwise, also for NULL.
CREATE OR ALTER FUNCTION dbo.af_EBelge (@BELGE_NO nvarchar(4000), @CARI_KOD nvarchar(4000))
RETURNS int
WITH SCHEMABINDING
AS
BEGIN
    -- af_EBelge surum 1
    -- The binary collation keeps [A-Z] and [0-9] to those code points (a linguistic range
    -- would take Ç or Ş too). RTRIM drops only spaces.
    RETURN CASE
        WHEN RTRIM(@BELGE_NO) COLLATE Latin1_General_100_BIN2
             LIKE N'[A-Za-z][A-Za-z][A-Za-z][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'
        THEN 1 ELSE 0 END;
END
GO
SET NOEXEC OFF;
GO
