-- Folds a text for comparisons that ignore case and Turkish letters.
CREATE OR ALTER FUNCTION dbo.af_Katla (@METIN nvarchar(4000))
RETURNS nvarchar(4000)
AS
BEGIN
    RETURN UPPER(TRANSLATE(ISNULL(@METIN, N''), N'şŞığĞüÜöÖçÇ', N'SSIGGUUOOCC'));
END
GO
