-- Catalogue search index and the server-side settings of the embedded database.
--
-- tb_stokarama_kod: every code an item is found by (TUR 1 stock code, 2 maker code, 3 OEM
-- number, 4 previous code), folded by af_EngChange and stripped of separators, so that
-- "0 986-452.041" and "0986452041" are one key; a prefix search is a range scan.
-- tb_stokarama_fts: the folded item names (AD) and brands (MARKA, so that a brand with a
-- word is one index lookup) in a contentless FTS5 table whose rowid is tb_stokarama_ad.ID,
-- a key of our own (tb_stoksabit's rowid may change with a VACUUM).
-- tb_stokarama_kelime: the indexed words per column, for misspelt words.
-- The triggers keep all of it in step with tb_stoksabit and tb_stokoem. Bulk loads drop
-- them and rebuild the index at the end (rebuildSearchIndex), which folds the same way.

CREATE TABLE tb_sunucu_ayar (
    AYAR_ADI TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DEGER TEXT,
    ACIKLAMA TEXT
);
INSERT INTO tb_sunucu_ayar (AYAR_ADI, DEGER, ACIKLAMA)
VALUES ('ARAMA_SATIR_SINIRI', '2000', 'ap_Liste ve ap_ListeNew en çok bu kadar satır döndürür');

CREATE TABLE tb_stokarama_kod (
    KOD TEXT COLLATE BINARY NOT NULL,
    STOK_KODU TEXT COLLATE NOCASE NOT NULL,
    TUR INTEGER NOT NULL,
    PRIMARY KEY (KOD, STOK_KODU, TUR)
) WITHOUT ROWID;
CREATE INDEX ix_stokarama_kod_stok ON tb_stokarama_kod (STOK_KODU);

-- The other members of an item's equivalent group, read for every row a search returns.
CREATE INDEX ix_stokarama_muadil ON tb_stoksabit (MUADILID, STOK_KODU);

CREATE TABLE tb_stokarama_ad (
    ID INTEGER PRIMARY KEY,
    STOK_KODU TEXT COLLATE NOCASE NOT NULL UNIQUE
);

CREATE VIRTUAL TABLE tb_stokarama_fts USING fts5(AD, MARKA, content='', tokenize='unicode61 remove_diacritics 2');
CREATE VIRTUAL TABLE tb_stokarama_kelime USING fts5vocab(tb_stokarama_fts, 'col');

-- Write-only door to tb_stokarama_kod: the one place that says how a code is normalised.
-- The separators must stay the same as kCodeSeparators in SearchProcedures.cpp.
CREATE VIEW vw_stokarama_kod AS SELECT STOK_KODU, KOD AS HAM, TUR FROM tb_stokarama_kod WHERE 0;
CREATE TRIGGER tr_stokarama_kod_ekle INSTEAD OF INSERT ON vw_stokarama_kod
WHEN NEW.HAM IS NOT NULL
BEGIN
    INSERT OR IGNORE INTO tb_stokarama_kod (KOD, STOK_KODU, TUR)
    SELECT k, NEW.STOK_KODU, NEW.TUR FROM (
        SELECT replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(
               replace(replace(replace(replace(replace(af_EngChange(NEW.HAM), ' ', ''), char(9), ''), '.', ''),
               '-', ''), '/', ''), '\', ''), '_', ''), ',', ''), ';', ''), ':', ''), '''', ''), '"', ''), '(', ''),
               ')', ''), '+', ''), '*', ''), '#', '') AS k)
    WHERE k <> '';
END;

CREATE TRIGGER tr_stokarama_stok_ekle AFTER INSERT ON tb_stoksabit
BEGIN
    INSERT INTO vw_stokarama_kod (STOK_KODU, HAM, TUR)
    VALUES (NEW.STOK_KODU, NEW.STOK_KODU, 1), (NEW.STOK_KODU, NEW.URETICI_KODU, 2), (NEW.STOK_KODU, NEW.ONCEKI_KOD, 4);
    INSERT INTO vw_stokarama_kod (STOK_KODU, HAM, TUR)
    SELECT NEW.STOK_KODU, OEM_NO, 3 FROM tb_stokoem WHERE STOK_KODU = NEW.STOK_KODU;
    INSERT INTO tb_stokarama_ad (STOK_KODU) VALUES (NEW.STOK_KODU);
    INSERT INTO tb_stokarama_fts (rowid, AD, MARKA)
    SELECT ID, af_EngChange(NEW.STOK_ADI), af_EngChange(NEW.MARKA) FROM tb_stokarama_ad WHERE STOK_KODU = NEW.STOK_KODU;
END;

CREATE TRIGGER tr_stokarama_stok_sil AFTER DELETE ON tb_stoksabit
BEGIN
    DELETE FROM tb_stokarama_kod WHERE STOK_KODU = OLD.STOK_KODU;
    INSERT INTO tb_stokarama_fts (tb_stokarama_fts, rowid, AD, MARKA)
    SELECT 'delete', ID, af_EngChange(OLD.STOK_ADI), af_EngChange(OLD.MARKA) FROM tb_stokarama_ad
    WHERE STOK_KODU = OLD.STOK_KODU;
    DELETE FROM tb_stokarama_ad WHERE STOK_KODU = OLD.STOK_KODU;
END;

CREATE TRIGGER tr_stokarama_stok_degis AFTER UPDATE OF STOK_KODU, STOK_ADI, URETICI_KODU, ONCEKI_KOD, MARKA ON tb_stoksabit
BEGIN
    DELETE FROM tb_stokarama_kod WHERE STOK_KODU = OLD.STOK_KODU;
    INSERT INTO tb_stokarama_fts (tb_stokarama_fts, rowid, AD, MARKA)
    SELECT 'delete', ID, af_EngChange(OLD.STOK_ADI), af_EngChange(OLD.MARKA) FROM tb_stokarama_ad
    WHERE STOK_KODU = OLD.STOK_KODU;
    DELETE FROM tb_stokarama_ad WHERE STOK_KODU = OLD.STOK_KODU;
    INSERT INTO vw_stokarama_kod (STOK_KODU, HAM, TUR)
    VALUES (NEW.STOK_KODU, NEW.STOK_KODU, 1), (NEW.STOK_KODU, NEW.URETICI_KODU, 2), (NEW.STOK_KODU, NEW.ONCEKI_KOD, 4);
    INSERT INTO vw_stokarama_kod (STOK_KODU, HAM, TUR)
    SELECT NEW.STOK_KODU, OEM_NO, 3 FROM tb_stokoem WHERE STOK_KODU = NEW.STOK_KODU;
    INSERT INTO tb_stokarama_ad (STOK_KODU) VALUES (NEW.STOK_KODU);
    INSERT INTO tb_stokarama_fts (rowid, AD, MARKA)
    SELECT ID, af_EngChange(NEW.STOK_ADI), af_EngChange(NEW.MARKA) FROM tb_stokarama_ad WHERE STOK_KODU = NEW.STOK_KODU;
END;

CREATE TRIGGER tr_stokarama_oem_ekle AFTER INSERT ON tb_stokoem
BEGIN
    INSERT INTO vw_stokarama_kod (STOK_KODU, HAM, TUR) VALUES (NEW.STOK_KODU, NEW.OEM_NO, 3);
END;

-- An OEM number may be on an item twice; the item's remaining numbers are written again.
CREATE TRIGGER tr_stokarama_oem_sil AFTER DELETE ON tb_stokoem
BEGIN
    DELETE FROM tb_stokarama_kod WHERE STOK_KODU = OLD.STOK_KODU AND TUR = 3;
    INSERT INTO vw_stokarama_kod (STOK_KODU, HAM, TUR)
    SELECT STOK_KODU, OEM_NO, 3 FROM tb_stokoem WHERE STOK_KODU = OLD.STOK_KODU;
END;

CREATE TRIGGER tr_stokarama_oem_degis AFTER UPDATE OF STOK_KODU, OEM_NO ON tb_stokoem
BEGIN
    DELETE FROM tb_stokarama_kod WHERE STOK_KODU IN (OLD.STOK_KODU, NEW.STOK_KODU) AND TUR = 3;
    INSERT INTO vw_stokarama_kod (STOK_KODU, HAM, TUR)
    SELECT STOK_KODU, OEM_NO, 3 FROM tb_stokoem WHERE STOK_KODU IN (OLD.STOK_KODU, NEW.STOK_KODU);
END;

-- The items already in the catalogue.
INSERT INTO tb_stokarama_ad (STOK_KODU) SELECT STOK_KODU FROM tb_stoksabit ORDER BY STOK_KODU;
INSERT INTO tb_stokarama_fts (rowid, AD, MARKA)
SELECT a.ID, af_EngChange(s.STOK_ADI), af_EngChange(s.MARKA) FROM tb_stokarama_ad a
JOIN tb_stoksabit s ON s.STOK_KODU = a.STOK_KODU;
INSERT INTO vw_stokarama_kod (STOK_KODU, HAM, TUR)
SELECT STOK_KODU, STOK_KODU, 1 FROM tb_stoksabit
UNION ALL SELECT STOK_KODU, URETICI_KODU, 2 FROM tb_stoksabit
UNION ALL SELECT STOK_KODU, OEM_NO, 3 FROM tb_stokoem
UNION ALL SELECT STOK_KODU, ONCEKI_KOD, 4 FROM tb_stoksabit;
