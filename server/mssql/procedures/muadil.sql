-- Equivalent groups: the equivalents of a group for a customer, and the stock list of the
-- back-office window that maintains the groups. Both show an item as the search does, so a
-- group's rows carry the same stock status, balances and prices as the search shows.

-- The search's rows of one group (what ap_Liste answers for MUADIL alone, read here through
-- the same row function), with the columns the equivalents window reads. Members in stock
-- come first, each status in code order, so the dealer sees what he can order. Group 0,
-- an empty or a non-numeric id is "no group": it must not list every item without one.
-- ISPLASIYER only changes the search's sizin_fiat, which this list does not show.
-- Result columns: IMG, STOK_KODU, STOK_ADI, MARKA, URETICI_KODU, br1_payda, br2_payda, STOK_DURUM, STOK_DURUM1, STOK_DURUM2, STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2, NETMALIYET, KDVNETMALIYET
CREATE OR ALTER PROCEDURE dbo.ap_MuadilStok
    @CARIKOD nvarchar(100),
    @MUADILID nvarchar(100),
    @ISPLASIYER bit
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(100) = LTRIM(RTRIM(@CARIKOD));
    DECLARE @grup bigint = TRY_CAST(LTRIM(RTRIM(@MUADILID)) AS bigint);
    -- The search's row limit, as ap_Liste reads it.
    DECLARE @sinir int = 2000;
    SELECT @sinir = CASE WHEN v.n > 100000 THEN 100000 WHEN v.n > 0 THEN v.n ELSE 2000 END
    FROM dbo.tb_sunucu_ayar AS a
    CROSS APPLY (SELECT TRY_CAST(LTRIM(RTRIM(a.DEGER)) AS int) AS n) AS v
    WHERE a.AYAR_ADI = N'ARAMA_SATIR_SINIRI';

    SELECT i.IMG,
           i.stok_kodu AS STOK_KODU,
           i.stok_adi AS STOK_ADI,
           i.Marka AS MARKA,
           i.uretici_kodu AS URETICI_KODU,
           i.br1_payda,
           i.br2_payda,
           i.stok_durum AS STOK_DURUM,
           i.stok_durum1 AS STOK_DURUM1,
           i.stok_durum2 AS STOK_DURUM2,
           i.stok_bakiye AS STOK_BAKIYE,
           i.stok_bakiye1 AS STOK_BAKIYE1,
           i.stok_bakiye2 AS STOK_BAKIYE2,
           i.netmaliyet AS NETMALIYET,
           i.KDVNETMALIYET
    FROM (SELECT TOP (@sinir) s.STOK_KODU
          FROM dbo.tb_stoksabit AS s
          WHERE s.MUADILID = @grup AND @grup > 0
          ORDER BY s.STOK_KODU) AS g
    CROSS APPLY dbo.af_MusteriStokSatiri(g.STOK_KODU, @cari) AS i
    ORDER BY i.stok_durum, i.stok_kodu;
END;
GO

-- The maintenance list: the items the quick text, the brand and the group id choose, in the
-- search's order, with the stock card's own fields. Nothing set chooses nothing rather than
-- the whole catalogue (ap_Liste answers no rows then). The quick text is read by the search
-- itself, corrections and near spellings included, so the rows are ap_Liste's.
-- Result columns: IMG, STOK_KODU, STOK_ADI, URETICI_KODU, STOK_BAKIYE, SATIS1, MUADIL_KOD, MARKA, GRUP_KODU, KOD_1, KOD_2, KOD_3, KOD_4, KOD_5, KULL1S, KULL2S, KULL3S, KULL4S, KULL5S, KULL6S, KULL7S, KULL8S
CREATE OR ALTER PROCEDURE dbo.ap_HizliStok
    @METIN nvarchar(4000),
    @MARKA nvarchar(100),
    @MUADILID nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @aranan nvarchar(4000) = ISNULL(LTRIM(RTRIM(@METIN)), N'');
    DECLARE @markaAdi nvarchar(100) = ISNULL(LTRIM(RTRIM(@MARKA)), N'');
    DECLARE @muadilGrubu nvarchar(100) = ISNULL(LTRIM(RTRIM(@MUADILID)), N'');

    -- ap_Liste's columns in its order; only IMG, stok_kodu and stok_bakiye are read, the
    -- others take whatever type the search gives them. SIRA keeps the search's rank.
    CREATE TABLE #hizliStokListe (
        SIRA int IDENTITY(1,1) NOT NULL PRIMARY KEY,
        IMG int NULL,
        stok_kodu nvarchar(35) COLLATE Turkish_CI_AS NULL,
        stok_adi nvarchar(max) COLLATE Turkish_CI_AS NULL,
        STOKNOT nvarchar(max) COLLATE Turkish_CI_AS NULL,
        uretici_kodu nvarchar(max) COLLATE Turkish_CI_AS NULL,
        Marka nvarchar(max) COLLATE Turkish_CI_AS NULL,
        ACIKLAMA nvarchar(max) COLLATE Turkish_CI_AS NULL,
        ACIKLAMA1 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        ACIKLAMA2 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        STOKICON nvarchar(max) COLLATE Turkish_CI_AS NULL,
        arac_marka nvarchar(max) COLLATE Turkish_CI_AS NULL,
        muadil nvarchar(max) COLLATE Turkish_CI_AS NULL,
        muadil_kod nvarchar(max) COLLATE Turkish_CI_AS NULL,
        tamamlayici nvarchar(max) COLLATE Turkish_CI_AS NULL,
        KMP_ACIKLAMA nvarchar(max) COLLATE Turkish_CI_AS NULL,
        olcu_br1 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        br1_payda nvarchar(max) COLLATE Turkish_CI_AS NULL,
        br2_payda nvarchar(max) COLLATE Turkish_CI_AS NULL,
        stok_durum nvarchar(max) COLLATE Turkish_CI_AS NULL,
        stok_durum1 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        stok_durum2 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        TSTOKDURUM nvarchar(max) COLLATE Turkish_CI_AS NULL,
        GIRISMIK nvarchar(max) COLLATE Turkish_CI_AS NULL,
        CIKISMIK nvarchar(max) COLLATE Turkish_CI_AS NULL,
        stok_bakiye decimal(18,4) NULL,
        stok_bakiye1 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        stok_bakiye2 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        stok_bakiye3 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        KAMPANYA nvarchar(max) COLLATE Turkish_CI_AS NULL,
        DOV_FIAT nvarchar(max) COLLATE Turkish_CI_AS NULL,
        DOVIZ_ACIKLAMA nvarchar(max) COLLATE Turkish_CI_AS NULL,
        LISTE_FIAT nvarchar(max) COLLATE Turkish_CI_AS NULL,
        STOKPUAN nvarchar(max) COLLATE Turkish_CI_AS NULL,
        STOKPUANDEGER nvarchar(max) COLLATE Turkish_CI_AS NULL,
        oran1 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        oran2 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        oran3 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        oran4 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        ORAN5 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        ORAN6 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        ORAN7 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        netmaliyet nvarchar(max) COLLATE Turkish_CI_AS NULL,
        KDVNETMALIYET nvarchar(max) COLLATE Turkish_CI_AS NULL,
        sizin_fiat nvarchar(max) COLLATE Turkish_CI_AS NULL,
        raf_kodu nvarchar(max) COLLATE Turkish_CI_AS NULL,
        RENK1 nvarchar(max) COLLATE Turkish_CI_AS NULL,
        RENK2 nvarchar(max) COLLATE Turkish_CI_AS NULL
    );

    INSERT INTO #hizliStokListe (IMG, stok_kodu, stok_adi, STOKNOT, uretici_kodu, Marka, ACIKLAMA, ACIKLAMA1, ACIKLAMA2,
                                 STOKICON, arac_marka, muadil, muadil_kod, tamamlayici, KMP_ACIKLAMA, olcu_br1,
                                 br1_payda, br2_payda, stok_durum, stok_durum1, stok_durum2, TSTOKDURUM, GIRISMIK,
                                 CIKISMIK, stok_bakiye, stok_bakiye1, stok_bakiye2, stok_bakiye3, KAMPANYA, DOV_FIAT,
                                 DOVIZ_ACIKLAMA, LISTE_FIAT, STOKPUAN, STOKPUANDEGER, oran1, oran2, oran3, oran4,
                                 ORAN5, ORAN6, ORAN7, netmaliyet, KDVNETMALIYET, sizin_fiat, raf_kodu, RENK1, RENK2)
    EXEC dbo.ap_Liste @METIN = @aranan, @MARKA = @markaAdi, @CARIKOD = N'', @ANAGRUP = N'', @ALTGRUP1 = N'',
                      @ALTGRUP2 = N'', @ARACMARKA = N'', @ARACMODEL = N'', @MUADIL = @muadilGrubu, @TAMAMLAYICI = N'',
                      @STOKDURUM = N'', @KMP = 0, @YENI = 0, @ISPLASIYER = 1;

    -- One read of the cards, in the order the search ranked them.
    SELECT l.IMG, s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, l.stok_bakiye AS STOK_BAKIYE, s.SATIS_FIAT1 AS SATIS1,
           s.MUADILID AS MUADIL_KOD, s.MARKA, s.GRUP_KODU, s.KOD_1, s.KOD_2, s.KOD_3, s.KOD_4, s.KOD_5,
           e.KULL1S, e.KULL2S, e.KULL3S, e.KULL4S, e.KULL5S, e.KULL6S, e.KULL7S, e.KULL8S
    FROM #hizliStokListe AS l
    JOIN dbo.tb_stoksabit AS s ON s.STOK_KODU = l.stok_kodu
    -- The ERP's own collation may differ from ours.
    LEFT JOIN dbo.TBLSTSABITEK AS e ON e.STOK_KODU COLLATE Turkish_CI_AS = s.STOK_KODU
    ORDER BY l.SIRA;
END;
GO
