-- Search index of the main database on SQLite: the product picker's fields
-- in trigram indexes, so that a word of three characters or more typed or
-- scanned anywhere in them is found without reading every product
-- (common/search_conditions.h, SearchIndexCond). The texts (상품명, 규격,
-- 메모) and the codes (코드, 관리코드, 바코드) have an index each, as the
-- server has one per field: a scanned barcode's trigrams (880…, 000) are
-- those of nearly every code, and in one index with the names every name
-- searched for it read them all. A code compared whole or by its start
-- goes through its ordinary index instead (the management code's is made
-- here). The rows are the products' by rowid, kept by the triggers below
-- whoever writes product_m; product_m keeps its rowids through a VACUUM, as
-- a table with an index does.
--
-- The script also rebuilds the index of a database that has one, or adds it
-- to one made before it existed (belmoor-setup --search-index).

DROP TRIGGER IF EXISTS product_find_insert;
DROP TRIGGER IF EXISTS product_find_delete;
DROP TRIGGER IF EXISTS product_find_update;
DROP TRIGGER IF EXISTS product_find_code_insert;
DROP TRIGGER IF EXISTS product_find_code_delete;
DROP TRIGGER IF EXISTS product_find_code_update;
DROP TABLE IF EXISTS product_find;
DROP TABLE IF EXISTS product_find_code;

CREATE VIRTUAL TABLE product_find USING fts5(name, norm, bigo, tokenize = 'trigram');
INSERT INTO product_find (rowid, name, norm, bigo) SELECT rowid, name, norm, bigo FROM product_m;
CREATE VIRTUAL TABLE product_find_code USING fts5(code, code2, bcode, tokenize = 'trigram');
INSERT INTO product_find_code (rowid, code, code2, bcode)
  SELECT rowid, code, code2, bcode FROM product_m;
CREATE INDEX IF NOT EXISTS ix_product_m_find_code2 ON product_m (code2);

CREATE TRIGGER product_find_insert AFTER INSERT ON product_m BEGIN
  INSERT INTO product_find (rowid, name, norm, bigo)
    VALUES (new.rowid, new.name, new.norm, new.bigo);
END;
CREATE TRIGGER product_find_delete AFTER DELETE ON product_m BEGIN
  DELETE FROM product_find WHERE rowid = old.rowid;
END;
CREATE TRIGGER product_find_update AFTER UPDATE OF name, norm, bigo ON product_m BEGIN
  UPDATE product_find SET name = new.name, norm = new.norm, bigo = new.bigo
    WHERE rowid = old.rowid;
END;
CREATE TRIGGER product_find_code_insert AFTER INSERT ON product_m BEGIN
  INSERT INTO product_find_code (rowid, code, code2, bcode)
    VALUES (new.rowid, new.code, new.code2, new.bcode);
END;
CREATE TRIGGER product_find_code_delete AFTER DELETE ON product_m BEGIN
  DELETE FROM product_find_code WHERE rowid = old.rowid;
END;
CREATE TRIGGER product_find_code_update AFTER UPDATE OF code, code2, bcode ON product_m BEGIN
  UPDATE product_find_code SET code = new.code, code2 = new.code2, bcode = new.bcode
    WHERE rowid = old.rowid;
END;
