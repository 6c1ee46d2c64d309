-- Who is connected: the program sessions of this database from the server's own session list.
--
-- A program session carries the application name "CODE.tN.vVERSION" (the code may hold dots
-- itself); "banner", "B2B" and anything else are left out. Listed are the sessions in this
-- database that were active in the last 15 minutes, named from the customer card (or the
-- salesman); with a salesman code, only that salesman's customers. COMPANY names the
-- distributor, and one database holds one distributor, so it does not filter.
--
-- Reading every session and connection needs VIEW SERVER STATE (from SQL Server 2022 on,
-- VIEW SERVER PERFORMANCE STATE): grant it to the kit's login, or sign this procedure with a
-- certificate whose login holds it.

-- Result columns: cari_kod, cari_isim, UIP, UTERM, UVERSIYON, SORGU_SAYISI, AKTIF_SURE, UTIME, PERIOD
CREATE OR ALTER PROCEDURE dbo.ap_OnlineMusteri
    @PLASIYERKODU nvarchar(200),
    @COMPANY nvarchar(200)
AS
BEGIN
    SET NOCOUNT ON;

    DECLARE @plasiyer nvarchar(200) = LTRIM(RTRIM(ISNULL(@PLASIYERKODU, N'')));
    DECLARE @simdi datetime = GETDATE();

    SELECT h.kod AS cari_kod,
           CASE WHEN k.kart = 1 THEN k.cari_isim ELSE pl.ADI END AS cari_isim,
           COALESCE(CAST(c.client_net_address AS nvarchar(48)), s.host_name) AS UIP,
           h.terminal_no AS UTERM,
           e.surum AS UVERSIYON,
           ISNULL(c.num_reads, 0) AS SORGU_SAYISI,
           DATEDIFF(second, s.login_time, z.son_aktivite) / 60 AS AKTIF_SURE,
           s.login_time AS UTIME,
           CONCAT(z.dakika / 60, N':', RIGHT(CONCAT(N'0', z.dakika % 60), 2)) AS PERIOD
    FROM sys.dm_exec_sessions s
    LEFT JOIN sys.dm_exec_connections c ON c.session_id = s.session_id AND c.parent_connection_id IS NULL
    -- Binary: ".t" and ".v" match in lower case only and [0-9] the ASCII digits only.
    CROSS APPLY (SELECT s.program_name COLLATE Latin1_General_100_BIN2 AS ad,
                        DATALENGTH(s.program_name) / 2 AS n) a
    -- The version follows the last "v" (it holds no "v" itself); v counts from the end.
    CROSS APPLY (SELECT CHARINDEX(N'v', REVERSE(a.ad)) AS v) b
    -- ad = bas + ".v" + surum. Lengths are guarded, as the rows that fail are computed too.
    CROSS APPLY (SELECT CASE WHEN b.v > 1 THEN RIGHT(a.ad, b.v - 1) ELSE N'' END AS surum,
                        CASE WHEN b.v > 1 AND a.n - b.v - 1 > 0 AND SUBSTRING(REVERSE(a.ad), b.v + 1, 1) = N'.'
                             THEN LEFT(a.ad, a.n - b.v - 1) ELSE N'' END AS bas) e
    -- bas = kod + ".t" + terminal, the terminal being bas's trailing run of digits.
    CROSS APPLY (SELECT DATALENGTH(e.bas) / 2 AS m, PATINDEX(N'%[^0-9]%', REVERSE(e.bas)) - 1 AS rakam) f
    CROSS APPLY (SELECT CASE WHEN f.rakam BETWEEN 1 AND 4
                              AND f.m - f.rakam - 2 >= 1
                              AND SUBSTRING(REVERSE(e.bas), f.rakam + 1, 2) = N't.'
                              -- four groups of digits
                              AND e.surum NOT LIKE N'%[^0-9.]%'
                              AND e.surum NOT LIKE N'.%'
                              AND e.surum NOT LIKE N'%.'
                              AND e.surum NOT LIKE N'%..%'
                              AND DATALENGTH(e.surum) / 2 - DATALENGTH(REPLACE(e.surum, N'.', N'')) / 2 = 3
                         THEN 1 ELSE 0 END AS gecerli) g
    CROSS APPLY (SELECT CASE WHEN g.gecerli = 1 THEN LEFT(e.bas, f.m - f.rakam - 2) END COLLATE Turkish_CI_AS AS kod,
                        CASE WHEN g.gecerli = 1 THEN CAST(RIGHT(e.bas, f.rakam) AS int) END AS terminal_no) h
    CROSS APPLY (SELECT CASE WHEN s.last_request_end_time > s.last_request_start_time
                             THEN s.last_request_end_time ELSE s.last_request_start_time END AS son_aktivite,
                        CASE WHEN DATEDIFF(second, s.login_time, @simdi) > 0
                             THEN DATEDIFF(second, s.login_time, @simdi) / 60 ELSE 0 END AS dakika) z
    OUTER APPLY (SELECT TOP (1) 1 AS kart, cs.cari_isim, cs.PLASIYER_KODU
                 FROM dbo.tb_carisabit cs WHERE cs.cari_kod = h.kod) k
    OUTER APPLY (SELECT TOP (1) ps.ADI
                 FROM dbo.tb_plasiyer ps WHERE ps.plasiyer_giris_kodu = h.kod) pl
    WHERE s.is_user_process = 1
      AND s.database_id = DB_ID()
      AND g.gecerli = 1
      AND z.son_aktivite >= DATEADD(minute, -15, @simdi)
      -- A salesman sees the workstations of his own customers.
      AND (@plasiyer = N''
           OR k.PLASIYER_KODU COLLATE Latin1_General_100_CI_AS_KS_WS = @plasiyer COLLATE Latin1_General_100_CI_AS_KS_WS)
    ORDER BY LOWER(h.kod COLLATE Latin1_General_100_BIN2), s.login_time, s.session_id;
END
GO
