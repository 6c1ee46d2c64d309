-- Sign-in and the per-terminal permissions of a dealer.
--
-- ap_LoginKontrol answers one row whatever SONUC says, so the client can read every column:
--   0 accepted, 2 the user's definitions are incomplete, 6 unknown or barred user code,
--   7 wrong password. A dealer terminal that has no password of its own (or a number
--   outside 1..12) is not defined: no row at all.
-- The checks run in that order: barred, terminal, password, definitions, so that only the
-- owner of the password learns that the definitions are at fault.
-- Passwords are digests (upper-case hex); they are compared case-insensitively without the
-- Turkish i rules, and neither the stored nor the given one is ever returned.

-- Result columns: SONUC, CARIDURUM, PLSKODU, IS_KARGOLIMIT, IADEYETKI, BYEDEK, FYEDEK, SYEDEK, NETSISADI, NETSISFIFRE, KULLANICITIPI, PLSKISIT, ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT
CREATE OR ALTER PROCEDURE dbo.ap_LoginKontrol
    @GIRISKODU nvarchar(200),
    @PASS nvarchar(4000),
    @TERMINALNO int,
    @ISPLASIYER bit,
    @ISKONTROL bit
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @kod nvarchar(200) = LTRIM(RTRIM(ISNULL(@GIRISKODU, N'')));
    DECLARE @pass nvarchar(4000) = LTRIM(RTRIM(ISNULL(@PASS, N'')));
    DECLARE @terminal int = ISNULL(@TERMINALNO, 0);
    DECLARE @plasiyer bit = ISNULL(@ISPLASIYER, 0);

    DECLARE @bulundu bit = 0, @satirVar bit = 1, @sonuc int = 6, @saklanan nvarchar(4000), @tanimli bit = 0;
    DECLARE @cariDurum nvarchar(200), @plsKodu nvarchar(200), @iadeYetki nvarchar(200), @netsisAdi nvarchar(200),
            @netsisSifre nvarchar(4000), @plsKisit nvarchar(4000), @kullaniciTipi int = 0;
    DECLARE @kargoLimit bit = 0, @iskAktif bit = 0, @iskKisit bit = 0, @siparisMesaj bit = 0, @posMesaj bit = 0,
            @ozelFiyat bit = 0;

    IF @plasiyer = 0
    BEGIN
        -- A dealer: the customer card and the password of the workstation's terminal.
        SELECT @bulundu = 1,
               @saklanan = LTRIM(RTRIM(ISNULL(CASE @terminal
                   WHEN 1 THEN c.sifre1 WHEN 2 THEN c.sifre2 WHEN 3 THEN c.sifre3 WHEN 4 THEN c.sifre4
                   WHEN 5 THEN c.sifre5 WHEN 6 THEN c.sifre6 WHEN 7 THEN c.sifre7 WHEN 8 THEN c.sifre8
                   WHEN 9 THEN c.sifre9 WHEN 10 THEN c.sifre10 WHEN 11 THEN c.sifre11 WHEN 12 THEN c.sifre12
               END, N''))),
               @cariDurum = c.cari_durumu,
               @plsKodu = c.PLASIYER_KODU,
               @kargoLimit = CASE WHEN ISNULL(c.IS_KARGOLIMIT, 0) <> 0 THEN 1 ELSE 0 END,
               @iadeYetki = c.IADEYETKI,
               @tanimli = CASE WHEN LTRIM(RTRIM(ISNULL(c.KOSUL_KODU, N''))) = N'' THEN 0 ELSE 1 END
        FROM dbo.tb_carisabit c
        WHERE c.cari_kod = @kod
          AND LTRIM(RTRIM(ISNULL(c.GIRIS_AKTIF, N''))) <> N'H';

        -- Unknown or barred leaves every value at its default: the refusal carries nothing of the card.
        IF @bulundu = 1 AND (@terminal < 1 OR @terminal > 12 OR @saklanan = N'')
            SET @satirVar = 0;
    END
    ELSE
    BEGIN
        -- A salesman or back-office user.
        SELECT @bulundu = 1,
               @saklanan = LTRIM(RTRIM(ISNULL(p.sifre, N''))),
               @plsKodu = p.PLASIYER_KODU,
               @iadeYetki = p.IADEYETKI,
               @netsisAdi = p.NETSISADI,
               @netsisSifre = p.NETSISFIFRE,
               @kullaniciTipi = ISNULL(p.KULLANICITIPI, 0),
               @plsKisit = p.PLSKISIT,
               @iskAktif = CASE WHEN ISNULL(p.ISK_ISACTIVE, 0) <> 0 THEN 1 ELSE 0 END,
               @iskKisit = CASE WHEN ISNULL(p.ISKKISIT_ISACTIVE, 0) <> 0 THEN 1 ELSE 0 END,
               @siparisMesaj = CASE WHEN ISNULL(p.SIPARIS_MESSAGE, 0) <> 0 THEN 1 ELSE 0 END,
               @posMesaj = CASE WHEN ISNULL(p.POS_MESSAGE, 0) <> 0 THEN 1 ELSE 0 END,
               @ozelFiyat = CASE WHEN ISNULL(p.ISOZELFIYAT, 0) <> 0 THEN 1 ELSE 0 END,
               @tanimli = CASE WHEN LTRIM(RTRIM(ISNULL(p.PLASIYER_KODU, N''))) = N'' THEN 0 ELSE 1 END
        FROM dbo.tb_plasiyer p
        WHERE p.plasiyer_giris_kodu = @kod
          AND LTRIM(RTRIM(ISNULL(p.GIRIS_AKTIF, N''))) <> N'H';
    END

    IF @bulundu = 1 AND @satirVar = 1
        SET @sonuc = CASE
            WHEN @saklanan = N''
                 OR LOWER(@saklanan COLLATE Latin1_General_100_BIN2) <> LOWER(@pass COLLATE Latin1_General_100_BIN2)
                THEN 7
            WHEN @tanimli = 0 THEN 2
            ELSE 0
        END;

    -- A real sign-in (not a check) is listed among the connected workstations.
    IF @bulundu = 1 AND @satirVar = 1 AND @sonuc = 0 AND ISNULL(@ISKONTROL, 0) = 0
        INSERT INTO dbo.tb_oturum (KULLANICI_KODU, CARI_KOD, PLASIYERMI, TERMINAL_NO)
        VALUES (@kod, CASE WHEN @plasiyer = 1 THEN NULL ELSE @kod END, CASE WHEN @plasiyer = 1 THEN 'E' ELSE 'H' END,
                @terminal);

    -- The ERP login is only for an accepted sign-in.
    SELECT @sonuc AS SONUC,
           @cariDurum AS CARIDURUM,
           @plsKodu AS PLSKODU,
           @kargoLimit AS IS_KARGOLIMIT,
           @iadeYetki AS IADEYETKI,
           CAST(0 AS bit) AS BYEDEK,
           CAST(0 AS decimal(19,4)) AS FYEDEK,
           CAST(NULL AS nvarchar(200)) AS SYEDEK,
           CASE WHEN @sonuc = 0 THEN @netsisAdi END AS NETSISADI,
           CASE WHEN @sonuc = 0 THEN @netsisSifre END AS NETSISFIFRE,
           @kullaniciTipi AS KULLANICITIPI,
           @plsKisit AS PLSKISIT,
           @iskAktif AS ISK_ISACTIVE,
           @iskKisit AS ISKKISIT_ISACTIVE,
           @siparisMesaj AS SIPARIS_MESSAGE,
           @posMesaj AS POS_MESSAGE,
           @ozelFiyat AS ISOZELFIYAT
    WHERE @satirVar = 1;
END
GO

-- The terminal's own row, else the customer's row for every terminal (terminal_no 0); the
-- switches as bit columns.
-- Result columns: SIPARIS_GECME, ARAMA_YAPSIN, HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM, BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME, RESIM_GOSTER, MUADIL_GOSTER, MIKTAR_GOSTERME
CREATE OR ALTER PROCEDURE dbo.ap_CariYetkiGetir
    @CARIKOD nvarchar(200),
    @TERMINALNO int
AS
BEGIN
    SET NOCOUNT ON;

    SELECT TOP (1)
           CAST(CASE WHEN ISNULL(y.SIPARIS_GECME, 0) <> 0 THEN 1 ELSE 0 END AS bit) AS SIPARIS_GECME,
           CAST(CASE WHEN ISNULL(y.ARAMA_YAPSIN, 0) <> 0 THEN 1 ELSE 0 END AS bit) AS ARAMA_YAPSIN,
           CAST(CASE WHEN ISNULL(y.HAREKET_GORME, 0) <> 0 THEN 1 ELSE 0 END AS bit) AS HAREKET_GORME,
           CAST(CASE WHEN ISNULL(y.YASLANDIRMA_GORME, 0) <> 0 THEN 1 ELSE 0 END AS bit) AS YASLANDIRMA_GORME,
           CAST(CASE WHEN ISNULL(y.POS_KULLANIM, 0) <> 0 THEN 1 ELSE 0 END AS bit) AS POS_KULLANIM,
           CAST(CASE WHEN ISNULL(y.BEKLEMEVRAK_GORME, 0) <> 0 THEN 1 ELSE 0 END AS bit) AS BEKLEMEVRAK_GORME,
           CAST(CASE WHEN ISNULL(y.ENCOKSATAN_GORME, 0) <> 0 THEN 1 ELSE 0 END AS bit) AS ENCOKSATAN_GORME,
           CAST(CASE WHEN ISNULL(y.REPXPERT_GORME, 0) <> 0 THEN 1 ELSE 0 END AS bit) AS REPXPERT_GORME,
           CAST(CASE WHEN ISNULL(y.RESIM_GOSTER, 0) <> 0 THEN 1 ELSE 0 END AS bit) AS RESIM_GOSTER,
           CAST(CASE WHEN ISNULL(y.MUADIL_GOSTER, 0) <> 0 THEN 1 ELSE 0 END AS bit) AS MUADIL_GOSTER,
           CAST(CASE WHEN ISNULL(y.MIKTAR_GOSTERME, 0) <> 0 THEN 1 ELSE 0 END AS bit) AS MIKTAR_GOSTERME
    FROM dbo.tb_cariyetki y
    WHERE y.cari_kod = @CARIKOD
      AND y.terminal_no IN (ISNULL(@TERMINALNO, 0), 0)
    ORDER BY y.terminal_no DESC;
END
GO
