-- The connections the embedded central database has open, by the application name the
-- client gave (user code + ".t" + terminal + ".v" + version; "banner"; "B2B"). SQL Server
-- lists its sessions itself; the embedded database keeps this table instead. A row is
-- written when a connection opens, its statement count and last activity at most once a
-- minute, and KAPANIS when it closes. ap_OnlineMusteri reads it.
CREATE TABLE tb_baglanti (
    BAGLANTI_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    UYGULAMA_ADI TEXT NOT NULL COLLATE NOCASE,
    MAKINE TEXT COLLATE NOCASE,
    SUREC INTEGER,
    BASLANGIC TEXT NOT NULL,
    SON_AKTIVITE TEXT NOT NULL,
    SORGU_SAYISI INTEGER NOT NULL DEFAULT 0,
    KAPANIS TEXT
);
CREATE INDEX ix_baglanti_aktivite ON tb_baglanti (SON_AKTIVITE);
