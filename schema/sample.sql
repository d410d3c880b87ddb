-- Rows of the shipped sample database.

INSERT INTO dbversion (dbid, ver) VALUES ('main', 5);
INSERT INTO qlty (code, name) VALUES (0, '(없음)');
INSERT INTO qlty (code, name) VALUES (1, '(기본)');
INSERT INTO saletype (code, name) VALUES (1, '일반매출');
INSERT INTO office (code, compname, def_scode) VALUES (1, '다스트로Soft(본사)', 1);
INSERT INTO storehouse (code, name) VALUES (1, '기본창고');
INSERT INTO local_user (code, loginid, loginpwd, name, ocode) VALUES ('00', 'ADMIN', '', '관리자', 1);
INSERT INTO product_m (code, name, classcode, bmanage, qcode, hidden) VALUES ('000000', '미등록상품', '', 0, 0, 1);
-- The cash book books on accounts only: the sample starts with one to pick.
INSERT INTO accounts (code, name, section) VALUES (5, '교통비', 1);

-- Shared settings with their defaults, so every workstation starts from the same values.
INSERT INTO options (optname, optvalue) VALUES
  ('마감년월','000000'), ('원단위처리','0'), ('수량소수점수','0'), ('단가소수점수','0'),
  ('금액소수점수','0'), ('소요수량소수점수','0'), ('매입상품검색필터','7'), ('매출상품검색필터','7'),
  ('부가세소수처리','0'), ('기초단가변경_0','0'), ('기초단가변경_1','0'), ('적정재고부족알림','3'),
  ('박스직접입력','0'), ('특별단가사용','1'), ('특별DC사용','1'), ('일괄DC적용방식','0'),
  ('전표단가입력방식','0'), ('전표DC입력방식','0'), ('기능제한_전표수정','0'), ('기능제한_거래중지','0'),
  ('전표수정로그기록','0'), ('자기전표만보기','0'), ('선수금주문방식','0'), ('일괄완납매입자동','0'),
  ('prod_IME','0'), ('재고금액계산법','0'), ('재고금액계산법sub','0');
