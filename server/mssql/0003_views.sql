-- Step 3: views of the ordering database. The ERP's own views ZUV_VW_STOKSABIT and
-- ZUV_VW_STOKBAKIYE are ERP objects (erp/synonyms.sql or erp/erp_tables.sql).
-- ERP tables are read as dbo.TBLxxx, a synonym into the ERP database or a table here.
-- Stock balances are sums over TBLSTHAR (G adds, anything else subtracts). They are
-- correlated subqueries in the select list, so a query that does not read a balance does
-- not compute it, and one that does reads only that item's movements through an index.

DROP VIEW IF EXISTS dbo.VW_CARI;
GO
-- Customer card with its salesman, condition and region.
CREATE VIEW dbo.VW_CARI AS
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
FROM dbo.tb_carisabit c
LEFT JOIN dbo.TB_PLSKAYIT p ON p.KOD = c.PLASIYER_KODU
LEFT JOIN dbo.tb_kosul k ON k.KOSUL_KODU = c.KOSUL_KODU
LEFT JOIN dbo.tb_bolge b ON b.KOD = c.KOD1;
GO

DROP VIEW IF EXISTS dbo.VW_CARIBAKIYE;
GO
-- Customers with their account balance (debit minus credit, 0 without movements), for the
-- customer lookup.
CREATE VIEW dbo.VW_CARIBAKIYE AS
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
    ROUND(ISNULL((SELECT SUM(h.borc) - SUM(h.alacak) FROM dbo.tblcahar h WHERE h.cari_kod = c.cari_kod), 0), 2)
        AS BAKIYE_R
FROM dbo.tb_carisabit c;
GO

DROP VIEW IF EXISTS dbo.VW_LISTE;
GO
-- The catalogue: one row per stock card. STOK_BAKIYE is the stock of all warehouses.
-- stok_durum: 1VAR above the critical quantity, 2KRT at or below it, 3YOL on an open
-- purchase order, 4SU supplied on order, 5YOK otherwise.
CREATE VIEW dbo.VW_LISTE AS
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
    CASE WHEN EXISTS (SELECT 1 FROM dbo.TBLEVRAK e WHERE e.KOD = s.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
    CASE WHEN EXISTS (SELECT 1 FROM dbo.tb_tamamlayici_urundetay t WHERE t.stok_kodu = s.STOK_KODU) THEN 1 ELSE 0 END
        AS tamamlayici,
    ISNULL((SELECT SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
            FROM dbo.TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU), 0) AS STOK_BAKIYE,
    -- The balance once, inside the status's own subquery.
    (SELECT CASE
                WHEN b.BAKIYE > CASE WHEN s.ASGARI_STOK > 0 THEN s.ASGARI_STOK ELSE 0 END THEN '1VAR'
                WHEN b.BAKIYE > 0 THEN '2KRT'
                WHEN EXISTS (SELECT 1 FROM dbo.TBLSIPATRA p
                              WHERE p.STOK_KODU = s.STOK_KODU AND p.STHAR_GCKOD = 'G' AND p.STHAR_HTUR = 'H'
                                AND p.STHAR_GCMIK > p.FIRMA_DOVTUT) THEN '3YOL'
                WHEN s.TEDARIKCI_STOK = 1 THEN '4SU'
                ELSE '5YOK'
            END
     FROM (SELECT ISNULL(SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END), 0) AS BAKIYE
           FROM dbo.TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU) b) AS stok_durum
FROM dbo.tb_stoksabit s;
GO

DROP VIEW IF EXISTS dbo.VW_MARKA;
GO
-- Brands of the catalogue.
CREATE VIEW dbo.VW_MARKA AS
SELECT DISTINCT MARKA
FROM dbo.tb_stoksabit
WHERE MARKA IS NOT NULL AND MARKA <> '';
GO

DROP VIEW IF EXISTS dbo.vw_tamamlayici_grupstok;
GO
-- The complementary groups each stock belongs to.
CREATE VIEW dbo.vw_tamamlayici_grupstok AS
SELECT
    d.tamamlayici_id,
    u.aciklama,
    d.stok_kodu
FROM dbo.tb_tamamlayici_urundetay d
JOIN dbo.tb_tamamlayici_urun u ON u.tamamlayici_id = d.tamamlayici_id;
GO

DROP VIEW IF EXISTS dbo.vw_pls_aciksepet;
GO
-- Open baskets written by salesmen, one row per customer and salesman (PLASIYER_KODU is
-- the salesman who wrote the rows). TUTAR is at list price. The customer's columns are
-- grouped on too: one card per customer code, so they do not split a group.
CREATE VIEW dbo.vw_pls_aciksepet AS
SELECT
    s.cari_kodu,
    c.cari_isim,
    c.ilce,
    c.il,
    s.plasiyer_kodu AS PLASIYER_KODU,
    COUNT(*) AS KALEMADET,
    ROUND(SUM(s.miktar * ISNULL(st.SATIS_FIAT1, 0)), 2) AS TUTAR,
    MAX(s.kayit_zamani) AS KAYITTARIH
FROM dbo.tb_sepet s
LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = s.cari_kodu
LEFT JOIN dbo.tb_stoksabit st ON st.STOK_KODU = s.stok_kodu
WHERE s.plasiyermi = 'E'
GROUP BY s.cari_kodu, s.plasiyer_kodu, c.cari_isim, c.ilce, c.il;
GO

DROP VIEW IF EXISTS dbo.vw_musteri_aciksepet;
GO
-- Open baskets of customers, one row per customer whoever wrote the rows. PLASIYER_KODU
-- is the customer's own salesman, so the salesman's customer restrictions apply to it.
CREATE VIEW dbo.vw_musteri_aciksepet AS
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
    ROUND(SUM(s.miktar * ISNULL(st.SATIS_FIAT1, 0)), 2) AS TUTAR
FROM dbo.tb_sepet s
LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = s.cari_kodu
LEFT JOIN dbo.tb_stoksabit st ON st.STOK_KODU = s.stok_kodu
GROUP BY s.cari_kodu, c.cari_isim, c.ilce, c.il, c.KOD1, c.PLASIYER_KODU, c.KOSUL_KODU;
GO

DROP VIEW IF EXISTS dbo.VW_SIPARIS_TESLIM;
GO
-- Orders transferred to the ERP whose lines are still waiting to be shipped.
CREATE VIEW dbo.VW_SIPARIS_TESLIM AS
SELECT
    s.siparis_no AS sipno,
    s.cari_kodu AS cari_kod,
    c.cari_isim,
    s.tarih AS Tarih,
    s.entegre_no,
    s.plasiyer_kodu
FROM dbo.tb_siparis s
LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = s.cari_kodu
WHERE s.onaylanmis = 'E'
  AND EXISTS (SELECT 1 FROM dbo.tb_siparis_temp t WHERE t.siparis_no = s.siparis_no);
GO

DROP VIEW IF EXISTS dbo.VW_MUSTERI_SIPARIS;
GO
-- ERP sales orders that still have an open line.
CREATE VIEW dbo.VW_MUSTERI_SIPARIS AS
SELECT
    m.FATIRS_NO,
    m.CARI_KODU AS CARI_KOD,
    k.CARI_ISIM,
    m.TARIH,
    m.SUBE_KODU
FROM dbo.TBLSIPAMAS m
LEFT JOIN dbo.TBLCASABIT k ON k.CARI_KOD = m.CARI_KODU
WHERE m.FTIRSIP = '6'
  AND EXISTS (SELECT 1 FROM dbo.TBLSIPATRA t
               WHERE t.FISNO = m.FATIRS_NO AND t.STHAR_FTIRSIP = m.FTIRSIP
                 AND t.STHAR_ACIKLAMA = m.CARI_KODU AND t.STHAR_HTUR = 'H');
GO
