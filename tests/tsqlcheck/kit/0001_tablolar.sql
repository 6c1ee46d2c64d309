IF OBJECT_ID(N'dbo.tb_sepet', N'U') IS NULL
CREATE TABLE dbo.tb_sepet (
    inckeyno int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    cari_kodu nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
    stok_kodu nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
    miktar decimal(18,4) NOT NULL CONSTRAINT df_sepet_miktar DEFAULT (0),
    sp_onay int NOT NULL CONSTRAINT df_sepet_onay DEFAULT (1)
);
GO
IF COL_LENGTH(N'dbo.tb_sepet', N'sp_not') IS NULL
    ALTER TABLE dbo.tb_sepet ADD sp_not nvarchar(4000) COLLATE Turkish_CI_AS NULL;
GO
DROP VIEW IF EXISTS dbo.vw_sepet;
GO
CREATE VIEW dbo.vw_sepet
AS
SELECT s.*, t.STOK_ADI, dbo.af_Katla(t.STOK_ADI) AS KATLI_AD
FROM dbo.tb_sepet s
JOIN dbo.TBLSTSABIT t ON t.STOK_KODU = s.stok_kodu;
GO
