-- The back office's watch lists.
--
-- - ap_BekleyenSiparis: orders waiting for the back office (not yet transferred: onaylanmis
--   H, or X after a failed transfer), oldest first so that the last row is the newest.
--   KILIT 'H' leaves locked orders out; no value lists them all. HATAACK is the reason of a
--   failed transfer, for the order error window. The lock password is not sent: whoever
--   unlocks an order has it checked on the server.
-- - ap_SevkeHazirStok: open lines of customers' ERP sales orders whose item is in stock;
--   durumu "Tam" when the stock covers the remaining quantity, "Kısmi" otherwise.
-- - ap_SevkEdilemeyenStok: open lines of customers' ERP sales orders whose item has no stock,
--   with what is on order at suppliers (stok_satsipmik).
--
-- An ERP order line is open while its quantity exceeds what was delivered (FIRMA_DOVTUT).
-- ERP text columns are compared with ours in our collation: the ERP database may have
-- another one.

-- Result columns: KILIT_SEBEP, KILIT_ACIKLAMA, siparis_no, SUBEADI, tarih, SEVKTIPI, SEVKFIRMA, kilitli, cari_kodu, KOSUL_KODU, PLASIYER_KODU, muhasebe_onay, cari_isim, ILCE, IL, genel_toplam, siparis_not, ONAYLANMIS, HATAACK
CREATE OR ALTER PROCEDURE dbo.ap_BekleyenSiparis
    @KILIT nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @kilitsiz bit = CASE WHEN LTRIM(RTRIM(ISNULL(@KILIT, N''))) = N'H' COLLATE Turkish_CI_AS THEN 1 ELSE 0 END;

    SELECT s.kilit_aciklama AS KILIT_SEBEP, s.kilit_aciklama AS KILIT_ACIKLAMA, s.siparis_no, sb.SUBE_ADI AS SUBEADI,
           s.tarih, s.SEVKTIPI, s.SEVKFIRMA, s.kilitli, s.cari_kodu, s.kosul_kodu AS KOSUL_KODU,
           s.plasiyer_kodu AS PLASIYER_KODU, s.muhasebe_onay, c.cari_isim, c.ilce AS ILCE, c.il AS IL, s.genel_toplam,
           s.siparis_not, s.onaylanmis AS ONAYLANMIS, s.HATAACK
    FROM dbo.tb_siparis s
    LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = s.cari_kodu
    LEFT JOIN dbo.TB_SUBELER sb ON sb.SUBE_KODU = s.SUBE_KODU AND sb.DEPO_KODU = s.DEPO_KODU
    WHERE s.onaylanmis IN ('H', 'X')
      AND (@kilitsiz = 0 OR s.kilitli = 'H')
    ORDER BY s.tarih, s.siparis_no;
END
GO

-- The open lines of customers' ERP sales orders with what both shipping lists show of them.
CREATE OR ALTER FUNCTION dbo.af_OnaySevkSatirlari ()
RETURNS TABLE
AS
RETURN
    SELECT c.KOD1 AS kod1, x.PLASIYER_KODU, a.STHAR_CARIKOD AS CARI_KOD, c.cari_isim, a.FISNO AS fisno,
           a.STHAR_TARIH AS tarih, a.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_adi, s.URETICI_KODU, s.MARKA,
           s.GRUP_KODU, s.KOD_1, s.KOD_2, s.KOD_3, a.STHAR_GCMIK AS miktar, a.FIRMA_DOVTUT AS TESLIMMIK,
           x.kalan, x.bakiye, a.STHAR_NF, a.INCKEYNO
    FROM dbo.TBLSIPATRA a
    LEFT JOIN dbo.tb_stokarama_ozet o ON o.STOK_KODU = a.STOK_KODU COLLATE Turkish_CI_AS
    LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = a.STHAR_CARIKOD COLLATE Turkish_CI_AS
    LEFT JOIN dbo.tb_stoksabit s ON s.STOK_KODU = a.STOK_KODU COLLATE Turkish_CI_AS
    CROSS APPLY (SELECT a.STHAR_GCMIK - a.FIRMA_DOVTUT AS kalan, ISNULL(o.BAKIYE, 0) AS bakiye,
                        COALESCE(c.PLASIYER_KODU, a.PLASIYER_KODU COLLATE Turkish_CI_AS) AS PLASIYER_KODU) x
    WHERE a.STHAR_GCKOD = 'C' AND a.STHAR_HTUR = 'H' AND a.STHAR_GCMIK > a.FIRMA_DOVTUT;
GO

-- Result columns: kod1, PLASIYER_KODU, CARI_KOD, cari_isim, fisno, tarih, stok_kodu, stok_adi, URETICI_KODU, MARKA, GRUP_KODU, KOD_1, KOD_2, KOD_3, durumu, BAKIYE, miktar, TESLIMMIK, KALANMIK, kalantutar
CREATE OR ALTER PROCEDURE dbo.ap_SevkeHazirStok
AS
BEGIN
    SET NOCOUNT ON;

    SELECT v.kod1, v.PLASIYER_KODU, v.CARI_KOD, v.cari_isim, v.fisno, v.tarih, v.stok_kodu, v.stok_adi, v.URETICI_KODU,
           v.MARKA, v.GRUP_KODU, v.KOD_1, v.KOD_2, v.KOD_3,
           CASE WHEN v.bakiye >= v.kalan THEN N'Tam' ELSE N'Kısmi' END AS durumu,
           v.bakiye AS BAKIYE, v.miktar, v.TESLIMMIK, v.kalan AS KALANMIK,
           ROUND(v.kalan * v.STHAR_NF, 2) AS kalantutar
    FROM dbo.af_OnaySevkSatirlari() v
    WHERE v.bakiye > 0
    ORDER BY v.kod1, v.PLASIYER_KODU, v.CARI_KOD, v.fisno, v.stok_kodu, v.INCKEYNO;
END
GO

-- Result columns: kod1, PLASIYER_KODU, CARI_KOD, cari_isim, fisno, tarih, stok_kodu, stok_adi, URETICI_KODU, MARKA, GRUP_KODU, KOD_1, KOD_2, KOD_3, miktar, TESLIMMIK, KALANMIK, stok_satsipmik, kalantutar
CREATE OR ALTER PROCEDURE dbo.ap_SevkEdilemeyenStok
AS
BEGIN
    SET NOCOUNT ON;

    SELECT v.kod1, v.PLASIYER_KODU, v.CARI_KOD, v.cari_isim, v.fisno, v.tarih, v.stok_kodu, v.stok_adi, v.URETICI_KODU,
           v.MARKA, v.GRUP_KODU, v.KOD_1, v.KOD_2, v.KOD_3, v.miktar, v.TESLIMMIK, v.kalan AS KALANMIK,
           -- what suppliers still have to deliver of the item
           ISNULL((SELECT SUM(g.STHAR_GCMIK - g.FIRMA_DOVTUT) FROM dbo.TBLSIPATRA g
                   WHERE g.STOK_KODU = v.stok_kodu AND g.STHAR_GCKOD = 'G' AND g.STHAR_HTUR = 'H'
                     AND g.STHAR_GCMIK > g.FIRMA_DOVTUT), 0) AS stok_satsipmik,
           ROUND(v.kalan * v.STHAR_NF, 2) AS kalantutar
    FROM dbo.af_OnaySevkSatirlari() v
    WHERE v.bakiye <= 0
    ORDER BY v.kod1, v.PLASIYER_KODU, v.CARI_KOD, v.fisno, v.stok_kodu, v.INCKEYNO;
END
GO
