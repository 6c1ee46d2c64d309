-- The quick order pad: a list of typed codes matched in one call, through the search's
-- code index (tb_stokarama_kod, keys made by dbo.af_AramaKod), so that a code is understood
-- exactly as the search understands it.

-- @KODLAR is a JSON array of the typed codes. For each code (SIRA, its place in the array
-- from 0) the answer is the one item it names (ESLESME 'TAM'), the items it could name
-- ('ADAY', at most 20), or, when it names none, the nearest codes of the index ('YAKIN', at
-- most 5: the codes sharing the longest beginning with it, of 3 characters or more), each
-- with the item's price, rules and stock status for the customer. KOD_TURU: 1 stock code,
-- 2 maker code, 3 OEM number, 4 previous code. Anything but an array of texts matches
-- nothing; a value that is no text is a code that names nothing.
-- Result columns: SIRA, ESLESME, KOD_TURU, STOK_KODU, STOK_ADI, LISTE_FIAT, NETMALIYET, STOK_DURUM, BR1_PAYDA, BR2_PAYDA, OLCU_BR1
CREATE OR ALTER PROCEDURE dbo.ap_HizliSiparisEsle
    @KODLAR nvarchar(max),
    @CARIKOD nvarchar(100)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @cari nvarchar(100) = ISNULL(LTRIM(RTRIM(@CARIKOD)), N'');
    -- The search's own bound on a whole-code key.
    DECLARE @enUzun int = 60;
    DECLARE @n int;

    DECLARE @kod TABLE (
        SIRA int NOT NULL PRIMARY KEY,
        KIRPIK nvarchar(4000) COLLATE Turkish_CI_AS NOT NULL,
        ANAHTAR nvarchar(4000) COLLATE Turkish_CI_AS NOT NULL,
        ESLESME nvarchar(5) COLLATE Turkish_CI_AS NULL
    );
    DECLARE @aday TABLE (
        SIRA int NOT NULL,
        STOK_KODU nvarchar(35) COLLATE Turkish_CI_AS NOT NULL,
        TUR int NOT NULL,
        DIZI int NOT NULL,
        PRIMARY KEY (SIRA, STOK_KODU)
    );

    -- JSON's white space before the array is blank, tab, line feed and carriage return.
    IF ISJSON(@KODLAR) = 1
       AND SUBSTRING(@KODLAR, PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(10) + NCHAR(13) + N']%', @KODLAR), 1) = N'['
        INSERT INTO @kod (SIRA, KIRPIK, ANAHTAR)
        SELECT CAST(j.[key] AS int), LTRIM(RTRIM(LEFT(j.[value], 4000))), ISNULL(dbo.af_AramaKod(LEFT(j.[value], 4000)), N'')
        FROM OPENJSON(@KODLAR) AS j
        WHERE j.[type] = 1;
    DELETE FROM @kod WHERE ANAHTAR = N'' OR LEN(ANAHTAR) > @enUzun;

    -- The items a code reads as exactly, by kind, then stock code.
    INSERT INTO @aday (SIRA, STOK_KODU, TUR, DIZI)
    SELECT k.SIRA, h.STOK_KODU, h.TUR, h.DIZI
    FROM @kod AS k
    CROSS APPLY (SELECT TOP (20) a.STOK_KODU, MIN(a.TUR) AS TUR,
                        CAST(ROW_NUMBER() OVER (ORDER BY MIN(a.TUR), a.STOK_KODU) AS int) AS DIZI
                 FROM dbo.tb_stokarama_kod AS a
                 WHERE a.KOD = k.ANAHTAR
                 GROUP BY a.STOK_KODU
                 ORDER BY MIN(a.TUR), a.STOK_KODU) AS h;

    -- The item's own code outranks another item's maker or OEM number that reads the same:
    -- the item whose stock code is the typed text itself (case and all), else the one item
    -- found by its stock code, when exactly one was.
    DELETE a
    FROM @aday AS a
    JOIN @kod AS k ON k.SIRA = a.SIRA
    WHERE (EXISTS (SELECT 1 FROM @aday AS o
                   WHERE o.SIRA = a.SIRA AND o.STOK_KODU = k.KIRPIK COLLATE Latin1_General_100_BIN2)
           AND NOT a.STOK_KODU = k.KIRPIK COLLATE Latin1_General_100_BIN2)
       OR (NOT EXISTS (SELECT 1 FROM @aday AS o
                       WHERE o.SIRA = a.SIRA AND o.STOK_KODU = k.KIRPIK COLLATE Latin1_General_100_BIN2)
           AND a.TUR <> 1
           AND (SELECT COUNT(*) FROM @aday AS o WHERE o.SIRA = a.SIRA AND o.TUR = 1) = 1);

    UPDATE k
    SET ESLESME = CASE WHEN x.SAYI = 1 THEN N'TAM' ELSE N'ADAY' END
    FROM @kod AS k
    JOIN (SELECT SIRA, COUNT(*) AS SAYI FROM @aday GROUP BY SIRA) AS x ON x.SIRA = k.SIRA;

    -- Nothing reads the same: the codes sharing the longest beginning with it, from the
    -- whole key down to 3 characters; each length is one pass over the codes still open.
    SET @n = (SELECT MAX(LEN(ANAHTAR)) FROM @kod WHERE ESLESME IS NULL);
    WHILE @n >= 3
    BEGIN
        INSERT INTO @aday (SIRA, STOK_KODU, TUR, DIZI)
        SELECT k.SIRA, h.STOK_KODU, h.TUR, h.DIZI
        FROM @kod AS k
        CROSS APPLY (SELECT REPLACE(REPLACE(REPLACE(LEFT(k.ANAHTAR, @n), N'!', N'!!'), N'%', N'!%'), N'[', N'![')
                            + N'%' AS DESEN) AS d
        CROSS APPLY (SELECT TOP (5) a.STOK_KODU, MIN(a.TUR) AS TUR,
                            CAST(ROW_NUMBER() OVER (ORDER BY MIN(a.KOD), a.STOK_KODU) AS int) AS DIZI
                     FROM dbo.tb_stokarama_kod AS a
                     WHERE a.KOD LIKE d.DESEN ESCAPE N'!'
                     GROUP BY a.STOK_KODU
                     ORDER BY MIN(a.KOD), a.STOK_KODU) AS h
        WHERE k.ESLESME IS NULL AND LEN(k.ANAHTAR) >= @n;

        UPDATE @kod
        SET ESLESME = N'YAKIN'
        WHERE ESLESME IS NULL AND SIRA IN (SELECT SIRA FROM @aday);
        SET @n -= 1;
    END;

    SELECT c.SIRA, k.ESLESME, c.TUR AS KOD_TURU, i.stok_kodu AS STOK_KODU, i.stok_adi AS STOK_ADI, i.LISTE_FIAT,
           i.netmaliyet AS NETMALIYET, i.stok_durum AS STOK_DURUM, i.br1_payda AS BR1_PAYDA, i.br2_payda AS BR2_PAYDA,
           i.olcu_br1 AS OLCU_BR1
    FROM @aday AS c
    JOIN @kod AS k ON k.SIRA = c.SIRA
    CROSS APPLY dbo.af_MusteriStokSatiri(c.STOK_KODU, @cari) AS i
    ORDER BY c.SIRA, c.DIZI;
END;
GO
