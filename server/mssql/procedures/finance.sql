-- The account statement, its movements and the finance page's other lists.
--
-- The ERP keeps one database per year: its movement list of a year starts with the balance
-- carried over from the years before. tblcahar holds every year, so the carry-over is
-- computed here, as one row dated the first day of the year (debit when the earlier
-- movements leave a debt, credit otherwise; none when they balance to 0).
--
-- An ERP column compared with an ordering column is cast to Turkish_CI_AS: through a synonym
-- it keeps the ERP database's collation.

-- The movements of one year of a customer, the carry-over row first (SIRA 0), with the
-- running balance and the movement grid's extra columns (the customer's latest e-document
-- of the movement's number, the movement kind).
CREATE OR ALTER FUNCTION dbo.af_FinansYilHareketleri(@CARIKOD nvarchar(35), @YIL int)
RETURNS TABLE
AS
RETURN
WITH devir AS (
    SELECT ROUND(SUM(h.borc) - SUM(h.alacak), 2) AS TUTAR
    FROM dbo.tblcahar h
    WHERE h.cari_kod = @CARIKOD AND h.TARIH < DATEFROMPARTS(@YIL, 1, 1)
), satir AS (
    SELECT CAST(0 AS bigint) AS SIRA,
           CAST(DATEFROMPARTS(@YIL, 1, 1) AS datetime) AS TARIH,
           N'DEVIR' AS BELGE_NO,
           -- in the ERP's letters, as the ERP's own carry-over row reads: ı is stored as ý
           N'Önceki y' + NCHAR(253) + N'ldan devir' AS ACIKLAMA,
           N'' AS PLASIYER_KODU,
           CAST(DATEFROMPARTS(@YIL, 1, 1) AS datetime) AS VADE_TARIHI,
           IIF(d.TUTAR > 0, d.TUTAR, 0) AS BORC,
           IIF(d.TUTAR < 0, -d.TUTAR, 0) AS ALACAK,
           N'' AS EBELGE,
           N'' AS UUID,
           N'' AS TIP,
           N'A' AS HAREKET_TURU
    FROM devir d
    WHERE d.TUTAR <> 0
    UNION ALL
    SELECT ROW_NUMBER() OVER (ORDER BY h.TARIH, h.INC_KEY_NUMBER),
           h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.PLASIYER_KODU, h.VADE_TARIHI, h.borc, h.alacak,
           IIF(e.UUID IS NULL, N'', N'Getir'), e.UUID, e.TIP, h.HAREKET_TURU
    FROM dbo.tblcahar h
    OUTER APPLY (
        SELECT TOP (1) x.UUID, x.TIP
        FROM dbo.tb_ebelge x
        WHERE x.BELGE_NO = h.BELGE_NO COLLATE Turkish_CI_AS AND x.CARI_KOD = h.cari_kod COLLATE Turkish_CI_AS
        ORDER BY x.INCKEYNO DESC
    ) e
    WHERE h.cari_kod = @CARIKOD
      AND h.TARIH >= DATEFROMPARTS(@YIL, 1, 1) AND h.TARIH < DATEFROMPARTS(@YIL + 1, 1, 1)
)
SELECT s.SIRA, s.TARIH, s.BELGE_NO, s.ACIKLAMA, s.PLASIYER_KODU, s.VADE_TARIHI, s.BORC, s.ALACAK,
       ROUND(SUM(s.BORC - s.ALACAK) OVER (ORDER BY s.SIRA ROWS UNBOUNDED PRECEDING), 2) AS BAKIYE,
       s.EBELGE, s.UUID, s.TIP, s.HAREKET_TURU
FROM satir s;
GO

-- This year's movements of a customer with the running balance and the e-document of each
-- movement; the totals (carry-over included) out in @TBORC / @TALACAK.
-- Result columns: TARIH, BELGE_NO, ACIKLAMA, PLASIYER_KODU, VADE_TARIHI, BORC, ALACAK, BAKIYE, EBELGE, UUID, TIP, HAREKET_TURU
CREATE OR ALTER PROCEDURE dbo.ap_CariHareket
    @CARIKOD nvarchar(35),
    @TBORC decimal(19, 4) = NULL OUTPUT,
    @TALACAK decimal(19, 4) = NULL OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(35) = ISNULL(@CARIKOD, N'');
    DECLARE @yil int = YEAR(GETDATE());

    SELECT h.SIRA, h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.PLASIYER_KODU, h.VADE_TARIHI, h.BORC, h.ALACAK,
           h.BAKIYE, h.EBELGE, h.UUID, h.TIP, h.HAREKET_TURU
    INTO #hareket
    FROM dbo.af_FinansYilHareketleri(@cari, @yil) h;

    SELECT @TBORC = ROUND(ISNULL(SUM(h.BORC), 0), 2),
           @TALACAK = ROUND(ISNULL(SUM(h.ALACAK), 0), 2)
    FROM #hareket h;

    SELECT h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.PLASIYER_KODU, h.VADE_TARIHI, h.BORC, h.ALACAK, h.BAKIYE,
           h.EBELGE, h.UUID, h.TIP, h.HAREKET_TURU
    FROM #hareket h
    ORDER BY h.SIRA;
END
GO

-- The same rows for the printed statement, with the customer's card out: the ERP card first;
-- a customer the ERP does not know yet has only the ordering record. An unknown customer
-- leaves the card's texts as they came.
-- Result columns: tarih, BELGE_NO, aciklama, VADE_TARIHI, BORC, ALACAK, BAKIYE
CREATE OR ALTER PROCEDURE dbo.ap_CariHareketDokumu
    @CARIKOD nvarchar(35),
    @TBORC decimal(19, 4) = NULL OUTPUT,
    @TALACAK decimal(19, 4) = NULL OUTPUT,
    @CARIISIM nvarchar(4000) = NULL OUTPUT,
    @CARIADRES nvarchar(4000) = NULL OUTPUT,
    @CARIL nvarchar(4000) = NULL OUTPUT,
    @CARIILCE nvarchar(4000) = NULL OUTPUT,
    @CARITEL nvarchar(4000) = NULL OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(35) = ISNULL(@CARIKOD, N'');
    DECLARE @yil int = YEAR(GETDATE());

    SELECT h.SIRA, h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.VADE_TARIHI, h.BORC, h.ALACAK, h.BAKIYE
    INTO #hareket
    FROM dbo.af_FinansYilHareketleri(@cari, @yil) h;

    SELECT @TBORC = ROUND(ISNULL(SUM(h.BORC), 0), 2),
           @TALACAK = ROUND(ISNULL(SUM(h.ALACAK), 0), 2)
    FROM #hareket h;

    IF EXISTS (SELECT 1 FROM dbo.TBLCASABIT k WHERE k.CARI_KOD = @cari)
        SELECT TOP (1) @CARIISIM = ISNULL(k.CARI_ISIM, N''),
                       @CARIADRES = ISNULL(k.CARI_ADRES, N''),
                       @CARIL = ISNULL(k.CARI_IL, N''),
                       @CARIILCE = ISNULL(k.CARI_ILCE, N''),
                       @CARITEL = ISNULL(k.CARI_TEL, N'')
        FROM dbo.TBLCASABIT k
        WHERE k.CARI_KOD = @cari;
    ELSE
        SELECT TOP (1) @CARIISIM = ISNULL(c.cari_isim, N''),
                       @CARIADRES = LTRIM(RTRIM(ISNULL(c.adres1, N'') + N' ' + ISNULL(c.adres2, N''))),
                       @CARIL = ISNULL(c.il, N''),
                       @CARIILCE = ISNULL(c.ilce, N''),
                       @CARITEL = ISNULL(c.tel1, N'')
        FROM dbo.tb_carisabit c
        WHERE c.cari_kod = @cari;

    SELECT h.TARIH AS tarih, h.BELGE_NO, h.ACIKLAMA AS aciklama, h.VADE_TARIHI, h.BORC, h.ALACAK, h.BAKIYE
    FROM #hareket h
    ORDER BY h.SIRA;
END
GO

-- Last year's statement rows of a customer, its own carry-over first.
-- Result columns: tarih, BELGE_NO, aciklama, VADE_TARIHI, BORC, ALACAK, BAKIYE
CREATE OR ALTER PROCEDURE dbo.ap_OncekiSeneCariHareket
    @CARIKOD nvarchar(35)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(35) = ISNULL(@CARIKOD, N'');
    DECLARE @yil int = YEAR(GETDATE()) - 1;

    SELECT h.TARIH AS tarih, h.BELGE_NO, h.ACIKLAMA AS aciklama, h.VADE_TARIHI, h.BORC, h.ALACAK, h.BAKIYE
    FROM dbo.af_FinansYilHareketleri(@cari, @yil) h
    ORDER BY h.SIRA;
END
GO

-- The two totals (debit, credit) of last year's statement rows, in one row.
-- Result columns: TBORC, TALACAK
CREATE OR ALTER PROCEDURE dbo.ap_OncekiSeneCariToplam
    @CARIKOD nvarchar(35)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(35) = ISNULL(@CARIKOD, N'');
    DECLARE @yil int = YEAR(GETDATE()) - 1;

    SELECT ROUND(ISNULL(SUM(h.BORC), 0), 2) AS TBORC,
           ROUND(ISNULL(SUM(h.ALACAK), 0), 2) AS TALACAK
    FROM dbo.af_FinansYilHareketleri(@cari, @yil) h;
END
GO

-- The customer's cheques and notes not yet collected, by due date.
-- Result columns: EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI, CIRO_TARIH, CIRO_ISIM, SERINO
CREATE OR ALTER PROCEDURE dbo.ap_CekSenet
    @CARIKOD nvarchar(35)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT k.EVRAK_TIPI, k.EVRAKNO, k.VADETARIH, k.ASIL_BORCLU, k.TUTAR, k.EVRAK_BILGI, k.CIRO_TARIH, k.CIRO_ISIM,
           k.SERINO
    FROM dbo.tb_ceksenet k
    WHERE k.CARI_KOD = ISNULL(@CARIKOD, N'') AND k.TAHSIL_EDILDI = 'H'
    ORDER BY k.VADETARIH, k.INCKEYNO;
END
GO

-- Per customer, month and kind, the invoices of this and last year whose net total (net of
-- VAT) reaches the monthly notification limit of 5000: BS sales, BA purchases. A NULL code
-- lists every customer.
-- Result columns: CARI_KODU, CARI_ISIM, vergi_dairesi, vergi_no, AY, BELGE_ADEDI, TIP, NETTOPLAM
CREATE OR ALTER PROCEDURE dbo.ap_BABS
    @CARIKOD nvarchar(35) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @sinir decimal(19, 4) = 5000;
    DECLARE @yil int = YEAR(GETDATE());
    DECLARE @bas datetime = DATEFROMPARTS(@yil - 1, 1, 1), @son datetime = DATEFROMPARTS(@yil + 1, 1, 1);

    SELECT t.CARI_KODU,
           COALESCE(k.CARI_ISIM COLLATE Turkish_CI_AS, c.cari_isim) AS CARI_ISIM,
           COALESCE(k.VERGI_DAIRESI COLLATE Turkish_CI_AS, c.VERGI_DAIRESI) AS vergi_dairesi,
           COALESCE(k.VERGI_NUMARASI COLLATE Turkish_CI_AS, c.VERGI_NO) AS vergi_no,
           t.AY,
           t.BELGE_ADEDI,
           t.TIP,
           t.NETTOPLAM
    FROM (
        -- AY is "yyyy/MM"
        SELECT f.CARI_KODU,
               CONVERT(nvarchar(7), f.TARIH, 111) AS AY,
               CASE f.FTIRSIP WHEN N'1' THEN N'BS' ELSE N'BA' END AS TIP,
               COUNT(*) AS BELGE_ADEDI,
               ROUND(SUM(f.GENELTOPLAM - f.KDV), 2) AS NETTOPLAM
        FROM dbo.TBLFATUIRS f
        WHERE f.FTIRSIP IN (N'1', N'2') AND f.TARIH >= @bas AND f.TARIH < @son
          AND (@CARIKOD IS NULL OR f.CARI_KODU = @CARIKOD)
        GROUP BY f.CARI_KODU, CONVERT(nvarchar(7), f.TARIH, 111), CASE f.FTIRSIP WHEN N'1' THEN N'BS' ELSE N'BA' END
        HAVING SUM(f.GENELTOPLAM - f.KDV) >= @sinir
    ) t
    LEFT JOIN dbo.TBLCASABIT k ON k.CARI_KOD = t.CARI_KODU
    LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = t.CARI_KODU COLLATE Turkish_CI_AS
    ORDER BY t.CARI_KODU, t.AY, t.TIP
    OPTION (RECOMPILE);
END
GO

-- The distributor's bank accounts.
-- Result columns: banka_adi, subesi, hesap_no, iban_no, aciklama
CREATE OR ALTER PROCEDURE dbo.ap_BankaBilgileri
AS
BEGIN
    SET NOCOUNT ON;
    SELECT b.banka_adi, b.subesi, b.hesap_no, b.iban_no, b.aciklama
    FROM dbo.tb_bankabilgileri b
    ORDER BY b.SIRA, b.INCKEYNO;
END
GO
