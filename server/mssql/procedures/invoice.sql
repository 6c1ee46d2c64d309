-- The invoice detail.

-- The electronic document of an invoice number; the latest one first when the number was
-- sent more than once.
-- Result columns: TIP, UUID
CREATE OR ALTER PROCEDURE dbo.ap_eBelgeBilgi
    @BELGENO nvarchar(35)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT e.TIP, e.UUID
    FROM dbo.tb_ebelge e
    WHERE e.BELGE_NO = ISNULL(@BELGENO, N'')
    ORDER BY e.INCKEYNO DESC;
END
GO
