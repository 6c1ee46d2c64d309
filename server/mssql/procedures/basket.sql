-- The basket, the order made from it, and the checks and lists of the order submission.
--
-- A basket row is priced by the search's own row of the item for the customer
-- (dbo.af_MusteriStokSatiri); the row's own terms then act on that net unit price: a special
-- price (OZELFIYAT > 0) replaces it, otherwise the pocket discount takes cep_isk % off it,
-- rounded to kuruş. Order lines keep the discount chain: brutfiyat = the list price,
-- isk1..isk5 = the condition's first five rates, isk6 = the one rate that brings the chain
-- to the row's net unit price. An item without a list price is written at its net price.

-- A price rounded to kuruş, half away from zero, in float as the search rounds its prices
-- (dbo.af_MusteriStokSatiri), so that the basket shows the kuruş the search shows.
CREATE OR ALTER FUNCTION dbo.af_SepetKurus (@TUTAR float)
RETURNS float
WITH SCHEMABINDING
AS
BEGIN
    RETURN SIGN(@TUTAR) * FLOOR(ABS(@TUTAR) * 100 + 0.5) / 100;
END;
GO

-- The price terms of one basket row (see above), in float like the search's prices. No row
-- without the item's prices, so that an item the catalogue no longer has is priced at
-- nothing. CARPAN is the chain's factor Π(1 − ISKn/100): BRUTFIYAT × CARPAN is the line's net
-- unit price.
CREATE OR ALTER FUNCTION dbo.af_SepetFiyat (
    @LISTE_FIAT float,
    @NETMALIYET float,
    @ORAN1 float,
    @ORAN2 float,
    @ORAN3 float,
    @ORAN4 float,
    @ORAN5 float,
    @CEP_ISK float,
    @OZELFIYAT float
)
RETURNS TABLE
AS
RETURN
(
    SELECT n.NET, i.BRUTFIYAT, i.ISK1, i.ISK2, i.ISK3, i.ISK4, i.ISK5, i.ISK6,
           (1e0 - i.ISK1 / 100) * (1e0 - i.ISK2 / 100) * (1e0 - i.ISK3 / 100) * (1e0 - i.ISK4 / 100)
           * (1e0 - i.ISK5 / 100) * (1e0 - i.ISK6 / 100) AS CARPAN
    FROM (SELECT CASE WHEN @OZELFIYAT > 0 THEN dbo.af_SepetKurus(@OZELFIYAT)
                      ELSE dbo.af_SepetKurus(@NETMALIYET * (1e0 - ISNULL(@CEP_ISK, 0e0) / 100)) END AS NET) AS n
    CROSS APPLY (SELECT @LISTE_FIAT * (1e0 - ISNULL(@ORAN1, 0e0) / 100) * (1e0 - ISNULL(@ORAN2, 0e0) / 100)
                        * (1e0 - ISNULL(@ORAN3, 0e0) / 100) * (1e0 - ISNULL(@ORAN4, 0e0) / 100)
                        * (1e0 - ISNULL(@ORAN5, 0e0) / 100) AS ZINCIR) AS z
    -- Without a list price, or with a chain that leaves nothing, the line is its net price alone.
    CROSS APPLY (SELECT CASE WHEN @LISTE_FIAT > 0 AND z.ZINCIR > 0 THEN 1 ELSE 0 END AS ZINCIRLI) AS y
    CROSS APPLY (SELECT CASE WHEN y.ZINCIRLI = 1 THEN @LISTE_FIAT ELSE n.NET END AS BRUTFIYAT,
                        CASE WHEN y.ZINCIRLI = 1 THEN ISNULL(@ORAN1, 0e0) ELSE 0e0 END AS ISK1,
                        CASE WHEN y.ZINCIRLI = 1 THEN ISNULL(@ORAN2, 0e0) ELSE 0e0 END AS ISK2,
                        CASE WHEN y.ZINCIRLI = 1 THEN ISNULL(@ORAN3, 0e0) ELSE 0e0 END AS ISK3,
                        CASE WHEN y.ZINCIRLI = 1 THEN ISNULL(@ORAN4, 0e0) ELSE 0e0 END AS ISK4,
                        CASE WHEN y.ZINCIRLI = 1 THEN ISNULL(@ORAN5, 0e0) ELSE 0e0 END AS ISK5,
                        CASE WHEN y.ZINCIRLI = 1 THEN 100e0 * (1e0 - n.NET / z.ZINCIR) ELSE 0e0 END AS ISK6) AS i
    WHERE @LISTE_FIAT IS NOT NULL AND @NETMALIYET IS NOT NULL
);
GO

-- The rows of a basket scope: the user basket (TUMU 0), the customer's rows written by this
-- salesman flag, salesman code and terminal; the whole basket (TUMU 1), every row of the
-- customer. A NULL reads as an empty text, 0 or false.
CREATE OR ALTER FUNCTION dbo.af_SepetKapsami (
    @CARIKOD nvarchar(100),
    @PLASIYERMI nvarchar(10),
    @PLASIYERKODU nvarchar(100),
    @TERMINALNO int,
    @TUMU bit
)
RETURNS TABLE
AS
RETURN
(
    SELECT b.inckeyno
    FROM dbo.tb_sepet AS b
    WHERE b.cari_kodu = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'')
      AND (ISNULL(@TUMU, 0) = 1
           OR (b.plasiyermi = ISNULL(LTRIM(RTRIM(@PLASIYERMI)), N'')
               AND ISNULL(b.plasiyer_kodu, N'') = ISNULL(LTRIM(RTRIM(@PLASIYERKODU)), N'')
               AND b.terminal_no = ISNULL(@TERMINALNO, 0)))
);
GO

-- The rows of the scope with their prices. The outputs total the ticked rows whose item the
-- catalogue still has.
-- Result columns: INCKEYNO, sp_onay, stok_kodu, STOK_ADI, IMG, sp_not, sepet_kayit, uretici_kodu, kayit_zamani, marka, muadil, muadil_kod, miktar, stok_durum, stok_durum1, stok_durum2, stok_durum3, TSTOKDURUM, STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2, STOK_BAKIYE3, olcu_br1, br1_payda, br2_payda, Liste_fiat, ORAN1, ORAN2, ORAN3, ORAN4, ORAN5, ORAN6, ORAN7, cep_isk, OZELFIYAT, NETMALIYET, KDVNETMALIYET, NETTOPLAM, KDVLINETTOPLAM, raf_kodu, KAMPANYA, KDV_ORANI, kayit_id, plasiyermi, plasiyer_kodu, terminal_no
CREATE OR ALTER PROCEDURE dbo.ap_Sepet
    @CARIKOD nvarchar(100),
    @PLASIYERMI nvarchar(10),
    @PLASIYERKODU nvarchar(100),
    @TERMINALNO int,
    @TUMU bit,
    @BRUTTUTAR decimal(19,4) = NULL OUTPUT,
    @SATIRISK decimal(19,4) = NULL OUTPUT,
    @TOPLAMISK decimal(19,4) = NULL OUTPUT,
    @KDV decimal(19,4) = NULL OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(100) = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'');

    -- One read of the rows and their prices: the totals are those of the rows shown.
    SELECT b.inckeyno AS INCKEYNO,
           CASE WHEN b.sp_onay = 1 THEN 1 ELSE 0 END AS sp_onay,
           b.stok_kodu,
           i.stok_adi AS STOK_ADI,
           i.IMG,
           b.sp_not,
           -- Who put the row in the basket: the salesman's code, or the customer code and terminal.
           CASE WHEN b.plasiyermi = N'E' COLLATE Latin1_General_100_BIN2 THEN ISNULL(NULLIF(b.kayit_id, N''), b.plasiyer_kodu)
                ELSE CONCAT(ISNULL(NULLIF(b.kayit_id, N''), N'?'), N' (T', b.terminal_no, N')') END AS sepet_kayit,
           i.uretici_kodu,
           b.kayit_zamani,
           i.Marka AS marka,
           i.muadil,
           i.muadil_kod,
           b.miktar,
           i.stok_durum,
           i.stok_durum1,
           i.stok_durum2,
           i.stok_durum3,
           i.TSTOKDURUM,
           i.stok_bakiye AS STOK_BAKIYE,
           i.stok_bakiye1 AS STOK_BAKIYE1,
           i.stok_bakiye2 AS STOK_BAKIYE2,
           i.stok_bakiye3 AS STOK_BAKIYE3,
           i.olcu_br1,
           i.br1_payda,
           i.br2_payda,
           CAST(ISNULL(i.LISTE_FIAT, 0) AS decimal(19,4)) AS Liste_fiat,
           CAST(ISNULL(i.oran1, 0) AS decimal(9,4)) AS ORAN1,
           CAST(ISNULL(i.oran2, 0) AS decimal(9,4)) AS ORAN2,
           CAST(ISNULL(i.oran3, 0) AS decimal(9,4)) AS ORAN3,
           CAST(ISNULL(i.oran4, 0) AS decimal(9,4)) AS ORAN4,
           CAST(ISNULL(i.ORAN5, 0) AS decimal(9,4)) AS ORAN5,
           CAST(ISNULL(i.ORAN6, 0) AS decimal(9,4)) AS ORAN6,
           CAST(ISNULL(i.ORAN7, 0) AS decimal(9,4)) AS ORAN7,
           b.cep_isk,
           b.OZELFIYAT,
           CAST(ISNULL(f.NET, 0) AS decimal(19,4)) AS NETMALIYET,
           CAST(ISNULL(dbo.af_SepetKurus(f.NET * (1e0 + k.KDV / 100)), 0) AS decimal(19,4)) AS KDVNETMALIYET,
           CAST(ISNULL(dbo.af_SepetKurus(f.NET * b.miktar), 0) AS decimal(19,4)) AS NETTOPLAM,
           CAST(ISNULL(dbo.af_SepetKurus(f.NET * b.miktar * (1e0 + k.KDV / 100)), 0) AS decimal(19,4)) AS KDVLINETTOPLAM,
           i.raf_kodu,
           i.KAMPANYA,
           CAST(k.KDV AS decimal(9,4)) AS KDV_ORANI,
           b.kayit_id,
           b.plasiyermi,
           b.plasiyer_kodu,
           b.terminal_no,
           -- For the totals only: as the order detail computes them from the lines (gross,
           -- net by the chain, VAT on the net); the line discounts are the customer's
           -- conditions and campaign, without the row's own terms.
           CASE WHEN b.sp_onay = 1 AND f.NET IS NOT NULL THEN 1 ELSE 0 END AS TOPLANIR,
           k.BRUT AS T_BRUT,
           k.BRUT * f.CARPAN AS T_NET,
           k.BRUT * f.CARPAN * k.KDV / 100 AS T_KDV,
           CASE WHEN i.LISTE_FIAT > 0 THEN (CAST(i.LISTE_FIAT AS float) - CAST(i.netmaliyet AS float)) * b.miktar
                ELSE 0e0 END AS T_SATIRISK
    INTO #sepet
    FROM dbo.af_SepetKapsami(@CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU) AS x
    JOIN dbo.tb_sepet AS b ON b.inckeyno = x.inckeyno
    OUTER APPLY dbo.af_MusteriStokSatiri(b.stok_kodu, @cari) AS i
    OUTER APPLY dbo.af_SepetFiyat(i.LISTE_FIAT, i.netmaliyet, i.oran1, i.oran2, i.oran3, i.oran4, i.ORAN5,
                                  b.cep_isk, b.OZELFIYAT) AS f
    CROSS APPLY (SELECT CAST(ISNULL(i.KDV_ORANI, 0) AS float) AS KDV, f.BRUTFIYAT * b.miktar AS BRUT) AS k;

    SELECT @BRUTTUTAR = CAST(ISNULL(dbo.af_SepetKurus(SUM(T_BRUT)), 0) AS decimal(19,4)),
           @SATIRISK = CAST(ISNULL(dbo.af_SepetKurus(SUM(T_SATIRISK)), 0) AS decimal(19,4)),
           @TOPLAMISK = CAST(ISNULL(dbo.af_SepetKurus(SUM(T_BRUT - T_NET)), 0) AS decimal(19,4)),
           @KDV = CAST(ISNULL(dbo.af_SepetKurus(SUM(T_KDV)), 0) AS decimal(19,4))
    FROM #sepet
    WHERE TOPLANIR = 1;

    SELECT INCKEYNO, sp_onay, stok_kodu, STOK_ADI, IMG, sp_not, sepet_kayit, uretici_kodu, kayit_zamani, marka, muadil,
           muadil_kod, miktar, stok_durum, stok_durum1, stok_durum2, stok_durum3, TSTOKDURUM, STOK_BAKIYE, STOK_BAKIYE1,
           STOK_BAKIYE2, STOK_BAKIYE3, olcu_br1, br1_payda, br2_payda, Liste_fiat, ORAN1, ORAN2, ORAN3, ORAN4, ORAN5,
           ORAN6, ORAN7, cep_isk, OZELFIYAT, NETMALIYET, KDVNETMALIYET, NETTOPLAM, KDVLINETTOPLAM, raf_kodu, KAMPANYA,
           KDV_ORANI, kayit_id, plasiyermi, plasiyer_kodu, terminal_no
    FROM #sepet
    ORDER BY INCKEYNO;
END;
GO

-- Result columns: (none)
CREATE OR ALTER PROCEDURE dbo.ap_SepetDelete
    @CARIKOD nvarchar(100),
    @PLASIYERMI nvarchar(10),
    @PLASIYERKODU nvarchar(100),
    @TERMINALNO int,
    @TUMU bit
AS
BEGIN
    SET NOCOUNT ON;
    DELETE b
    FROM dbo.tb_sepet AS b
    JOIN dbo.af_SepetKapsami(@CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU) AS x ON x.inckeyno = b.inckeyno;
END;
GO

-- Result columns: (none)
CREATE OR ALTER PROCEDURE dbo.ap_SepetDeleteID
    @KEY int
AS
BEGIN
    SET NOCOUNT ON;
    DELETE FROM dbo.tb_sepet WHERE inckeyno = @KEY;
END;
GO

-- The ticked rows of the scope become one order, all or nothing.
-- Result columns: (none)
CREATE OR ALTER PROCEDURE dbo.ap_SiparisKaydetDepo
    @CARIKOD nvarchar(100),
    @PLASIYERMI nvarchar(10),
    @PLASIYERKODU nvarchar(100),
    @TERMINALNO int,
    @TUMU bit,
    @SIPARISNOT nvarchar(4000),
    @SEVKTIPI nvarchar(4000),
    @SEVKFIRMA nvarchar(4000),
    @GONDERENID nvarchar(100),
    @NAKLIYE bit,
    @SUBEKODU nvarchar(100),
    @DEPOKODU int
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @cari nvarchar(100) = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'');
    DECLARE @pm nvarchar(10) = ISNULL(LTRIM(RTRIM(@PLASIYERMI)), N'');
    DECLARE @pk nvarchar(100) = LTRIM(RTRIM(@PLASIYERKODU));
    DECLARE @tn int = ISNULL(@TERMINALNO, 0);
    DECLARE @depo int = ISNULL(@DEPOKODU, 0);
    DECLARE @sube int = ISNULL(TRY_CAST(ISNULL(LTRIM(RTRIM(@SUBEKODU)), N'') AS int), 0);
    DECLARE @kilit nvarchar(255) = LEFT(CONCAT(N'ap_SiparisKaydetDepo:', @cari), 255);
    DECLARE @siparisNo int;
    DECLARE @eksik nvarchar(35);
    DECLARE @mesaj nvarchar(2048);

    DECLARE @satir TABLE (
        inckeyno int NOT NULL PRIMARY KEY,
        stok_kodu nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        miktar decimal(18,4) NOT NULL,
        cep_isk decimal(9,4) NOT NULL,
        OZELFIYAT decimal(19,4) NOT NULL,
        sp_not nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        kayit_id nvarchar(35) COLLATE Turkish_CI_AS NULL,
        kayit_zamani datetime NULL
    );
    DECLARE @kalem TABLE (
        SIRA int NOT NULL PRIMARY KEY,
        stok_kodu nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        miktar decimal(18,4) NOT NULL,
        cep_isk decimal(9,4) NOT NULL,
        OZELFIYAT decimal(19,4) NOT NULL,
        sp_not nvarchar(4000) COLLATE Turkish_CI_AS NULL,
        kayit_id nvarchar(35) COLLATE Turkish_CI_AS NULL,
        kayit_zamani datetime NULL,
        BULUNDU bit NOT NULL,
        KDV_ORANI float NULL,
        NET float NULL,
        BRUTFIYAT float NULL,
        ISK1 float NULL,
        ISK2 float NULL,
        ISK3 float NULL,
        ISK4 float NULL,
        ISK5 float NULL,
        ISK6 float NULL,
        CARPAN float NULL
    );

    BEGIN TRY
        BEGIN TRAN;

        -- One order of a customer at a time, as the embedded engine's write lock gives: a
        -- second terminal sending meanwhile waits, then finds what the first left, instead of
        -- holding rows the first reads for its prices (a deadlock). Not needed for the rows'
        -- fate, which the DELETE alone decides.
        EXEC sys.sp_getapplock @Resource = @kilit, @LockMode = N'Exclusive', @LockOwner = N'Transaction';

        -- Taking the rows is deleting them, in one statement: a row leaves the basket for
        -- exactly one order however many terminals send at once, and a row ticked after
        -- this point stays for the next order.
        DELETE b
        OUTPUT deleted.inckeyno, deleted.stok_kodu, deleted.miktar, deleted.cep_isk, deleted.OZELFIYAT,
               deleted.sp_not, deleted.kayit_id, deleted.kayit_zamani
        INTO @satir (inckeyno, stok_kodu, miktar, cep_isk, OZELFIYAT, sp_not, kayit_id, kayit_zamani)
        FROM dbo.tb_sepet AS b
        JOIN dbo.af_SepetKapsami(@CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU) AS x
            ON x.inckeyno = b.inckeyno
        WHERE b.sp_onay = 1;

        IF NOT EXISTS (SELECT 1 FROM @satir)
        BEGIN
            SET @mesaj = CONCAT(N'Sepette siparişe işaretlenmiş ürün yok: ', @cari);
            THROW 50000, @mesaj, 1;
        END;

        INSERT INTO @kalem (SIRA, stok_kodu, miktar, cep_isk, OZELFIYAT, sp_not, kayit_id, kayit_zamani, BULUNDU,
                            KDV_ORANI, NET, BRUTFIYAT, ISK1, ISK2, ISK3, ISK4, ISK5, ISK6, CARPAN)
        SELECT ROW_NUMBER() OVER (ORDER BY r.inckeyno), r.stok_kodu, r.miktar, r.cep_isk, r.OZELFIYAT, r.sp_not,
               r.kayit_id, r.kayit_zamani, CASE WHEN f.NET IS NULL THEN 0 ELSE 1 END,
               CAST(ISNULL(i.KDV_ORANI, 0) AS float), f.NET, f.BRUTFIYAT, f.ISK1, f.ISK2, f.ISK3, f.ISK4, f.ISK5, f.ISK6,
               f.CARPAN
        FROM @satir AS r
        OUTER APPLY dbo.af_MusteriStokSatiri(r.stok_kodu, @cari) AS i
        OUTER APPLY dbo.af_SepetFiyat(i.LISTE_FIAT, i.netmaliyet, i.oran1, i.oran2, i.oran3, i.oran4, i.ORAN5,
                                      r.cep_isk, r.OZELFIYAT) AS f;

        SELECT TOP (1) @eksik = stok_kodu FROM @kalem WHERE BULUNDU = 0 ORDER BY SIRA;
        IF @eksik IS NOT NULL
        BEGIN
            SET @mesaj = CONCAT(N'Sepetteki ürün katalogda yok: ', @eksik);
            THROW 50000, @mesaj, 1;
        END;

        -- The header's totals are the ones the order detail recomputes from the lines (net by
        -- the chain, VAT on the net), not rounded.
        INSERT INTO dbo.tb_siparis (cari_kodu, kayit_carikodu, plasiyermi, plasiyer_kodu, terminal_no, GONDERENID,
                                    kosul_kodu, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, ISNAKLIYE, vade, siparis_not,
                                    brut_toplam, iskonto, kdv, genel_toplam)
        SELECT @cari, @cari, @pm, @pk, @tn, @GONDERENID, c.KOSUL_KODU, @sube, @depo, @SEVKTIPI, @SEVKFIRMA,
               CASE WHEN @NAKLIYE = 1 THEN 1 ELSE 0 END, ISNULL(c.VADE_GUNU, 0), @SIPARISNOT,
               t.BRUT, t.ISKONTO, t.KDV, t.BRUT - t.ISKONTO + t.KDV
        FROM (SELECT SUM(g.BRUT) AS BRUT, SUM(g.BRUT - g.BRUT * k.CARPAN) AS ISKONTO,
                     SUM(g.BRUT * k.CARPAN * k.KDV_ORANI / 100) AS KDV
              FROM @kalem AS k
              CROSS APPLY (SELECT k.BRUTFIYAT * k.miktar AS BRUT) AS g) AS t
        LEFT JOIN dbo.tb_carisabit AS c ON c.cari_kod = @cari;
        SET @siparisNo = CAST(SCOPE_IDENTITY() AS int);

        INSERT INTO dbo.tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, isk2, isk3,
                                         isk4, isk5, isk6, cep_isk, OZELFIYAT, netfiyat, kdv_orani, DEPO_KODU, sp_not,
                                         kayit_id, kayit_zamani)
        SELECT @siparisNo, SIRA, @cari, stok_kodu, miktar, BRUTFIYAT, ISK1, ISK2, ISK3, ISK4, ISK5, ISK6, cep_isk,
               OZELFIYAT, NET, KDV_ORANI, @depo, sp_not, kayit_id, kayit_zamani
        FROM @kalem
        ORDER BY SIRA;

        COMMIT;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0 ROLLBACK;
        THROW;
    END CATCH;
END;
GO

-- Payment first only for a customer whose card says cash before delivery (SANALPOS_ZORUNLU
-- = 'E') and for an amount above 0; the amount to pay is the order's grand total.
-- Result columns: ODEME, TUTAR
CREATE OR ALTER PROCEDURE dbo.ap_OdemeyeYonlendir
    @CARIKOD nvarchar(100),
    @TUTAR decimal(19,4),
    @NAKLIYE bit
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(100) = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'');
    DECLARE @odenecek decimal(19,4) = ISNULL(@TUTAR, 0);
    DECLARE @gerekli bit = 0;
    IF @odenecek > 0
       AND EXISTS (SELECT 1 FROM dbo.tb_carisabit
                   WHERE cari_kod = @cari AND SANALPOS_ZORUNLU = N'E' COLLATE Latin1_General_100_BIN2)
        SET @gerekli = 1;

    SELECT @gerekli AS ODEME, CAST(CASE WHEN @gerekli = 1 THEN @odenecek ELSE 0 END AS decimal(19,4)) AS TUTAR;
END;
GO

-- A request for an order's payment needs an amount above 0; a direct payment ("DIREK POS",
-- amount 0) leaves the amount to the payment site. Anything else, and a customer code
-- without a card, is not recorded: @ODEMENO 0.
-- Result columns: (none)
CREATE OR ALTER PROCEDURE dbo.ap_OdemeIstekKaydet
    @CARIKOD nvarchar(100),
    @PLASIYERMI nvarchar(10),
    @PLASIYERKODU nvarchar(100),
    @TERMINALNO int,
    @TUMU bit,
    @SIPARISNOT nvarchar(4000),
    @SEVKTIPI nvarchar(4000),
    @SEVKFIRMA nvarchar(4000),
    @GONDERENID nvarchar(100),
    @NAKLIYE decimal(19,4),
    @SUBEKODU nvarchar(100),
    @DEPOKODU nvarchar(100),
    @TUTAR decimal(19,4),
    @ODEMENO int = NULL OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(100) = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'');
    DECLARE @odenecek decimal(19,4) = ISNULL(@TUTAR, 0);
    -- Exactly that text, as typed by the program: no case folding, no trailing blanks.
    DECLARE @direkt bit = CASE WHEN @odenecek = 0
                                    AND @SIPARISNOT = N'DIREK POS' COLLATE Latin1_General_100_BIN2
                                    AND DATALENGTH(@SIPARISNOT) = DATALENGTH(N'DIREK POS')
                               THEN 1 ELSE 0 END;
    SET @ODEMENO = 0;
    IF NOT EXISTS (SELECT 1 FROM dbo.tb_carisabit WHERE cari_kod = @cari) OR NOT (@odenecek > 0 OR @direkt = 1)
        RETURN;

    INSERT INTO dbo.tb_odemeistek (CARI_KODU, PLASIYERMI, PLASIYER_KODU, TERMINAL_NO, TUMU, SIPARIS_NOT, SEVKTIPI,
                                   SEVKFIRMA, GONDERENID, NAKLIYE, SUBE_KODU, DEPO_KODU, TUTAR)
    VALUES (@cari, ISNULL(@PLASIYERMI, N''), @PLASIYERKODU, ISNULL(@TERMINALNO, 0),
            CASE WHEN @TUMU = 1 THEN 1 ELSE 0 END, @SIPARISNOT, @SEVKTIPI, @SEVKFIRMA, @GONDERENID,
            ISNULL(@NAKLIYE, 0), @SUBEKODU, @DEPOKODU, @odenecek);
    SET @ODEMENO = CAST(SCOPE_IDENTITY() AS int);
END;
GO

-- A placeholder row first (the client does not take the first row as a choice), then the
-- types in their order; salesman-only types only for salesmen (TIP 1). SEVK_DETAY: when the
-- customer's last order went with that type, its date; on the placeholder the type of the
-- customer's last order.
-- Result columns: SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY
CREATE OR ALTER PROCEDURE dbo.ap_CariSepetSevkTipiGetir
    @CARIKOD nvarchar(100),
    @TIP bit
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(100) = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'');
    DECLARE @sonTip nvarchar(4000) = N'';
    DECLARE @sonTarih datetime;

    SELECT TOP (1) @sonTip = ISNULL(SEVKFIRMA, N''), @sonTarih = tarih
    FROM dbo.tb_siparis
    WHERE cari_kodu = @cari AND onaylanmis <> N'S'
    ORDER BY siparis_no DESC;

    SELECT x.SEVK_TIPI, x.SEVK_ACIKLAMA, x.SEVK_DETAY
    FROM (SELECT 0 AS SIRA_GRUP, 0 AS SIRA, N'SEÇİNİZ' AS SEVK_TIPI, N'Sevk şeklini seçiniz.' AS SEVK_ACIKLAMA,
                 @sonTip AS SEVK_DETAY
          UNION ALL
          SELECT 1, t.SIRA, t.SEVK_TIPI, t.SEVK_ACIKLAMA,
                 CASE WHEN @sonTip <> N'' AND t.SEVK_TIPI = @sonTip THEN CONVERT(nvarchar(10), @sonTarih, 104)
                      ELSE N'' END
          FROM dbo.tb_sevktipi AS t
          WHERE @TIP = 1 OR t.PLASIYER_OZEL <> N'E') AS x
    ORDER BY x.SIRA_GRUP, x.SIRA, x.SEVK_TIPI;
END;
GO

-- Open quantity of the customer for the item: lines of its orders still waiting here (not
-- yet in the ERP, not deleted) plus the open sales order lines in the ERP. A transferred
-- order is in the ERP's lines only, so nothing counts twice.
-- Result columns: MIKTAR
CREATE OR ALTER PROCEDURE dbo.ap_BekleyenSiparisMiktar
    @STOKKODU nvarchar(100),
    @CARIKODU nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @stok nvarchar(100) = ISNULL(LTRIM(RTRIM(@STOKKODU)), N'');
    DECLARE @cari nvarchar(100) = ISNULL(LTRIM(RTRIM(@CARIKODU)), N'');

    SELECT (SELECT ISNULL(SUM(d.miktar), 0)
            FROM dbo.tb_siparisdetay AS d
            JOIN dbo.tb_siparis AS s ON s.siparis_no = d.siparis_no
            WHERE s.cari_kodu = @cari AND d.stok_kodu = @stok AND s.onaylanmis IN (N'H', N'X'))
         + (SELECT ISNULL(SUM(p.STHAR_GCMIK - p.FIRMA_DOVTUT), 0)
            FROM dbo.TBLSIPATRA AS p
            WHERE p.STHAR_CARIKOD = @cari AND p.STOK_KODU = @stok AND p.STHAR_GCKOD = N'C' AND p.STHAR_HTUR = N'H'
              AND p.STHAR_GCMIK > p.FIRMA_DOVTUT) AS MIKTAR;
END;
GO

-- Overdue unpaid debt: the customer's credits pay its oldest debts first, so what is unpaid
-- of the debts due more than VADE days ago is their sum less all credits (not below 0). A
-- movement without a due date is due on its date.
-- Result columns: S1
CREATE OR ALTER PROCEDURE dbo.ap_VadeKontrolSistemi
    @CARIKOD nvarchar(100),
    @VADE int
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(100) = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'');
    DECLARE @bugun datetime = CAST(CAST(GETDATE() AS date) AS datetime);
    DECLARE @gun int = ISNULL(@VADE, 0);
    IF @gun < 0 SET @gun = 0;
    -- Nothing is dated before datetime's first day, so a longer term changes nothing.
    IF @gun > DATEDIFF(day, '17530101', @bugun) SET @gun = DATEDIFF(day, '17530101', @bugun);
    DECLARE @sinir datetime = DATEADD(day, -@gun, @bugun);

    SELECT CAST(ROUND(CASE WHEN x.VADELI - x.ODENEN > 0 THEN x.VADELI - x.ODENEN ELSE 0 END, 2) AS decimal(19,4)) AS S1
    FROM (SELECT ISNULL(SUM(CASE WHEN ISNULL(h.VADE_TARIHI, h.TARIH) < @sinir THEN h.borc ELSE 0 END), 0) AS VADELI,
                 ISNULL(SUM(h.alacak), 0) AS ODENEN
          FROM dbo.tblcahar AS h
          WHERE h.cari_kod = @cari) AS x;
END;
GO

-- The add-to-basket dialog's prices and rules of one item for the customer; no row for an
-- unknown code.
-- Result columns: STOK_KODU, STOK_ADI, LISTE_FIAT, NETMALIYET, KDVNETMALIYET, STOK_DURUM, STOK_DURUM1, STOK_DURUM2, TSTOKDURUM, BR1_PAYDA, KISIT, OLCU_BR1, BR2_PAYDA, IMG, UYARI
CREATE OR ALTER PROCEDURE dbo.ap_StokBilgiGetir
    @STOK_KODU nvarchar(100),
    @CARIKOD nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @kod nvarchar(100) = ISNULL(LTRIM(RTRIM(@STOK_KODU)), N'');
    DECLARE @cari nvarchar(100) = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'');

    SELECT i.stok_kodu AS STOK_KODU,
           i.stok_adi AS STOK_ADI,
           i.LISTE_FIAT,
           i.netmaliyet AS NETMALIYET,
           i.KDVNETMALIYET,
           i.stok_durum AS STOK_DURUM,
           i.stok_durum1 AS STOK_DURUM1,
           i.stok_durum2 AS STOK_DURUM2,
           i.TSTOKDURUM,
           i.br1_payda AS BR1_PAYDA,
           CAST(ISNULL(s.ISKONTO_KISIT, 0) AS int) AS KISIT,
           i.olcu_br1 AS OLCU_BR1,
           i.br2_payda AS BR2_PAYDA,
           i.IMG,
           ISNULL(LTRIM(RTRIM(s.UYARI)), N'') AS UYARI
    FROM dbo.af_MusteriStokSatiri(@kod, @cari) AS i
    LEFT JOIN dbo.tb_stoksabit AS s ON s.STOK_KODU = i.stok_kodu;
END;
GO
