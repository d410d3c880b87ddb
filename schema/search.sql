-- Search index of the main database on SQLite: the product picker's fields
-- (코드, 관리코드, 바코드, 상품명, 규격, 메모) in a trigram index, so that a word
-- of three characters or more typed or scanned anywhere in them is found
-- without reading every product (common/search_conditions.h,
-- SearchIndexCond). Its rows are the products' by rowid, kept by the
-- triggers below whoever writes product_m; product_m keeps its rowids
-- through a VACUUM, as a table with an index does.
--
-- The script also rebuilds the index of a database that has one, or adds it
-- to one made before it existed (belmoor-setup --search-index).

DROP TRIGGER IF EXISTS product_find_insert;
DROP TRIGGER IF EXISTS product_find_delete;
DROP TRIGGER IF EXISTS product_find_update;
DROP TABLE IF EXISTS product_find;

CREATE VIRTUAL TABLE product_find USING fts5(code, code2, bcode, name, norm, bigo,
  tokenize = 'trigram');
INSERT INTO product_find (rowid, code, code2, bcode, name, norm, bigo)
  SELECT rowid, code, code2, bcode, name, norm, bigo FROM product_m;

CREATE TRIGGER product_find_insert AFTER INSERT ON product_m BEGIN
  INSERT INTO product_find (rowid, code, code2, bcode, name, norm, bigo)
    VALUES (new.rowid, new.code, new.code2, new.bcode, new.name, new.norm, new.bigo);
END;
CREATE TRIGGER product_find_delete AFTER DELETE ON product_m BEGIN
  DELETE FROM product_find WHERE rowid = old.rowid;
END;
CREATE TRIGGER product_find_update AFTER UPDATE OF code, code2, bcode, name, norm, bigo
  ON product_m BEGIN
  UPDATE product_find SET code = new.code, code2 = new.code2, bcode = new.bcode,
    name = new.name, norm = new.norm, bigo = new.bigo
    WHERE rowid = old.rowid;
END;
