-- Order balance operations and the order lock.
--
-- - ap_SiparisBakiyeIslemleri: the open balance operations ("İptal Et" / "Sevk Et" requests),
--   oldest first, with the customer's name and the item's name.
-- - ap_PlsSiparisBakiye: the open lines of the ERP sales orders of a salesman's customers
--   (every customer when PLASIYERKODU is null or empty), with the stock balance and what is
--   left to deliver. SUBEKODU, when given, keeps one branch.
-- - ap_SiparisKilit: locks or unlocks an order. SIFRE is the client's password digest; the
--   lock keeps it only salted and hashed ("S1$salt$sha256(salt digest)") in kilit_sifre, and
--   the comparison happens here, so the stored form never leaves the server. An order whose
--   kilitli is 'E' is unlocked when the digest matches; any other order is locked. SONUC:
--   1 locked, 2 unlocked, 0 wrong password, -1 no such order or no password. A lock stored
--   before the hashing (the password itself) is still opened by its password.
--
-- ERP text columns are compared with ours in our collation: the ERP database may have
-- another one.

-- The UTF-8 bytes of a text; a surrogate pair is one character, a lone surrogate '?'.
CREATE OR ALTER FUNCTION dbo.af_KapamaUtf8 (@METIN nvarchar(max))
RETURNS varbinary(max)
WITH SCHEMABINDING
AS
BEGIN
    -- Binary collation: SUBSTRING counts UTF-16 units whatever the database's collation.
    DECLARE @t nvarchar(max) = @METIN COLLATE Latin1_General_100_BIN2;
    DECLARE @n int = DATALENGTH(@t) / 2, @i int = 1, @c int, @d int, @u int;
    DECLARE @sonuc varbinary(max) = 0x;
    WHILE @i <= @n
    BEGIN
        SET @c = UNICODE(SUBSTRING(@t, @i, 1));
        SET @d = CASE WHEN @i < @n THEN UNICODE(SUBSTRING(@t, @i + 1, 1)) END;
        IF @c < 128
            SET @sonuc = @sonuc + CAST(@c AS binary(1));
        ELSE IF @c < 2048
            SET @sonuc = @sonuc + CAST(192 + @c / 64 AS binary(1)) + CAST(128 + @c % 64 AS binary(1));
        ELSE IF @c BETWEEN 55296 AND 56319 AND @d BETWEEN 56320 AND 57343
        BEGIN
            SET @u = 65536 + (@c - 55296) * 1024 + (@d - 56320);
            SET @sonuc = @sonuc + CAST(240 + @u / 262144 AS binary(1)) + CAST(128 + @u / 4096 % 64 AS binary(1))
                       + CAST(128 + @u / 64 % 64 AS binary(1)) + CAST(128 + @u % 64 AS binary(1));
            SET @i = @i + 1;
        END
        ELSE IF @c BETWEEN 55296 AND 57343
            SET @sonuc = @sonuc + 0x3F;
        ELSE
            SET @sonuc = @sonuc + CAST(224 + @c / 4096 AS binary(1)) + CAST(128 + @c / 64 % 64 AS binary(1))
                       + CAST(128 + @c % 64 AS binary(1));
        SET @i = @i + 1;
    END
    RETURN @sonuc;
END
GO

-- The hash a lock keeps: sha256 of the salt and the UTF-8 of the digest in upper case (without
-- the Turkish dotted I, as the digest is plain hexadecimal).
CREATE OR ALTER FUNCTION dbo.af_KapamaKilitOzeti (@TUZ varbinary(8000), @SIFRE nvarchar(4000))
RETURNS varbinary(32)
AS
BEGIN
    RETURN HASHBYTES('SHA2_256', @TUZ + dbo.af_KapamaUtf8(UPPER(@SIFRE COLLATE Latin1_General_100_BIN2)));
END
GO

-- Result columns: inc_key_no, cari_kod, cari_isim, islem_tarih, stok_kodu, stok_adi, siparis_no, kalan_miktar, islem, ACIKLAMA, KAYITID, TERMINALNO
CREATE OR ALTER PROCEDURE dbo.ap_SiparisBakiyeIslemleri
AS
BEGIN
    SET NOCOUNT ON;

    SELECT b.inc_key_no, b.cari_kod, c.cari_isim, b.islem_tarih, b.stok_kodu, s.STOK_ADI AS stok_adi, b.siparis_no,
           b.kalan_miktar, b.islem, b.ACIKLAMA, b.KAYITID, b.TERMINALNO
    FROM dbo.tb_siparisbakiyeislem b
    LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = b.cari_kod
    LEFT JOIN dbo.tb_stoksabit s ON s.STOK_KODU = b.stok_kodu
    WHERE b.durum = 'A'
    ORDER BY b.islem_tarih, b.inc_key_no;
END
GO

-- Result columns: PLASIYER_KODU, CARI_KOD, cari_isim, IL, ILCE, fisno, tarih, STOK_KODU, stok_adi, URETICI_KODU, MARKA, STOK_BAKIYE, miktar, TESLIMMIK, KALANMIK, kalantutar
CREATE OR ALTER PROCEDURE dbo.ap_PlsSiparisBakiye
    @PLASIYERKODU nvarchar(200) = NULL,
    @SUBEKODU int = NULL
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @plasiyer nvarchar(200) = LTRIM(RTRIM(ISNULL(@PLASIYERKODU, N'')));

    SELECT x.PLASIYER_KODU, p.STHAR_ACIKLAMA AS CARI_KOD, c.cari_isim, c.il AS IL, c.ilce AS ILCE, p.FISNO AS fisno,
           p.STHAR_TARIH AS tarih, p.STOK_KODU, s.STOK_ADI AS stok_adi, s.URETICI_KODU, s.MARKA,
           ISNULL(o.BAKIYE, 0) AS STOK_BAKIYE, p.STHAR_GCMIK AS miktar, p.FIRMA_DOVTUT AS TESLIMMIK,
           p.STHAR_GCMIK - p.FIRMA_DOVTUT AS KALANMIK,
           ROUND((p.STHAR_GCMIK - p.FIRMA_DOVTUT) * p.STHAR_NF, 2) AS kalantutar
    FROM dbo.TBLSIPATRA p
    LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = p.STHAR_ACIKLAMA COLLATE Turkish_CI_AS
    LEFT JOIN dbo.tb_stoksabit s ON s.STOK_KODU = p.STOK_KODU COLLATE Turkish_CI_AS
    LEFT JOIN dbo.tb_stokarama_ozet o ON o.STOK_KODU = p.STOK_KODU COLLATE Turkish_CI_AS
    CROSS APPLY (SELECT COALESCE(c.PLASIYER_KODU, p.PLASIYER_KODU COLLATE Turkish_CI_AS) AS PLASIYER_KODU) x
    WHERE p.STHAR_FTIRSIP = '6' AND p.STHAR_GCKOD = 'C' AND p.STHAR_HTUR = 'H'
      AND p.STHAR_GCMIK > p.FIRMA_DOVTUT
      AND ISNULL(p.C_YEDEK6, '') <> 'P'
      AND (@plasiyer = N'' OR x.PLASIYER_KODU = @plasiyer)
      AND (@SUBEKODU IS NULL OR p.SUBE_KODU = @SUBEKODU)
    ORDER BY x.PLASIYER_KODU, c.cari_isim, p.FISNO, p.STRA_SIPKONT;
END
GO

-- Result columns: SONUC
CREATE OR ALTER PROCEDURE dbo.ap_SiparisKilit
    @SIPARISNO int,
    @SIFRE nvarchar(4000),
    @ACIKLAMA nvarchar(4000) = NULL,
    @KULLANICI nvarchar(200) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;

    DECLARE @no int = ISNULL(@SIPARISNO, 0);
    DECLARE @sonuc int = -1, @bulundu bit = 0, @kilitli nvarchar(10), @saklanan nvarchar(4000), @tutar bit = 0;
    DECLARE @tuz varbinary(8000), @beklenen varbinary(8000), @ayrac int;

    BEGIN TRY
        BEGIN TRAN;

        -- An empty digest is no password (DATALENGTH: '=' would take blanks for empty).
        IF DATALENGTH(@SIFRE) > 0
            SELECT @bulundu = 1, @kilitli = s.kilitli, @saklanan = ISNULL(s.kilit_sifre, N'')
            FROM dbo.tb_siparis s WITH (UPDLOCK, HOLDLOCK)
            WHERE s.siparis_no = @no;

        IF @bulundu = 1 AND @kilitli COLLATE Latin1_General_100_BIN2 = N'E'
        BEGIN
            IF @saklanan COLLATE Latin1_General_100_BIN2 LIKE N'S1$%'
               AND DATALENGTH(@saklanan) - DATALENGTH(REPLACE(@saklanan COLLATE Latin1_General_100_BIN2, N'$', N'')) = 4
            BEGIN
                -- "S1$salt$hash", both in hexadecimal; a malformed one matches nothing.
                SET @ayrac = CHARINDEX(N'$', @saklanan COLLATE Latin1_General_100_BIN2, 4);
                SET @tuz = TRY_CONVERT(varbinary(8000), CAST(SUBSTRING(@saklanan, 4, @ayrac - 4) AS varchar(8000)), 2);
                SET @beklenen = TRY_CONVERT(varbinary(8000), CAST(SUBSTRING(@saklanan, @ayrac + 1, 4000) AS varchar(8000)), 2);
                IF @tuz IS NOT NULL AND @beklenen IS NOT NULL
                   AND DATALENGTH(@beklenen) = 32
                   -- varbinary '=' ignores trailing zero bytes: the length is checked above.
                   AND @beklenen = dbo.af_KapamaKilitOzeti(@tuz, @SIFRE)
                    SET @tutar = 1;
            END
            -- A lock written before the password was hashed holds the password itself: its
            -- digest is the MD5 of the code page 1254 bytes, in hexadecimal.
            ELSE IF DATALENGTH(@saklanan) > 0
                 AND DATALENGTH(@SIFRE) = 64
                 AND LOWER(@SIFRE COLLATE Latin1_General_100_BIN2)
                     = LOWER(CONVERT(varchar(32), HASHBYTES('MD5', CAST(@saklanan COLLATE Turkish_CI_AS AS varchar(4000))), 2))
                SET @tutar = 1;

            IF @tutar = 1
            BEGIN
                UPDATE dbo.tb_siparis SET kilitli = 'H', kilit_sifre = N'' WHERE siparis_no = @no;
                SET @sonuc = 2;
            END
            ELSE
                SET @sonuc = 0;
        END
        ELSE IF @bulundu = 1
        BEGIN
            SET @tuz = CRYPT_GEN_RANDOM(16);
            UPDATE dbo.tb_siparis
            SET kilitli = 'E',
                kilit_sifre = CONCAT(N'S1$', LOWER(CONVERT(varchar(32), @tuz, 2)), N'$',
                                     LOWER(CONVERT(varchar(64), dbo.af_KapamaKilitOzeti(@tuz, @SIFRE), 2))),
                kilit_aciklama = LEFT(ISNULL(@ACIKLAMA, N''), 150),
                kilit_kullanici = ISNULL(@KULLANICI, N'')
            WHERE siparis_no = @no;
            SET @sonuc = 1;
        END

        COMMIT;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0 ROLLBACK;
        THROW;
    END CATCH

    SELECT @sonuc AS SONUC;
END
GO
