-- How every product list and the search present an item: its stock status, its
-- equivalents indicator and the customer's row with prices, written once so that every
-- procedure shows the same state and price for the same item. "Today" is the server's
-- date. Applied before the other procedure files, which call these functions.
-- The ERP's one-letter codes meet plain 'G', 'C' literals: an N'' literal against an ERP's
-- varchar column would convert the column on every row.

-- The stock status of one item and its equivalents indicator.
-- Status: in stock above the critical quantity, critical, at goods receipt (the delivery
-- day of an open purchase order has come), on the way, supplied on order, price on
-- request (no list price), none. The balance and the earliest open delivery day come from
-- the item's row of tb_stokarama_ozet (a table the movement triggers keep, or beside a
-- real ERP a view of the movements); without a row it has neither. The view groups codes
-- by the ERP's collation: where that tells case apart, the rows of one item are summed, so
-- the item keeps one status (the one its movements give under ours).
-- Equivalents: 1 another member of its group has stock, 2 it has equivalents but none in
-- stock, 0 it has none.
-- No row for an unknown code; the code is taken whole (see af_MusteriStokSatiri).
CREATE OR ALTER FUNCTION dbo.af_StokDurumuBul (@STOK_KODU nvarchar(4000))
RETURNS TABLE
AS
RETURN
SELECT CAST(COALESCE(o.durum,
                     CASE WHEN s.TEDARIKCI_STOK = 1 THEN N'4SU' WHEN s.SATIS_FIAT1 <= 0 THEN N'3ARA' ELSE N'5YOK' END)
            AS nvarchar(4)) AS stok_durum,
       CASE WHEN s.MUADILID = 0 THEN 0
            WHEN EXISTS (SELECT 1 FROM dbo.tb_stoksabit x
                         WHERE x.MUADILID = s.MUADILID AND x.STOK_KODU <> s.STOK_KODU
                           AND (SELECT SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
                                FROM dbo.TBLSTHAR h WHERE h.STOK_KODU COLLATE Turkish_CI_AS = x.STOK_KODU) > 0) THEN 1
            WHEN EXISTS (SELECT 1 FROM dbo.tb_stoksabit x
                         WHERE x.MUADILID = s.MUADILID AND x.STOK_KODU <> s.STOK_KODU) THEN 2
            ELSE 0 END AS muadil_durum
FROM dbo.tb_stoksabit s
CROSS APPLY (SELECT CASE WHEN z.BAKIYE > CASE WHEN s.ASGARI_STOK > 0 THEN s.ASGARI_STOK ELSE 0 END THEN N'1VAR'
                         WHEN z.BAKIYE > 0 THEN N'2KRT'
                         WHEN z.ACIK_TESTAR IS NOT NULL THEN
                             CASE WHEN z.ACIK_TESTAR <= CAST(CAST(GETDATE() AS date) AS datetime) THEN N'3MAL'
                                  ELSE N'3YOL' END
                    END AS durum
             FROM (SELECT SUM(y.BAKIYE) AS BAKIYE, MIN(y.ACIK_TESTAR) AS ACIK_TESTAR
                   FROM dbo.tb_stokarama_ozet y
                   WHERE y.STOK_KODU COLLATE Turkish_CI_AS = s.STOK_KODU) z) o
WHERE s.STOK_KODU = @STOK_KODU;
GO

-- The search's row of one item for a customer: the columns of ap_Liste in order, then
-- KDV_ORANI and stok_durum3 (the status of warehouse 1). No row for an unknown code.
-- Balances are read from the movements: all warehouses, warehouses 1, 2 and 3. ERP columns
-- meet ordering columns in the Turkish collation (an ERP database may have another).
-- Prices: the list price times the customer's multiplier; the condition's seven rates of
-- the item's brand (folded, blanks trimmed), else those of its row for every other brand
-- (MARKA ''), one after the other; then the current campaign (latest start first): a net
-- price campaign caps the net price at its price times the multiplier, a percentage
-- campaign takes its rate off; then VAT; sizin_fiat is that times the customer's own
-- multiplier. The arithmetic is in float and each price is rounded half away from zero to
-- kuruş, as the embedded engine computes them, so that both show the same kuruş.
-- The codes are taken whole: cut to a column's length, a longer code could be another's.
CREATE OR ALTER FUNCTION dbo.af_MusteriStokSatiri (@STOK_KODU nvarchar(4000), @CARIKOD nvarchar(4000))
RETURNS TABLE
AS
RETURN
SELECT CASE WHEN EXISTS (SELECT 1 FROM dbo.TBLEVRAK v WHERE v.KOD COLLATE Turkish_CI_AS = s.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       s.STOK_KODU AS stok_kodu,
       s.STOK_ADI AS stok_adi,
       CASE WHEN s.STOK_NOT <> N'' THEN 1 ELSE 0 END AS STOKNOT,
       s.URETICI_KODU AS uretici_kodu,
       s.MARKA AS Marka,
       s.ACIKLAMA,
       s.ACIKLAMA1,
       s.ACIKLAMA2,
       -- 1 bought this year, 2 bought last year, 3 in the customer's basket.
       CONCAT(CASE WHEN al.buyil = 1 THEN N'1' END, CASE WHEN al.gecenyil = 1 THEN N'2' END,
              CASE WHEN EXISTS (SELECT 1 FROM dbo.tb_sepet t WHERE t.cari_kodu = @CARIKOD AND t.stok_kodu = s.STOK_KODU)
                   THEN N'3' END) AS STOKICON,
       s.ARAC_MARKA AS arac_marka,
       m.muadil_durum AS muadil,
       s.MUADILID AS muadil_kod,
       CASE WHEN EXISTS (SELECT 1 FROM dbo.tb_tamamlayici_urundetay t WHERE t.stok_kodu = s.STOK_KODU) THEN 1 ELSE 0 END
           AS tamamlayici,
       CASE WHEN km.tur <> 0 THEN 1 ELSE 0 END AS KMP_ACIKLAMA,
       s.OLCU_BR1 AS olcu_br1,
       s.BR1_PAYDA AS br1_payda,
       s.BR2_PAYDA AS br2_payda,
       du.tum AS stok_durum,
       du.depo2 AS stok_durum1,
       du.depo3 AS stok_durum2,
       CASE WHEN s.TEDARIKCI_STOK = 1 THEN N'1' ELSE N'0' END AS TSTOKDURUM,
       b.giris AS GIRISMIK,
       b.cikis AS CIKISMIK,
       b.tum AS stok_bakiye,
       b.depo1 AS stok_bakiye1,
       b.depo2 AS stok_bakiye2,
       b.depo3 AS stok_bakiye3,
       km.tur AS KAMPANYA,
       s.DOV_FIAT,
       CASE WHEN s.DOVIZ_TIPI = 0 THEN N''
            ELSE ISNULL((SELECT TOP (1) d.DOVIZ_ADI FROM dbo.TB_DOVIZ d WHERE d.DOVIZ_ID = s.DOVIZ_TIPI), N'') END
           AS DOVIZ_ACIKLAMA,
       CAST(fy.liste AS decimal(19, 4)) AS LISTE_FIAT,
       s.PUAN AS STOKPUAN,
       s.PUAN_DEGERI AS STOKPUANDEGER,
       CAST(o.i1 AS decimal(9, 4)) AS oran1,
       CAST(o.i2 AS decimal(9, 4)) AS oran2,
       CAST(o.i3 AS decimal(9, 4)) AS oran3,
       CAST(o.i4 AS decimal(9, 4)) AS oran4,
       CAST(o.i5 AS decimal(9, 4)) AS ORAN5,
       CAST(o.i6 AS decimal(9, 4)) AS ORAN6,
       CAST(o.i7 AS decimal(9, 4)) AS ORAN7,
       CAST(nt.net AS decimal(19, 4)) AS netmaliyet,
       CAST(kd.kdvli AS decimal(19, 4)) AS KDVNETMALIYET,
       CAST(SIGN(kd.kdvli * c.klcarpan) * FLOOR(ABS(kd.kdvli * c.klcarpan) * 100 + 0.5) / 100 AS decimal(19, 4))
           AS sizin_fiat,
       s.RAF_KODU AS raf_kodu,
       s.RENK1,
       s.RENK2,
       s.KDV_ORANI,
       du.depo1 AS stok_durum3
FROM dbo.tb_stoksabit s
CROSS APPLY (SELECT GETDATE() AS simdi) t0
CROSS APPLY (SELECT CAST(CAST(t0.simdi AS date) AS datetime) AS bugun,
                    CAST(DATEFROMPARTS(YEAR(t0.simdi), 1, 1) AS datetime) AS buyil,
                    CAST(DATEFROMPARTS(YEAR(t0.simdi) - 1, 1, 1) AS datetime) AS gecenyil) t
CROSS APPLY dbo.af_StokDurumuBul(s.STOK_KODU) m
-- An unknown customer has no condition and multipliers of 1.
CROSS APPLY (SELECT ISNULL(MAX(x.KOSUL_KODU), N'') AS kosul,
                    ISNULL(MAX(CASE WHEN x.CARICARPAN > 0 THEN CAST(x.CARICARPAN AS float) END), 1e0) AS carpan,
                    ISNULL(MAX(CASE WHEN x.kl_carpan > 0 THEN CAST(x.kl_carpan AS float) END), 1e0) AS klcarpan
             FROM dbo.tb_carisabit x
             WHERE x.cari_kod = @CARIKOD) c
CROSS APPLY (SELECT CAST(ISNULL(SUM(q.miktar), 0) AS decimal(18, 4)) AS tum,
                    CAST(ISNULL(SUM(CASE WHEN h.DEPO_KODU = 1 THEN q.miktar END), 0) AS decimal(18, 4)) AS depo1,
                    CAST(ISNULL(SUM(CASE WHEN h.DEPO_KODU = 2 THEN q.miktar END), 0) AS decimal(18, 4)) AS depo2,
                    CAST(ISNULL(SUM(CASE WHEN h.DEPO_KODU = 3 THEN q.miktar END), 0) AS decimal(18, 4)) AS depo3,
                    CAST(ISNULL(SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK END), 0) AS decimal(18, 4)) AS giris,
                    CAST(ISNULL(SUM(CASE WHEN h.STHAR_GCKOD = 'C' THEN h.STHAR_GCMIK END), 0) AS decimal(18, 4)) AS cikis
             FROM dbo.TBLSTHAR h
             CROSS APPLY (SELECT CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END AS miktar) q
             WHERE h.STOK_KODU COLLATE Turkish_CI_AS = s.STOK_KODU) b
-- The earliest delivery day of the open purchase orders; one without a day never arrives.
CROSS APPLY (SELECT MIN(ISNULL(p.STHAR_TESTAR, CONVERT(datetime, '99991231', 112))) AS teslim
             FROM dbo.TBLSIPATRA p
             WHERE p.STOK_KODU COLLATE Turkish_CI_AS = s.STOK_KODU AND p.STHAR_GCKOD = 'G' AND p.STHAR_HTUR = 'H'
               AND p.STHAR_GCMIK > p.FIRMA_DOVTUT) p
CROSS APPLY (SELECT CASE WHEN s.ASGARI_STOK > 0 THEN s.ASGARI_STOK ELSE 0 END AS kritik,
                    CASE WHEN p.teslim IS NOT NULL THEN CASE WHEN p.teslim <= t.bugun THEN N'3MAL' ELSE N'3YOL' END
                         WHEN s.TEDARIKCI_STOK = 1 THEN N'4SU'
                         WHEN s.SATIS_FIAT1 <= 0 THEN N'3ARA'
                         ELSE N'5YOK' END AS stoksuz) st
-- The status of each balance: the rule of af_StokDurumuBul on that balance.
CROSS APPLY (SELECT MAX(CASE WHEN v.depo = 0 THEN w.durum END) AS tum,
                    MAX(CASE WHEN v.depo = 1 THEN w.durum END) AS depo1,
                    MAX(CASE WHEN v.depo = 2 THEN w.durum END) AS depo2,
                    MAX(CASE WHEN v.depo = 3 THEN w.durum END) AS depo3
             FROM (VALUES (0, b.tum), (1, b.depo1), (2, b.depo2), (3, b.depo3)) v (depo, bakiye)
             CROSS APPLY (SELECT CAST(CASE WHEN v.bakiye > st.kritik THEN N'1VAR' WHEN v.bakiye > 0 THEN N'2KRT'
                                           ELSE st.stoksuz END AS nvarchar(4)) AS durum) w) du
-- The customer's sales lines (invoices, waybills) of this and last year.
CROSS APPLY (SELECT MAX(CASE WHEN h.STHAR_TARIH >= t.buyil THEN 1 ELSE 0 END) AS buyil,
                    MAX(CASE WHEN h.STHAR_TARIH < t.buyil THEN 1 ELSE 0 END) AS gecenyil
             FROM dbo.TBLSTHAR h
             WHERE h.STHAR_CARIKOD = @CARIKOD AND h.STOK_KODU COLLATE Turkish_CI_AS = s.STOK_KODU AND h.STHAR_TARIH >= t.gecenyil
               AND h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3')) al
-- The folded brands are matched exactly, as keys (no collation's equal letters).
CROSS APPLY (SELECT dbo.af_EngChange(LTRIM(RTRIM(ISNULL(s.MARKA, N''))), N'') COLLATE Latin1_General_100_BIN2 AS anahtar) mk
OUTER APPLY (SELECT TOP (1) r.ISK1, r.ISK2, r.ISK3, r.ISK4, r.ISK5, r.ISK6, r.ISK7
             FROM dbo.tb_kosuldetay r
             CROSS APPLY (SELECT dbo.af_EngChange(LTRIM(RTRIM(r.MARKA)), N'') COLLATE Latin1_General_100_BIN2 AS anahtar) rk
             WHERE r.KOSUL_KODU = c.kosul AND rk.anahtar IN (mk.anahtar, N'')
             ORDER BY CASE WHEN rk.anahtar = mk.anahtar THEN 0 ELSE 1 END, r.MARKA DESC) r
CROSS APPLY (SELECT CAST(ISNULL(r.ISK1, 0) AS float) AS i1, CAST(ISNULL(r.ISK2, 0) AS float) AS i2,
                    CAST(ISNULL(r.ISK3, 0) AS float) AS i3, CAST(ISNULL(r.ISK4, 0) AS float) AS i4,
                    CAST(ISNULL(r.ISK5, 0) AS float) AS i5, CAST(ISNULL(r.ISK6, 0) AS float) AS i6,
                    CAST(ISNULL(r.ISK7, 0) AS float) AS i7) o
OUTER APPLY (SELECT TOP (1) k.KAMPANYA_TIPI, k.KMP_FIAT, k.KMP_ISK
             FROM dbo.tb_kampanya k
             WHERE k.STOK_KODU = s.STOK_KODU
               AND (k.BASLAMA_ZAMANI IS NULL OR k.BASLAMA_ZAMANI <= t0.simdi)
               AND (k.BITIS_ZAMANI IS NULL OR k.BITIS_ZAMANI >= t0.simdi)
             ORDER BY k.BASLAMA_ZAMANI DESC, k.INCKEYNO DESC) k
CROSS APPLY (SELECT ISNULL(k.KAMPANYA_TIPI, 0) AS tur,
                    CAST(k.KMP_FIAT AS float) * c.carpan AS fiat,
                    CAST(k.KMP_ISK AS float) AS oran) km
CROSS APPLY (SELECT CAST(s.SATIS_FIAT1 AS float) * c.carpan AS ham) lh
CROSS APPLY (SELECT SIGN(lh.ham) * FLOOR(ABS(lh.ham) * 100 + 0.5) / 100 AS liste) fy
CROSS APPLY (SELECT fy.liste * (1 - o.i1 / 100) * (1 - o.i2 / 100) * (1 - o.i3 / 100) * (1 - o.i4 / 100)
                    * (1 - o.i5 / 100) * (1 - o.i6 / 100) * (1 - o.i7 / 100) AS iskontolu) n
CROSS APPLY (SELECT CASE WHEN km.tur = 1 AND k.KMP_FIAT > 0 AND km.fiat < n.iskontolu THEN km.fiat
                         WHEN km.tur = 2 THEN n.iskontolu * (1 - km.oran / 100)
                         ELSE n.iskontolu END AS ham) kn
CROSS APPLY (SELECT SIGN(kn.ham) * FLOOR(ABS(kn.ham) * 100 + 0.5) / 100 AS net) nt
CROSS APPLY (SELECT nt.net * (1 + CAST(s.KDV_ORANI AS float) / 100) AS ham) kh
CROSS APPLY (SELECT SIGN(kh.ham) * FLOOR(ABS(kh.ham) * 100 + 0.5) / 100 AS kdvli) kd
WHERE s.STOK_KODU = @STOK_KODU;
GO
