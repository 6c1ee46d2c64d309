-- Planted faults, one a batch; selftest.js names the line where each is refused.
CREATE TABLE dbo.tb_a (k int NOT NULL, ad nvarchar(35) COLLATE Turkish_CI_AS NULL);
GO
-- Result columns: (none)
CREATE OR ALTER PROCEDURE dbo.ap_Yazim
AS
BEGIN
    SET NOCOUNT ON;
    UPDATE dbo.tb_a SET ad = N'x' WHERE k = 1;
    DELET FROM dbo.tb_a WHERE k = 2;
END
GO
-- Result columns: (none)
CREATE OR ALTER PROCEDURE dbo.ap_SonuYok
AS
BEGIN
    SET NOCOUNT ON;
    IF EXISTS (SELECT 1 FROM dbo.tb_a)
    BEGIN
        DELETE FROM dbo.tb_a;
    END
GO
-- Result columns: AD
CREATE OR ALTER PROCEDURE dbo.ap_Islev
AS
BEGIN
    SET NOCOUNT ON;
    SELECT dbo.af_Yok(ad) AS AD FROM dbo.tb_a
    UNION ALL
    SELECT NVL(ad, N'') FROM dbo.tb_a
    UNION ALL
    SELECT af_Katla(ad) FROM dbo.tb_a;
END
GO
-- Result columns: K, AD
CREATE OR ALTER PROCEDURE dbo.ap_Baslik
AS
BEGIN
    SET NOCOUNT ON;
    SELECT k AS K, ad AS AD FROM dbo.tb_a;
    SELECT k AS K, ad AS ADI FROM dbo.tb_a;
END
GO
CREATE OR ALTER PROCEDURE dbo.ap_BasliksizProsedur
AS
    SELECT k FROM dbo.tb_a;
GO
-- Result columns: k, ad
CREATE OR ALTER PROCEDURE dbo.ap_Yildiz
AS
    SELECT * FROM dbo.tb_a;
GO
-- Result columns: (none)
CREATE OR ALTER PROCEDURE dbo.ap_SatirDonuyor
AS
    IF 1 = 0
        SELECT k FROM dbo.tb_a;
GO
-- Result columns: K
CREATE OR ALTER PROCEDURE dbo.ap_SatirDonmuyor @K int OUTPUT
AS
    SELECT @K = k FROM dbo.tb_a;
    SELECT k INTO #kopya FROM dbo.tb_a;
    DECLARE c CURSOR LOCAL FOR SELECT k FROM #kopya;
GO
