-- The order detail of the back office.
--
-- - ap_SiparisDetayKalem: the lines of one order in their order, with the item's name,
--   brand, maker code, shelf, box quantity and stock balance, the order's general discount
--   percentages, and the amounts of the grid footer: tutar (gross), iskonto_yapilmis_tutar
--   (after line and general discounts) and kdv_tutar (VAT on that). netfiyat is the gross
--   price after the line's six discounts, worked out from the line as it stands so that an
--   edited line shows its new net price. The discount chain runs in floating point, factor
--   by factor: nine decimal products in a row would each cut the scale further.
-- - ap_GetPlasiyer: the salesman codes of the users, each once, with a name.

-- Result columns: inckeyno, SIRA, stok_kodu, stok_adi, sp_not, marka, URETICI_KODU, RAF_KODU, brutfiyat, miktar, genel_isk1, genel_isk2, genel_isk3, isk1, isk2, isk3, isk4, isk5, isk6, netfiyat, nettoplam, stok_bakiye, br1_payda, KDV_ORANI, DEPO_KODU, tutar, iskonto_yapilmis_tutar, kdv_tutar
CREATE OR ALTER PROCEDURE dbo.ap_SiparisDetayKalem
    @SIPARISNO int
AS
BEGIN
    SET NOCOUNT ON;

    SELECT d.inckeyno, d.SIRA, d.stok_kodu, s.STOK_ADI AS stok_adi, d.sp_not, s.MARKA AS marka, s.URETICI_KODU,
           s.RAF_KODU, d.brutfiyat, d.miktar, h.genel_isk1o AS genel_isk1, h.genel_isk2o AS genel_isk2,
           h.genel_isk3o AS genel_isk3, d.isk1, d.isk2, d.isk3, d.isk4, d.isk5, d.isk6,
           f.b * f.k1 * f.k2 * f.k3 * f.k4 * f.k5 * f.k6 AS netfiyat,
           f.m * f.b * f.k1 * f.k2 * f.k3 * f.k4 * f.k5 * f.k6 AS nettoplam,
           ISNULL(o.BAKIYE, 0) AS stok_bakiye, ISNULL(s.BR1_PAYDA, 1) AS br1_payda, d.kdv_orani AS KDV_ORANI,
           d.DEPO_KODU,
           f.m * f.b AS tutar,
           f.m * f.b * f.k1 * f.k2 * f.k3 * f.k4 * f.k5 * f.k6 * f.g1 * f.g2 * f.g3 AS iskonto_yapilmis_tutar,
           f.m * f.b * f.k1 * f.k2 * f.k3 * f.k4 * f.k5 * f.k6 * f.g1 * f.g2 * f.g3 * f.kdv / 100.0 AS kdv_tutar
    FROM dbo.tb_siparisdetay d
    JOIN dbo.tb_siparis h ON h.siparis_no = d.siparis_no
    LEFT JOIN dbo.tb_stoksabit s ON s.STOK_KODU = d.stok_kodu
    LEFT JOIN dbo.tb_stokarama_ozet o ON o.STOK_KODU = d.stok_kodu
    CROSS APPLY (SELECT CAST(d.miktar AS float) AS m, CAST(d.brutfiyat AS float) AS b,
                        CAST(d.kdv_orani AS float) AS kdv,
                        1 - CAST(d.isk1 AS float) / 100.0 AS k1, 1 - CAST(d.isk2 AS float) / 100.0 AS k2,
                        1 - CAST(d.isk3 AS float) / 100.0 AS k3, 1 - CAST(d.isk4 AS float) / 100.0 AS k4,
                        1 - CAST(d.isk5 AS float) / 100.0 AS k5, 1 - CAST(d.isk6 AS float) / 100.0 AS k6,
                        1 - CAST(h.genel_isk1o AS float) / 100.0 AS g1, 1 - CAST(h.genel_isk2o AS float) / 100.0 AS g2,
                        1 - CAST(h.genel_isk3o AS float) / 100.0 AS g3) f
    WHERE d.siparis_no = ISNULL(@SIPARISNO, 0)
    ORDER BY d.SIRA, d.inckeyno;
END
GO

-- Result columns: PLASIYER_KODU, PLASIYER_ACIKLAMA
CREATE OR ALTER PROCEDURE dbo.ap_GetPlasiyer
AS
BEGIN
    SET NOCOUNT ON;

    SELECT p.PLASIYER_KODU, MIN(ISNULL(p.ADI, N'')) AS PLASIYER_ACIKLAMA
    FROM dbo.tb_plasiyer p
    WHERE ISNULL(p.PLASIYER_KODU, N'') <> N''
    GROUP BY p.PLASIYER_KODU
    ORDER BY p.PLASIYER_KODU;
END
GO
