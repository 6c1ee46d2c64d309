-- Views of the ordering database and the ERP's ZUV views.
-- Stock balances are sums over TBLSTHAR (G adds, C subtracts). They are correlated
-- subqueries in the select list so that a query that does not read a balance does not
-- compute it, and one that does reads only that item's movements through an index.

-- Customer card with its salesman, condition and region.
CREATE VIEW VW_CARI AS
SELECT
    c.cari_kod,
    c.cari_isim,
    c.adres1,
    c.adres2,
    c.il,
    c.ilce,
    c.tel1,
    c.tel2,
    c.EMAIL,
    c.VERGI_DAIRESI,
    c.VERGI_NO,
    c.KOD1,
    b.ACIKLAMA AS BOLGE_ACIKLAMA,
    c.PLASIYER_KODU,
    p.ACIKLAMA AS PLASIYER_ADI,
    p.CEPTEL AS PLASIYER_CEPTEL,
    p.EMAIL AS PLASIYER_EMAIL,
    c.KOSUL_KODU,
    k.ACIKLAMA AS KOSUL_ACIKLAMA,
    c.cari_durumu,
    c.AYNICARI,
    c.IS_KARGOLIMIT,
    c.CARICARPAN,
    c.VADE_GUNU,
    c.SANALPOS_ZORUNLU,
    c.IADEYETKI
FROM tb_carisabit c
LEFT JOIN TB_PLSKAYIT p ON p.KOD = c.PLASIYER_KODU
LEFT JOIN tb_kosul k ON k.KOSUL_KODU = c.KOSUL_KODU
LEFT JOIN tb_bolge b ON b.KOD = c.KOD1;

-- Customers with their account balance (debit minus credit), for the customer lookup.
CREATE VIEW VW_CARIBAKIYE AS
SELECT
    c.cari_kod,
    c.cari_isim,
    c.tel1,
    c.il,
    c.ilce,
    c.KOD1,
    c.PLASIYER_KODU,
    c.KOSUL_KODU AS Kosul_Kodu,
    c.AYNICARI,
    c.cari_durumu,
    ROUND((SELECT TOTAL(h.borc) - TOTAL(h.alacak) FROM tblcahar h WHERE h.cari_kod = c.cari_kod), 2) AS BAKIYE_R
FROM tb_carisabit c;

-- The catalogue: one row per stock card. STOK_BAKIYE is the stock of all warehouses.
-- stok_durum: 1VAR above the critical quantity, 2KRT at or below it, 3YOL on an open
-- purchase order, 4SU supplied on order, 5YOK otherwise.
CREATE VIEW VW_LISTE AS
SELECT
    s.STOK_KODU AS stok_kodu,
    s.STOK_ADI AS stok_adi,
    s.URETICI_KODU,
    s.MARKA,
    s.GRUP_KODU AS grup_kodu,
    s.KOD_1 AS kod_1,
    s.KOD_2 AS kod_2,
    s.KOD_3 AS kod_3,
    s.KOD_4 AS kod_4,
    s.KOD_5 AS kod_5,
    s.ANA_GRUP,
    s.ALT_GRUP1,
    s.ALT_GRUP2,
    s.ARAC_MARKA,
    s.OLCU_BR1,
    s.BR1_PAYDA,
    s.BR2_PAYDA,
    s.KDV_ORANI,
    s.SATIS_FIAT1 AS LISTE_FIAT,
    s.RAF_KODU,
    s.MUADILID AS MUADIL_GRUP,
    s.YENIURUN,
    s.ONCEKI_KOD,
    CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = s.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
    CASE WHEN EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay t WHERE t.stok_kodu = s.STOK_KODU) THEN 1 ELSE 0 END AS tamamlayici,
    (SELECT TOTAL(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
       FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU) AS STOK_BAKIYE,
    CASE
        WHEN (SELECT TOTAL(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
                FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU) > MAX(s.ASGARI_STOK, 0) THEN '1VAR'
        WHEN (SELECT TOTAL(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
                FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU) > 0 THEN '2KRT'
        WHEN EXISTS (SELECT 1 FROM TBLSIPATRA p
                      WHERE p.STOK_KODU = s.STOK_KODU AND p.STHAR_GCKOD = 'G' AND p.STHAR_HTUR = 'H'
                        AND p.STHAR_GCMIK > p.FIRMA_DOVTUT) THEN '3YOL'
        WHEN s.TEDARIKCI_STOK = 1 THEN '4SU'
        ELSE '5YOK'
    END AS stok_durum
FROM tb_stoksabit s;

-- Brands of the catalogue.
CREATE VIEW VW_MARKA AS
SELECT DISTINCT MARKA
FROM tb_stoksabit
WHERE MARKA IS NOT NULL AND MARKA <> '';

-- The complementary groups each stock belongs to.
CREATE VIEW vw_tamamlayici_grupstok AS
SELECT
    d.tamamlayici_id,
    u.aciklama,
    d.stok_kodu
FROM tb_tamamlayici_urundetay d
JOIN tb_tamamlayici_urun u ON u.tamamlayici_id = d.tamamlayici_id;

-- Open baskets written by salesmen, one row per customer and salesman (PLASIYER_KODU is
-- the salesman who wrote the rows). TUTAR is at list price.
CREATE VIEW vw_pls_aciksepet AS
SELECT
    s.cari_kodu,
    c.cari_isim,
    c.ilce,
    c.il,
    s.plasiyer_kodu AS PLASIYER_KODU,
    COUNT(*) AS KALEMADET,
    ROUND(TOTAL(s.miktar * IFNULL(st.SATIS_FIAT1, 0)), 2) AS TUTAR,
    MAX(s.kayit_zamani) AS KAYITTARIH
FROM tb_sepet s
LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu
LEFT JOIN tb_stoksabit st ON st.STOK_KODU = s.stok_kodu
WHERE s.plasiyermi = 'E'
GROUP BY s.cari_kodu, s.plasiyer_kodu;

-- Open baskets of customers, one row per customer whoever wrote the rows. PLASIYER_KODU
-- is the customer's own salesman, so the salesman's customer restrictions apply to it.
CREATE VIEW vw_musteri_aciksepet AS
SELECT
    s.cari_kodu,
    s.cari_kodu AS cari_kod,
    c.cari_isim,
    c.ilce,
    c.il,
    c.KOD1,
    c.PLASIYER_KODU,
    c.KOSUL_KODU,
    MAX(s.kayit_zamani) AS KAYITTARIH,
    COUNT(*) AS KALEMADET,
    ROUND(TOTAL(s.miktar * IFNULL(st.SATIS_FIAT1, 0)), 2) AS TUTAR
FROM tb_sepet s
LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu
LEFT JOIN tb_stoksabit st ON st.STOK_KODU = s.stok_kodu
GROUP BY s.cari_kodu;

-- Orders transferred to the ERP whose lines are still waiting to be shipped.
CREATE VIEW VW_SIPARIS_TESLIM AS
SELECT
    s.siparis_no AS sipno,
    s.cari_kodu AS cari_kod,
    c.cari_isim,
    s.tarih AS Tarih,
    s.entegre_no,
    s.plasiyer_kodu
FROM tb_siparis s
LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu
WHERE s.onaylanmis = 'E'
  AND EXISTS (SELECT 1 FROM tb_siparis_temp t WHERE t.siparis_no = s.siparis_no);

-- ERP sales orders that still have an open line.
CREATE VIEW VW_MUSTERI_SIPARIS AS
SELECT
    m.FATIRS_NO,
    m.CARI_KODU AS CARI_KOD,
    k.CARI_ISIM,
    m.TARIH,
    m.SUBE_KODU
FROM TBLSIPAMAS m
LEFT JOIN TBLCASABIT k ON k.CARI_KOD = m.CARI_KODU
WHERE m.FTIRSIP = '6'
  AND EXISTS (SELECT 1 FROM TBLSIPATRA t
               WHERE t.FISNO = m.FATIRS_NO AND t.STHAR_FTIRSIP = m.FTIRSIP
                 AND t.STHAR_ACIKLAMA = m.CARI_KODU AND t.STHAR_HTUR = 'H');

-- ERP stock card with its shelf code and the stock of all warehouses.
CREATE VIEW ZUV_VW_STOKSABIT AS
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
    (SELECT e.KULL1S FROM TBLSTSABITEK e WHERE e.STOK_KODU = s.STOK_KODU) AS RAF_KODU,
    (SELECT TOTAL(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
       FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU) AS STOK_BAKIYE
FROM TBLSTSABIT s;

-- Stock per warehouse: DEPO1 to DEPO3 are warehouses 1 to 3, TOPLAM_BAKIYE all of them.
CREATE VIEW ZUV_VW_STOKBAKIYE AS
SELECT
    s.STOK_KODU,
    (SELECT TOTAL(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
       FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU AND h.DEPO_KODU = 1) AS DEPO1,
    (SELECT TOTAL(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
       FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU AND h.DEPO_KODU = 2) AS DEPO2,
    (SELECT TOTAL(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
       FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU AND h.DEPO_KODU = 3) AS DEPO3,
    (SELECT TOTAL(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
       FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU) AS TOPLAM_BAKIYE
FROM TBLSTSABIT s;
