-- The ERP objects as synonyms into the ERP company database, so that views, procedures and
-- the client reach them as dbo.TBLSTHAR etc. The installer replaces $(ERP_DATABASE) with
-- the bracket-quoted name of that database. Running the file again with another name
-- points every synonym there (all or none: one transaction).
--
-- Besides the ERP objects the client names (the order, movement, account, customer, stock,
-- invoice and file tables, SIPATRA and STHAR, the ZUV views, CBAKIYEBUL and OEMLISTE), the
-- synonyms cover TBLCASABITEK (the customer card's user fields the aging reads) and
-- TBLSERINO (the document number counters of the ERP library played on the ERP tables).
-- An object the ERP database lacks only fails where it is used, except the tables the
-- views of step 3 and the stock summary read: without those the file refuses.

-- Never in place of a table, view or procedure of this database (the kit's ERP-shaped
-- tables, or an ERP installed in the same database).
DECLARE @nesneler nvarchar(4000);
SELECT @nesneler = STRING_AGG(CONCAT(o.name, N' (', o.type_desc, N')'), N', ')
FROM sys.objects o
WHERE o.schema_id = SCHEMA_ID(N'dbo') AND o.type <> 'SN'
  AND o.name IN
      (N'TBLSIPAMAS', N'TBLSIPATRA', N'SIPATRA', N'TBLSTHAR', N'STHAR', N'tblcahar', N'TBLCASABIT',
       N'TBLCASABITEK', N'TBLSTSABIT', N'TBLSTSABITEK', N'TBLSTOKBIL', N'TBLFATUIRS', N'TBLFATUEK',
       N'TBLSFATUPRM', N'TBLEVRAK', N'TBLSERINO', N'ZUV_VW_STOKSABIT', N'ZUV_VW_STOKBAKIYE',
       N'CBAKIYEBUL', N'OEMLISTE');
IF @nesneler IS NOT NULL
BEGIN
    DECLARE @mesaj nvarchar(2048) = CONCAT(N'Bu veritabanında ERP nesneleri eşanlamlı olmayan nesneler olarak zaten var: ',
        @nesneler, N'. Eşanlamlılar bunların yerine kurulmaz.');
    THROW 50000, @mesaj, 1;
END
GO

SET XACT_ABORT ON;
BEGIN TRY
    BEGIN TRAN;
    DROP SYNONYM IF EXISTS dbo.TBLSIPAMAS;
    CREATE SYNONYM dbo.TBLSIPAMAS FOR $(ERP_DATABASE).dbo.TBLSIPAMAS;
    DROP SYNONYM IF EXISTS dbo.TBLSIPATRA;
    CREATE SYNONYM dbo.TBLSIPATRA FOR $(ERP_DATABASE).dbo.TBLSIPATRA;
    DROP SYNONYM IF EXISTS dbo.SIPATRA;
    CREATE SYNONYM dbo.SIPATRA FOR $(ERP_DATABASE).dbo.SIPATRA;
    DROP SYNONYM IF EXISTS dbo.TBLSTHAR;
    CREATE SYNONYM dbo.TBLSTHAR FOR $(ERP_DATABASE).dbo.TBLSTHAR;
    DROP SYNONYM IF EXISTS dbo.STHAR;
    CREATE SYNONYM dbo.STHAR FOR $(ERP_DATABASE).dbo.STHAR;
    DROP SYNONYM IF EXISTS dbo.tblcahar;
    CREATE SYNONYM dbo.tblcahar FOR $(ERP_DATABASE).dbo.tblcahar;
    DROP SYNONYM IF EXISTS dbo.TBLCASABIT;
    CREATE SYNONYM dbo.TBLCASABIT FOR $(ERP_DATABASE).dbo.TBLCASABIT;
    DROP SYNONYM IF EXISTS dbo.TBLCASABITEK;
    CREATE SYNONYM dbo.TBLCASABITEK FOR $(ERP_DATABASE).dbo.TBLCASABITEK;
    DROP SYNONYM IF EXISTS dbo.TBLSTSABIT;
    CREATE SYNONYM dbo.TBLSTSABIT FOR $(ERP_DATABASE).dbo.TBLSTSABIT;
    DROP SYNONYM IF EXISTS dbo.TBLSTSABITEK;
    CREATE SYNONYM dbo.TBLSTSABITEK FOR $(ERP_DATABASE).dbo.TBLSTSABITEK;
    DROP SYNONYM IF EXISTS dbo.TBLSTOKBIL;
    CREATE SYNONYM dbo.TBLSTOKBIL FOR $(ERP_DATABASE).dbo.TBLSTOKBIL;
    DROP SYNONYM IF EXISTS dbo.TBLFATUIRS;
    CREATE SYNONYM dbo.TBLFATUIRS FOR $(ERP_DATABASE).dbo.TBLFATUIRS;
    DROP SYNONYM IF EXISTS dbo.TBLFATUEK;
    CREATE SYNONYM dbo.TBLFATUEK FOR $(ERP_DATABASE).dbo.TBLFATUEK;
    DROP SYNONYM IF EXISTS dbo.TBLSFATUPRM;
    CREATE SYNONYM dbo.TBLSFATUPRM FOR $(ERP_DATABASE).dbo.TBLSFATUPRM;
    DROP SYNONYM IF EXISTS dbo.TBLEVRAK;
    CREATE SYNONYM dbo.TBLEVRAK FOR $(ERP_DATABASE).dbo.TBLEVRAK;
    DROP SYNONYM IF EXISTS dbo.TBLSERINO;
    CREATE SYNONYM dbo.TBLSERINO FOR $(ERP_DATABASE).dbo.TBLSERINO;
    DROP SYNONYM IF EXISTS dbo.ZUV_VW_STOKSABIT;
    CREATE SYNONYM dbo.ZUV_VW_STOKSABIT FOR $(ERP_DATABASE).dbo.ZUV_VW_STOKSABIT;
    DROP SYNONYM IF EXISTS dbo.ZUV_VW_STOKBAKIYE;
    CREATE SYNONYM dbo.ZUV_VW_STOKBAKIYE FOR $(ERP_DATABASE).dbo.ZUV_VW_STOKBAKIYE;
    DROP SYNONYM IF EXISTS dbo.CBAKIYEBUL;
    CREATE SYNONYM dbo.CBAKIYEBUL FOR $(ERP_DATABASE).dbo.CBAKIYEBUL;
    DROP SYNONYM IF EXISTS dbo.OEMLISTE;
    CREATE SYNONYM dbo.OEMLISTE FOR $(ERP_DATABASE).dbo.OEMLISTE;

    DECLARE @eksik nvarchar(4000);
    SELECT @eksik = STRING_AGG(s.name, N', ')
    FROM sys.synonyms s
    WHERE s.schema_id = SCHEMA_ID(N'dbo') AND OBJECT_ID(s.base_object_name) IS NULL
      AND s.name IN
          (N'TBLSIPAMAS', N'TBLSIPATRA', N'TBLSTHAR', N'tblcahar', N'TBLCASABIT', N'TBLEVRAK');
    IF @eksik IS NOT NULL
    BEGIN
        DECLARE @mesaj nvarchar(2048) = CONCAT(N'ERP veritabanında şu tablolar bulunamadı ya da okunamıyor: ', @eksik,
            N'. ERP veritabanının adını ve kurulum kullanıcısının o veritabanındaki yetkisini denetleyin.');
        THROW 50000, @mesaj, 1;
    END
    COMMIT;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK;
    THROW;
END CATCH
GO
