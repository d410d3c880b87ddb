/*
 * Loads, validates, saves, deletes and repairs customer records, keeping the per-month cust_base
 * balance rows in step with the customer row. A save checks the required fields, then asks about
 * duplicate names in a user action. It then, in one write action, checks the order ID, writes the
 * row, adjusts or seeds the month rows and reads the current balances back. A delete goes through
 * RunMasterDelete with the document tables and owned rows. The repair rewrites opening rows that
 * differ from the customer row or are missing.
 */
#include "masters/customers/customer_store.h"

#include "business/pickers.h"
#include "business/postings.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masterdata/in_use.h"
#include "masterdata/master_store.h"
#include "platform/interaction.h"

namespace {

const QString kTable = QStringLiteral("customer");
const QString kCode = QStringLiteral("code");
// "000000" as yyyymm marks the opening-balance row and sorts before every six-digit month.
const QString kOpeningMonth = QStringLiteral("000000");
constexpr short kCodeLength = 6;

// The rows that exist only for a customer: they go with it, and a new
// customer under a code used before must not inherit them.
const QList<OwnedRows> kOwnedRows = {{"cust_base", "ccode"},
                                     {"pclsdc", "ccode"},
                                     {"qltydc", "ccode"},
                                     {"special_price", "ccode"},
                                     {"special_dc", "ccode"}};

void clearMainSupplier(const QString& code) {
  // Products that name this code as their main supplier get an empty supplier.
  ExecOrThrow(QStringLiteral("UPDATE product_m SET ccode = '' WHERE ccode = ?"), {code});
}

// A customer's delete takes its own rows with it and clears it from its
// products. Rows an earlier customer of a code left behind (deleted before
// that was so) are not the new customer's: they are cleared the same way.
// Throws DbException.
void forgetEarlierCustomer(const QString& code) {
  for (const OwnedRows& rows : kOwnedRows)
    ExecOrThrow(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                    .arg(QLatin1String(rows.table), QLatin1String(rows.column)),
                {code});
  clearMainSupplier(code);
}

// Typed amounts are rounded to g_nAmtDec before any write or comparison, so stored openings and
// the deltas below share one precision.
double amount(const QString& text) { return RoundHalf(TypedAmount(text), g_nAmtDec); }

QString orderIdTakenText(const QString& id) {
  return QStringLiteral("주문ID『") + id + QStringLiteral("』은(는) 이미 존재합니다.");
}

// The customer's code: typed, or the next free one.
QString newCode(const QString& typed, bool autoCode) {
  // With autoCode the typed text is GetNextCode's starting point; without it, the typed code is
  // used as is, and validate has already required it for a new record.
  return autoCode ? GetNextCode(kTable, kCode, kCodeLength, typed) : typed;
}

// compname … part, in the order both statements name them.
SqlParams rowValues(const CustomerRecord& r) {
  // insertRow places these seventeen values after code, ocode and regdate, and updateRow places
  // them first, so both statements must list the columns in this order.
  return {r[kCustName],   r[kCustAlias], r[kCustCeo],          r[kCustRegNo],
          r[kCustTel],    r[kCustFax],   r[kCustMobile],       CutAtNul(r.charge),
          r.taxmode,      r[kCustZip],   r[kCustAddr1],        r[kCustAddr2],
          r[kCustStatus], r[kCustItem],  CutAtNul(r.opendate), CutAtNul(r.closedate),
          r.part};
}

void insertRow(const QString& code, const CustomerRecord& r) {
  const double buy = amount(r[kCustBaseBuy]);
  const double sale = amount(r[kCustBaseSale]);
  // regdate is today's date in ISO form.
  SqlParams values{code, g_iOCode, Seam().today().toString(Qt::ISODate)};
  values += rowValues(r);
  // The opening amounts go in twice, as cust_base_buy/sale and as the starting curn_baln_buy/sale,
  // so a new customer's current balance equals its opening one.
  values << buy << sale << buy << sale << r.multypriceno << TypedNumber(r[kCustDiscount])
         << r.salestop << amount(r[kCustLimit]) << r[kCustLogin] << r[kCustPassword]
         << r[kCustMemo];
  ExecOrThrow(
      QStringLiteral(
          "INSERT INTO customer (code, ocode, regdate, compname, compalias, ceoname, compsn,"
          " telno1, fax, hpno, charge, taxmode, zipcode, addr1, addr2, status, item,"
          " opendate, closedate, part, cust_base_buy, cust_base_sale, curn_baln_buy,"
          " curn_baln_sale, multypriceno, sale_dc, salestop, limitbaln, loginid, loginpwd,"
          " bigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
          " ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      values);
}

// The current balances move with the opening balances: old current − old
// opening + new opening, the old opening being what is stored now.
int updateRow(const QString& code, const CustomerRecord& r) {
  const double buy = amount(r[kCustBaseBuy]);
  const double sale = amount(r[kCustBaseSale]);
  SqlParams values = rowValues(r);
  values << buy << sale << buy << sale << r.multypriceno << TypedNumber(r[kCustDiscount])
         << r.salestop << amount(r[kCustLimit]) << r[kCustMemo] << r[kCustLogin] << r[kCustPassword]
         << code;
  // For example, with a stored current balance of 1000 and an opening of 300, a new opening of 500
  // gives 1000 − 300 + 500 = 1200. The result is the count of rows changed, and 0 means no
  // customer has the code.
  return ExecOrThrow(
      QStringLiteral("UPDATE customer SET compname = ?, compalias = ?, ceoname = ?, compsn = ?,"
                     " telno1 = ?, fax = ?, hpno = ?, charge = ?, taxmode = ?, zipcode = ?,"
                     " addr1 = ?, addr2 = ?, status = ?, item = ?, opendate = ?, closedate = ?,"
                     " part = ?, curn_baln_buy = curn_baln_buy - cust_base_buy + ?,"
                     " curn_baln_sale = curn_baln_sale - cust_base_sale + ?, cust_base_buy = ?,"
                     " cust_base_sale = ?, multypriceno = ?, sale_dc = ?, salestop = ?,"
                     " limitbaln = ?, bigo = ?, loginid = ?, loginpwd = ? WHERE code = ?"),
      values);
}

// The column name is spliced into the SQL text, so callers pass only fixed column names.
double storedNumber(const QString& column, const QString& code) {
  return GetSQLValue(QStringLiteral("SELECT %1 FROM customer WHERE code = ?").arg(column), {code})
      .toDouble();
}

}  // namespace

namespace CustomerStore {

const QList<EditorField>& fields() {
  // The post code stands before the first address line that its change empties.
  static const QList<EditorField> list{
      {kCustCode, "code", kCodeLength, FieldInput::Capitals},
      {kCustName, "compname", 40},
      {kCustAlias, "compalias", 0},
      {kCustCeo, "ceoname", 20},
      {kCustTel, "telno1", 14, FieldInput::Telephone},
      {kCustFax, "fax", 14, FieldInput::Telephone},
      {kCustMobile, "hpno", 14, FieldInput::Telephone},
      {kCustRegNo, "compsn", 15},
      {kCustStatus, "status", 40},
      {kCustItem, "item", 40},
      {kCustLogin, "loginid", 10, FieldInput::Capitals},
      {kCustPassword, "loginpwd", 10},
      {kCustZip, "zipcode", 7},
      {kCustAddr1, "addr1", 60},
      {kCustAddr2, "addr2", 40},
      {kCustMemo, "bigo", 50},
      {kCustBaseBuy, "cust_base_buy", 0, FieldInput::Amount, kAmountDecimals},
      {kCustBaseSale, "cust_base_sale", 0, FieldInput::Amount, kAmountDecimals},
      {kCustDiscount, "sale_dc", 3, FieldInput::Number},
      {kCustLimit, "limitbaln", 0, FieldInput::Amount, kAmountDecimals},
      {kCustBalnBuy, "curn_baln_buy", 0, FieldInput::Amount, kAmountDecimals},
      {kCustBalnSale, "curn_baln_sale", 0, FieldInput::Amount, kAmountDecimals},
  };
  return list;
}

// Removes every occurrence of the three company-form marks, case-sensitively, so "(주) Alpha"
// becomes " Alpha" with its blank kept.
QString StripCompType(const QString& name) {
  QString stripped = name;
  for (const QString& mark : {QStringLiteral("(주)"), QStringLiteral("(유)"), QStringLiteral("㈜")})
    stripped.remove(mark, Qt::CaseSensitive);
  return stripped;
}

int TradeStopCode(bool stopped, bool limitLifted) {
  // A stop outweighs a lifted limit: stopped gives 1 whatever limitLifted is, otherwise a lifted
  // limit gives 2 and neither gives 0.
  if (stopped) return 1;
  return limitLifted ? 2 : 0;
}

// A supplier gets only the first input, a customer only the second, both sides both, and any other
// part neither.
OpeningInputs OpeningInputsOf(int part) {
  switch (part) {
    case kSupplier:
      return {true, false};
    case kCustomer:
      return {false, true};
    case kBothSides:
      return {true, true};
    default:
      return {};
  }
}

LookupList FillMultyPriceCombo() {
  LookupList list;
  list.items << LookupItem{QStringLiteral("기본단가"), 0};
  qint64 highest = 0;
  try {
    // A failed query shows its error and leaves highest at 0, so the combo still offers prices 1
    // to 5.
    highest = qint64(
        LeadingNumber(NullToStr(GetSQLValue(QStringLiteral("SELECT MAX(pseq) FROM multy_price")))));
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("FillMultyPriceCombo"), QLatin1String(kFormName));
  }
  // At least five numbered prices are offered; a highest pseq of 8 gives entries 1 to 8 after the
  // base price 0.
  const qint64 last = qMax<qint64>(5, highest);
  for (qint64 n = 1; n <= last; ++n)
    list.items << LookupItem{QString::number(n) + QStringLiteral("번 단가"), n};
  list.selected = 0;
  return list;
}

bool load(const QString& code, CustomerRecord& record) {
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT * FROM customer WHERE code = ?"), {code});
  if (rs.atEnd()) return false;
  // ReadFields fills the text fields from the field list; the integer and date columns outside it
  // are read by name.
  ReadFields(rs, fields(), record.texts());
  record.part = int(rs.integer(QStringLiteral("part")));
  record.taxmode = int(rs.integer(QStringLiteral("taxmode")));
  record.multypriceno = int(rs.integer(QStringLiteral("multypriceno")));
  record.salestop = int(rs.integer(QStringLiteral("salestop")));
  record.charge = rs.text(QStringLiteral("charge"));
  record.opendate = rs.text(QStringLiteral("opendate"));
  record.closedate = rs.text(QStringLiteral("closedate"));
  // The login ID is upper-cased to match its Capitals input rule, whatever case was stored.
  record[kCustLogin] = record[kCustLogin].toUpper();
  return true;
}

FieldRefusal validate(const CustomerRecord& record, EditorMode mode, bool autoCode) {
  // A customer on no side would stand on no tab of the list.
  if (record.part < kSupplier || record.part > kBothSides)
    return RequiredRefusal(kCustPartInput, QStringLiteral("거래구분"));
  if (IsEmptyField(record[kCustName])) return RequiredRefusal(kCustName, QStringLiteral("상호명"));
  if (IsEmptyField(record[kCustAlias])) return RequiredRefusal(kCustAlias, QStringLiteral("약칭"));
  // A code is required only for a new record typed by hand; editing keeps the loaded code, and
  // autoCode makes one.
  if (mode == kModeNew && !autoCode && IsEmptyField(record[kCustCode]))
    return RequiredRefusal(kCustCode, QStringLiteral("코드"));
  return {};
}

QString nextCode(const QString& prefix) {
  return NextTextCode(kTable, kCodeLength, prefix, QString::fromLatin1(kFormName));
}

bool codeOnLeave(QString& typedCode) {
  return TextCodeOnLeave(kTable, kCodeLength, typedCode, QString::fromLatin1(kFormName));
}

SaveResult save(CustomerRecord& record, EditorMode mode, bool autoCode) {
  SaveResult result;
  // Fields are normalised before validation, so the checks see the texts as they will be stored.
  NormaliseFields(fields(), record.texts());
  const bool editing = mode == kModeEdit;
  if (StopOnRefusal(validate(record, mode, autoCode), result)) return result;
  // The overflow message of the auto code comes before anything is asked;
  // the code itself is taken again under the write lock.
  if (!editing && autoCode && nextCode(record[kCustCode]).isEmpty()) return result;

  // When editing, the duplicate checks leave out the record's own code, so its unchanged name is
  // not a clash.
  const QString others = editing ? QStringLiteral("code <> ?") : QString();
  const SqlParams self = editing ? SqlParams{record[kCustCode]} : SqlParams{};
  bool stop = false;
  const bool asked = RunUserAction(
      QStringLiteral("SaveRec"), QLatin1String(kFormName),
      [&] {
        QString name = record[kCustName];
        QString alias = record[kCustAlias];
        // Because of the short-circuiting ||, the alias is checked only after the company name has
        // passed.
        stop = CheckDuplicate(kTable, QStringLiteral("compname"), name, others, self, true,
                              QStringLiteral("상호명")) ||
               CheckDuplicate(kTable, QStringLiteral("compalias"), alias, others, self, true,
                              QStringLiteral("약칭"));
      },
      ActionHolder::Form);
  // Nothing is written if the action failed or either check returned true.
  if (!asked || stop) return result;

  // The work is done on a copy, so a failed write leaves the caller's record as it was.
  CustomerRecord saved = record;
  FieldRefusal refused;  // told after the transaction
  const bool committed = RunWriteAction(
      {QStringLiteral("SaveRec"), QLatin1String(kFormName), ActionHolder::Form}, [&] {
        QString id = saved[kCustLogin];
        // The order ID is checked inside the same write action as the row it guards.
        if (!id.isEmpty() &&
            CheckDuplicate(kTable, QStringLiteral("loginid"), id, others, self, false, QString())) {
          refused = {kCustLogin, orderIdTakenText(id), {}};
          // Returning false ends the write action without success; `refused` carries the message
          // shown afterwards.
          return false;
        }
        QString code = saved[kCustCode];
        if (editing) {
          // The openings stored before the update give the change passed to AddCustBase; for
          // example, stored 300 and new 500 give +200.
          const double storedBuy = storedNumber(QStringLiteral("cust_base_buy"), code);
          const double storedSale = storedNumber(QStringLiteral("cust_base_sale"), code);
          // No row updated means no customer has the code; the generic failure message is shown
          // with no field to focus (-1).
          if (updateRow(code, saved) == 0) {
            refused = {-1, SaveFailedText(), {}};
            return false;
          }
          AddCustBase(code, RoundHalf(amount(saved[kCustBaseBuy]) - storedBuy, g_nAmtDec),
                      RoundHalf(amount(saved[kCustBaseSale]) - storedSale, g_nAmtDec));
        } else {
          code = newCode(code, autoCode);
          if (code.isEmpty()) return false;  // no code left: the numbering has said so
          // A code that already exists is refused, whether it was typed or numbered.
          if (CountRows(kTable, QStringLiteral("code = ?"), {code}) > 0) {
            refused = {kCustCode, CodeExistsText(code), {}};
            return false;
          }
          insertRow(code, saved);
          // This must come before SeedCustBase, since cust_base is one of the owned rows and its
          // fresh opening rows would be deleted otherwise.
          forgetEarlierCustomer(code);
          SeedCustBase(code, amount(saved[kCustBaseBuy]), amount(saved[kCustBaseSale]));
          // The record now carries the code actually used, which the editor shows and a picker
          // receives.
          saved[kCustCode] = code;
        }
        // The current balances are read back from the database because updateRow computed them in
        // SQL.
        saved[kCustBalnBuy] = NumberToText(storedNumber(QStringLiteral("curn_baln_buy"), code));
        saved[kCustBalnSale] = NumberToText(storedNumber(QStringLiteral("curn_baln_sale"), code));
        return true;
      });
  if (!committed) {
    if (!refused.message.isEmpty()) MsgInfo(refused.message, refused.title);
    result.focusField = refused.field;
    return result;
  }
  // The fields are normalised again so the balances read back take the field formats.
  NormaliseFields(fields(), saved.texts());
  record = saved;
  result.ok = true;
  // Only a new record reports an added picker entry of its code and name.
  if (!editing) result.addedRec = JoinPickerResult({record[kCustCode], record[kCustName]});
  return result;
}

void SeedCustBase(const QString& code, double payable, double receivable) {
  // Writes an opening row first, then one row for every month that any customer already has, so
  // the new customer carries the same balance in each of them.
  InsertCustBase(code, payable, receivable, kOpeningMonth);
  // Every month any customer carries a balance into, found one index seek
  // at a time rather than by reading every row of the table.
  const QString nextMonth = QStringLiteral("SELECT MIN(yyyymm) FROM cust_base WHERE yyyymm > ?");
  QString month = NullToStr(GetSQLValue(nextMonth, {kOpeningMonth}));
  while (!month.isEmpty()) {
    InsertCustBase(code, payable, receivable, month);
    // The loop ends once no later month remains, when the NULL maximum gives an empty string.
    month = NullToStr(GetSQLValue(nextMonth, {month}));
  }
}

void AddCustBase(const QString& code, double dBuy, double dSale, const QString& month) {
  // A change of zero on both sides writes nothing.
  if (dBuy == 0 && dSale == 0) return;
  QString sql = QStringLiteral(
      "UPDATE cust_base SET baln_buy = baln_buy + ?, baln_sale = baln_sale + ? WHERE ccode = ?");
  SqlParams params{dBuy, dSale, code};
  // With a month given, only rows from that month on change, so earlier months and the "000000"
  // opening row keep their balances.
  if (!month.isEmpty()) {
    sql += QStringLiteral(" AND yyyymm >= ?");
    params << month;
  }
  ExecOrThrow(sql, params);
}

bool remove(const QString& code) {
  MasterDelete del;
  del.table = kTable;
  del.keyColumn = kCode;
  del.code = code;
  del.quoted = true;
  // The rules list the document tables whose ccode refers to the customer, each with a label
  // naming the document kind.
  del.rules = {{"sale", "ccode", "매출전표"},     {"buy", "ccode", "매입전표"},
               {"receive", "ccode", "입금전표"},  {"payment", "ccode", "출금전표"},
               {"billnote", "ccode", "어음"},     {"taxlist_m", "ccode", "세금계산서"},
               {"estimate_m", "ccode", "견적서"}, {"ordbook_m", "ccode", "주문서"}};
  del.owned = kOwnedRows;
  // After the delete, products that name the customer as main supplier are cleared.
  del.alsoWrite = [](const QVariant& deleted) { clearMainSupplier(deleted.toString()); };
  return RunMasterDelete(del);
}

RepairResult RepairOpeningBalances(const RepairProgress& progress) {
  RepairResult result;
  // Both kinds: an opening row that differs, and none at all (whether or
  // not the customer has month rows).
  Recordset rs;
  // The LEFT JOIN keeps customers with no opening row, whose b.ccode is NULL.
  OpenRecordset(rs,
                QStringLiteral("SELECT c.code, b.ccode FROM customer AS c"
                               " LEFT JOIN cust_base AS b ON b.ccode = c.code AND b.yyyymm = ?"
                               " WHERE b.ccode IS NULL OR c.cust_base_buy <> b.baln_buy"
                               " OR c.cust_base_sale <> b.baln_sale ORDER BY c.code"),
                {kOpeningMonth});
  // A query that did not open gives found 0 and ok false.
  if (!rs.isOpen()) return result;
  result.found = rs.recordCount();
  // Nothing to repair counts as success.
  if (result.found == 0) {
    result.ok = true;
    return result;
  }
  if (progress.begin) progress.begin(result.found);
  int written = 0;
  result.ok = RunWriteAction(
      {QStringLiteral("btnRepair_Click"), QStringLiteral("FrmCust_admin"), ActionHolder::Form},
      [&] {
        for (; !rs.atEnd(); rs.moveNext()) {
          const QString code = rs.text(0);
          // The balances as stored now, not as they were read before.
          const double buy = storedNumber(QStringLiteral("cust_base_buy"), code);
          const double sale = storedNumber(QStringLiteral("cust_base_sale"), code);
          const int changed =
              ExecOrThrow(QStringLiteral("UPDATE cust_base SET baln_buy = ?, baln_sale = ?"
                                         " WHERE ccode = ? AND yyyymm = ?"),
                          {buy, sale, code, kOpeningMonth});
          // An existing opening row is overwritten; when there is none, one is inserted, but only
          // if the customer still exists.
          if (changed > 0) {
            written += changed;
          } else if (CountRows(kTable, QStringLiteral("code = ?"), {code}) > 0) {
            InsertCustBase(code, buy, sale, kOpeningMonth);
            ++written;
          }
          if (progress.step) progress.step();
        }
        return true;
      });
  // A failed action reports 0 rows written.
  result.written = result.ok ? written : 0;
  return result;
}

}  // namespace CustomerStore
