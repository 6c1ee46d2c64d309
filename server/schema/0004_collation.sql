-- The text columns' NOCASE is now the server's Turkish collation (registered on every
-- connection): indexes built in the old ASCII order are rebuilt in the new one.
REINDEX NOCASE;
