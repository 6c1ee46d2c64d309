-- Card payments on the virtual POS.

-- A customer's card payment receipts, oldest first, with what the printed receipt needs from
-- the customer card.
-- Result columns: ISLEMTARIHI, BANKAADI, TAKSITSAYISI, KARTUZERINDEKIISIM, ONAYKODU, ISLEMNO, KOMISYONLUTUTAR, CARI_KOD, CARI_ISIM, KARTNO, IPADRES, TUTAR, ADRES, TEL1
CREATE OR ALTER PROCEDURE dbo.ap_BankaMakbuz
    @KOD nvarchar(35)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(35) = LTRIM(RTRIM(ISNULL(@KOD, N'')));
    SELECT p.ISLEMTARIHI, p.BANKAADI, p.TAKSITSAYISI, p.KARTUZERINDEKIISIM, p.ONAYKODU, p.ISLEMNO,
           p.KOMISYONLUTUTAR, p.CARI_KOD, c.cari_isim AS CARI_ISIM, p.KARTNO, p.IPADRES, p.TUTAR,
           LTRIM(RTRIM(ISNULL(c.adres1, N'') + N' ' + ISNULL(c.adres2, N''))) AS ADRES,
           c.tel1 AS TEL1
    FROM dbo.tb_snlps_odeme p
    LEFT JOIN dbo.tb_carisabit c ON c.cari_kod = p.CARI_KOD
    WHERE p.CARI_KOD = @cari
    ORDER BY p.ISLEMTARIHI, p.INCKEYNO;
END
GO

-- The oldest card payment not yet announced to the back office, marked announced as it is
-- returned, so each payment is announced once; no row: nothing new. One statement picks and
-- marks the row; a row another back-office user is marking at that moment is skipped
-- (READPAST), not waited for, so two users polling at once never both announce it.
-- Result columns: CARI_KOD, CARI_ISIM, TUTAR
CREATE OR ALTER PROCEDURE dbo.ap_PosMessage
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @odeme TABLE (INCKEYNO int PRIMARY KEY);

    WITH siradaki AS (
        SELECT TOP (1) p.INCKEYNO, p.BILDIRILDI
        FROM dbo.tb_snlps_odeme p WITH (UPDLOCK, READPAST, ROWLOCK)
        WHERE p.BILDIRILDI = 0
        ORDER BY p.ISLEMTARIHI, p.INCKEYNO
    )
    UPDATE siradaki
    SET BILDIRILDI = 1
    OUTPUT inserted.INCKEYNO INTO @odeme (INCKEYNO);

    SELECT p.CARI_KOD,
           (SELECT c.cari_isim FROM dbo.tb_carisabit c WHERE c.cari_kod = p.CARI_KOD) AS CARI_ISIM,
           p.TUTAR
    FROM @odeme o
    JOIN dbo.tb_snlps_odeme p ON p.INCKEYNO = o.INCKEYNO;
END
GO
