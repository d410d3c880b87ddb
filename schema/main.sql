-- Main database: 45 tables shared by every workstation.
-- Text columns are NOT NULL DEFAULT '', numbers NOT NULL DEFAULT 0; readers test = '' and = 0.
-- Identity keys are AUTOINCREMENT so that a deleted highest key is never given out again.

CREATE TABLE dbversion (
  dbid TEXT NOT NULL,
  ver INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (dbid)
);

CREATE TABLE options (
  optname TEXT NOT NULL,
  optvalue TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (optname)
);

CREATE TABLE app_menu (
  menuid INTEGER PRIMARY KEY AUTOINCREMENT,
  menuname TEXT NOT NULL,
  bigo TEXT NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX ux_app_menu_name ON app_menu (menuname);

CREATE TABLE priv_menu (
  menuid INTEGER NOT NULL,
  ucode TEXT NOT NULL,
  PRIMARY KEY (menuid, ucode)
);
CREATE INDEX ix_priv_menu_ucode ON priv_menu (ucode);

CREATE TABLE qlty (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL DEFAULT ''
);

CREATE TABLE saletype (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL DEFAULT ''
);

CREATE TABLE office (
  code INTEGER NOT NULL,
  compname TEXT NOT NULL,
  ceoname TEXT NOT NULL DEFAULT '',
  compsn TEXT NOT NULL DEFAULT '',
  zipcode TEXT NOT NULL DEFAULT '',
  addr1 TEXT NOT NULL DEFAULT '',
  addr2 TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT '',
  item TEXT NOT NULL DEFAULT '',
  telno1 TEXT NOT NULL DEFAULT '',
  telno2 TEXT NOT NULL DEFAULT '',
  fax TEXT NOT NULL DEFAULT '',
  hpno TEXT NOT NULL DEFAULT '',
  bigo TEXT NOT NULL DEFAULT '',
  hidden INTEGER NOT NULL DEFAULT 0,
  def_scode INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (code)
);

CREATE TABLE storehouse (
  code INTEGER NOT NULL,
  name TEXT NOT NULL,
  zipcode TEXT NOT NULL DEFAULT '',
  addr1 TEXT NOT NULL DEFAULT '',
  addr2 TEXT NOT NULL DEFAULT '',
  telno TEXT NOT NULL DEFAULT '',
  fax TEXT NOT NULL DEFAULT '',
  hpno TEXT NOT NULL DEFAULT '',
  bigo TEXT NOT NULL DEFAULT '',
  hidden INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (code)
);

CREATE TABLE local_user (
  code TEXT NOT NULL,
  loginid TEXT NOT NULL,
  loginpwd TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL,
  ocode INTEGER NOT NULL DEFAULT 1,
  serial TEXT NOT NULL DEFAULT '',
  zipcode TEXT NOT NULL DEFAULT '',
  addr1 TEXT NOT NULL DEFAULT '',
  addr2 TEXT NOT NULL DEFAULT '',
  telno TEXT NOT NULL DEFAULT '',
  hpno TEXT NOT NULL DEFAULT '',
  bigo TEXT NOT NULL DEFAULT '',
  hidden INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (code)
);
CREATE UNIQUE INDEX ux_local_user_loginid ON local_user (loginid);

CREATE TABLE customer (
  code TEXT NOT NULL,
  ocode INTEGER NOT NULL,
  compname TEXT NOT NULL,
  compalias TEXT NOT NULL,
  ceoname TEXT NOT NULL DEFAULT '',
  compsn TEXT NOT NULL DEFAULT '',
  telno1 TEXT NOT NULL DEFAULT '',
  telno2 TEXT NOT NULL DEFAULT '',
  telno3 TEXT NOT NULL DEFAULT '',
  telno4 TEXT NOT NULL DEFAULT '',
  fax TEXT NOT NULL DEFAULT '',
  hpno TEXT NOT NULL DEFAULT '',
  charge TEXT NOT NULL DEFAULT '',
  taxmode INTEGER NOT NULL DEFAULT 0,
  zipcode TEXT NOT NULL DEFAULT '',
  addr1 TEXT NOT NULL DEFAULT '',
  addr2 TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT '',
  item TEXT NOT NULL DEFAULT '',
  regdate TEXT NOT NULL DEFAULT '',
  opendate TEXT NOT NULL DEFAULT '',
  closedate TEXT NOT NULL DEFAULT '',
  part INTEGER NOT NULL,
  cust_base_buy DOUBLE PRECISION NOT NULL DEFAULT 0,
  cust_base_sale DOUBLE PRECISION NOT NULL DEFAULT 0,
  curn_baln_buy DOUBLE PRECISION NOT NULL DEFAULT 0,
  curn_baln_sale DOUBLE PRECISION NOT NULL DEFAULT 0,
  multypriceno INTEGER NOT NULL DEFAULT 0,
  sale_dc DOUBLE PRECISION NOT NULL DEFAULT 0,
  salestop INTEGER NOT NULL DEFAULT 0,
  limitbaln DOUBLE PRECISION NOT NULL DEFAULT 0,
  loginid TEXT NOT NULL DEFAULT '',
  loginpwd TEXT NOT NULL DEFAULT '',
  bigo TEXT NOT NULL DEFAULT '',
  note TEXT NOT NULL DEFAULT '',
  hidden INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (code)
);
CREATE UNIQUE INDEX ux_customer_loginid ON customer (loginid) WHERE loginid <> '';
CREATE INDEX ix_customer_charge ON customer (charge);

CREATE TABLE cust_base (
  yyyymm TEXT NOT NULL,
  ccode TEXT NOT NULL,
  baln_buy DOUBLE PRECISION NOT NULL DEFAULT 0,
  baln_sale DOUBLE PRECISION NOT NULL DEFAULT 0,
  PRIMARY KEY (ccode, yyyymm)
);
CREATE INDEX ix_cust_base_yyyymm ON cust_base (yyyymm);

CREATE TABLE product_m (
  code TEXT NOT NULL,
  code2 TEXT NOT NULL DEFAULT '',
  bcode TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL,
  norm TEXT NOT NULL DEFAULT '',
  taxmode INTEGER NOT NULL DEFAULT 1,
  packqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  classcode TEXT NOT NULL DEFAULT '',
  unit TEXT NOT NULL DEFAULT '',
  bmanage INTEGER NOT NULL DEFAULT 1,
  regdate TEXT NOT NULL DEFAULT '',
  lastmodify TEXT NOT NULL DEFAULT '',
  bigo TEXT NOT NULL DEFAULT '',
  ccode TEXT NOT NULL DEFAULT '',
  qcode INTEGER NOT NULL DEFAULT 0,
  ptype INTEGER NOT NULL DEFAULT 0,
  hidden INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (code)
);
CREATE INDEX ix_product_m_bcode ON product_m (bcode);
CREATE INDEX ix_product_m_name_norm ON product_m (name, norm);
CREATE INDEX ix_product_m_classcode ON product_m (classcode);
CREATE INDEX ix_product_m_ccode ON product_m (ccode);

CREATE TABLE product_d (
  pcode TEXT NOT NULL,
  ocode INTEGER NOT NULL,
  buyprice DOUBLE PRECISION NOT NULL DEFAULT 0,
  saleprice DOUBLE PRECISION NOT NULL DEFAULT 0,
  safeqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  PRIMARY KEY (pcode, ocode)
);
CREATE INDEX ix_product_d_ocode ON product_d (ocode, pcode);

CREATE TABLE multy_price (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  ocode INTEGER NOT NULL,
  part INTEGER NOT NULL,
  pcode TEXT NOT NULL,
  pseq INTEGER NOT NULL,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  pricetype INTEGER NOT NULL DEFAULT 0,
  bigo TEXT NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX ux_multy_price_seq ON multy_price (pcode, part, ocode, pseq);

CREATE TABLE pclass (
  code TEXT NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY (code)
);
CREATE UNIQUE INDEX ux_pclass_name ON pclass (name);

CREATE TABLE bomlist (
  pcode TEXT NOT NULL,
  pscode TEXT NOT NULL,
  qnt DOUBLE PRECISION NOT NULL,
  PRIMARY KEY (pcode, pscode)
);
CREATE INDEX ix_bomlist_pscode ON bomlist (pscode);

CREATE TABLE pclsdc (
  ccode TEXT NOT NULL,
  clscode TEXT NOT NULL,
  dcrate DOUBLE PRECISION NOT NULL DEFAULT 0,
  PRIMARY KEY (ccode, clscode)
);

CREATE TABLE qltydc (
  ccode TEXT NOT NULL,
  qcode INTEGER NOT NULL,
  dcrate DOUBLE PRECISION NOT NULL DEFAULT 0,
  PRIMARY KEY (ccode, qcode)
);

CREATE TABLE invn_base (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  yyyymm TEXT NOT NULL,
  ocode INTEGER NOT NULL,
  scode INTEGER NOT NULL,
  pcode TEXT NOT NULL,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  indate TEXT NOT NULL,
  qnt DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_invn_base_opening ON invn_base (ocode, scode, pcode) WHERE yyyymm = '000000';
CREATE INDEX ix_invn_base_month ON invn_base (yyyymm, ocode, scode, pcode, indate);
CREATE INDEX ix_invn_base_product ON invn_base (pcode, ocode, indate);

CREATE TABLE invn_real (
  ocode INTEGER NOT NULL,
  scode INTEGER NOT NULL,
  pcode TEXT NOT NULL,
  qnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  PRIMARY KEY (ocode, scode, pcode)
);
CREATE INDEX ix_invn_real_pcode ON invn_real (pcode);

CREATE TABLE bankbook (
  code INTEGER NOT NULL,
  ocode INTEGER NOT NULL,
  bkname TEXT NOT NULL,
  number TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  limitamt DOUBLE PRECISION NOT NULL DEFAULT 0,
  bigo TEXT NOT NULL DEFAULT '',
  hidden INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (code)
);
CREATE INDEX ix_bankbook_ocode ON bankbook (ocode, bkname, number);

CREATE TABLE accounts (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  section INTEGER NOT NULL
);

CREATE TABLE crcard (
  code INTEGER NOT NULL,
  name TEXT NOT NULL,
  fee DOUBLE PRECISION NOT NULL DEFAULT 0,
  setday INTEGER NOT NULL DEFAULT 0,
  hidden INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (code)
);

CREATE TABLE billnote (
  code TEXT NOT NULL,
  ocode INTEGER NOT NULL,
  part INTEGER NOT NULL,
  type INTEGER NOT NULL DEFAULT 1,
  bkname TEXT NOT NULL DEFAULT '',
  amount DOUBLE PRECISION NOT NULL DEFAULT 0,
  publisher TEXT NOT NULL DEFAULT '',
  expiredate TEXT NOT NULL DEFAULT '',
  issuedate TEXT NOT NULL DEFAULT '',
  ccode TEXT NOT NULL DEFAULT '',
  dealdate TEXT NOT NULL DEFAULT '',
  bigo TEXT NOT NULL DEFAULT '',
  backsign TEXT NOT NULL DEFAULT '',
  hidden INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (code)
);
CREATE INDEX ix_billnote_ocode ON billnote (ocode, part, expiredate);
CREATE INDEX ix_billnote_ccode ON billnote (ccode);

CREATE TABLE delcar (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  ocode INTEGER NOT NULL,
  carno TEXT NOT NULL,
  fare DOUBLE PRECISION NOT NULL DEFAULT 0,
  drvname TEXT NOT NULL DEFAULT '',
  tel1 TEXT NOT NULL DEFAULT '',
  tel2 TEXT NOT NULL DEFAULT '',
  bigo TEXT NOT NULL DEFAULT '',
  zipcode TEXT NOT NULL DEFAULT '',
  addr1 TEXT NOT NULL DEFAULT '',
  addr2 TEXT NOT NULL DEFAULT '',
  juminno TEXT NOT NULL DEFAULT '',
  carmodel TEXT NOT NULL DEFAULT '',
  carmakeyear TEXT NOT NULL DEFAULT '',
  sa_name TEXT NOT NULL DEFAULT '',
  sa_no TEXT NOT NULL DEFAULT '',
  sa_status TEXT NOT NULL DEFAULT '',
  sa_item TEXT NOT NULL DEFAULT '',
  regdate TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ix_delcar_ocode ON delcar (ocode, carno);

CREATE TABLE sale (
  code TEXT NOT NULL,
  ocode INTEGER NOT NULL,
  ccode TEXT NOT NULL,
  scode INTEGER NOT NULL,
  pcode TEXT NOT NULL,
  pname TEXT NOT NULL DEFAULT '',
  pnorm TEXT NOT NULL DEFAULT '',
  qnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  amount DOUBLE PRECISION NOT NULL DEFAULT 0,
  tax DOUBLE PRECISION NOT NULL DEFAULT 0,
  dc DOUBLE PRECISION NOT NULL DEFAULT 0,
  total DOUBLE PRECISION NOT NULL DEFAULT 0,
  dealdate TEXT NOT NULL,
  charge TEXT NOT NULL DEFAULT '',
  regucode TEXT NOT NULL DEFAULT '',
  boxqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  piceqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  delcarcode INTEGER NOT NULL DEFAULT 0,
  cartage DOUBLE PRECISION NOT NULL DEFAULT 0,
  tcode INTEGER NOT NULL DEFAULT 1,
  prnbigo TEXT NOT NULL DEFAULT '',
  deallistno TEXT NOT NULL DEFAULT '',
  taxlistno TEXT NOT NULL DEFAULT '',
  cost DOUBLE PRECISION NOT NULL DEFAULT 0,
  PRIMARY KEY (code)
);
CREATE INDEX ix_sale_ccode_date ON sale (ccode, dealdate);
CREATE INDEX ix_sale_ocode_date ON sale (ocode, dealdate);
CREATE INDEX ix_sale_dealdate ON sale (dealdate);
CREATE INDEX ix_sale_pcode_date ON sale (pcode, dealdate);
-- The sample issues and other dispatches (tcode other than 1, a small share
-- of the lines) by date. Partial, so that it is no choice for the many
-- reads of ordinary lines (tcode = 1) and costs an ordinary line's save
-- nothing.
CREATE INDEX ix_sale_samples_date ON sale (dealdate) WHERE tcode <> 1;
CREATE INDEX ix_sale_taxlistno ON sale (taxlistno);
CREATE INDEX ix_sale_deallistno ON sale (deallistno);

-- The deals the point-of-sale counter stored (their numbers share the
-- sequence of the statements' numbers in sale.deallistno); the counter
-- lists and reopens only these.
CREATE TABLE posdeal (
  deallistno TEXT NOT NULL,
  ocode INTEGER NOT NULL,
  PRIMARY KEY (deallistno)
);

-- The last costing run of each product at each place: its method, the
-- average's window, the price decimals, its period, the month layers it
-- started from, and the last start it stands for (first in, first out).
-- The costing before a report walks again only the products whose record
-- does not stand for the run it would make (docs/costing.md). The triggers
-- the first run adds drop a product's row at a place when what its costs
-- are made from, or its costs, are written by anything but a run
-- (business/costing/cost_run_records.h).
CREATE TABLE cost_lastrun (
  ocode INTEGER NOT NULL,
  pcode TEXT NOT NULL,
  method INTEGER NOT NULL,
  sub INTEGER NOT NULL DEFAULT 0,
  pridec INTEGER NOT NULL DEFAULT 0,
  fromdate TEXT NOT NULL,
  todate TEXT NOT NULL,
  reach TEXT NOT NULL,
  basemonth TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (ocode, pcode)
);
CREATE INDEX ix_cost_lastrun_pcode ON cost_lastrun (pcode);

CREATE TABLE buy (
  code TEXT NOT NULL,
  ocode INTEGER NOT NULL,
  ccode TEXT NOT NULL,
  scode INTEGER NOT NULL,
  pcode TEXT NOT NULL,
  pname TEXT NOT NULL DEFAULT '',
  pnorm TEXT NOT NULL DEFAULT '',
  qnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  amount DOUBLE PRECISION NOT NULL DEFAULT 0,
  tax DOUBLE PRECISION NOT NULL DEFAULT 0,
  dc DOUBLE PRECISION NOT NULL DEFAULT 0,
  total DOUBLE PRECISION NOT NULL DEFAULT 0,
  dealdate TEXT NOT NULL,
  charge TEXT NOT NULL DEFAULT '',
  regucode TEXT NOT NULL DEFAULT '',
  boxqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  piceqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  delcarcode INTEGER NOT NULL DEFAULT 0,
  cartage DOUBLE PRECISION NOT NULL DEFAULT 0,
  tcode INTEGER NOT NULL DEFAULT 1,
  prnbigo TEXT NOT NULL DEFAULT '',
  deallistno TEXT NOT NULL DEFAULT '',
  taxlistno TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (code)
);
CREATE INDEX ix_buy_ccode_date ON buy (ccode, dealdate);
CREATE INDEX ix_buy_ocode_date ON buy (ocode, dealdate);
CREATE INDEX ix_buy_dealdate ON buy (dealdate);
CREATE INDEX ix_buy_pcode_date ON buy (pcode, dealdate);
CREATE INDEX ix_buy_taxlistno ON buy (taxlistno);

CREATE TABLE sale_log (
  logno INTEGER NOT NULL,
  part INTEGER NOT NULL,
  saleno TEXT NOT NULL DEFAULT '',
  ocode INTEGER NOT NULL DEFAULT 0,
  scode INTEGER NOT NULL DEFAULT 0,
  ccode TEXT NOT NULL DEFAULT '',
  pcode TEXT NOT NULL DEFAULT '',
  qnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  amount DOUBLE PRECISION NOT NULL DEFAULT 0,
  tax DOUBLE PRECISION NOT NULL DEFAULT 0,
  dc DOUBLE PRECISION NOT NULL DEFAULT 0,
  total DOUBLE PRECISION NOT NULL DEFAULT 0,
  dealdate TEXT NOT NULL DEFAULT '',
  logtime TEXT NOT NULL DEFAULT '',
  regucode TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (logno, part)
);
CREATE INDEX ix_sale_log_ocode ON sale_log (ocode, logno);

CREATE TABLE special_price (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  sdate TEXT NOT NULL DEFAULT '',
  amount DOUBLE PRECISION NOT NULL DEFAULT 0,
  pcode TEXT NOT NULL,
  ccode TEXT NOT NULL,
  part INTEGER NOT NULL
);
CREATE UNIQUE INDEX ux_special_price_key ON special_price (ccode, pcode, part);
CREATE INDEX ix_special_price_sdate ON special_price (sdate);

CREATE TABLE special_dc (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  sdate TEXT NOT NULL DEFAULT '',
  amount DOUBLE PRECISION NOT NULL DEFAULT 0,
  pcode TEXT NOT NULL,
  ccode TEXT NOT NULL,
  part INTEGER NOT NULL
);
CREATE UNIQUE INDEX ux_special_dc_key ON special_dc (ccode, pcode, part);
CREATE INDEX ix_special_dc_sdate ON special_dc (sdate);

CREATE TABLE invn_edit (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  dealdate TEXT NOT NULL,
  ocode INTEGER NOT NULL,
  scode INTEGER NOT NULL,
  pcode TEXT NOT NULL,
  qnt DOUBLE PRECISION NOT NULL,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  bigo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ix_invn_edit_ocode_date ON invn_edit (ocode, dealdate);
CREATE INDEX ix_invn_edit_pcode ON invn_edit (pcode, dealdate);

CREATE TABLE receive (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  ocode INTEGER NOT NULL,
  dealdate TEXT NOT NULL,
  ccode TEXT NOT NULL,
  amount DOUBLE PRECISION NOT NULL DEFAULT 0,
  dc DOUBLE PRECISION NOT NULL DEFAULT 0,
  type INTEGER NOT NULL,
  expiredate TEXT NOT NULL DEFAULT '',
  fee DOUBLE PRECISION NOT NULL DEFAULT 0,
  subcode TEXT NOT NULL DEFAULT '',
  submemo TEXT NOT NULL DEFAULT '',
  charge TEXT NOT NULL DEFAULT '',
  bigo TEXT NOT NULL DEFAULT '',
  regucode TEXT NOT NULL DEFAULT '',
  deallistno TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ix_receive_ccode_date ON receive (ccode, dealdate);
CREATE INDEX ix_receive_ocode_date ON receive (ocode, dealdate);
CREATE INDEX ix_receive_dealdate ON receive (dealdate);
CREATE INDEX ix_receive_subcode ON receive (subcode);
CREATE INDEX ix_receive_deallistno ON receive (deallistno);

CREATE TABLE payment (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  ocode INTEGER NOT NULL,
  dealdate TEXT NOT NULL,
  ccode TEXT NOT NULL,
  amount DOUBLE PRECISION NOT NULL DEFAULT 0,
  dc DOUBLE PRECISION NOT NULL DEFAULT 0,
  type INTEGER NOT NULL,
  expiredate TEXT NOT NULL DEFAULT '',
  fee DOUBLE PRECISION NOT NULL DEFAULT 0,
  subcode TEXT NOT NULL DEFAULT '',
  submemo TEXT NOT NULL DEFAULT '',
  charge TEXT NOT NULL DEFAULT '',
  bigo TEXT NOT NULL DEFAULT '',
  regucode TEXT NOT NULL DEFAULT '',
  deallistno TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ix_payment_ccode_date ON payment (ccode, dealdate);
CREATE INDEX ix_payment_ocode_date ON payment (ocode, dealdate);
CREATE INDEX ix_payment_dealdate ON payment (dealdate);
CREATE INDEX ix_payment_subcode ON payment (subcode);

CREATE TABLE cashbook (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  ocode INTEGER NOT NULL,
  sdate TEXT NOT NULL,
  ctype INTEGER NOT NULL,
  subcode INTEGER NOT NULL,
  acntname TEXT NOT NULL DEFAULT '',
  detail TEXT NOT NULL DEFAULT '',
  income DOUBLE PRECISION NOT NULL DEFAULT 0,
  outlay DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX ix_cashbook_ocode_date ON cashbook (ocode, sdate);
CREATE INDEX ix_cashbook_subcode ON cashbook (ctype, subcode);

CREATE TABLE taxlist_m (
  code TEXT NOT NULL,
  taxsn INTEGER NOT NULL DEFAULT 0,
  bookno INTEGER NOT NULL DEFAULT 0,
  issueno INTEGER NOT NULL DEFAULT 0,
  ocode INTEGER NOT NULL,
  part INTEGER NOT NULL,
  immd INTEGER NOT NULL DEFAULT 0,
  taxtype INTEGER NOT NULL DEFAULT 1,
  ccode TEXT NOT NULL DEFAULT '',
  issuedate TEXT NOT NULL DEFAULT '',
  blank INTEGER NOT NULL DEFAULT 0,
  bigo TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (code)
);
CREATE INDEX ix_taxlist_m_scope ON taxlist_m (ocode, part, issuedate);
CREATE INDEX ix_taxlist_m_ccode ON taxlist_m (ccode);

CREATE TABLE taxlist_d (
  code TEXT NOT NULL,
  seq INTEGER NOT NULL,
  dealdate TEXT NOT NULL DEFAULT '',
  pname TEXT NOT NULL DEFAULT '',
  unit TEXT NOT NULL DEFAULT '',
  qnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  amount DOUBLE PRECISION NOT NULL DEFAULT 0,
  tax DOUBLE PRECISION NOT NULL DEFAULT 0,
  PRIMARY KEY (code, seq),
  FOREIGN KEY (code) REFERENCES taxlist_m (code) ON DELETE CASCADE
);

CREATE TABLE ordbook_m (
  ordno INTEGER PRIMARY KEY AUTOINCREMENT,
  part INTEGER NOT NULL,
  route INTEGER NOT NULL DEFAULT 0,
  ordstate INTEGER NOT NULL DEFAULT 0,
  ocode INTEGER NOT NULL,
  ccode TEXT NOT NULL,
  orddate TEXT NOT NULL,
  deldate TEXT NOT NULL DEFAULT '',
  ordtime TEXT NOT NULL DEFAULT '',
  bigo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ix_ordbook_m_scope ON ordbook_m (ocode, part, orddate);

CREATE TABLE ordbook_d (
  ordno INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  pcode TEXT NOT NULL DEFAULT '',
  pname TEXT NOT NULL DEFAULT '',
  pnorm TEXT NOT NULL DEFAULT '',
  ordqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  bigo TEXT NOT NULL DEFAULT '',
  deltype INTEGER NOT NULL DEFAULT 0,
  delqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  PRIMARY KEY (ordno, seq),
  FOREIGN KEY (ordno) REFERENCES ordbook_m (ordno) ON DELETE CASCADE
);
CREATE INDEX ix_ordbook_d_pcode ON ordbook_d (pcode);

CREATE TABLE estimate_m (
  code TEXT NOT NULL,
  ocode INTEGER NOT NULL,
  ccode TEXT NOT NULL,
  estidate TEXT NOT NULL,
  derivedate TEXT NOT NULL DEFAULT '',
  title TEXT NOT NULL DEFAULT '',
  amount DOUBLE PRECISION NOT NULL DEFAULT 0,
  vattype INTEGER NOT NULL DEFAULT 0,
  refer TEXT NOT NULL DEFAULT '',
  validate TEXT NOT NULL DEFAULT '',
  paytype TEXT NOT NULL DEFAULT '',
  bigo TEXT NOT NULL DEFAULT '',
  state INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (code)
);
CREATE INDEX ix_estimate_m_scope ON estimate_m (ocode, estidate);
CREATE INDEX ix_estimate_m_ccode ON estimate_m (ccode);

CREATE TABLE estimate_d (
  mcode TEXT NOT NULL,
  seq INTEGER NOT NULL,
  pcode TEXT NOT NULL DEFAULT '',
  pname TEXT NOT NULL DEFAULT '',
  pnorm TEXT NOT NULL DEFAULT '',
  unit TEXT NOT NULL DEFAULT '',
  qnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  amount DOUBLE PRECISION NOT NULL DEFAULT 0,
  PRIMARY KEY (mcode, seq),
  FOREIGN KEY (mcode) REFERENCES estimate_m (code) ON DELETE CASCADE
);
CREATE INDEX ix_estimate_d_pcode ON estimate_d (pcode);

CREATE TABLE invn_move (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  ocode_o INTEGER NOT NULL,
  ocode_i INTEGER NOT NULL,
  scode_o INTEGER NOT NULL,
  scode_i INTEGER NOT NULL,
  pcode TEXT NOT NULL,
  boxqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  piceqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  qnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  dealdate TEXT NOT NULL,
  regucode TEXT NOT NULL DEFAULT '',
  prnbigo TEXT NOT NULL DEFAULT '',
  arrive INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX ix_invn_move_ocode_date ON invn_move (ocode_o, dealdate);
CREATE INDEX ix_invn_move_pcode ON invn_move (pcode, dealdate);

CREATE TABLE makelist_m (
  code INTEGER PRIMARY KEY AUTOINCREMENT,
  ocode INTEGER NOT NULL,
  scode INTEGER NOT NULL,
  ccode TEXT NOT NULL DEFAULT '',
  dealdate TEXT NOT NULL,
  pcode TEXT NOT NULL,
  qnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  pcucost DOUBLE PRECISION NOT NULL DEFAULT 0,
  pccost DOUBLE PRECISION NOT NULL DEFAULT 0,
  badqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  recyle DOUBLE PRECISION NOT NULL DEFAULT 0,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  bigo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ix_makelist_m_ocode_date ON makelist_m (ocode, dealdate);
CREATE INDEX ix_makelist_m_pcode ON makelist_m (pcode);

CREATE TABLE makelist_d (
  code INTEGER NOT NULL,
  pcode TEXT NOT NULL,
  unitqnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  qnt DOUBLE PRECISION NOT NULL DEFAULT 0,
  price DOUBLE PRECISION NOT NULL DEFAULT 0,
  PRIMARY KEY (code, pcode),
  FOREIGN KEY (code) REFERENCES makelist_m (code) ON DELETE CASCADE
);
CREATE INDEX ix_makelist_d_pcode ON makelist_d (pcode);

CREATE TABLE schedules (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  ocode INTEGER NOT NULL,
  sdate TEXT NOT NULL,
  stime TEXT NOT NULL DEFAULT '',
  note TEXT NOT NULL DEFAULT '',
  hidden INTEGER NOT NULL DEFAULT 0,
  cyclic INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_schedules_ocode_date ON schedules (ocode, sdate);
