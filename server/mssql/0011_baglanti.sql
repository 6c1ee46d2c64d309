-- Step 11: the embedded database's connection register, in the same shape here. SQL Server
-- lists its sessions itself (sys.dm_exec_sessions, by program_name), so nothing on the
-- server side has to write it; it keeps the two databases' schemas alike.

IF OBJECT_ID(N'dbo.tb_baglanti', N'U') IS NULL
    CREATE TABLE dbo.tb_baglanti (
        BAGLANTI_ID int IDENTITY(1,1) NOT NULL,
        UYGULAMA_ADI nvarchar(200) COLLATE Turkish_CI_AS NOT NULL,
        MAKINE nvarchar(128) COLLATE Turkish_CI_AS NULL,
        SUREC int NULL,
        BASLANGIC datetime NOT NULL,
        SON_AKTIVITE datetime NOT NULL,
        SORGU_SAYISI int NOT NULL CONSTRAINT df_tb_baglanti_sorgu_sayisi DEFAULT 0,
        KAPANIS datetime NULL,
        CONSTRAINT pk_tb_baglanti PRIMARY KEY CLUSTERED (BAGLANTI_ID)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_baglanti') AND name = N'ix_baglanti_aktivite')
    CREATE INDEX ix_baglanti_aktivite ON dbo.tb_baglanti (SON_AKTIVITE);
GO

