-- The salesmen's analyses. Every list is a plain filter over the documents, so that a
-- salesman can check each figure on the documents themselves. An empty salesman or customer
-- code, or a start after the end, answers no row. Of the day ranges, a NULL start sets no
-- lower bound and a NULL end matches nothing, as the day texts compared in the embedded form
-- do.
--
-- An ERP column compared with an ordering column is cast to Turkish_CI_AS: through a synonym
-- it keeps the ERP database's collation.

-- Texts the ERP stored with its single-byte letters (Windows-1254 bytes read as Latin-1),
-- turned back for the grids: Þ þ Ý ý Ð ð become Ş ş İ ı Ğ ğ. Compared in a binary collation,
-- so each letter is replaced alone and never together with its other case.
CREATE OR ALTER FUNCTION dbo.af_AnalizErpGeri(@metin nvarchar(4000))
RETURNS nvarchar(4000)
WITH SCHEMABINDING
AS
BEGIN
    RETURN REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(@metin COLLATE Latin1_General_BIN2,
               NCHAR(222), N'Ş'), NCHAR(254), N'ş'), NCHAR(221), N'İ'), NCHAR(253), N'ı'),
               NCHAR(208), N'Ğ'), NCHAR(240), N'ğ');
END
GO

-- The months of this year from @STARTMONTH to @ENDMONTH as [ILK, SON); both NULL, so that
-- nothing falls in, for a start after the end or a range outside 1..12. Months below 1 or
-- above 12 are held to the year.
CREATE OR ALTER FUNCTION dbo.af_AnalizAyAraligi(@STARTMONTH int, @ENDMONTH int)
RETURNS TABLE
AS
RETURN
SELECT CASE WHEN v.BAS <= v.BIT AND v.BIT >= 1 AND v.BAS <= 12
            THEN CAST(DATEFROMPARTS(v.YIL, CASE WHEN v.BAS < 1 THEN 1 WHEN v.BAS > 12 THEN 12 ELSE v.BAS END, 1)
                      AS datetime) END AS ILK,
       CASE WHEN v.BAS <= v.BIT AND v.BIT >= 1 AND v.BAS <= 12
            THEN DATEADD(month, 1, CAST(DATEFROMPARTS(v.YIL, CASE WHEN v.BIT < 1 THEN 1 WHEN v.BIT > 12 THEN 12
                                                                  ELSE v.BIT END, 1) AS datetime)) END AS SON
FROM (SELECT ISNULL(@STARTMONTH, 0) AS BAS, ISNULL(@ENDMONTH, 0) AS BIT, YEAR(GETDATE()) AS YIL) v;
GO

-- The sales invoice lines of invoices dated in this year's months of the range: the
-- invoice, its lines through the document's number and customer, the line's brand ('' without
-- one) and item name.
CREATE OR ALTER FUNCTION dbo.af_AnalizSatisSatirlari(@STARTMONTH int, @ENDMONTH int)
RETURNS TABLE
AS
RETURN
SELECT f.PLA_KODU, f.CARI_KODU, h.STOK_KODU, ISNULL(s.MARKA, N'') AS MARKA, s.STOK_ADI, h.STHAR_GCMIK, h.STHAR_NF
FROM dbo.af_AnalizAyAraligi(@STARTMONTH, @ENDMONTH) a
JOIN dbo.TBLFATUIRS f ON f.TARIH >= a.ILK AND f.TARIH < a.SON
JOIN dbo.TBLSTHAR h ON h.FISNO = f.FATIRS_NO AND h.STHAR_FTIRSIP = N'1' AND h.STHAR_ACIKLAMA = f.CARI_KODU
                   AND h.STHAR_GCKOD = N'C' AND h.STHAR_BGTIP = N'F'
LEFT JOIN dbo.tb_stoksabit s ON s.STOK_KODU = h.STOK_KODU COLLATE Turkish_CI_AS
WHERE f.FTIRSIP = N'1';
GO

-- Per brand, the sales of those lines (quantity x net price) of one salesman (by the
-- invoice's salesman) or of one customer (by the invoice's account); the other code NULL.
CREATE OR ALTER FUNCTION dbo.af_AnalizMarkaSatisi(@PLA_KODU nvarchar(35), @CARI_KODU nvarchar(35),
                                                  @STARTMONTH int, @ENDMONTH int)
RETURNS TABLE
AS
RETURN
SELECT s.MARKA AS marka, ROUND(SUM(s.STHAR_GCMIK * s.STHAR_NF), 2) AS satis_tutari
FROM dbo.af_AnalizSatisSatirlari(@STARTMONTH, @ENDMONTH) s
WHERE s.PLA_KODU = @PLA_KODU OR s.CARI_KODU = @CARI_KODU
GROUP BY s.MARKA;
GO

-- The orders of the salesman's customers (the card's PLASIYER_KODU) dated in the day range.
-- SEVKTIPI is A for an order sent with the urgent courier, N otherwise.
-- Result columns: KOD1, siparis_no, PLSKODU, cari_kod, cari_isim, tarih, SEVKTIPI, SEVKFIRMA, entegre_no, onaylanmis, plasiyermi, plasiyer_kodu, genel_toplam, siparis_not, siparis_yanit
CREATE OR ALTER PROCEDURE dbo.ap_SiparisAnaliz
    @PLASIYERKODU nvarchar(35) = NULL,
    @BASLANGIC datetime,
    @BITIS datetime
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @pls nvarchar(35) = LTRIM(RTRIM(ISNULL(@PLASIYERKODU, N'')));
    DECLARE @bas date = ISNULL(CAST(@BASLANGIC AS date), CAST('00010101' AS date)), @bit date = CAST(@BITIS AS date);

    SELECT c.KOD1, o.siparis_no, c.PLASIYER_KODU AS PLSKODU, o.cari_kodu AS cari_kod, c.cari_isim, o.tarih,
           CASE WHEN o.SEVKFIRMA LIKE N'ACİL%' THEN N'A' ELSE N'N' END AS SEVKTIPI,
           o.SEVKFIRMA, o.entegre_no, o.onaylanmis, o.plasiyermi, o.plasiyer_kodu, o.genel_toplam, o.siparis_not,
           o.siparis_yanit
    FROM dbo.tb_siparis o
    JOIN dbo.tb_carisabit c ON c.cari_kod = o.cari_kodu
    WHERE @pls <> N'' AND c.PLASIYER_KODU = @pls
      AND CAST(o.tarih AS date) BETWEEN @bas AND @bit
    ORDER BY o.tarih, o.siparis_no;
END
GO

-- The lines of those orders: nettutar = miktar x netfiyat, kdvnettutar adds the line's VAT.
-- Result columns: siparis_no, stok_kodu, stok_adi, CARI_KODU, miktar, STOK_DURUM, ISK1, ISK2, ISK3, ISK4, ISK5, ISK6, KAYIT_ID, GONDEREN_ID, net_fiat, nettutar, kdvnettutar
CREATE OR ALTER PROCEDURE dbo.ap_SiparisAnalizDetay
    @PLASIYERKODU nvarchar(35) = NULL,
    @BASLANGIC datetime,
    @BITIS datetime
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @pls nvarchar(35) = LTRIM(RTRIM(ISNULL(@PLASIYERKODU, N'')));
    DECLARE @bas date = ISNULL(CAST(@BASLANGIC AS date), CAST('00010101' AS date)), @bit date = CAST(@BITIS AS date);

    -- An item without a card has no status row: it reads as none (5YOK), as the card's own
    -- fallback would.
    SELECT d.siparis_no, d.stok_kodu, s.STOK_ADI AS stok_adi, d.cari_kodu AS CARI_KODU, d.miktar,
           ISNULL(sd.stok_durum, N'5YOK') AS STOK_DURUM,
           d.isk1 AS ISK1, d.isk2 AS ISK2, d.isk3 AS ISK3, d.isk4 AS ISK4, d.isk5 AS ISK5, d.isk6 AS ISK6,
           d.kayit_id AS KAYIT_ID, o.GONDERENID AS GONDEREN_ID, d.netfiyat AS net_fiat,
           ROUND(d.miktar * d.netfiyat, 2) AS nettutar,
           ROUND(d.miktar * d.netfiyat * (1 + d.kdv_orani / 100.0), 2) AS kdvnettutar
    FROM dbo.tb_siparisdetay d
    JOIN dbo.tb_siparis o ON o.siparis_no = d.siparis_no
    JOIN dbo.tb_carisabit c ON c.cari_kod = o.cari_kodu
    LEFT JOIN dbo.tb_stoksabit s ON s.STOK_KODU = d.stok_kodu
    OUTER APPLY dbo.af_StokDurumuBul(s.STOK_KODU) sd
    WHERE @pls <> N'' AND c.PLASIYER_KODU = @pls
      AND CAST(o.tarih AS date) BETWEEN @bas AND @bit
    ORDER BY d.siparis_no, d.SIRA, d.inckeyno;
END
GO

-- The notices running now (start passed or none, end not passed or none), oldest first; a
-- notice for one salesman names him in its title, as the call carries no salesman.
-- Result columns: BASLIK, ACIKLAMA
CREATE OR ALTER PROCEDURE dbo.ap_PlasiyerBildirim
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @simdi datetime = GETDATE();

    SELECT CASE WHEN ISNULL(b.PLASIYER_KODU, N'') = N'' THEN b.BASLIK
                ELSE b.BASLIK + N' (' + b.PLASIYER_KODU + N')' END AS BASLIK,
           b.ACIKLAMA
    FROM dbo.tb_plasiyerbildirim b
    WHERE (b.BASLAMA_ZAMANI IS NULL OR b.BASLAMA_ZAMANI <= @simdi)
      AND (b.BITIS_ZAMANI IS NULL OR b.BITIS_ZAMANI >= @simdi)
    ORDER BY b.BASLAMA_ZAMANI, b.INCKEYNO;
END
GO

-- Card payments of the salesman's customers in the day range.
-- Result columns: cari_kod, cari_isim, PLASIYER_KODU, ISLEMTARIHI, BANKAADI, TAKSITSAYISI, KARTUZERINDEKIISIM, IS3D, TUTAR
CREATE OR ALTER PROCEDURE dbo.ap_SanalPOSOdeme
    @PLASIYERKODU nvarchar(35) = NULL,
    @BASLAMA datetime,
    @BITIS datetime
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @pls nvarchar(35) = LTRIM(RTRIM(ISNULL(@PLASIYERKODU, N'')));
    DECLARE @bas date = ISNULL(CAST(@BASLAMA AS date), CAST('00010101' AS date)), @bit date = CAST(@BITIS AS date);

    SELECT p.CARI_KOD AS cari_kod, c.cari_isim, c.PLASIYER_KODU, p.ISLEMTARIHI, p.BANKAADI, p.TAKSITSAYISI,
           p.KARTUZERINDEKIISIM, p.IS3D, p.TUTAR
    FROM dbo.tb_snlps_odeme p
    JOIN dbo.tb_carisabit c ON c.cari_kod = p.CARI_KOD
    WHERE @pls <> N'' AND c.PLASIYER_KODU = @pls
      AND CAST(p.ISLEMTARIHI AS date) BETWEEN @bas AND @bit
    ORDER BY p.ISLEMTARIHI, p.INCKEYNO;
END
GO

-- Per document of the day range, the salesman's premium: sales invoices net of VAT x
-- PRIM_ORANI % ("Satis Prim"), return invoices the same with a minus sign ("Iade Prim"),
-- collections (credits other than the opening balance and returns) x TAHSILAT_PRIM_ORANI %
-- ("Tahsilat Prim"). The rates are the salesman's TB_PLSKAYIT row (0 without one).
-- Result columns: TIPI, BELGE_NO, TARIH, CARI_KOD, CARI_ISIM, ACIKLAMA, TUTAR, PRIM
CREATE OR ALTER PROCEDURE dbo.ap_PlasiyerPrim
    @PLASIYERKODU nvarchar(35) = NULL,
    @BASLAMA datetime,
    @BITIS datetime
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @pls nvarchar(35) = LTRIM(RTRIM(ISNULL(@PLASIYERKODU, N'')));
    DECLARE @bas date = ISNULL(CAST(@BASLAMA AS date), CAST('00010101' AS date)), @bit date = CAST(@BITIS AS date);
    DECLARE @satisOrani decimal(9, 4), @tahsilatOrani decimal(9, 4);
    SELECT @satisOrani = ISNULL(MAX(r.PRIM_ORANI), 0), @tahsilatOrani = ISNULL(MAX(r.TAHSILAT_PRIM_ORANI), 0)
    FROM dbo.TB_PLSKAYIT r
    WHERE r.KOD = @pls;

    WITH belge AS (
        SELECT CASE WHEN f.FTIRSIP = N'1' THEN N'Satis Prim' ELSE N'Iade Prim' END AS TIPI,
               f.FATIRS_NO AS BELGE_NO, f.TARIH, f.CARI_KODU AS CARI_KOD,
               CASE WHEN f.FTIRSIP = N'1' THEN N'Satış Faturası' ELSE N'İade Faturası' END AS ACIKLAMA,
               ROUND(CASE WHEN f.FTIRSIP = N'1' THEN 1 ELSE -1 END * (f.GENELTOPLAM - f.KDV), 2) AS TUTAR,
               @satisOrani AS ORAN
        FROM dbo.TBLFATUIRS f
        WHERE f.PLA_KODU = @pls AND (f.FTIRSIP = N'1' OR (f.FTIRSIP = N'2' AND f.TIPI = 4))
          AND CAST(f.TARIH AS date) BETWEEN @bas AND @bit
        UNION ALL
        SELECT N'Tahsilat Prim', h.BELGE_NO, h.TARIH, h.cari_kod, h.ACIKLAMA, ROUND(h.alacak, 2), @tahsilatOrani
        FROM dbo.tblcahar h
        WHERE h.PLASIYER_KODU = @pls AND h.alacak > 0 AND h.HAREKET_TURU NOT IN (N'A', N'C')
          AND CAST(h.TARIH AS date) BETWEEN @bas AND @bit
    )
    SELECT b.TIPI, b.BELGE_NO, b.TARIH, b.CARI_KOD, c.cari_isim AS CARI_ISIM,
           dbo.af_AnalizErpGeri(b.ACIKLAMA) AS ACIKLAMA, b.TUTAR, ROUND(b.TUTAR * b.ORAN / 100.0, 2) AS PRIM
    FROM belge b
    LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = b.CARI_KOD COLLATE Turkish_CI_AS
    WHERE @pls <> N''
    ORDER BY b.TARIH, b.TIPI DESC, b.BELGE_NO;
END
GO

-- Per brand, the salesman's sales invoice lines (quantity x net price) of this year's months
-- in the range, by the invoice's salesman; the biggest first.
-- Result columns: marka, satis_tutari
CREATE OR ALTER PROCEDURE dbo.ap_PlsMarkaAnaliz
    @PLASIYERKODU nvarchar(35) = NULL,
    @STARTMONTH int,
    @ENDMONTH int
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @kod nvarchar(35) = LTRIM(RTRIM(ISNULL(@PLASIYERKODU, N'')));
    SELECT m.marka, m.satis_tutari
    FROM dbo.af_AnalizMarkaSatisi(@kod, NULL, @STARTMONTH, @ENDMONTH) m
    WHERE @kod <> N''
    ORDER BY m.satis_tutari DESC, m.marka;
END
GO

-- The same per brand for a customer, by the invoice's account.
-- Result columns: marka, satis_tutari
CREATE OR ALTER PROCEDURE dbo.ap_CariMarkaAnaliz
    @CARIKOD nvarchar(35) = NULL,
    @STARTMONTH int,
    @ENDMONTH int
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @kod nvarchar(35) = LTRIM(RTRIM(ISNULL(@CARIKOD, N'')));
    SELECT m.marka, m.satis_tutari
    FROM dbo.af_AnalizMarkaSatisi(NULL, @kod, @STARTMONTH, @ENDMONTH) m
    WHERE @kod <> N''
    ORDER BY m.satis_tutari DESC, m.marka;
END
GO

-- The customer's quantities per brand and item of the same lines.
-- Result columns: MARKA, STOK_KODU, STOK_ADI, MIKTAR
CREATE OR ALTER PROCEDURE dbo.ap_CariMarkaAnalizDetay
    @CARIKOD nvarchar(35) = NULL,
    @STARTMONTH int,
    @ENDMONTH int
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @kod nvarchar(35) = LTRIM(RTRIM(ISNULL(@CARIKOD, N'')));
    SELECT s.MARKA, s.STOK_KODU, MAX(s.STOK_ADI) AS STOK_ADI, SUM(s.STHAR_GCMIK) AS MIKTAR
    FROM dbo.af_AnalizSatisSatirlari(@STARTMONTH, @ENDMONTH) s
    WHERE @kod <> N'' AND s.CARI_KODU = @kod
    GROUP BY s.MARKA, s.STOK_KODU
    ORDER BY s.MARKA, s.STOK_KODU;
END
GO

-- The salesman's waybills no sales invoice line refers to yet (TBLSTHAR.IRSALIYE_NO), oldest
-- first.
-- Result columns: TARIH, FATIRS_NO, ACIK4, CARI_KODU, CARI_ISIM, ACIKLAMA, FATKALEM_ADEDI, GENELTOPLAM
CREATE OR ALTER PROCEDURE dbo.ap_PlsIrsaliye
    @PLASIYERKODU nvarchar(35) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @pls nvarchar(35) = LTRIM(RTRIM(ISNULL(@PLASIYERKODU, N'')));

    SELECT f.TARIH, f.FATIRS_NO, dbo.af_AnalizErpGeri(e.ACIK4) AS ACIK4, f.CARI_KODU, c.cari_isim AS CARI_ISIM,
           dbo.af_AnalizErpGeri(f.ACIKLAMA) AS ACIKLAMA, f.FATKALEM_ADEDI, f.GENELTOPLAM
    FROM dbo.TBLFATUIRS f
    LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = f.CARI_KODU COLLATE Turkish_CI_AS
    LEFT JOIN dbo.TBLFATUEK e ON e.SUBE_KODU = f.SUBE_KODU AND e.FKOD = f.FTIRSIP AND e.FATIRSNO = f.FATIRS_NO
                             AND e.CKOD = f.CARI_KODU
    WHERE @pls <> N'' AND f.FTIRSIP = N'3' AND f.PLA_KODU = @pls
      AND NOT EXISTS (SELECT 1 FROM dbo.TBLSTHAR h
                      WHERE h.IRSALIYE_NO = f.FATIRS_NO AND h.STHAR_ACIKLAMA = f.CARI_KODU AND h.STHAR_FTIRSIP = N'1')
    ORDER BY f.TARIH, f.FATIRS_NO;
END
GO

-- The customer's earned points, oldest first.
-- Result columns: TARIH, BELGE_NO, ACIKLAMA, PUAN
CREATE OR ALTER PROCEDURE dbo.ap_Puan
    @CARIKOD nvarchar(35) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @kod nvarchar(35) = LTRIM(RTRIM(ISNULL(@CARIKOD, N'')));

    SELECT p.TARIH, p.BELGE_NO, p.ACIKLAMA, p.PUAN
    FROM dbo.tb_puan p
    WHERE @kod <> N'' AND p.CARI_KOD = @kod
    ORDER BY p.TARIH, p.INCKEYNO;
END
GO
