-- ERP-shaped objects for a server without the ERP (demo, training): the Netsis tables in the
-- shape the client, the procedures and the ERP library played on the ERP tables use, the
-- short names SIPATRA and STHAR, the ZUV views, CBAKIYEBUL and OEMLISTE. Installed instead of
-- erp/synonyms.sql, before the numbered steps.
--
-- Every object it makes carries the extended property SERVANTO_ERP_ORNEGI: the kit's own.
-- It never touches a real ERP: the first batch refuses where any of these names is held by
-- an object without that mark (a table, view, synonym or procedure of an ERP), before
-- anything is changed. Each object is created only where its name is free, so running the
-- file again over its own objects changes nothing, and a run that stopped half-way is
-- completed. Step 6 reads the mark on TBLSTHAR and TBLSIPATRA to know it may put the stock
-- summary's triggers there.
--
-- Types as in the ordering tables, except STHAR_SATISK: the ERP keeps the first discount
-- divided by 100000, which needs nine decimals; and STRA_SATISK6, which takes the order
-- line's isk6 (a derived rate, see tb_siparisdetay) on transfer.

DECLARE @nesneler nvarchar(4000);
SELECT @nesneler = STRING_AGG(CONCAT(o.name, N' (', o.type_desc, N')'), N', ')
FROM sys.objects o
WHERE o.schema_id = SCHEMA_ID(N'dbo')
  AND o.name IN
      (N'TBLCASABIT', N'TBLCASABITEK', N'tblcahar', N'TBLSTSABIT', N'TBLSTSABITEK', N'TBLSTOKBIL',
       N'TBLEVRAK', N'TBLSFATUPRM', N'TBLFATUIRS', N'TBLFATUEK', N'TBLSIPAMAS', N'TBLSIPATRA',
       N'TBLSTHAR', N'TBLSERINO', N'SIPATRA', N'STHAR', N'ZUV_VW_STOKSABIT', N'ZUV_VW_STOKBAKIYE',
       N'CBAKIYEBUL', N'OEMLISTE')
  AND NOT EXISTS (SELECT 1 FROM sys.extended_properties x
                  WHERE x.class = 1 AND x.major_id = o.object_id AND x.minor_id = 0
                    AND x.name = N'SERVANTO_ERP_ORNEGI');
IF @nesneler IS NOT NULL
BEGIN
    DECLARE @mesaj nvarchar(2048) = CONCAT(N'ERP nesneleri bu veritabanında zaten var: ', @nesneler,
        N'. Bunlar kitin kendi nesneleri değil; ERP biçimli tablolar bir ERP''nin nesnelerinin yerine kurulmaz.');
    THROW 50000, @mesaj, 1;
END
GO

IF OBJECT_ID(N'dbo.TBLCASABIT') IS NULL
BEGIN
    CREATE TABLE dbo.TBLCASABIT (
        CARI_KOD nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        CARI_ISIM nvarchar(200) COLLATE Turkish_CI_AS NULL,
        CARI_ADRES nvarchar(200) COLLATE Turkish_CI_AS NULL,
        CARI_IL nvarchar(50) COLLATE Turkish_CI_AS NULL,
        CARI_ILCE nvarchar(50) COLLATE Turkish_CI_AS NULL,
        CARI_TEL nvarchar(50) COLLATE Turkish_CI_AS NULL,
        EMAIL nvarchar(200) COLLATE Turkish_CI_AS NULL,
        VERGI_DAIRESI nvarchar(100) COLLATE Turkish_CI_AS NULL,
        VERGI_NUMARASI nvarchar(50) COLLATE Turkish_CI_AS NULL,
        PLASIYER_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        GRUP_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        RAPOR_KODU1 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        VADE_GUNU int NOT NULL CONSTRAINT df_tblcasabit_vade_gunu DEFAULT 0,
        SUBE_KODU int NOT NULL CONSTRAINT df_tblcasabit_sube_kodu DEFAULT 0,
        CONSTRAINT pk_tblcasabit PRIMARY KEY CLUSTERED (CARI_KOD)
    );
    CREATE INDEX ix_tblcasabit_plasiyer ON dbo.TBLCASABIT (PLASIYER_KODU);
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLCASABIT';
END
GO

-- User fields of the ERP customer card, as the on-screen aging panel reads them:
-- KULL2S operations note, KULL3S score class, KULL4S free note, KULL6S customer
-- relations contact, KULL8S / KULL8N the due check rule and its amount.
IF OBJECT_ID(N'dbo.TBLCASABITEK') IS NULL
BEGIN
    CREATE TABLE dbo.TBLCASABITEK (
        CARI_KOD nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        KULL1S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL2S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL3S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL4S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL5S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL6S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL7S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL8S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL1N decimal(19,4) NOT NULL CONSTRAINT df_tblcasabitek_kull1n DEFAULT 0,
        KULL2N decimal(19,4) NOT NULL CONSTRAINT df_tblcasabitek_kull2n DEFAULT 0,
        KULL3N decimal(19,4) NOT NULL CONSTRAINT df_tblcasabitek_kull3n DEFAULT 0,
        KULL4N decimal(19,4) NOT NULL CONSTRAINT df_tblcasabitek_kull4n DEFAULT 0,
        KULL5N decimal(19,4) NOT NULL CONSTRAINT df_tblcasabitek_kull5n DEFAULT 0,
        KULL6N decimal(19,4) NOT NULL CONSTRAINT df_tblcasabitek_kull6n DEFAULT 0,
        KULL7N decimal(19,4) NOT NULL CONSTRAINT df_tblcasabitek_kull7n DEFAULT 0,
        KULL8N decimal(19,4) NOT NULL CONSTRAINT df_tblcasabitek_kull8n DEFAULT 0,
        CONSTRAINT pk_tblcasabitek PRIMARY KEY CLUSTERED (CARI_KOD)
    );
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLCASABITEK';
END
GO

-- Account movements. HAREKET_TURU B and C are invoices.
IF OBJECT_ID(N'dbo.tblcahar') IS NULL
BEGIN
    CREATE TABLE dbo.tblcahar (
        INC_KEY_NUMBER int IDENTITY(1,1) NOT NULL,
        cari_kod nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        TARIH datetime NULL,
        VADE_TARIHI datetime NULL,
        BELGE_NO nvarchar(35) COLLATE Turkish_CI_AS NULL,
        ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        HAREKET_TURU nvarchar(1) COLLATE Turkish_CI_AS NULL,
        PLASIYER_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        borc decimal(19,4) NOT NULL CONSTRAINT df_tblcahar_borc DEFAULT 0,
        alacak decimal(19,4) NOT NULL CONSTRAINT df_tblcahar_alacak DEFAULT 0,
        SUBE_KODU int NOT NULL CONSTRAINT df_tblcahar_sube_kodu DEFAULT 0,
        KAYITTARIHI datetime NULL,
        CONSTRAINT pk_tblcahar PRIMARY KEY CLUSTERED (INC_KEY_NUMBER)
    );
    CREATE INDEX ix_tblcahar_cari ON dbo.tblcahar (cari_kod, TARIH);
    CREATE INDEX ix_tblcahar_belge ON dbo.tblcahar (BELGE_NO);
    -- The aging reads a customer's movements in due date order.
    CREATE INDEX ix_tblcahar_cari_vade ON dbo.tblcahar (cari_kod, VADE_TARIHI);
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'tblcahar';
END
GO

IF OBJECT_ID(N'dbo.TBLSTSABIT') IS NULL
BEGIN
    CREATE TABLE dbo.TBLSTSABIT (
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        STOK_ADI nvarchar(200) COLLATE Turkish_CI_AS NULL,
        URETICI_KODU nvarchar(50) COLLATE Turkish_CI_AS NULL,
        GRUP_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD_1 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD_2 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD_3 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD_4 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD_5 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        OLCU_BR1 nvarchar(20) COLLATE Turkish_CI_AS NULL,
        OLCU_BR2 nvarchar(20) COLLATE Turkish_CI_AS NULL,
        PAYDA_1 decimal(18,4) NOT NULL CONSTRAINT df_tblstsabit_payda_1 DEFAULT 1,
        KDV_ORANI decimal(9,4) NOT NULL CONSTRAINT df_tblstsabit_kdv_orani DEFAULT 20,
        SATIS_FIAT1 decimal(19,4) NOT NULL CONSTRAINT df_tblstsabit_satis_fiat1 DEFAULT 0,
        SATIS_FIAT2 decimal(19,4) NOT NULL CONSTRAINT df_tblstsabit_satis_fiat2 DEFAULT 0,
        ALIS_FIAT1 decimal(19,4) NOT NULL CONSTRAINT df_tblstsabit_alis_fiat1 DEFAULT 0,
        ALIS_FIAT2 decimal(19,4) NOT NULL CONSTRAINT df_tblstsabit_alis_fiat2 DEFAULT 0,
        ASGARI_STOK decimal(18,4) NOT NULL CONSTRAINT df_tblstsabit_asgari_stok DEFAULT 0,
        AZAMI_STOK decimal(18,4) NOT NULL CONSTRAINT df_tblstsabit_azami_stok DEFAULT 0,
        DOV_TIP int NOT NULL CONSTRAINT df_tblstsabit_dov_tip DEFAULT 0,
        SUBE_KODU int NOT NULL CONSTRAINT df_tblstsabit_sube_kodu DEFAULT 0,
        CONSTRAINT pk_tblstsabit PRIMARY KEY CLUSTERED (STOK_KODU)
    );
    CREATE INDEX ix_tblstsabit_grup ON dbo.TBLSTSABIT (GRUP_KODU);
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLSTSABIT';
END
GO

-- User fields of the stock card; KULL1S is the shelf code.
IF OBJECT_ID(N'dbo.TBLSTSABITEK') IS NULL
BEGIN
    CREATE TABLE dbo.TBLSTSABITEK (
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        KULL1S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL2S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL3S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL4S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL5S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL6S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL7S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL8S nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KULL1N decimal(19,4) NOT NULL CONSTRAINT df_tblstsabitek_kull1n DEFAULT 0,
        KULL2N decimal(19,4) NOT NULL CONSTRAINT df_tblstsabitek_kull2n DEFAULT 0,
        KULL3N decimal(19,4) NOT NULL CONSTRAINT df_tblstsabitek_kull3n DEFAULT 0,
        KULL4N decimal(19,4) NOT NULL CONSTRAINT df_tblstsabitek_kull4n DEFAULT 0,
        CONSTRAINT pk_tblstsabitek PRIMARY KEY CLUSTERED (STOK_KODU)
    );
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLSTSABITEK';
END
GO

IF OBJECT_ID(N'dbo.TBLSTOKBIL') IS NULL
BEGIN
    CREATE TABLE dbo.TBLSTOKBIL (
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        BILGI nvarchar(max) COLLATE Turkish_CI_AS NULL,
        CONSTRAINT pk_tblstokbil PRIMARY KEY CLUSTERED (STOK_KODU)
    );
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLSTOKBIL';
END
GO

-- Files attached to a stock card (KOD); the type is the file name's extension.
IF OBJECT_ID(N'dbo.TBLEVRAK') IS NULL
BEGIN
    CREATE TABLE dbo.TBLEVRAK (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        KOD nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        DOSYAADI nvarchar(260) COLLATE Turkish_CI_AS NULL,
        BILGI varbinary(max) NULL,
        SIRA int NOT NULL CONSTRAINT df_tblevrak_sira DEFAULT 0,
        CONSTRAINT pk_tblevrak PRIMARY KEY CLUSTERED (INCKEYNO)
    );
    CREATE INDEX ix_tblevrak_kod ON dbo.TBLEVRAK (KOD, SIRA);
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLEVRAK';
END
GO

-- Branch parameters of the invoice module; C_YEDEK16 'E' turns condition mode on.
IF OBJECT_ID(N'dbo.TBLSFATUPRM') IS NULL
BEGIN
    CREATE TABLE dbo.TBLSFATUPRM (
        SUBE_KODU int NOT NULL,
        C_YEDEK16 nvarchar(1) COLLATE Turkish_CI_AS NULL,
        CONSTRAINT pk_tblsfatuprm PRIMARY KEY CLUSTERED (SUBE_KODU)
    );
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLSFATUPRM';
END
GO

-- Invoice and waybill headers. TIPI: 1 closed, 2 open, 3 various, 4 return, 5 loss return.
IF OBJECT_ID(N'dbo.TBLFATUIRS') IS NULL
BEGIN
    CREATE TABLE dbo.TBLFATUIRS (
        SUBE_KODU int NOT NULL CONSTRAINT df_tblfatuirs_sube_kodu DEFAULT 0,
        FTIRSIP nvarchar(1) COLLATE Turkish_CI_AS NOT NULL,
        FATIRS_NO nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        CARI_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        TARIH datetime NULL,
        TIPI int NOT NULL CONSTRAINT df_tblfatuirs_tipi DEFAULT 2,
        BRUTTUTAR decimal(19,4) NOT NULL CONSTRAINT df_tblfatuirs_bruttutar DEFAULT 0,
        SAT_ISKT decimal(19,4) NOT NULL CONSTRAINT df_tblfatuirs_sat_iskt DEFAULT 0,
        GEN_ISK1T decimal(19,4) NOT NULL CONSTRAINT df_tblfatuirs_gen_isk1t DEFAULT 0,
        GEN_ISK2T decimal(19,4) NOT NULL CONSTRAINT df_tblfatuirs_gen_isk2t DEFAULT 0,
        GEN_ISK3T decimal(19,4) NOT NULL CONSTRAINT df_tblfatuirs_gen_isk3t DEFAULT 0,
        GEN_ISK1O decimal(9,4) NOT NULL CONSTRAINT df_tblfatuirs_gen_isk1o DEFAULT 0,
        GEN_ISK2O decimal(9,4) NOT NULL CONSTRAINT df_tblfatuirs_gen_isk2o DEFAULT 0,
        GEN_ISK3O decimal(9,4) NOT NULL CONSTRAINT df_tblfatuirs_gen_isk3o DEFAULT 0,
        FAT_ALTM1 decimal(19,4) NOT NULL CONSTRAINT df_tblfatuirs_fat_altm1 DEFAULT 0,
        FAT_ALTM2 decimal(19,4) NOT NULL CONSTRAINT df_tblfatuirs_fat_altm2 DEFAULT 0,
        KDV decimal(19,4) NOT NULL CONSTRAINT df_tblfatuirs_kdv DEFAULT 0,
        GENELTOPLAM decimal(19,4) NOT NULL CONSTRAINT df_tblfatuirs_geneltoplam DEFAULT 0,
        KDV_DAHILMI char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tblfatuirs_kdv_dahilmi DEFAULT 'H',
        ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KOD1 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD2 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        ODEMEGUNU int NOT NULL CONSTRAINT df_tblfatuirs_odemegunu DEFAULT 0,
        ODEMETARIHI datetime NULL,
        FATKALEM_ADEDI int NOT NULL CONSTRAINT df_tblfatuirs_fatkalem_adedi DEFAULT 0,
        PLA_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOSULKODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        EXPORTREFNO nvarchar(50) COLLATE Turkish_CI_AS NULL,
        PROJE_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        DOVIZTIP int NOT NULL CONSTRAINT df_tblfatuirs_doviztip DEFAULT 0,
        KAYITYAPANKUL nvarchar(100) COLLATE Turkish_CI_AS NULL,
        KAYITTARIHI datetime NULL,
        SIPARIS_TEST datetime NULL,
        FIYATTARIHI datetime NULL,
        DUZELTMETARIHI datetime NULL,
        CONSTRAINT pk_tblfatuirs PRIMARY KEY CLUSTERED (FATIRS_NO, CARI_KODU, FTIRSIP, SUBE_KODU)
    );
    CREATE INDEX ix_tblfatuirs_cari ON dbo.TBLFATUIRS (CARI_KODU, TARIH);
    CREATE INDEX ix_tblfatuirs_tarih ON dbo.TBLFATUIRS (FTIRSIP, TARIH);
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLFATUIRS';
END
GO

-- Extra fields of a document header (ACIK1 box count, ACIK2 cargo, ACIK3 requested
-- shipping, ACIK4 balance tracking, ACIK8-10 order note ...).
IF OBJECT_ID(N'dbo.TBLFATUEK') IS NULL
BEGIN
    CREATE TABLE dbo.TBLFATUEK (
        SUBE_KODU int NOT NULL CONSTRAINT df_tblfatuek_sube_kodu DEFAULT 0,
        FKOD nvarchar(1) COLLATE Turkish_CI_AS NOT NULL,
        FATIRSNO nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        CKOD nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        ACIK1 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK2 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK3 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK4 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK5 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK6 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK7 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK8 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK9 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK10 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK11 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK12 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK13 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIK14 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        CONSTRAINT pk_tblfatuek PRIMARY KEY CLUSTERED (FATIRSNO, CKOD, FKOD, SUBE_KODU)
    );
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLFATUEK';
END
GO

-- Order headers; ACIKLAMA carries the ordering database's order number.
IF OBJECT_ID(N'dbo.TBLSIPAMAS') IS NULL
BEGIN
    CREATE TABLE dbo.TBLSIPAMAS (
        SUBE_KODU int NOT NULL CONSTRAINT df_tblsipamas_sube_kodu DEFAULT 0,
        FTIRSIP nvarchar(1) COLLATE Turkish_CI_AS NOT NULL,
        FATIRS_NO nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        CARI_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        TARIH datetime NULL,
        TIPI int NOT NULL CONSTRAINT df_tblsipamas_tipi DEFAULT 2,
        BRUTTUTAR decimal(19,4) NOT NULL CONSTRAINT df_tblsipamas_bruttutar DEFAULT 0,
        SAT_ISKT decimal(19,4) NOT NULL CONSTRAINT df_tblsipamas_sat_iskt DEFAULT 0,
        GEN_ISK1T decimal(19,4) NOT NULL CONSTRAINT df_tblsipamas_gen_isk1t DEFAULT 0,
        GEN_ISK2T decimal(19,4) NOT NULL CONSTRAINT df_tblsipamas_gen_isk2t DEFAULT 0,
        GEN_ISK3T decimal(19,4) NOT NULL CONSTRAINT df_tblsipamas_gen_isk3t DEFAULT 0,
        GEN_ISK1O decimal(9,4) NOT NULL CONSTRAINT df_tblsipamas_gen_isk1o DEFAULT 0,
        GEN_ISK2O decimal(9,4) NOT NULL CONSTRAINT df_tblsipamas_gen_isk2o DEFAULT 0,
        GEN_ISK3O decimal(9,4) NOT NULL CONSTRAINT df_tblsipamas_gen_isk3o DEFAULT 0,
        KDV decimal(19,4) NOT NULL CONSTRAINT df_tblsipamas_kdv DEFAULT 0,
        GENELTOPLAM decimal(19,4) NOT NULL CONSTRAINT df_tblsipamas_geneltoplam DEFAULT 0,
        KDV_DAHILMI char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tblsipamas_kdv_dahilmi DEFAULT 'H',
        ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KOD1 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD2 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        ODEMEGUNU int NOT NULL CONSTRAINT df_tblsipamas_odemegunu DEFAULT 0,
        ODEMETARIHI datetime NULL,
        FATKALEM_ADEDI int NOT NULL CONSTRAINT df_tblsipamas_fatkalem_adedi DEFAULT 0,
        PLA_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOSULKODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        PROJE_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        UPDATE_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KAYITYAPANKUL nvarchar(100) COLLATE Turkish_CI_AS NULL,
        KAYITTARIHI datetime NULL,
        SIPARIS_TEST datetime NULL,
        FIYATTARIHI datetime NULL,
        DUZELTMETARIHI datetime NULL,
        FAT_ALTM1 decimal(19,4) NOT NULL CONSTRAINT df_tblsipamas_fat_altm1 DEFAULT 0,
        CONSTRAINT pk_tblsipamas PRIMARY KEY CLUSTERED (FATIRS_NO, CARI_KODU, FTIRSIP, SUBE_KODU)
    );
    CREATE INDEX ix_tblsipamas_cari ON dbo.TBLSIPAMAS (CARI_KODU, FTIRSIP, TARIH);
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLSIPAMAS';
END
GO

-- Order lines. STHAR_ACIKLAMA holds the order's customer code, STHAR_CARIKOD the
-- delivery customer; FIRMA_DOVTUT is the delivered quantity, so the open quantity is
-- STHAR_GCMIK - FIRMA_DOVTUT. STRA_SIPKONT is the line number within the order.
-- STHAR_SATISK holds the first discount divided by 100000.
IF OBJECT_ID(N'dbo.TBLSIPATRA') IS NULL
BEGIN
    CREATE TABLE dbo.TBLSIPATRA (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        FISNO nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        STHAR_FTIRSIP nvarchar(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tblsipatra_sthar_ftirsip DEFAULT N'6',
        STHAR_ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        STHAR_CARIKOD nvarchar(35) COLLATE Turkish_CI_AS NULL,
        SUBE_KODU int NOT NULL CONSTRAINT df_tblsipatra_sube_kodu DEFAULT 0,
        DEPO_KODU int NOT NULL CONSTRAINT df_tblsipatra_depo_kodu DEFAULT 0,
        STRA_SIPKONT int NOT NULL CONSTRAINT df_tblsipatra_stra_sipkont DEFAULT 0,
        SIRA int NOT NULL CONSTRAINT df_tblsipatra_sira DEFAULT 0,
        STHAR_TARIH datetime NULL,
        STHAR_TESTAR datetime NULL,
        VADE_TARIHI datetime NULL,
        STHAR_GCKOD nvarchar(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tblsipatra_sthar_gckod DEFAULT N'C',
        STHAR_HTUR nvarchar(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tblsipatra_sthar_htur DEFAULT N'H',
        STHAR_BGTIP nvarchar(1) COLLATE Turkish_CI_AS NULL,
        STHAR_GCMIK decimal(18,4) NOT NULL CONSTRAINT df_tblsipatra_sthar_gcmik DEFAULT 0,
        STHAR_GCMIK2 decimal(18,4) NOT NULL CONSTRAINT df_tblsipatra_sthar_gcmik2 DEFAULT 0,
        OLCUBR int NOT NULL CONSTRAINT df_tblsipatra_olcubr DEFAULT 1,
        STHAR_BF decimal(19,4) NOT NULL CONSTRAINT df_tblsipatra_sthar_bf DEFAULT 0,
        STHAR_NF decimal(19,4) NOT NULL CONSTRAINT df_tblsipatra_sthar_nf DEFAULT 0,
        STHAR_KDV decimal(9,4) NOT NULL CONSTRAINT df_tblsipatra_sthar_kdv DEFAULT 0,
        STHAR_SATISK decimal(18,9) NOT NULL CONSTRAINT df_tblsipatra_sthar_satisk DEFAULT 0,
        STHAR_SATISK2 decimal(9,4) NOT NULL CONSTRAINT df_tblsipatra_sthar_satisk2 DEFAULT 0,
        STRA_SATISK3 decimal(9,4) NOT NULL CONSTRAINT df_tblsipatra_stra_satisk3 DEFAULT 0,
        STRA_SATISK4 decimal(9,4) NOT NULL CONSTRAINT df_tblsipatra_stra_satisk4 DEFAULT 0,
        STRA_SATISK5 decimal(9,4) NOT NULL CONSTRAINT df_tblsipatra_stra_satisk5 DEFAULT 0,
        STRA_SATISK6 decimal(19,10) NOT NULL CONSTRAINT df_tblsipatra_stra_satisk6 DEFAULT 0,
        STHAR_MALFISK decimal(19,4) NOT NULL CONSTRAINT df_tblsipatra_sthar_malfisk DEFAULT 0,
        STHAR_DOVTIP int NOT NULL CONSTRAINT df_tblsipatra_sthar_dovtip DEFAULT 0,
        STHAR_DOVFIAT decimal(19,4) NOT NULL CONSTRAINT df_tblsipatra_sthar_dovfiat DEFAULT 0,
        STHAR_ODEGUN int NOT NULL CONSTRAINT df_tblsipatra_sthar_odegun DEFAULT 0,
        FIRMA_DOVTUT decimal(18,4) NOT NULL CONSTRAINT df_tblsipatra_firma_dovtut DEFAULT 0,
        FIRMA_DOVMAL decimal(19,4) NOT NULL CONSTRAINT df_tblsipatra_firma_dovmal DEFAULT 0,
        KKMALF decimal(19,4) NOT NULL CONSTRAINT df_tblsipatra_kkmalf DEFAULT 0,
        L_YEDEK9 int NOT NULL CONSTRAINT df_tblsipatra_l_yedek9 DEFAULT 0,
        C_YEDEK6 nvarchar(1) COLLATE Turkish_CI_AS NULL,
        YEDEK17 datetime NULL,
        PLASIYER_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOSULKODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        EKALAN nvarchar(200) COLLATE Turkish_CI_AS NULL,
        EKALAN1 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        PROJE_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        STHAR_FIYAT decimal(19,4) NOT NULL CONSTRAINT df_tblsipatra_sthar_fiyat DEFAULT 0,
        D_YEDEK1 decimal(19,4) NOT NULL CONSTRAINT df_tblsipatra_d_yedek1 DEFAULT 0,
        D_YEDEK2 decimal(19,4) NOT NULL CONSTRAINT df_tblsipatra_d_yedek2 DEFAULT 0,
        CONSTRAINT pk_tblsipatra PRIMARY KEY CLUSTERED (INCKEYNO)
    );
    CREATE INDEX ix_tblsipatra_fis ON dbo.TBLSIPATRA (FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA);
    CREATE INDEX ix_tblsipatra_stok ON dbo.TBLSIPATRA (STOK_KODU, STHAR_GCKOD, STHAR_HTUR);
    CREATE INDEX ix_tblsipatra_carikod ON dbo.TBLSIPATRA (STHAR_CARIKOD, STHAR_HTUR);
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLSIPATRA';
END
GO

-- Stock movements of invoices, waybills and opening stock: the stock of a warehouse is
-- the sum of G minus C quantities (see the views).
IF OBJECT_ID(N'dbo.TBLSTHAR') IS NULL
BEGIN
    CREATE TABLE dbo.TBLSTHAR (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        FISNO nvarchar(35) COLLATE Turkish_CI_AS NULL,
        STHAR_FTIRSIP nvarchar(1) COLLATE Turkish_CI_AS NULL,
        STHAR_BGTIP nvarchar(1) COLLATE Turkish_CI_AS NULL,
        STHAR_ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        STHAR_CARIKOD nvarchar(35) COLLATE Turkish_CI_AS NULL,
        SUBE_KODU int NOT NULL CONSTRAINT df_tblsthar_sube_kodu DEFAULT 0,
        DEPO_KODU int NOT NULL CONSTRAINT df_tblsthar_depo_kodu DEFAULT 0,
        SIRA int NOT NULL CONSTRAINT df_tblsthar_sira DEFAULT 0,
        STHAR_TARIH datetime NULL,
        STHAR_TESTAR datetime NULL,
        VADE_TARIHI datetime NULL,
        STHAR_GCKOD nvarchar(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tblsthar_sthar_gckod DEFAULT N'G',
        STHAR_HTUR nvarchar(1) COLLATE Turkish_CI_AS NULL,
        STHAR_GCMIK decimal(18,4) NOT NULL CONSTRAINT df_tblsthar_sthar_gcmik DEFAULT 0,
        STHAR_GCMIK2 decimal(18,4) NOT NULL CONSTRAINT df_tblsthar_sthar_gcmik2 DEFAULT 0,
        STHAR_BF decimal(19,4) NOT NULL CONSTRAINT df_tblsthar_sthar_bf DEFAULT 0,
        STHAR_NF decimal(19,4) NOT NULL CONSTRAINT df_tblsthar_sthar_nf DEFAULT 0,
        STHAR_KDV decimal(9,4) NOT NULL CONSTRAINT df_tblsthar_sthar_kdv DEFAULT 0,
        STHAR_SATISK decimal(18,9) NOT NULL CONSTRAINT df_tblsthar_sthar_satisk DEFAULT 0,
        STHAR_SATISK2 decimal(9,4) NOT NULL CONSTRAINT df_tblsthar_sthar_satisk2 DEFAULT 0,
        STRA_SATISK3 decimal(9,4) NOT NULL CONSTRAINT df_tblsthar_stra_satisk3 DEFAULT 0,
        STRA_SATISK4 decimal(9,4) NOT NULL CONSTRAINT df_tblsthar_stra_satisk4 DEFAULT 0,
        STRA_SATISK5 decimal(9,4) NOT NULL CONSTRAINT df_tblsthar_stra_satisk5 DEFAULT 0,
        STRA_SATISK6 decimal(19,10) NOT NULL CONSTRAINT df_tblsthar_stra_satisk6 DEFAULT 0,
        STHAR_MALFISK decimal(19,4) NOT NULL CONSTRAINT df_tblsthar_sthar_malfisk DEFAULT 0,
        STHAR_DOVTIP int NOT NULL CONSTRAINT df_tblsthar_sthar_dovtip DEFAULT 0,
        STHAR_DOVFIAT decimal(19,4) NOT NULL CONSTRAINT df_tblsthar_sthar_dovfiat DEFAULT 0,
        STHAR_ODEGUN int NOT NULL CONSTRAINT df_tblsthar_sthar_odegun DEFAULT 0,
        STHAR_SIPNUM nvarchar(35) COLLATE Turkish_CI_AS NULL,
        STRA_SIPKONT int NOT NULL CONSTRAINT df_tblsthar_stra_sipkont DEFAULT 0,
        STHAR_SIP_TURU nvarchar(1) COLLATE Turkish_CI_AS NULL,
        IRSALIYE_NO nvarchar(35) COLLATE Turkish_CI_AS NULL,
        IRSALIYE_TARIH datetime NULL,
        PLASIYER_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        EKALAN nvarchar(200) COLLATE Turkish_CI_AS NULL,
        EKALAN1 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        C_YEDEK6 nvarchar(1) COLLATE Turkish_CI_AS NULL,
        PROJE_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        STHAR_FIYAT decimal(19,4) NOT NULL CONSTRAINT df_tblsthar_sthar_fiyat DEFAULT 0,
        D_YEDEK1 decimal(19,4) NOT NULL CONSTRAINT df_tblsthar_d_yedek1 DEFAULT 0,
        D_YEDEK2 decimal(19,4) NOT NULL CONSTRAINT df_tblsthar_d_yedek2 DEFAULT 0,
        CONSTRAINT pk_tblsthar PRIMARY KEY CLUSTERED (INCKEYNO)
    );
    CREATE INDEX ix_tblsthar_bakiye ON dbo.TBLSTHAR (STOK_KODU, DEPO_KODU, STHAR_GCKOD, STHAR_GCMIK);
    CREATE INDEX ix_tblsthar_fis ON dbo.TBLSTHAR (FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA);
    CREATE INDEX ix_tblsthar_sipnum ON dbo.TBLSTHAR (STHAR_SIPNUM, STOK_KODU);
    CREATE INDEX ix_tblsthar_cari ON dbo.TBLSTHAR (STHAR_CARIKOD, STOK_KODU, STHAR_TARIH);
    CREATE INDEX ix_tblsthar_tarih ON dbo.TBLSTHAR (STHAR_TARIH);
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLSTHAR';
END
-- The pending waybills (ap_PlsIrsaliye) look up the invoice lines that name a waybill.
-- Outside the table's block, so that a TBLSTHAR an earlier version of this file made gets it
-- too (the first batch has made sure an existing one is the kit's own).
IF OBJECT_ID(N'dbo.TBLSTHAR', N'U') IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.TBLSTHAR') AND name = N'ix_tblsthar_irsaliye')
    CREATE INDEX ix_tblsthar_irsaliye ON dbo.TBLSTHAR (IRSALIYE_NO, STHAR_ACIKLAMA, STHAR_FTIRSIP);
GO

-- Last number given per branch, document kind and one-letter series; a number is taken
-- and the counter bumped in one write transaction so two workstations never share one.
IF OBJECT_ID(N'dbo.TBLSERINO') IS NULL
BEGIN
    CREATE TABLE dbo.TBLSERINO (
        SUBE_KODU int NOT NULL CONSTRAINT df_tblserino_sube_kodu DEFAULT 0,
        FTIRSIP nvarchar(1) COLLATE Turkish_CI_AS NOT NULL,
        SERI nvarchar(1) COLLATE Turkish_CI_AS NOT NULL,
        SON_NUMARA bigint NOT NULL CONSTRAINT df_tblserino_son_numara DEFAULT 0,
        CONSTRAINT pk_tblserino PRIMARY KEY CLUSTERED (SUBE_KODU, FTIRSIP, SERI)
    );
    EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
        @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'TBLSERINO';
END
GO

IF OBJECT_ID(N'dbo.SIPATRA') IS NOT NULL
    SET NOEXEC ON;
GO
-- The short names are the same rows: both names read and write the TBL tables (a view of
-- one table is updatable as it stands).
CREATE VIEW dbo.SIPATRA AS
SELECT
    INCKEYNO,
    STOK_KODU,
    FISNO,
    STHAR_FTIRSIP,
    STHAR_ACIKLAMA,
    STHAR_CARIKOD,
    SUBE_KODU,
    DEPO_KODU,
    STRA_SIPKONT,
    SIRA,
    STHAR_TARIH,
    STHAR_TESTAR,
    VADE_TARIHI,
    STHAR_GCKOD,
    STHAR_HTUR,
    STHAR_BGTIP,
    STHAR_GCMIK,
    STHAR_GCMIK2,
    OLCUBR,
    STHAR_BF,
    STHAR_NF,
    STHAR_KDV,
    STHAR_SATISK,
    STHAR_SATISK2,
    STRA_SATISK3,
    STRA_SATISK4,
    STRA_SATISK5,
    STRA_SATISK6,
    STHAR_MALFISK,
    STHAR_DOVTIP,
    STHAR_DOVFIAT,
    STHAR_ODEGUN,
    FIRMA_DOVTUT,
    FIRMA_DOVMAL,
    KKMALF,
    L_YEDEK9,
    C_YEDEK6,
    YEDEK17,
    PLASIYER_KODU,
    KOSULKODU,
    EKALAN,
    EKALAN1,
    PROJE_KODU,
    STHAR_FIYAT,
    D_YEDEK1,
    D_YEDEK2
FROM dbo.TBLSIPATRA;
GO
EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
    @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'VIEW', @level1name = N'SIPATRA';
GO
SET NOEXEC OFF;
GO

IF OBJECT_ID(N'dbo.STHAR') IS NOT NULL
    SET NOEXEC ON;
GO
CREATE VIEW dbo.STHAR AS
SELECT
    INCKEYNO,
    STOK_KODU,
    FISNO,
    STHAR_FTIRSIP,
    STHAR_BGTIP,
    STHAR_ACIKLAMA,
    STHAR_CARIKOD,
    SUBE_KODU,
    DEPO_KODU,
    SIRA,
    STHAR_TARIH,
    STHAR_TESTAR,
    VADE_TARIHI,
    STHAR_GCKOD,
    STHAR_HTUR,
    STHAR_GCMIK,
    STHAR_GCMIK2,
    STHAR_BF,
    STHAR_NF,
    STHAR_KDV,
    STHAR_SATISK,
    STHAR_SATISK2,
    STRA_SATISK3,
    STRA_SATISK4,
    STRA_SATISK5,
    STRA_SATISK6,
    STHAR_MALFISK,
    STHAR_DOVTIP,
    STHAR_DOVFIAT,
    STHAR_ODEGUN,
    STHAR_SIPNUM,
    STRA_SIPKONT,
    STHAR_SIP_TURU,
    IRSALIYE_NO,
    IRSALIYE_TARIH,
    PLASIYER_KODU,
    EKALAN,
    EKALAN1,
    C_YEDEK6,
    PROJE_KODU,
    STHAR_FIYAT,
    D_YEDEK1,
    D_YEDEK2
FROM dbo.TBLSTHAR;
GO
EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
    @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'VIEW', @level1name = N'STHAR';
GO
SET NOEXEC OFF;
GO

IF OBJECT_ID(N'dbo.ZUV_VW_STOKSABIT') IS NOT NULL
    SET NOEXEC ON;
GO
-- ERP stock card with its shelf code and the stock of all warehouses.
CREATE VIEW dbo.ZUV_VW_STOKSABIT AS
SELECT
    s.STOK_KODU,
    s.STOK_ADI,
    s.URETICI_KODU,
    s.GRUP_KODU,
    s.KOD_1,
    s.KOD_2,
    s.KOD_3,
    s.KOD_4,
    s.KOD_5,
    s.OLCU_BR1,
    s.KDV_ORANI,
    s.SATIS_FIAT1,
    s.ALIS_FIAT1,
    s.ASGARI_STOK,
    s.AZAMI_STOK,
    (SELECT e.KULL1S FROM dbo.TBLSTSABITEK e WHERE e.STOK_KODU = s.STOK_KODU) AS RAF_KODU,
    ISNULL((SELECT SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
            FROM dbo.TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU), 0) AS STOK_BAKIYE
FROM dbo.TBLSTSABIT s;
GO
EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
    @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'VIEW', @level1name = N'ZUV_VW_STOKSABIT';
GO
SET NOEXEC OFF;
GO

IF OBJECT_ID(N'dbo.ZUV_VW_STOKBAKIYE') IS NOT NULL
    SET NOEXEC ON;
GO
-- Stock per warehouse: DEPO1 to DEPO3 are warehouses 1 to 3, TOPLAM_BAKIYE all of them.
CREATE VIEW dbo.ZUV_VW_STOKBAKIYE AS
SELECT
    s.STOK_KODU,
    ISNULL((SELECT SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
            FROM dbo.TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU AND h.DEPO_KODU = 1), 0) AS DEPO1,
    ISNULL((SELECT SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
            FROM dbo.TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU AND h.DEPO_KODU = 2), 0) AS DEPO2,
    ISNULL((SELECT SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
            FROM dbo.TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU AND h.DEPO_KODU = 3), 0) AS DEPO3,
    ISNULL((SELECT SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
            FROM dbo.TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU), 0) AS TOPLAM_BAKIYE
FROM dbo.TBLSTSABIT s;
GO
EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
    @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'VIEW', @level1name = N'ZUV_VW_STOKBAKIYE';
GO
SET NOEXEC OFF;
GO

IF OBJECT_ID(N'dbo.CBAKIYEBUL') IS NOT NULL
    SET NOEXEC ON;
GO
-- The account's debit and credit totals and their difference (0 without movements).
-- Result columns: BORC, ALACAK, BAKIYE
CREATE PROCEDURE dbo.CBAKIYEBUL
    @CARI_KOD nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT
        ISNULL(SUM(h.borc), 0) AS BORC,
        ISNULL(SUM(h.alacak), 0) AS ALACAK,
        ISNULL(SUM(h.borc) - SUM(h.alacak), 0) AS BAKIYE
    FROM dbo.tblcahar h
    WHERE h.cari_kod = @CARI_KOD;
END
GO
EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
    @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'PROCEDURE', @level1name = N'CBAKIYEBUL';
GO
SET NOEXEC OFF;
GO

IF OBJECT_ID(N'dbo.OEMLISTE') IS NOT NULL
    SET NOEXEC ON;
GO
-- The item's OEM numbers, one per row. This ERP keeps no OEM list of its own: the
-- catalogue's (tb_stokoem, made by step 1) stands in.
-- Result columns: BILGI
CREATE PROCEDURE dbo.OEMLISTE
    @STOK_KODU nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT o.OEM_NO AS BILGI
    FROM dbo.tb_stokoem o
    WHERE o.STOK_KODU = LTRIM(RTRIM(@STOK_KODU))
    ORDER BY o.INCKEYNO;
END
GO
EXEC sys.sp_addextendedproperty @name = N'SERVANTO_ERP_ORNEGI', @value = N'E',
    @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'PROCEDURE', @level1name = N'OEMLISTE';
GO
SET NOEXEC OFF;
GO
