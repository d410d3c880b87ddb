-- Post-code database. We ship the table empty; users bring their own data.

CREATE TABLE Post (
  ZIPCODE TEXT NOT NULL DEFAULT '',
  SIDO TEXT NOT NULL DEFAULT '',
  GUGUN TEXT NOT NULL DEFAULT '',
  DONG TEXT NOT NULL DEFAULT '',
  BUNJI TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ix_post_zipcode ON Post (ZIPCODE);
CREATE INDEX ix_post_dong ON Post (DONG);
