-- Search indexes of the main database on PostgreSQL: the product picker's
-- fields (코드, 관리코드, 바코드, 상품명, 규격, 메모) upper-cased in trigram
-- indexes, which serve the search conditions as they are written for the
-- server (`UPPER(CAST(column AS TEXT)) LIKE UPPER(?)` and `= UPPER(?)`,
-- common/search_conditions.h): a word typed anywhere in them is found
-- without reading every product. The server keeps them itself. pg_trgm is
-- a trusted extension: the owner of the database may create it.
--
-- The script also adds the indexes to a database made before they existed
-- (belmoor-setup --server … --search-index).

CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX IF NOT EXISTS ix_product_m_find_code ON product_m USING gin (UPPER(code) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_product_m_find_code2 ON product_m USING gin (UPPER(code2) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_product_m_find_bcode ON product_m USING gin (UPPER(bcode) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_product_m_find_name ON product_m USING gin (UPPER(name) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_product_m_find_norm ON product_m USING gin (UPPER(norm) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_product_m_find_bigo ON product_m USING gin (UPPER(bigo) gin_trgm_ops);
-- A barcode is compared whole: a scanned code's trigrams are those of most
-- codes of the same maker (880…), which a trigram index reads at length.
CREATE INDEX IF NOT EXISTS ix_product_m_find_bcode_eq ON product_m (UPPER(bcode));
