-- Step 1: the ordering database's own tables.
--
-- Types: amounts decimal(19,4), rates and percentages decimal(9,4), quantities decimal(18,4),
-- exchange rates decimal(19,6); date-times datetime; yes/no columns char(1) 'E'/'H'; flags
-- the client reads as booleans bit, other 0/1 and 0/1/2 columns int. Every text column is
-- Turkish_CI_AS whatever the database's default: I/ı and İ/i are two pairs, case is ignored,
-- accents are not, trailing blanks are ignored by =.
-- Keys the embedded database numbers itself are IDENTITY columns.
-- Each table and index is created only where it is missing, so the step can run again.

IF OBJECT_ID(N'dbo.tb_ayarlar', N'U') IS NULL
    CREATE TABLE dbo.tb_ayarlar (
        teccat_adres nvarchar(500) COLLATE Turkish_CI_AS NULL,
        ISKATALOG bit NOT NULL CONSTRAINT df_tb_ayarlar_iskatalog DEFAULT 0,
        KATALOG_NAME nvarchar(200) COLLATE Turkish_CI_AS NULL,
        VTSUNUCU_ADRES nvarchar(200) COLLATE Turkish_CI_AS NULL,
        VTSUNUCU_USER nvarchar(128) COLLATE Turkish_CI_AS NULL,
        VTSUNUCU_PASSWORD nvarchar(200) COLLATE Turkish_CI_AS NULL,
        vtsunucu_dbase nvarchar(128) COLLATE Turkish_CI_AS NULL,
        WEBADRESI nvarchar(500) COLLATE Turkish_CI_AS NULL,
        SERINO nvarchar(50) COLLATE Turkish_CI_AS NULL,
        VERSIYON nvarchar(50) COLLATE Turkish_CI_AS NULL,
        YAZIHIZI int NOT NULL CONSTRAINT df_tb_ayarlar_yazihizi DEFAULT 100,
        ISK1NAME nvarchar(50) COLLATE Turkish_CI_AS NULL,
        ISK2NAME nvarchar(50) COLLATE Turkish_CI_AS NULL,
        ISK3NAME nvarchar(50) COLLATE Turkish_CI_AS NULL,
        ISK4NAME nvarchar(50) COLLATE Turkish_CI_AS NULL,
        ISK5NAME nvarchar(50) COLLATE Turkish_CI_AS NULL,
        ISK6NAME nvarchar(50) COLLATE Turkish_CI_AS NULL,
        ISK7NAME nvarchar(50) COLLATE Turkish_CI_AS NULL,
        KMPISKONTOSU nvarchar(50) COLLATE Turkish_CI_AS NULL,
        CEPISKNAME nvarchar(50) COLLATE Turkish_CI_AS NULL,
        DOVIZ_ISVISIBLE bit NOT NULL CONSTRAINT df_tb_ayarlar_doviz_isvisible DEFAULT 0,
        HDOKUM_ISPASSWORD bit NOT NULL CONSTRAINT df_tb_ayarlar_hdokum_ispassword DEFAULT 0,
        ISIRSALIYE bit NOT NULL CONSTRAINT df_tb_ayarlar_isirsaliye DEFAULT 0,
        FATURA_KILIT bit NOT NULL CONSTRAINT df_tb_ayarlar_fatura_kilit DEFAULT 0,
        ISSEPETSORGU bit NOT NULL CONSTRAINT df_tb_ayarlar_issepetsorgu DEFAULT 0,
        ISPRINTCHECK bit NOT NULL CONSTRAINT df_tb_ayarlar_isprintcheck DEFAULT 0,
        FATURA_MESAJ nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        TUM_KILIT bit NOT NULL CONSTRAINT df_tb_ayarlar_tum_kilit DEFAULT 0,
        TUM_MESAJ nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        PRG_BASLIK nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ISMINSIPARIS bit NOT NULL CONSTRAINT df_tb_ayarlar_isminsiparis DEFAULT 0,
        ISPLSCHANGE bit NOT NULL CONSTRAINT df_tb_ayarlar_isplschange DEFAULT 0,
        IS_SIPARISLIMIT bit NOT NULL CONSTRAINT df_tb_ayarlar_is_siparislimit DEFAULT 0,
        IS_KARGOLIMIT bit NOT NULL CONSTRAINT df_tb_ayarlar_is_kargolimit DEFAULT 0,
        SIPARIS_LIMITMESAJ nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        KARGO_LIMITMESAJ nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        SIPARIS_LIMITTUTAR decimal(19,4) NOT NULL CONSTRAINT df_tb_ayarlar_siparis_limittutar DEFAULT 0,
        KARGO_LIMITTUTAR decimal(19,4) NOT NULL CONSTRAINT df_tb_ayarlar_kargo_limittutar DEFAULT 0,
        YASLANDIRMA bit NOT NULL CONSTRAINT df_tb_ayarlar_yaslandirma DEFAULT 0,
        IRSALIYE_OZELDIZAYN bit NOT NULL CONSTRAINT df_tb_ayarlar_irsaliye_ozeldizayn DEFAULT 0,
        KDVDAHIL bit NOT NULL CONSTRAINT df_tb_ayarlar_kdvdahil DEFAULT 0,
        ISSIPARISBAKIYE bit NOT NULL CONSTRAINT df_tb_ayarlar_issiparisbakiye DEFAULT 0,
        WEBOEM bit NOT NULL CONSTRAINT df_tb_ayarlar_weboem DEFAULT 0,
        BANNER_SURE int NOT NULL CONSTRAINT df_tb_ayarlar_banner_sure DEFAULT 18,
        BANNER_TEKRAR int NOT NULL CONSTRAINT df_tb_ayarlar_banner_tekrar DEFAULT 100,
        YAZI_TEKRAR int NOT NULL CONSTRAINT df_tb_ayarlar_yazi_tekrar DEFAULT 1,
        VADE_UYARI bit NOT NULL CONSTRAINT df_tb_ayarlar_vade_uyari DEFAULT 0,
        VADE_ALTLIMIT decimal(19,4) NOT NULL CONSTRAINT df_tb_ayarlar_vade_altlimit DEFAULT 0,
        VADE_GECMISGUN int NOT NULL CONSTRAINT df_tb_ayarlar_vade_gecmisgun DEFAULT 0,
        VADE_MESAJ nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        ISBAKIYETAKIBI bit NOT NULL CONSTRAINT df_tb_ayarlar_isbakiyetakibi DEFAULT 0,
        ISKALEMNOT bit NOT NULL CONSTRAINT df_tb_ayarlar_iskalemnot DEFAULT 0,
        COKLUCARI bit NOT NULL CONSTRAINT df_tb_ayarlar_coklucari DEFAULT 0,
        PROJE_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        IS_PROJE bit NOT NULL CONSTRAINT df_tb_ayarlar_is_proje DEFAULT 0,
        AKTARIM_TIPI nvarchar(50) COLLATE Turkish_CI_AS NULL,
        DEK_SERINO nvarchar(50) COLLATE Turkish_CI_AS NULL,
        IS_AKTARIM bit NOT NULL CONSTRAINT df_tb_ayarlar_is_aktarim DEFAULT 0,
        MUADILVARYOK bit NOT NULL CONSTRAINT df_tb_ayarlar_muadilvaryok DEFAULT 0,
        EKRAN_KARARTMA bit NOT NULL CONSTRAINT df_tb_ayarlar_ekran_karartma DEFAULT 0,
        MUADIL_AYRIEKRAN bit NOT NULL CONSTRAINT df_tb_ayarlar_muadil_ayriekran DEFAULT 0,
        PRG_BILGI nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        IS_COKLUSUBE bit NOT NULL CONSTRAINT df_tb_ayarlar_is_coklusube DEFAULT 0,
        PUAN_AKTIF bit NOT NULL CONSTRAINT df_tb_ayarlar_puan_aktif DEFAULT 0,
        PUAN_URUN bit NOT NULL CONSTRAINT df_tb_ayarlar_puan_urun DEFAULT 0,
        MUADILCOKLUEKLEME bit NOT NULL CONSTRAINT df_tb_ayarlar_muadilcokluekleme DEFAULT 0,
        SIPARIS_DEGISIM bit NOT NULL CONSTRAINT df_tb_ayarlar_siparis_degisim DEFAULT 0,
        SIPARIS_ISKONTODEGISTIREMESIN bit NOT NULL CONSTRAINT df_tb_ayarlar_siparis_iskontodegistiremesin DEFAULT 0,
        SANALPOS_EXTERNAL bit NOT NULL CONSTRAINT df_tb_ayarlar_sanalpos_external DEFAULT 0,
        IADE_AKTIF bit NOT NULL CONSTRAINT df_tb_ayarlar_iade_aktif DEFAULT 0,
        IADEURL nvarchar(500) COLLATE Turkish_CI_AS NULL,
        RENK1 int NULL,
        RENK2 int NULL,
        SANALPOS_ISACTIVE bit NOT NULL CONSTRAINT df_tb_ayarlar_sanalpos_isactive DEFAULT 0,
        SANALPOS_WEB_ADRESYENI nvarchar(500) COLLATE Turkish_CI_AS NULL,
        SERIOTOGELSIN char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_ayarlar_seriotogelsin DEFAULT 'H',
        MUHASEBEONAY char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_ayarlar_muhasebeonay DEFAULT 'H',
        YASLANDIRMACIKSIN char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_ayarlar_yaslandirmaciksin DEFAULT 'H',
        MUSTERIISIM char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_ayarlar_musteriisim DEFAULT 'H',
        YURUYENYAZI char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_ayarlar_yuruyenyazi DEFAULT 'H',
        POS_IMAGE varbinary(max) NULL,
        ALTBANNER char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_ayarlar_altbanner DEFAULT 'H',
        FIYATSEKMESI char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_ayarlar_fiyatsekmesi DEFAULT 'H',
        MUADILGELSIN char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_ayarlar_muadilgelsin DEFAULT 'H',
        SIPARIS_UYARISI char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_ayarlar_siparis_uyarisi DEFAULT 'H',
        USTBANNER char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_ayarlar_ustbanner DEFAULT 'H',
        SUBE_KODU int NOT NULL CONSTRAINT df_tb_ayarlar_sube_kodu DEFAULT 0,
        DEPO_KODU int NOT NULL CONSTRAINT df_tb_ayarlar_depo_kodu DEFAULT 0,
        SUBE_ADI nvarchar(100) COLLATE Turkish_CI_AS NULL,
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        CONSTRAINT pk_tb_ayarlar PRIMARY KEY CLUSTERED (INCKEYNO)
    );
GO

IF OBJECT_ID(N'dbo.TB_SUBELER', N'U') IS NULL
    CREATE TABLE dbo.TB_SUBELER (
        SUBE_KODU int NOT NULL,
        DEPO_KODU int NOT NULL,
        SUBE_ADI nvarchar(100) COLLATE Turkish_CI_AS NULL,
        CONSTRAINT pk_tb_subeler PRIMARY KEY CLUSTERED (SUBE_KODU, DEPO_KODU)
    );
GO

IF OBJECT_ID(N'dbo.TB_DOVIZ', N'U') IS NULL
    CREATE TABLE dbo.TB_DOVIZ (
        DOVIZ_ID int NOT NULL,
        DOVIZ_ADI nvarchar(50) COLLATE Turkish_CI_AS NULL,
        DOVIZ_DEGER decimal(19,6) NOT NULL CONSTRAINT df_tb_doviz_doviz_deger DEFAULT 0,
        TARIH datetime NULL,
        CONSTRAINT pk_tb_doviz PRIMARY KEY CLUSTERED (DOVIZ_ID)
    );
GO

IF OBJECT_ID(N'dbo.TB_STOKTABLO', N'U') IS NULL
    CREATE TABLE dbo.TB_STOKTABLO (
        YIL int NOT NULL,
        SIRKET nvarchar(128) COLLATE Turkish_CI_AS NOT NULL,
        CONSTRAINT pk_tb_stoktablo PRIMARY KEY CLUSTERED (YIL)
    );
GO

IF OBJECT_ID(N'dbo.tb_bolge', N'U') IS NULL
    CREATE TABLE dbo.tb_bolge (
        KOD nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        CONSTRAINT pk_tb_bolge PRIMARY KEY CLUSTERED (KOD)
    );
GO

IF OBJECT_ID(N'dbo.tb_kosul', N'U') IS NULL
    CREATE TABLE dbo.tb_kosul (
        KOSUL_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        VADE_GUNU int NOT NULL CONSTRAINT df_tb_kosul_vade_gunu DEFAULT 0,
        CONSTRAINT pk_tb_kosul PRIMARY KEY CLUSTERED (KOSUL_KODU)
    );
GO

-- Discount rates of a condition, per brand; MARKA '' is the rate for every other brand.
IF OBJECT_ID(N'dbo.tb_kosuldetay', N'U') IS NULL
    CREATE TABLE dbo.tb_kosuldetay (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        KOSUL_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        MARKA nvarchar(100) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_kosuldetay_marka DEFAULT N'',
        ISK1 decimal(9,4) NOT NULL CONSTRAINT df_tb_kosuldetay_isk1 DEFAULT 0,
        ISK2 decimal(9,4) NOT NULL CONSTRAINT df_tb_kosuldetay_isk2 DEFAULT 0,
        ISK3 decimal(9,4) NOT NULL CONSTRAINT df_tb_kosuldetay_isk3 DEFAULT 0,
        ISK4 decimal(9,4) NOT NULL CONSTRAINT df_tb_kosuldetay_isk4 DEFAULT 0,
        ISK5 decimal(9,4) NOT NULL CONSTRAINT df_tb_kosuldetay_isk5 DEFAULT 0,
        ISK6 decimal(9,4) NOT NULL CONSTRAINT df_tb_kosuldetay_isk6 DEFAULT 0,
        ISK7 decimal(9,4) NOT NULL CONSTRAINT df_tb_kosuldetay_isk7 DEFAULT 0,
        CONSTRAINT pk_tb_kosuldetay PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_kosuldetay') AND name = N'ix_kosuldetay_kosul')
    CREATE UNIQUE INDEX ix_kosuldetay_kosul ON dbo.tb_kosuldetay (KOSUL_KODU, MARKA);
GO

-- sifreN is the MD5 digest (32 upper-case hex digits) of terminal N's password.
IF OBJECT_ID(N'dbo.tb_carisabit', N'U') IS NULL
    CREATE TABLE dbo.tb_carisabit (
        cari_kod nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        cari_isim nvarchar(200) COLLATE Turkish_CI_AS NULL,
        adres1 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        adres2 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        il nvarchar(50) COLLATE Turkish_CI_AS NULL,
        ilce nvarchar(50) COLLATE Turkish_CI_AS NULL,
        tel1 nvarchar(50) COLLATE Turkish_CI_AS NULL,
        tel2 nvarchar(50) COLLATE Turkish_CI_AS NULL,
        EMAIL nvarchar(200) COLLATE Turkish_CI_AS NULL,
        VERGI_DAIRESI nvarchar(100) COLLATE Turkish_CI_AS NULL,
        VERGI_NO nvarchar(50) COLLATE Turkish_CI_AS NULL,
        KOD1 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        PLASIYER_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOSUL_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        cari_durumu nvarchar(1) COLLATE Turkish_CI_AS NULL,
        AYNICARI nvarchar(35) COLLATE Turkish_CI_AS NULL,
        IS_KARGOLIMIT bit NOT NULL CONSTRAINT df_tb_carisabit_is_kargolimit DEFAULT 0,
        CARICARPAN decimal(9,4) NOT NULL CONSTRAINT df_tb_carisabit_caricarpan DEFAULT 1,
        VADE_GUNU int NOT NULL CONSTRAINT df_tb_carisabit_vade_gunu DEFAULT 0,
        SANALPOS_ZORUNLU char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_carisabit_sanalpos_zorunlu DEFAULT 'H',
        GIRIS_AKTIF char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_carisabit_giris_aktif DEFAULT 'E',
        IADEYETKI nvarchar(50) COLLATE Turkish_CI_AS NULL,
        sifre1 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        sifre2 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        sifre3 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        sifre4 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        sifre5 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        sifre6 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        sifre7 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        sifre8 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        sifre9 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        sifre10 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        sifre11 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        sifre12 nvarchar(64) COLLATE Turkish_CI_AS NULL,
        kl_resim int NOT NULL CONSTRAINT df_tb_carisabit_kl_resim DEFAULT 1,
        kl_stok_kodu int NOT NULL CONSTRAINT df_tb_carisabit_kl_stok_kodu DEFAULT 1,
        kl_stok_adi int NOT NULL CONSTRAINT df_tb_carisabit_kl_stok_adi DEFAULT 1,
        kl_marka int NOT NULL CONSTRAINT df_tb_carisabit_kl_marka DEFAULT 1,
        kl_arac int NOT NULL CONSTRAINT df_tb_carisabit_kl_arac DEFAULT 1,
        kl_ureticikodu int NOT NULL CONSTRAINT df_tb_carisabit_kl_ureticikodu DEFAULT 1,
        kl_muadil int NOT NULL CONSTRAINT df_tb_carisabit_kl_muadil DEFAULT 1,
        kl_stoknot int NOT NULL CONSTRAINT df_tb_carisabit_kl_stoknot DEFAULT 1,
        kl_tamamlayici int NOT NULL CONSTRAINT df_tb_carisabit_kl_tamamlayici DEFAULT 1,
        kl_birim int NOT NULL CONSTRAINT df_tb_carisabit_kl_birim DEFAULT 1,
        kl_min_siparisadet int NOT NULL CONSTRAINT df_tb_carisabit_kl_min_siparisadet DEFAULT 1,
        KL_KOLIADEDI int NOT NULL CONSTRAINT df_tb_carisabit_kl_koliadedi DEFAULT 1,
        kl_stok_durumu int NOT NULL CONSTRAINT df_tb_carisabit_kl_stok_durumu DEFAULT 1,
        kl_bakiye int NOT NULL CONSTRAINT df_tb_carisabit_kl_bakiye DEFAULT 1,
        kl_kampanya int NOT NULL CONSTRAINT df_tb_carisabit_kl_kampanya DEFAULT 1,
        kl_liste_fiyati int NOT NULL CONSTRAINT df_tb_carisabit_kl_liste_fiyati DEFAULT 1,
        kl_kampanya_fiyati int NOT NULL CONSTRAINT df_tb_carisabit_kl_kampanya_fiyati DEFAULT 1,
        kl_dovizfiat int NOT NULL CONSTRAINT df_tb_carisabit_kl_dovizfiat DEFAULT 1,
        kl_doviztipi int NOT NULL CONSTRAINT df_tb_carisabit_kl_doviztipi DEFAULT 1,
        kl_isk1 int NOT NULL CONSTRAINT df_tb_carisabit_kl_isk1 DEFAULT 1,
        kl_isk2 int NOT NULL CONSTRAINT df_tb_carisabit_kl_isk2 DEFAULT 1,
        kl_isk3 int NOT NULL CONSTRAINT df_tb_carisabit_kl_isk3 DEFAULT 1,
        kl_isk4 int NOT NULL CONSTRAINT df_tb_carisabit_kl_isk4 DEFAULT 1,
        kl_isk5 int NOT NULL CONSTRAINT df_tb_carisabit_kl_isk5 DEFAULT 1,
        kl_isk6 int NOT NULL CONSTRAINT df_tb_carisabit_kl_isk6 DEFAULT 1,
        kl_isk7 int NOT NULL CONSTRAINT df_tb_carisabit_kl_isk7 DEFAULT 1,
        kl_net_maliyet int NOT NULL CONSTRAINT df_tb_carisabit_kl_net_maliyet DEFAULT 1,
        kl_kdv_dahil_net_maliyet int NOT NULL CONSTRAINT df_tb_carisabit_kl_kdv_dahil_net_maliyet DEFAULT 1,
        kl_sizin_fiyatiniz int NOT NULL CONSTRAINT df_tb_carisabit_kl_sizin_fiyatiniz DEFAULT 1,
        kl_rafkodu int NOT NULL CONSTRAINT df_tb_carisabit_kl_rafkodu DEFAULT 1,
        kl_TedarikciDurum int NOT NULL CONSTRAINT df_tb_carisabit_kl_tedarikcidurum DEFAULT 1,
        kl_baslik nvarchar(100) COLLATE Turkish_CI_AS NULL,
        kl_carpan decimal(9,4) NOT NULL CONSTRAINT df_tb_carisabit_kl_carpan DEFAULT 1,
        CONSTRAINT pk_tb_carisabit PRIMARY KEY CLUSTERED (cari_kod)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_carisabit') AND name = N'ix_carisabit_plasiyer')
    CREATE INDEX ix_carisabit_plasiyer ON dbo.tb_carisabit (PLASIYER_KODU);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_carisabit') AND name = N'ix_carisabit_aynicari')
    CREATE INDEX ix_carisabit_aynicari ON dbo.tb_carisabit (AYNICARI);
GO

-- Permissions of a dealer's terminal; terminal_no 0 applies to every terminal without a row.
IF OBJECT_ID(N'dbo.tb_cariyetki', N'U') IS NULL
    CREATE TABLE dbo.tb_cariyetki (
        cari_kod nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        terminal_no int NOT NULL CONSTRAINT df_tb_cariyetki_terminal_no DEFAULT 0,
        SIPARIS_GECME bit NOT NULL CONSTRAINT df_tb_cariyetki_siparis_gecme DEFAULT 1,
        ARAMA_YAPSIN bit NOT NULL CONSTRAINT df_tb_cariyetki_arama_yapsin DEFAULT 1,
        HAREKET_GORME bit NOT NULL CONSTRAINT df_tb_cariyetki_hareket_gorme DEFAULT 1,
        YASLANDIRMA_GORME bit NOT NULL CONSTRAINT df_tb_cariyetki_yaslandirma_gorme DEFAULT 1,
        POS_KULLANIM bit NOT NULL CONSTRAINT df_tb_cariyetki_pos_kullanim DEFAULT 1,
        BEKLEMEVRAK_GORME bit NOT NULL CONSTRAINT df_tb_cariyetki_beklemevrak_gorme DEFAULT 1,
        ENCOKSATAN_GORME bit NOT NULL CONSTRAINT df_tb_cariyetki_encoksatan_gorme DEFAULT 1,
        REPXPERT_GORME bit NOT NULL CONSTRAINT df_tb_cariyetki_repxpert_gorme DEFAULT 1,
        RESIM_GOSTER bit NOT NULL CONSTRAINT df_tb_cariyetki_resim_goster DEFAULT 1,
        MUADIL_GOSTER bit NOT NULL CONSTRAINT df_tb_cariyetki_muadil_goster DEFAULT 1,
        MIKTAR_GOSTERME bit NOT NULL CONSTRAINT df_tb_cariyetki_miktar_gosterme DEFAULT 0,
        CONSTRAINT pk_tb_cariyetki PRIMARY KEY CLUSTERED (cari_kod, terminal_no)
    );
GO

-- Login users of the distributor; PLASIYER_KODU is the salesman code they act as.
IF OBJECT_ID(N'dbo.tb_plasiyer', N'U') IS NULL
    CREATE TABLE dbo.tb_plasiyer (
        plasiyer_giris_kodu nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        sifre nvarchar(64) COLLATE Turkish_CI_AS NULL,
        ADI nvarchar(200) COLLATE Turkish_CI_AS NULL,
        PLASIYER_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KULLANICITIPI int NOT NULL CONSTRAINT df_tb_plasiyer_kullanicitipi DEFAULT 1,
        NETSISADI nvarchar(128) COLLATE Turkish_CI_AS NULL,
        NETSISFIFRE nvarchar(200) COLLATE Turkish_CI_AS NULL,
        PLSKISIT nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        ISK_ISACTIVE bit NOT NULL CONSTRAINT df_tb_plasiyer_isk_isactive DEFAULT 0,
        ISKKISIT_ISACTIVE bit NOT NULL CONSTRAINT df_tb_plasiyer_iskkisit_isactive DEFAULT 0,
        SIPARIS_MESSAGE bit NOT NULL CONSTRAINT df_tb_plasiyer_siparis_message DEFAULT 0,
        POS_MESSAGE bit NOT NULL CONSTRAINT df_tb_plasiyer_pos_message DEFAULT 0,
        ISOZELFIYAT bit NOT NULL CONSTRAINT df_tb_plasiyer_isozelfiyat DEFAULT 0,
        IADEYETKI nvarchar(50) COLLATE Turkish_CI_AS NULL,
        GIRIS_AKTIF char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_plasiyer_giris_aktif DEFAULT 'E',
        kl_resim int NOT NULL CONSTRAINT df_tb_plasiyer_kl_resim DEFAULT 1,
        kl_stok_kodu int NOT NULL CONSTRAINT df_tb_plasiyer_kl_stok_kodu DEFAULT 1,
        kl_stok_adi int NOT NULL CONSTRAINT df_tb_plasiyer_kl_stok_adi DEFAULT 1,
        kl_marka int NOT NULL CONSTRAINT df_tb_plasiyer_kl_marka DEFAULT 1,
        kl_arac int NOT NULL CONSTRAINT df_tb_plasiyer_kl_arac DEFAULT 1,
        kl_ureticikodu int NOT NULL CONSTRAINT df_tb_plasiyer_kl_ureticikodu DEFAULT 1,
        kl_muadil int NOT NULL CONSTRAINT df_tb_plasiyer_kl_muadil DEFAULT 1,
        kl_stoknot int NOT NULL CONSTRAINT df_tb_plasiyer_kl_stoknot DEFAULT 1,
        kl_tamamlayici int NOT NULL CONSTRAINT df_tb_plasiyer_kl_tamamlayici DEFAULT 1,
        kl_birim int NOT NULL CONSTRAINT df_tb_plasiyer_kl_birim DEFAULT 1,
        kl_min_siparisadet int NOT NULL CONSTRAINT df_tb_plasiyer_kl_min_siparisadet DEFAULT 1,
        KL_KOLIADEDI int NOT NULL CONSTRAINT df_tb_plasiyer_kl_koliadedi DEFAULT 1,
        kl_stok_durumu int NOT NULL CONSTRAINT df_tb_plasiyer_kl_stok_durumu DEFAULT 1,
        kl_bakiye int NOT NULL CONSTRAINT df_tb_plasiyer_kl_bakiye DEFAULT 1,
        kl_kampanya int NOT NULL CONSTRAINT df_tb_plasiyer_kl_kampanya DEFAULT 1,
        kl_liste_fiyati int NOT NULL CONSTRAINT df_tb_plasiyer_kl_liste_fiyati DEFAULT 1,
        kl_kampanya_fiyati int NOT NULL CONSTRAINT df_tb_plasiyer_kl_kampanya_fiyati DEFAULT 1,
        kl_dovizfiat int NOT NULL CONSTRAINT df_tb_plasiyer_kl_dovizfiat DEFAULT 1,
        kl_doviztipi int NOT NULL CONSTRAINT df_tb_plasiyer_kl_doviztipi DEFAULT 1,
        kl_isk1 int NOT NULL CONSTRAINT df_tb_plasiyer_kl_isk1 DEFAULT 1,
        kl_isk2 int NOT NULL CONSTRAINT df_tb_plasiyer_kl_isk2 DEFAULT 1,
        kl_isk3 int NOT NULL CONSTRAINT df_tb_plasiyer_kl_isk3 DEFAULT 1,
        kl_isk4 int NOT NULL CONSTRAINT df_tb_plasiyer_kl_isk4 DEFAULT 1,
        kl_isk5 int NOT NULL CONSTRAINT df_tb_plasiyer_kl_isk5 DEFAULT 1,
        kl_isk6 int NOT NULL CONSTRAINT df_tb_plasiyer_kl_isk6 DEFAULT 1,
        kl_isk7 int NOT NULL CONSTRAINT df_tb_plasiyer_kl_isk7 DEFAULT 1,
        kl_net_maliyet int NOT NULL CONSTRAINT df_tb_plasiyer_kl_net_maliyet DEFAULT 1,
        kl_kdv_dahil_net_maliyet int NOT NULL CONSTRAINT df_tb_plasiyer_kl_kdv_dahil_net_maliyet DEFAULT 1,
        kl_sizin_fiyatiniz int NOT NULL CONSTRAINT df_tb_plasiyer_kl_sizin_fiyatiniz DEFAULT 1,
        kl_rafkodu int NOT NULL CONSTRAINT df_tb_plasiyer_kl_rafkodu DEFAULT 1,
        kl_TedarikciDurum int NOT NULL CONSTRAINT df_tb_plasiyer_kl_tedarikcidurum DEFAULT 1,
        kl_baslik nvarchar(100) COLLATE Turkish_CI_AS NULL,
        kl_carpan decimal(9,4) NOT NULL CONSTRAINT df_tb_plasiyer_kl_carpan DEFAULT 1,
        CONSTRAINT pk_tb_plasiyer PRIMARY KEY CLUSTERED (plasiyer_giris_kodu)
    );
GO

IF OBJECT_ID(N'dbo.TB_PLSKAYIT', N'U') IS NULL
    CREATE TABLE dbo.TB_PLSKAYIT (
        KOD nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        CEPTEL nvarchar(50) COLLATE Turkish_CI_AS NULL,
        EMAIL nvarchar(200) COLLATE Turkish_CI_AS NULL,
        PRIM_ORANI decimal(9,4) NOT NULL CONSTRAINT df_tb_plskayit_prim_orani DEFAULT 0,
        TAHSILAT_PRIM_ORANI decimal(9,4) NOT NULL CONSTRAINT df_tb_plskayit_tahsilat_prim_orani DEFAULT 0,
        CONSTRAINT pk_tb_plskayit PRIMARY KEY CLUSTERED (KOD)
    );
GO

IF OBJECT_ID(N'dbo.tb_oturum', N'U') IS NULL
    CREATE TABLE dbo.tb_oturum (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        KULLANICI_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        CARI_KOD nvarchar(35) COLLATE Turkish_CI_AS NULL,
        PLASIYERMI char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_oturum_plasiyermi DEFAULT 'H',
        TERMINAL_NO int NOT NULL CONSTRAINT df_tb_oturum_terminal_no DEFAULT 0,
        UIP nvarchar(50) COLLATE Turkish_CI_AS NULL,
        UVERSIYON nvarchar(50) COLLATE Turkish_CI_AS NULL,
        UTIME datetime NOT NULL CONSTRAINT df_tb_oturum_utime DEFAULT GETDATE(),
        SON_ZAMAN datetime NULL,
        CONSTRAINT pk_tb_oturum PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_oturum') AND name = N'ix_oturum_utime')
    CREATE INDEX ix_oturum_utime ON dbo.tb_oturum (UTIME);
GO

IF OBJECT_ID(N'dbo.tb_urungrup', N'U') IS NULL
    CREATE TABLE dbo.tb_urungrup (
        GRUP_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        GRUP_ADI nvarchar(200) COLLATE Turkish_CI_AS NULL,
        SEVIYE int NOT NULL CONSTRAINT df_tb_urungrup_seviye DEFAULT 1,
        CONSTRAINT pk_tb_urungrup PRIMARY KEY CLUSTERED (GRUP_KODU)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_urungrup') AND name = N'ix_urungrup_seviye')
    CREATE INDEX ix_urungrup_seviye ON dbo.tb_urungrup (SEVIYE, GRUP_KODU);
GO

-- The catalogue's copy of the ERP stock card plus what ordering adds.
IF OBJECT_ID(N'dbo.tb_stoksabit', N'U') IS NULL
    CREATE TABLE dbo.tb_stoksabit (
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        STOK_ADI nvarchar(200) COLLATE Turkish_CI_AS NULL,
        URETICI_KODU nvarchar(50) COLLATE Turkish_CI_AS NULL,
        MARKA nvarchar(100) COLLATE Turkish_CI_AS NULL,
        GRUP_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD_1 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD_2 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD_3 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD_4 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KOD_5 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        ANA_GRUP nvarchar(35) COLLATE Turkish_CI_AS NULL,
        ALT_GRUP1 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        ALT_GRUP2 nvarchar(35) COLLATE Turkish_CI_AS NULL,
        ARAC_MARKA nvarchar(100) COLLATE Turkish_CI_AS NULL,
        ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIKLAMA1 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIKLAMA2 nvarchar(200) COLLATE Turkish_CI_AS NULL,
        OLCU_BR1 nvarchar(20) COLLATE Turkish_CI_AS NULL,
        BR1_PAYDA int NOT NULL CONSTRAINT df_tb_stoksabit_br1_payda DEFAULT 1,
        BR2_PAYDA int NOT NULL CONSTRAINT df_tb_stoksabit_br2_payda DEFAULT 1,
        KDV_ORANI decimal(9,4) NOT NULL CONSTRAINT df_tb_stoksabit_kdv_orani DEFAULT 20,
        SATIS_FIAT1 decimal(19,4) NOT NULL CONSTRAINT df_tb_stoksabit_satis_fiat1 DEFAULT 0,
        SATIS_FIAT2 decimal(19,4) NOT NULL CONSTRAINT df_tb_stoksabit_satis_fiat2 DEFAULT 0,
        ALIS_FIAT1 decimal(19,4) NOT NULL CONSTRAINT df_tb_stoksabit_alis_fiat1 DEFAULT 0,
        ALIS_FIAT2 decimal(19,4) NOT NULL CONSTRAINT df_tb_stoksabit_alis_fiat2 DEFAULT 0,
        ONCEKI_FIAT decimal(19,4) NOT NULL CONSTRAINT df_tb_stoksabit_onceki_fiat DEFAULT 0,
        FIAT_DEGISIM_TARIHI datetime NULL,
        DOVIZ_TIPI int NOT NULL CONSTRAINT df_tb_stoksabit_doviz_tipi DEFAULT 0,
        DOV_FIAT decimal(19,4) NOT NULL CONSTRAINT df_tb_stoksabit_dov_fiat DEFAULT 0,
        ASGARI_STOK decimal(18,4) NOT NULL CONSTRAINT df_tb_stoksabit_asgari_stok DEFAULT 0,
        AZAMI_STOK decimal(18,4) NOT NULL CONSTRAINT df_tb_stoksabit_azami_stok DEFAULT 0,
        RAF_KODU nvarchar(50) COLLATE Turkish_CI_AS NULL,
        MUADILID int NOT NULL CONSTRAINT df_tb_stoksabit_muadilid DEFAULT 0,
        ONCEKI_KOD nvarchar(35) COLLATE Turkish_CI_AS NULL,
        YENIURUN char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_stoksabit_yeniurun DEFAULT 'H',
        STOK_NOT nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        TEDARIKCI_STOK bit NOT NULL CONSTRAINT df_tb_stoksabit_tedarikci_stok DEFAULT 0,
        TEDARIKCI_ACIKLAMA nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        ISKONTO_KISIT decimal(9,4) NOT NULL CONSTRAINT df_tb_stoksabit_iskonto_kisit DEFAULT 0,
        UYARI nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        PUAN decimal(18,4) NOT NULL CONSTRAINT df_tb_stoksabit_puan DEFAULT 0,
        PUAN_DEGERI decimal(19,4) NOT NULL CONSTRAINT df_tb_stoksabit_puan_degeri DEFAULT 0,
        RENK1 int NOT NULL CONSTRAINT df_tb_stoksabit_renk1 DEFAULT 0,
        RENK2 int NOT NULL CONSTRAINT df_tb_stoksabit_renk2 DEFAULT 0,
        KAYIT_TARIHI datetime NOT NULL CONSTRAINT df_tb_stoksabit_kayit_tarihi DEFAULT GETDATE(),
        CONSTRAINT pk_tb_stoksabit PRIMARY KEY CLUSTERED (STOK_KODU)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_stoksabit') AND name = N'ix_stoksabit_marka')
    CREATE INDEX ix_stoksabit_marka ON dbo.tb_stoksabit (MARKA);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_stoksabit') AND name = N'ix_stoksabit_uretici')
    CREATE INDEX ix_stoksabit_uretici ON dbo.tb_stoksabit (URETICI_KODU);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_stoksabit') AND name = N'ix_stoksabit_muadil')
    CREATE INDEX ix_stoksabit_muadil ON dbo.tb_stoksabit (MUADILID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_stoksabit') AND name = N'ix_stoksabit_grup')
    CREATE INDEX ix_stoksabit_grup ON dbo.tb_stoksabit (ANA_GRUP, ALT_GRUP1);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_stoksabit') AND name = N'ix_stoksabit_onceki')
    CREATE INDEX ix_stoksabit_onceki ON dbo.tb_stoksabit (ONCEKI_KOD);
GO

IF OBJECT_ID(N'dbo.tb_stokarac', N'U') IS NULL
    CREATE TABLE dbo.tb_stokarac (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        ARAC_MARKA nvarchar(100) COLLATE Turkish_CI_AS NOT NULL,
        ARAC_MODEL nvarchar(200) COLLATE Turkish_CI_AS NULL,
        CONSTRAINT pk_tb_stokarac PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_stokarac') AND name = N'ix_stokarac_stok')
    CREATE INDEX ix_stokarac_stok ON dbo.tb_stokarac (STOK_KODU);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_stokarac') AND name = N'ix_stokarac_arac')
    CREATE INDEX ix_stokarac_arac ON dbo.tb_stokarac (ARAC_MARKA, ARAC_MODEL);
GO

IF OBJECT_ID(N'dbo.tb_stokoem', N'U') IS NULL
    CREATE TABLE dbo.tb_stokoem (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        OEM_NO nvarchar(50) COLLATE Turkish_CI_AS NOT NULL,
        CONSTRAINT pk_tb_stokoem PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_stokoem') AND name = N'ix_stokoem_stok')
    CREATE INDEX ix_stokoem_stok ON dbo.tb_stokoem (STOK_KODU);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_stokoem') AND name = N'ix_stokoem_oem')
    CREATE INDEX ix_stokoem_oem ON dbo.tb_stokoem (OEM_NO);
GO

-- KAMPANYA_TIPI 1 = net price campaign (KMP_FIAT), 2 = percentage campaign (KMP_ISK).
IF OBJECT_ID(N'dbo.tb_kampanya', N'U') IS NULL
    CREATE TABLE dbo.tb_kampanya (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        KAMPANYA_TIPI int NOT NULL CONSTRAINT df_tb_kampanya_kampanya_tipi DEFAULT 1,
        KMP_FIAT decimal(19,4) NOT NULL CONSTRAINT df_tb_kampanya_kmp_fiat DEFAULT 0,
        KMP_ISK decimal(9,4) NOT NULL CONSTRAINT df_tb_kampanya_kmp_isk DEFAULT 0,
        ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        BASLAMA_ZAMANI datetime NULL,
        BITIS_ZAMANI datetime NULL,
        CONSTRAINT pk_tb_kampanya PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_kampanya') AND name = N'ix_kampanya_stok')
    CREATE INDEX ix_kampanya_stok ON dbo.tb_kampanya (STOK_KODU, BITIS_ZAMANI);
GO

IF OBJECT_ID(N'dbo.tb_tamamlayici_urun', N'U') IS NULL
    CREATE TABLE dbo.tb_tamamlayici_urun (
        tamamlayici_id int IDENTITY(1,1) NOT NULL,
        aciklama nvarchar(200) COLLATE Turkish_CI_AS NOT NULL,
        CONSTRAINT pk_tb_tamamlayici_urun PRIMARY KEY CLUSTERED (tamamlayici_id)
    );
GO

IF OBJECT_ID(N'dbo.tb_tamamlayici_urundetay', N'U') IS NULL
    CREATE TABLE dbo.tb_tamamlayici_urundetay (
        inckeyno int IDENTITY(1,1) NOT NULL,
        tamamlayici_id int NOT NULL,
        stok_kodu nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        CONSTRAINT pk_tb_tamamlayici_urundetay PRIMARY KEY CLUSTERED (inckeyno)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_tamamlayici_urundetay') AND name = N'ix_tamamlayicidetay_grup')
    CREATE INDEX ix_tamamlayicidetay_grup ON dbo.tb_tamamlayici_urundetay (tamamlayici_id);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_tamamlayici_urundetay') AND name = N'ix_tamamlayicidetay_stok')
    CREATE INDEX ix_tamamlayicidetay_stok ON dbo.tb_tamamlayici_urundetay (stok_kodu);
GO

IF OBJECT_ID(N'dbo.tb_robot', N'U') IS NULL
    CREATE TABLE dbo.tb_robot (
        inckeyno int IDENTITY(1,1) NOT NULL,
        d_kelime nvarchar(200) COLLATE Turkish_CI_AS NULL,
        y_kelime nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        CONSTRAINT pk_tb_robot PRIMARY KEY CLUSTERED (inckeyno)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_robot') AND name = N'ix_robot_dkelime')
    CREATE INDEX ix_robot_dkelime ON dbo.tb_robot (d_kelime);
GO

IF OBJECT_ID(N'dbo.TB_ARAMA', N'U') IS NULL
    CREATE TABLE dbo.TB_ARAMA (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        KULLID nvarchar(50) COLLATE Turkish_CI_AS NULL,
        TERMINALNO int NOT NULL CONSTRAINT df_tb_arama_terminalno DEFAULT 0,
        KISIT1 nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        SONUC int NOT NULL CONSTRAINT df_tb_arama_sonuc DEFAULT 0,
        AKTIFSURE decimal(18,4) NOT NULL CONSTRAINT df_tb_arama_aktifsure DEFAULT 0,
        ZAMANI datetime NOT NULL CONSTRAINT df_tb_arama_zamani DEFAULT GETDATE(),
        CONSTRAINT pk_tb_arama PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.TB_ARAMA') AND name = N'ix_arama_zamani')
    CREATE INDEX ix_arama_zamani ON dbo.TB_ARAMA (ZAMANI);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.TB_ARAMA') AND name = N'ix_arama_kullid')
    CREATE INDEX ix_arama_kullid ON dbo.TB_ARAMA (KULLID, ZAMANI);
GO

IF OBJECT_ID(N'dbo.tb_katalog', N'U') IS NULL
    CREATE TABLE dbo.tb_katalog (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        katalogisim nvarchar(200) COLLATE Turkish_CI_AS NULL,
        katalogadres nvarchar(500) COLLATE Turkish_CI_AS NULL,
        SIRA int NOT NULL CONSTRAINT df_tb_katalog_sira DEFAULT 0,
        CONSTRAINT pk_tb_katalog PRIMARY KEY CLUSTERED (INCKEYNO)
    );
GO

IF OBJECT_ID(N'dbo.tb_sepet', N'U') IS NULL
    CREATE TABLE dbo.tb_sepet (
        inckeyno int IDENTITY(1,1) NOT NULL,
        cari_kodu nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        stok_kodu nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        miktar decimal(18,4) NOT NULL CONSTRAINT df_tb_sepet_miktar DEFAULT 0,
        plasiyermi char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_sepet_plasiyermi DEFAULT 'H',
        plasiyer_kodu nvarchar(35) COLLATE Turkish_CI_AS NULL,
        terminal_no int NOT NULL CONSTRAINT df_tb_sepet_terminal_no DEFAULT 0,
        cep_isk decimal(9,4) NOT NULL CONSTRAINT df_tb_sepet_cep_isk DEFAULT 0,
        kayit_id nvarchar(35) COLLATE Turkish_CI_AS NULL,
        sp_not nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        OZELFIYAT decimal(19,4) NOT NULL CONSTRAINT df_tb_sepet_ozelfiyat DEFAULT 0,
        -- New rows start ticked: the basket's select-all box starts checked and an order
        -- takes only ticked rows.
        sp_onay int NOT NULL CONSTRAINT df_tb_sepet_sp_onay DEFAULT 1,
        kayit_zamani datetime NOT NULL CONSTRAINT df_tb_sepet_kayit_zamani DEFAULT GETDATE(),
        CONSTRAINT pk_tb_sepet PRIMARY KEY CLUSTERED (inckeyno)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_sepet') AND name = N'ix_sepet_cari_stok')
    CREATE INDEX ix_sepet_cari_stok ON dbo.tb_sepet (cari_kodu, stok_kodu);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_sepet') AND name = N'ix_sepet_kullanici')
    CREATE INDEX ix_sepet_kullanici ON dbo.tb_sepet (cari_kodu, plasiyermi, plasiyer_kodu, terminal_no);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_sepet') AND name = N'ix_sepet_plasiyer')
    CREATE INDEX ix_sepet_plasiyer ON dbo.tb_sepet (plasiyer_kodu);
GO

IF OBJECT_ID(N'dbo.tb_sevktipi', N'U') IS NULL
    CREATE TABLE dbo.tb_sevktipi (
        SEVK_TIPI nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        SEVK_ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        SIRA int NOT NULL CONSTRAINT df_tb_sevktipi_sira DEFAULT 0,
        PLASIYER_OZEL char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_sevktipi_plasiyer_ozel DEFAULT 'H',
        CONSTRAINT pk_tb_sevktipi PRIMARY KEY CLUSTERED (SEVK_TIPI)
    );
GO

-- onaylanmis: H waiting, E transferred to the ERP, S deleted, X transfer error (HATAACK).
IF OBJECT_ID(N'dbo.tb_siparis', N'U') IS NULL
    CREATE TABLE dbo.tb_siparis (
        siparis_no int IDENTITY(1,1) NOT NULL,
        cari_kodu nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        kayit_carikodu nvarchar(35) COLLATE Turkish_CI_AS NULL,
        tarih datetime NOT NULL CONSTRAINT df_tb_siparis_tarih DEFAULT GETDATE(),
        plasiyermi char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_siparis_plasiyermi DEFAULT 'H',
        plasiyer_kodu nvarchar(35) COLLATE Turkish_CI_AS NULL,
        terminal_no int NOT NULL CONSTRAINT df_tb_siparis_terminal_no DEFAULT 0,
        GONDERENID nvarchar(35) COLLATE Turkish_CI_AS NULL,
        kosul_kodu nvarchar(35) COLLATE Turkish_CI_AS NULL,
        SUBE_KODU int NOT NULL CONSTRAINT df_tb_siparis_sube_kodu DEFAULT 0,
        DEPO_KODU int NOT NULL CONSTRAINT df_tb_siparis_depo_kodu DEFAULT 0,
        SEVKTIPI nvarchar(35) COLLATE Turkish_CI_AS NULL,
        SEVKFIRMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ISNAKLIYE bit NOT NULL CONSTRAINT df_tb_siparis_isnakliye DEFAULT 0,
        NAKLIYE_TUTAR decimal(19,4) NOT NULL CONSTRAINT df_tb_siparis_nakliye_tutar DEFAULT 0,
        vade int NOT NULL CONSTRAINT df_tb_siparis_vade DEFAULT 0,
        siparis_not nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        brut_toplam decimal(19,4) NOT NULL CONSTRAINT df_tb_siparis_brut_toplam DEFAULT 0,
        iskonto decimal(19,4) NOT NULL CONSTRAINT df_tb_siparis_iskonto DEFAULT 0,
        kdv decimal(19,4) NOT NULL CONSTRAINT df_tb_siparis_kdv DEFAULT 0,
        genel_toplam decimal(19,4) NOT NULL CONSTRAINT df_tb_siparis_genel_toplam DEFAULT 0,
        genel_isk1o decimal(9,4) NOT NULL CONSTRAINT df_tb_siparis_genel_isk1o DEFAULT 0,
        genel_isk2o decimal(9,4) NOT NULL CONSTRAINT df_tb_siparis_genel_isk2o DEFAULT 0,
        genel_isk3o decimal(9,4) NOT NULL CONSTRAINT df_tb_siparis_genel_isk3o DEFAULT 0,
        genel_isk1t decimal(19,4) NOT NULL CONSTRAINT df_tb_siparis_genel_isk1t DEFAULT 0,
        genel_isk2t decimal(19,4) NOT NULL CONSTRAINT df_tb_siparis_genel_isk2t DEFAULT 0,
        genel_isk3t decimal(19,4) NOT NULL CONSTRAINT df_tb_siparis_genel_isk3t DEFAULT 0,
        onaylanmis char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_siparis_onaylanmis DEFAULT 'H',
        muhasebe_onay char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_siparis_muhasebe_onay DEFAULT 'H',
        onaylayan nvarchar(100) COLLATE Turkish_CI_AS NULL,
        onay_tarih datetime NULL,
        aktaran nvarchar(100) COLLATE Turkish_CI_AS NULL,
        entegre char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_siparis_entegre DEFAULT 'H',
        entegre_no nvarchar(35) COLLATE Turkish_CI_AS NULL,
        siparis_yanit nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        HATAACK nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        kilitli char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_siparis_kilitli DEFAULT 'H',
        -- "S1$" + 32 hex digits of salt + "$" + 64 of hash: 100 characters.
        kilit_sifre nvarchar(200) COLLATE Turkish_CI_AS NULL,
        kilit_aciklama nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        kilit_kullanici nvarchar(100) COLLATE Turkish_CI_AS NULL,
        CONSTRAINT pk_tb_siparis PRIMARY KEY CLUSTERED (siparis_no)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_siparis') AND name = N'ix_siparis_cari')
    CREATE INDEX ix_siparis_cari ON dbo.tb_siparis (cari_kodu, onaylanmis, tarih);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_siparis') AND name = N'ix_siparis_durum')
    CREATE INDEX ix_siparis_durum ON dbo.tb_siparis (onaylanmis, tarih);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_siparis') AND name = N'ix_siparis_tarih')
    CREATE INDEX ix_siparis_tarih ON dbo.tb_siparis (tarih);
GO

IF OBJECT_ID(N'dbo.tb_siparisdetay', N'U') IS NULL
    CREATE TABLE dbo.tb_siparisdetay (
        inckeyno int IDENTITY(1,1) NOT NULL,
        siparis_no int NOT NULL,
        SIRA int NOT NULL CONSTRAINT df_tb_siparisdetay_sira DEFAULT 0,
        cari_kodu nvarchar(35) COLLATE Turkish_CI_AS NULL,
        stok_kodu nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        miktar decimal(18,4) NOT NULL CONSTRAINT df_tb_siparisdetay_miktar DEFAULT 0,
        brutfiyat decimal(19,4) NOT NULL CONSTRAINT df_tb_siparisdetay_brutfiyat DEFAULT 0,
        isk1 decimal(9,4) NOT NULL CONSTRAINT df_tb_siparisdetay_isk1 DEFAULT 0,
        isk2 decimal(9,4) NOT NULL CONSTRAINT df_tb_siparisdetay_isk2 DEFAULT 0,
        isk3 decimal(9,4) NOT NULL CONSTRAINT df_tb_siparisdetay_isk3 DEFAULT 0,
        isk4 decimal(9,4) NOT NULL CONSTRAINT df_tb_siparisdetay_isk4 DEFAULT 0,
        isk5 decimal(9,4) NOT NULL CONSTRAINT df_tb_siparisdetay_isk5 DEFAULT 0,
        -- isk6 is derived (the rate that closes the chain on the net price) and may be far
        -- below -100 for a special price: ten decimals keep brutfiyat x the chain on netfiyat.
        isk6 decimal(19,10) NOT NULL CONSTRAINT df_tb_siparisdetay_isk6 DEFAULT 0,
        cep_isk decimal(9,4) NOT NULL CONSTRAINT df_tb_siparisdetay_cep_isk DEFAULT 0,
        OZELFIYAT decimal(19,4) NOT NULL CONSTRAINT df_tb_siparisdetay_ozelfiyat DEFAULT 0,
        netfiyat decimal(19,4) NOT NULL CONSTRAINT df_tb_siparisdetay_netfiyat DEFAULT 0,
        kdv_orani decimal(9,4) NOT NULL CONSTRAINT df_tb_siparisdetay_kdv_orani DEFAULT 0,
        DEPO_KODU int NOT NULL CONSTRAINT df_tb_siparisdetay_depo_kodu DEFAULT 0,
        sp_not nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        kayit_id nvarchar(35) COLLATE Turkish_CI_AS NULL,
        kayit_zamani datetime NULL,
        CONSTRAINT pk_tb_siparisdetay PRIMARY KEY CLUSTERED (inckeyno)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_siparisdetay') AND name = N'ix_siparisdetay_siparis')
    CREATE INDEX ix_siparisdetay_siparis ON dbo.tb_siparisdetay (siparis_no, SIRA);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_siparisdetay') AND name = N'ix_siparisdetay_stok')
    CREATE INDEX ix_siparisdetay_stok ON dbo.tb_siparisdetay (stok_kodu);
GO

-- Lines of transferred orders still waiting to be shipped.
IF OBJECT_ID(N'dbo.tb_siparis_temp', N'U') IS NULL
    CREATE TABLE dbo.tb_siparis_temp (
        inckeyno int IDENTITY(1,1) NOT NULL,
        siparis_no int NOT NULL,
        cari_kodu nvarchar(35) COLLATE Turkish_CI_AS NULL,
        stok_kodu nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        miktar decimal(18,4) NOT NULL CONSTRAINT df_tb_siparis_temp_miktar DEFAULT 0,
        kayit_zamani datetime NOT NULL CONSTRAINT df_tb_siparis_temp_kayit_zamani DEFAULT GETDATE(),
        CONSTRAINT pk_tb_siparis_temp PRIMARY KEY CLUSTERED (inckeyno)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_siparis_temp') AND name = N'ix_siparistemp_siparis')
    CREATE INDEX ix_siparistemp_siparis ON dbo.tb_siparis_temp (siparis_no, stok_kodu);
GO

-- islem IPTAL or SEVK, durum A open or K closed; siparis_no is the ERP order number.
IF OBJECT_ID(N'dbo.tb_siparisbakiyeislem', N'U') IS NULL
    CREATE TABLE dbo.tb_siparisbakiyeislem (
        inc_key_no int IDENTITY(1,1) NOT NULL,
        cari_kod nvarchar(35) COLLATE Turkish_CI_AS NULL,
        islem_tarih datetime NULL,
        stok_kodu nvarchar(35) COLLATE Turkish_CI_AS NULL,
        siparis_no nvarchar(35) COLLATE Turkish_CI_AS NULL,
        kalan_miktar decimal(18,4) NOT NULL CONSTRAINT df_tb_siparisbakiyeislem_kalan_miktar DEFAULT 0,
        islem nvarchar(10) COLLATE Turkish_CI_AS NULL,
        durum nvarchar(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_siparisbakiyeislem_durum DEFAULT N'A',
        ACIKLAMA nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        KAYITID nvarchar(35) COLLATE Turkish_CI_AS NULL,
        TERMINALNO int NOT NULL CONSTRAINT df_tb_siparisbakiyeislem_terminalno DEFAULT 0,
        kapatan_kullanici nvarchar(100) COLLATE Turkish_CI_AS NULL,
        kapatma_tarihi datetime NULL,
        CONSTRAINT pk_tb_siparisbakiyeislem PRIMARY KEY CLUSTERED (inc_key_no)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_siparisbakiyeislem') AND name = N'ix_siparisbakiyeislem_cari')
    CREATE INDEX ix_siparisbakiyeislem_cari ON dbo.tb_siparisbakiyeislem (cari_kod, durum, islem);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_siparisbakiyeislem') AND name = N'ix_siparisbakiyeislem_siparis')
    CREATE INDEX ix_siparisbakiyeislem_siparis ON dbo.tb_siparisbakiyeislem (siparis_no, stok_kodu);
GO

IF OBJECT_ID(N'dbo.tb_stoktakiplistesi', N'U') IS NULL
    CREATE TABLE dbo.tb_stoktakiplistesi (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        CARI_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        MIKTAR decimal(18,4) NOT NULL CONSTRAINT df_tb_stoktakiplistesi_miktar DEFAULT 0,
        onay int NOT NULL CONSTRAINT df_tb_stoktakiplistesi_onay DEFAULT 0,
        KAYIT_ZAMANI datetime NOT NULL CONSTRAINT df_tb_stoktakiplistesi_kayit_zamani DEFAULT GETDATE(),
        CONSTRAINT pk_tb_stoktakiplistesi PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_stoktakiplistesi') AND name = N'ix_stoktakip_cari_stok')
    CREATE UNIQUE INDEX ix_stoktakip_cari_stok ON dbo.tb_stoktakiplistesi (CARI_KODU, STOK_KODU);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_stoktakiplistesi') AND name = N'ix_stoktakip_stok')
    CREATE INDEX ix_stoktakip_stok ON dbo.tb_stoktakiplistesi (STOK_KODU);
GO

IF OBJECT_ID(N'dbo.TB_ISTEKSIKAYET', N'U') IS NULL
    CREATE TABLE dbo.TB_ISTEKSIKAYET (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        CARI_KOD nvarchar(35) COLLATE Turkish_CI_AS NULL,
        KAYITID nvarchar(35) COLLATE Turkish_CI_AS NULL,
        MESSAGE nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        KAYIT_ZAMANI datetime NOT NULL CONSTRAINT df_tb_isteksikayet_kayit_zamani DEFAULT GETDATE(),
        CONSTRAINT pk_tb_isteksikayet PRIMARY KEY CLUSTERED (INCKEYNO)
    );
GO

IF OBJECT_ID(N'dbo.tb_iadeistek', N'U') IS NULL
    CREATE TABLE dbo.tb_iadeistek (
        IADENO int IDENTITY(1,1) NOT NULL,
        CARI_KOD nvarchar(35) COLLATE Turkish_CI_AS NULL,
        ROLE nvarchar(50) COLLATE Turkish_CI_AS NULL,
        KULLID nvarchar(50) COLLATE Turkish_CI_AS NULL,
        KULLISIM nvarchar(200) COLLATE Turkish_CI_AS NULL,
        PLASIYERMI bit NOT NULL CONSTRAINT df_tb_iadeistek_plasiyermi DEFAULT 0,
        KAYIT_ZAMANI datetime NOT NULL CONSTRAINT df_tb_iadeistek_kayit_zamani DEFAULT GETDATE(),
        CONSTRAINT pk_tb_iadeistek PRIMARY KEY CLUSTERED (IADENO)
    );
GO

IF OBJECT_ID(N'dbo.tb_odemeistek', N'U') IS NULL
    CREATE TABLE dbo.tb_odemeistek (
        ODEMENO int IDENTITY(1,1) NOT NULL,
        CARI_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        PLASIYERMI char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_odemeistek_plasiyermi DEFAULT 'H',
        PLASIYER_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        TERMINAL_NO int NOT NULL CONSTRAINT df_tb_odemeistek_terminal_no DEFAULT 0,
        TUMU bit NOT NULL CONSTRAINT df_tb_odemeistek_tumu DEFAULT 0,
        SIPARIS_NOT nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        SEVKTIPI nvarchar(35) COLLATE Turkish_CI_AS NULL,
        SEVKFIRMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        GONDERENID nvarchar(35) COLLATE Turkish_CI_AS NULL,
        NAKLIYE decimal(19,4) NOT NULL CONSTRAINT df_tb_odemeistek_nakliye DEFAULT 0,
        SUBE_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        DEPO_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        TUTAR decimal(19,4) NOT NULL CONSTRAINT df_tb_odemeistek_tutar DEFAULT 0,
        ODENDI char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_odemeistek_odendi DEFAULT 'H',
        siparis_no int NULL,
        KAYIT_ZAMANI datetime NOT NULL CONSTRAINT df_tb_odemeistek_kayit_zamani DEFAULT GETDATE(),
        CONSTRAINT pk_tb_odemeistek PRIMARY KEY CLUSTERED (ODEMENO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_odemeistek') AND name = N'ix_odemeistek_cari')
    CREATE INDEX ix_odemeistek_cari ON dbo.tb_odemeistek (CARI_KODU);
GO

IF OBJECT_ID(N'dbo.tb_snlps_odeme', N'U') IS NULL
    CREATE TABLE dbo.tb_snlps_odeme (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        ODEMENO int NULL,
        CARI_KOD nvarchar(35) COLLATE Turkish_CI_AS NULL,
        ISLEMTARIHI datetime NULL,
        BANKAADI nvarchar(100) COLLATE Turkish_CI_AS NULL,
        TAKSITSAYISI int NOT NULL CONSTRAINT df_tb_snlps_odeme_taksitsayisi DEFAULT 1,
        KARTUZERINDEKIISIM nvarchar(200) COLLATE Turkish_CI_AS NULL,
        KARTNO nvarchar(50) COLLATE Turkish_CI_AS NULL,
        ONAYKODU nvarchar(50) COLLATE Turkish_CI_AS NULL,
        ISLEMNO nvarchar(100) COLLATE Turkish_CI_AS NULL,
        TUTAR decimal(19,4) NOT NULL CONSTRAINT df_tb_snlps_odeme_tutar DEFAULT 0,
        KOMISYONLUTUTAR decimal(19,4) NOT NULL CONSTRAINT df_tb_snlps_odeme_komisyonlututar DEFAULT 0,
        IPADRES nvarchar(50) COLLATE Turkish_CI_AS NULL,
        IS3D bit NOT NULL CONSTRAINT df_tb_snlps_odeme_is3d DEFAULT 0,
        BILDIRILDI bit NOT NULL CONSTRAINT df_tb_snlps_odeme_bildirildi DEFAULT 0,
        CONSTRAINT pk_tb_snlps_odeme PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_snlps_odeme') AND name = N'ix_snlps_odeme_cari')
    CREATE INDEX ix_snlps_odeme_cari ON dbo.tb_snlps_odeme (CARI_KOD, ISLEMTARIHI);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_snlps_odeme') AND name = N'ix_snlps_odeme_tarih')
    CREATE INDEX ix_snlps_odeme_tarih ON dbo.tb_snlps_odeme (ISLEMTARIHI);
GO

IF OBJECT_ID(N'dbo.tb_snlps_DigerOdemeSistemleri', N'U') IS NULL
    CREATE TABLE dbo.tb_snlps_DigerOdemeSistemleri (
        ID int IDENTITY(1,1) NOT NULL,
        SISTEM_ADI nvarchar(100) COLLATE Turkish_CI_AS NULL,
        URL nvarchar(500) COLLATE Turkish_CI_AS NULL,
        ISAKTIF bit NOT NULL CONSTRAINT df_tb_snlps_digerodemesistemleri_isaktif DEFAULT 0,
        CONSTRAINT pk_tb_snlps_digerodemesistemleri PRIMARY KEY CLUSTERED (ID)
    );
GO

IF OBJECT_ID(N'dbo.tb_ceksenet', N'U') IS NULL
    CREATE TABLE dbo.tb_ceksenet (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        CARI_KOD nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        EVRAK_TIPI nvarchar(50) COLLATE Turkish_CI_AS NULL,
        EVRAKNO nvarchar(50) COLLATE Turkish_CI_AS NULL,
        SERINO nvarchar(50) COLLATE Turkish_CI_AS NULL,
        VADETARIH datetime NULL,
        ASIL_BORCLU nvarchar(200) COLLATE Turkish_CI_AS NULL,
        TUTAR decimal(19,4) NOT NULL CONSTRAINT df_tb_ceksenet_tutar DEFAULT 0,
        EVRAK_BILGI nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        CIRO_TARIH datetime NULL,
        CIRO_ISIM nvarchar(200) COLLATE Turkish_CI_AS NULL,
        TAHSIL_EDILDI char(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_ceksenet_tahsil_edildi DEFAULT 'H',
        CONSTRAINT pk_tb_ceksenet PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_ceksenet') AND name = N'ix_ceksenet_cari')
    CREATE INDEX ix_ceksenet_cari ON dbo.tb_ceksenet (CARI_KOD, VADETARIH);
GO

IF OBJECT_ID(N'dbo.tb_bankabilgileri', N'U') IS NULL
    CREATE TABLE dbo.tb_bankabilgileri (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        banka_adi nvarchar(100) COLLATE Turkish_CI_AS NULL,
        subesi nvarchar(100) COLLATE Turkish_CI_AS NULL,
        hesap_no nvarchar(50) COLLATE Turkish_CI_AS NULL,
        iban_no nvarchar(50) COLLATE Turkish_CI_AS NULL,
        aciklama nvarchar(200) COLLATE Turkish_CI_AS NULL,
        SIRA int NOT NULL CONSTRAINT df_tb_bankabilgileri_sira DEFAULT 0,
        CONSTRAINT pk_tb_bankabilgileri PRIMARY KEY CLUSTERED (INCKEYNO)
    );
GO

IF OBJECT_ID(N'dbo.tb_ebelge', N'U') IS NULL
    CREATE TABLE dbo.tb_ebelge (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        BELGE_NO nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        CARI_KOD nvarchar(35) COLLATE Turkish_CI_AS NULL,
        TIP nvarchar(50) COLLATE Turkish_CI_AS NULL,
        UUID nvarchar(50) COLLATE Turkish_CI_AS NULL,
        TARIH datetime NULL,
        CONSTRAINT pk_tb_ebelge PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_ebelge') AND name = N'ix_ebelge_belge')
    CREATE INDEX ix_ebelge_belge ON dbo.tb_ebelge (BELGE_NO, CARI_KOD);
GO

IF OBJECT_ID(N'dbo.tb_puan', N'U') IS NULL
    CREATE TABLE dbo.tb_puan (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        CARI_KOD nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        TARIH datetime NULL,
        BELGE_NO nvarchar(35) COLLATE Turkish_CI_AS NULL,
        ACIKLAMA nvarchar(200) COLLATE Turkish_CI_AS NULL,
        PUAN decimal(18,4) NOT NULL CONSTRAINT df_tb_puan_puan DEFAULT 0,
        CONSTRAINT pk_tb_puan PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_puan') AND name = N'ix_puan_cari')
    CREATE INDEX ix_puan_cari ON dbo.tb_puan (CARI_KOD, TARIH);
GO

IF OBJECT_ID(N'dbo.TB_TAHSILATLISTESI', N'U') IS NULL
    CREATE TABLE dbo.TB_TAHSILATLISTESI (
        TL_INCKEYNO int IDENTITY(1,1) NOT NULL,
        TL_CARIKOD nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        TL_TARIH datetime NULL,
        TL_TAHSILATSEKLI nvarchar(50) COLLATE Turkish_CI_AS NULL,
        TL_VADE datetime NULL,
        TL_MIKTAR decimal(19,4) NOT NULL CONSTRAINT df_tb_tahsilatlistesi_tl_miktar DEFAULT 0,
        TL_NOT nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        TL_KAYDEDEN nvarchar(35) COLLATE Turkish_CI_AS NULL,
        TL_KAYITZAMANI datetime NOT NULL CONSTRAINT df_tb_tahsilatlistesi_tl_kayitzamani DEFAULT GETDATE(),
        CONSTRAINT pk_tb_tahsilatlistesi PRIMARY KEY CLUSTERED (TL_INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.TB_TAHSILATLISTESI') AND name = N'ix_tahsilat_cari')
    CREATE INDEX ix_tahsilat_cari ON dbo.TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.TB_TAHSILATLISTESI') AND name = N'ix_tahsilat_tarih')
    CREATE INDEX ix_tahsilat_tarih ON dbo.TB_TAHSILATLISTESI (TL_TARIH);
GO

IF OBJECT_ID(N'dbo.TB_ZIYARET', N'U') IS NULL
    CREATE TABLE dbo.TB_ZIYARET (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        cari_kod nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        tarih datetime NOT NULL,
        giristarih datetime NULL,
        cikistarih datetime NULL,
        notlar nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        CONSTRAINT pk_tb_ziyaret PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.TB_ZIYARET') AND name = N'ix_ziyaret_cari_tarih')
    CREATE UNIQUE INDEX ix_ziyaret_cari_tarih ON dbo.TB_ZIYARET (cari_kod, tarih);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.TB_ZIYARET') AND name = N'ix_ziyaret_tarih')
    CREATE INDEX ix_ziyaret_tarih ON dbo.TB_ZIYARET (tarih);
GO

-- ISLINK: A runs a search, W opens LINK. KONUM: L left, R right.
IF OBJECT_ID(N'dbo.TB_BANNER', N'U') IS NULL
    CREATE TABLE dbo.TB_BANNER (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        KONUM nvarchar(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_banner_konum DEFAULT N'L',
        RESIM varbinary(max) NULL,
        ARAMATEXT nvarchar(200) COLLATE Turkish_CI_AS NULL,
        MARKA nvarchar(100) COLLATE Turkish_CI_AS NULL,
        LINK nvarchar(500) COLLATE Turkish_CI_AS NULL,
        ISLINK nvarchar(1) COLLATE Turkish_CI_AS NULL,
        BASLAMA_ZAMANI datetime NULL,
        BITIS_ZAMANI datetime NULL,
        CONSTRAINT pk_tb_banner PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.TB_BANNER') AND name = N'ix_banner_konum')
    CREATE INDEX ix_banner_konum ON dbo.TB_BANNER (KONUM, BITIS_ZAMANI);
GO

IF OBJECT_ID(N'dbo.TB_FOOTER', N'U') IS NULL
    CREATE TABLE dbo.TB_FOOTER (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        RESIM varbinary(max) NULL,
        ARAMATEXT nvarchar(200) COLLATE Turkish_CI_AS NULL,
        MARKA nvarchar(100) COLLATE Turkish_CI_AS NULL,
        LINK nvarchar(500) COLLATE Turkish_CI_AS NULL,
        ISLINK nvarchar(1) COLLATE Turkish_CI_AS NULL,
        BASLAMA_ZAMANI datetime NULL,
        BITIS_ZAMANI datetime NULL,
        CONSTRAINT pk_tb_footer PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.TB_FOOTER') AND name = N'ix_footer_bitis')
    CREATE INDEX ix_footer_bitis ON dbo.TB_FOOTER (BITIS_ZAMANI);
GO

-- Announcements. TIP M text, R picture. YERI A at sign-in, P periodic.
-- PLASIYERMI and KULLANICI_KODU narrow the audience; NULL means everybody.
IF OBJECT_ID(N'dbo.tb_reklam', N'U') IS NULL
    CREATE TABLE dbo.tb_reklam (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        TIP nvarchar(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_reklam_tip DEFAULT N'M',
        ACIKLAMA nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        RESIM varbinary(max) NULL,
        YERI nvarchar(1) COLLATE Turkish_CI_AS NOT NULL CONSTRAINT df_tb_reklam_yeri DEFAULT N'P',
        PLASIYERMI char(1) COLLATE Turkish_CI_AS NULL,
        KULLANICI_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        BASLAMA_ZAMANI datetime NULL,
        BITIS_ZAMANI datetime NULL,
        CONSTRAINT pk_tb_reklam PRIMARY KEY CLUSTERED (INCKEYNO)
    );
GO

IF OBJECT_ID(N'dbo.tb_reklamdetay', N'U') IS NULL
    CREATE TABLE dbo.tb_reklamdetay (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        reklam_id int NOT NULL,
        terminal_no int NOT NULL CONSTRAINT df_tb_reklamdetay_terminal_no DEFAULT 0,
        musteri_id nvarchar(35) COLLATE Turkish_CI_AS NULL,
        GOSTERIM_ZAMANI datetime NOT NULL CONSTRAINT df_tb_reklamdetay_gosterim_zamani DEFAULT GETDATE(),
        CONSTRAINT pk_tb_reklamdetay PRIMARY KEY CLUSTERED (INCKEYNO)
    );
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_reklamdetay') AND name = N'ix_reklamdetay_reklam')
    CREATE INDEX ix_reklamdetay_reklam ON dbo.tb_reklamdetay (reklam_id, musteri_id, terminal_no);
GO

IF OBJECT_ID(N'dbo.tb_yuruyenyazi', N'U') IS NULL
    CREATE TABLE dbo.tb_yuruyenyazi (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        yazi nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        sure int NOT NULL CONSTRAINT df_tb_yuruyenyazi_sure DEFAULT 30,
        SIRA int NOT NULL CONSTRAINT df_tb_yuruyenyazi_sira DEFAULT 0,
        BASLAMA_ZAMANI datetime NULL,
        BITIS_ZAMANI datetime NULL,
        CONSTRAINT pk_tb_yuruyenyazi PRIMARY KEY CLUSTERED (INCKEYNO)
    );
GO

IF OBJECT_ID(N'dbo.tb_plasiyerbildirim', N'U') IS NULL
    CREATE TABLE dbo.tb_plasiyerbildirim (
        INCKEYNO int IDENTITY(1,1) NOT NULL,
        BASLIK nvarchar(200) COLLATE Turkish_CI_AS NULL,
        ACIKLAMA nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        PLASIYER_KODU nvarchar(35) COLLATE Turkish_CI_AS NULL,
        BASLAMA_ZAMANI datetime NULL,
        BITIS_ZAMANI datetime NULL,
        CONSTRAINT pk_tb_plasiyerbildirim PRIMARY KEY CLUSTERED (INCKEYNO)
    );
GO

