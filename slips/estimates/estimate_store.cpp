/*
 * Reads and writes estimates: headers in estimate_m and lines in estimate_d, keyed by the header's
 * code and each line's seq. Every write runs inside RunWriteAction, whose callback returns true to
 * finish or WriteEnd::Refused with a message. The header's amount is kept as the running sum of
 * its lines. SaveNewLine, UpdateDetail and DeleteLine each move it in SQL by the line's change,
 * read it back, and refuse when sumRefusal rejects it. SaveNewLine creates the header when the
 * first line of a new estimate is saved.
 */
#include "slips/estimates/estimate_store.h"

#include <QVariant>

#include "common/dates.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/numbering.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"
#include "platform/db.h"

namespace estimate {

namespace {

const QString kForm = QStringLiteral("FrmSlip_esti");

// Builds an ActionBox whose failure handler shows the given prompt together with the error info.
ActionBox promptBox(const QString& prompt) {
  return ActionBox([prompt](const ErrInfo& info) { ShowErrMsg(prompt, info); });
}

QString saveFailedText() { return QStringLiteral("자료를 저장하는 중 오류가 발생했습니다."); }
QString changeFailedText() { return QStringLiteral("자료를 수정하는 중 오류가 발생했습니다."); }

// The header fields the editor writes one by one, with what each takes.
// Numbers are bound as numbers, so that the server compares like with like.
enum class FieldKind { Text, Number, Date, DateOrNone, VatType };
// A column name exactly as in estimate_m, matched against the caller's name after lowercasing, and
// the kind that decides how the value is checked and bound.
struct HeaderColumn {
  const char* name;
  FieldKind kind;
};
// clang-format off
constexpr HeaderColumn kHeaderColumns[] = {
    {"estidate", FieldKind::Date},    {"derivedate", FieldKind::DateOrNone},
    {"title", FieldKind::Text},       {"amount", FieldKind::Number},
    {"vattype", FieldKind::VatType},  {"refer", FieldKind::Text},
    {"validate", FieldKind::Text},    {"paytype", FieldKind::Text},
    {"bigo", FieldKind::Text},
};
// clang-format on

QString vatTypeText() { return QStringLiteral("선택할 수 없는 부가세 구분입니다."); }

// Why a header field cannot take the value, or none. The estimate date
// makes the code of a new estimate; the planned delivery date may be left
// open; the VAT is one of the two options; the payment terms and the
// validity are the user's words (their lists only offer some).
std::optional<QString> fieldRefusal(FieldKind kind, const QString& value) {
  // Text takes anything, including empty. A Number must parse with ReadTypedNumber, and VatType
  // accepts only the exact strings "0" and "1".
  switch (kind) {
    case FieldKind::Date:
      if (!IsValidDate(value)) return InvalidDateText();
      break;
    case FieldKind::DateOrNone:
      if (!value.isEmpty() && !IsValidDate(value)) return InvalidDateText();
      break;
    case FieldKind::Number:
      if (!ReadTypedNumber(value)) return NumberInputText();
      break;
    case FieldKind::VatType:
      if (value != QLatin1String("0") && value != QLatin1String("1")) return vatTypeText();
      break;
    case FieldKind::Text:
      break;
  }
  return std::nullopt;
}

// In UpdateMaster this follows a passed fieldRefusal, so the number read here is present. The VAT
// type is bound as an integer; dates and texts are bound as strings.
QVariant boundValue(FieldKind kind, const QString& value) {
  switch (kind) {
    case FieldKind::Number:
      return *ReadTypedNumber(value);
    case FieldKind::VatType:
      return value.toInt();
    default:
      return value;
  }
}

// A linear search over the nine fixed columns; any other name gives null, so only these names can
// reach UpdateMaster's SQL.
const HeaderColumn* headerColumn(const QString& column) {
  for (const HeaderColumn& c : kHeaderColumns)
    if (column == QLatin1String(c.name)) return &c;
  return nullptr;
}

// What refuses the header of a new estimate, by the rules of its fields.
std::optional<QString> newHeaderRefusal(const Header& h) {
  // Only the dates and the VAT type of a new header are checked; its title, amount and other texts
  // are written as they are.
  if (auto r = fieldRefusal(FieldKind::Date, h.estidate)) return r;
  if (auto r = fieldRefusal(FieldKind::DateOrNone, h.derivedate)) return r;
  return fieldRefusal(FieldKind::VatType, QString::number(h.vattype));
}

// Moves the header's amount by `difference`; false when the header is gone.
bool moveHeaderAmount(const QString& code, double difference) {
  // The sum is moved by the SQL itself rather than written back from here; exactly one affected
  // row means the header exists.
  return ExecOrThrow(QStringLiteral("UPDATE estimate_m SET amount = amount + ? WHERE code = ?"),
                     {difference, code}) == 1;
}

double headerAmount(const QString& code) {
  return GetSQLValue(QStringLiteral("SELECT amount FROM estimate_m WHERE code = ?"), {code})
      .toDouble();
}

// The header's running sum moves in SQL and is never bound itself: it is
// held to the largest number the bound figures are, which its field and
// its amount in words show in full. Empty when it is within.
QString sumRefusal(double amount) { return db::BindRefusal(amount); }

// One line by header code and seq, or none when it is not there; the column order matches the Line
// fields as ReadLines fills them.
std::optional<Line> readLine(const QString& code, int seq) {
  DbQuery r(QStringLiteral("SELECT seq, pcode, pname, pnorm, unit, qnt, price, amount"
                           " FROM estimate_d WHERE mcode = ? AND seq = ?"),
            {code, seq});
  if (!r.next()) return std::nullopt;
  return Line{int(r.number(0)), r.text(1),   r.text(2),   r.text(3),
              r.text(4),        r.number(5), r.number(6), r.number(7)};
}

// The registered product of that name and norm, as the norm typed over a
// line names it; the unregistered code when there is none.
QString productByName(const QString& name, const QString& norm) {
  // Name and norm are compared ignoring case; when several products match, the ORDER BY puts the
  // lowest code first.
  const QString code =
      NullToStr(GetSQLValue(QStringLiteral("SELECT code FROM product_m WHERE UPPER(name) = UPPER(?)"
                                           " AND UPPER(norm) = UPPER(?) ORDER BY code"),
                            {name, norm}));
  return code.isEmpty() ? UnregisteredCode() : code;
}

QString lineGoneText() { return QStringLiteral("수정할 내역을 찾을 수 없습니다."); }

}  // namespace

QString UnregisteredCode() { return QStringLiteral("000000"); }

QString NoCustomerText() { return QStringLiteral("먼저 거래처를 선택하세요."); }

QString EstimateMissingText(const QString& code) {
  return QStringLiteral("견적서 자료를 찾을 수 없습니다.(코드:") + code + QLatin1Char(')');
}

// Gives none when no header has the code; ocode and state are narrowed from the numeric columns.
std::optional<Header> ReadHeader(const QString& code) {
  DbQuery r(QStringLiteral("SELECT code, ocode, ccode, estidate, derivedate, title, amount,"
                           " vattype, refer, validate, paytype, bigo, state"
                           " FROM estimate_m WHERE code = ?"),
            {code});
  if (!r.next()) return std::nullopt;
  Header h;
  h.code = r.text(0);
  h.ocode = short(r.number(1));
  h.ccode = r.text(2);
  h.estidate = r.text(3);
  h.derivedate = r.text(4);
  h.title = r.text(5);
  h.amount = r.number(6);
  // Any value but 0 shows as "부가세 포함".
  h.vattype = r.number(7) == 0 ? 0 : 1;
  h.refer = r.text(8);
  h.validate = r.text(9);
  h.paytype = r.text(10);
  h.bigo = r.text(11);
  h.state = int(r.number(12));
  return h;
}

// Lines come in seq order; an estimate without lines gives an empty vector.
std::vector<Line> ReadLines(const QString& code) {
  DbQuery r(QStringLiteral("SELECT seq, pcode, pname, pnorm, unit, qnt, price, amount"
                           " FROM estimate_d WHERE mcode = ? ORDER BY seq"),
            {code});
  std::vector<Line> lines;
  while (r.next())
    lines.push_back({int(r.number(0)), r.text(1), r.text(2), r.text(3), r.text(4), r.number(5),
                     r.number(6), r.number(7)});
  return lines;
}

std::optional<CustomerTerms> ReadCustomerTerms(const QString& ccode) {
  // An empty code, or one not found in customer, gives none.
  if (ccode.isEmpty()) return std::nullopt;
  DbQuery r(
      QStringLiteral("SELECT telno1, fax, sale_dc, multypriceno FROM customer WHERE code = ?"),
      {ccode});
  if (!r.next()) return std::nullopt;
  return CustomerTerms{ccode, r.text(0), r.text(1), r.number(2), int(r.number(3))};
}

std::optional<SavedLine> SaveNewLine(const Header& header, const Line& line) {
  SavedLine saved;
  // saved.code starts as the header's code; an empty one means the estimate is new, and its header
  // is inserted first within the same write action.
  const bool done = RunWriteAction(promptBox(saveFailedText()), [&]() -> WriteEnd {
    saved.code = header.code;
    if (saved.code.isEmpty()) {
      // An estimate without its customer would be lost to the picker, which
      // lists estimates by their customer.
      if (header.ccode.isEmpty() ||
          CountRows(QStringLiteral("customer"), QStringLiteral("code = ?"), {header.ccode}) == 0)
        return WriteEnd::Refused(NoCustomerText());
      if (const auto refusal = newHeaderRefusal(header)) return WriteEnd::Refused(*refusal);
      // The code is derived from the estimate date, which is why that date must be valid; an empty
      // result is refused as a numbering overflow, with a warning.
      saved.code = GetNextDocCodeQuiet(QStringLiteral("estimate_m"), QStringLiteral("code"),
                                       header.estidate);
      if (saved.code.isEmpty()) return WriteEnd::Refused(NumberOverflowText(), MsgWarn);
      // The header is inserted with the amount the caller holds and state 0; the line's amount is
      // then added below, as for any other line.
      ExecOrThrow(QStringLiteral("INSERT INTO estimate_m (code, ocode, ccode, estidate,"
                                 " derivedate, title, amount, vattype, refer, validate, paytype,"
                                 " bigo, state) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  {saved.code, g_iOCode, header.ccode, header.estidate, header.derivedate,
                   header.title, header.amount, header.vattype, header.refer, header.validate,
                   header.paytype, header.bigo});
    }
    // A header that matches no row is refused before the line is inserted.
    if (!moveHeaderAmount(saved.code, line.amount))
      return WriteEnd::Refused(EstimateMissingText(saved.code));
    // seq is the next number among this estimate's lines only.
    saved.seq = GetNextNo(QStringLiteral("estimate_d"), QStringLiteral("seq"),
                          QStringLiteral("mcode = ?"), {saved.code});
    ExecOrThrow(QStringLiteral("INSERT INTO estimate_d (mcode, seq, pcode, pname, pnorm, unit,"
                               " qnt, price, amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {saved.code, saved.seq, line.pcode, line.pname, line.pnorm, line.unit, line.qnt,
                 line.price, line.amount});
    // The sum is read back, so the caller gets what the database holds, not an amount computed
    // here.
    saved.headerAmount = headerAmount(saved.code);
    if (const QString past = sumRefusal(saved.headerAmount); !past.isEmpty())
      return WriteEnd::Refused(past);
    return true;
  });
  if (!done) return std::nullopt;
  return saved;
}

std::optional<StoredCell> UpdateDetail(const QString& code, int seq, const QString& column,
                                       const QString& text, const Line& picked) {
  const QString col = column.toLower();
  // These checks come before the write action, so a bad seq or number gets a plain message and
  // starts no write.
  if (seq <= 0) {
    MsgWarn(QStringLiteral("내역순번 정의 오류입니다."));
    return std::nullopt;
  }
  const bool numberColumn = col == QLatin1String("qnt") || col == QLatin1String("price") ||
                            col == QLatin1String("amount");
  // For the text columns typed is set to 0, so only the three number columns can fail the check
  // below.
  const std::optional<double> typed = numberColumn ? ReadTypedNumber(text) : std::optional(0.0);
  if (!typed) {
    MsgInfo(NumberInputText());
    return std::nullopt;
  }
  StoredCell stored;
  const bool done = RunWriteAction(promptBox(changeFailedText()), [&]() -> WriteEnd {
    // The line is reread inside the action, so the header moves by the difference from the amount
    // actually stored.
    const std::optional<Line> before = readLine(code, seq);
    if (!before) return WriteEnd::Refused(lineGoneText(), MsgWarn);
    Line after = *before;
    const QString where = QStringLiteral(" WHERE mcode = ? AND seq = ?");
    QString sql;
    SqlParams params;
    if (col == QLatin1String("qnt") || col == QLatin1String("price")) {
      (col == QLatin1String("qnt") ? after.qnt : after.price) = *typed;
      // A changed quantity or price recomputes the amount in whole units: qnt 3 at price 1250.4
      // gives 3751.2, stored as 3751.
      after.amount = RoundHalf(after.qnt * after.price, 0);
      sql = QStringLiteral("UPDATE estimate_d SET qnt = ?, price = ?, amount = ?");
      params = {after.qnt, after.price, after.amount};
    } else if (col == QLatin1String("amount")) {
      // A typed amount stands alone; quantity and price stay as they were, even if their product
      // no longer equals it.
      after.amount = *typed;
      sql = QStringLiteral("UPDATE estimate_d SET amount = ?");
      params = {after.amount};
    } else if (col == QLatin1String("pname")) {
      // Picking another product replaces the code, name, norm, unit and price from the picked line
      // and keeps the line's quantity.
      after.pcode = picked.pcode;
      after.pname = picked.pname;
      after.pnorm = picked.pnorm;
      after.unit = picked.unit;
      after.price = picked.price;
      // A line whose quantity was cleared counts one of the new product,
      // as a new line does, so that quantity and amount agree.
      if (after.qnt == 0) after.qnt = 1;
      after.amount = after.price * after.qnt;
      sql = QStringLiteral(
          "UPDATE estimate_d SET pname = ?, pcode = ?, pnorm = ?, unit = ?,"
          " price = ?, qnt = ?, amount = ?");
      params = {after.pname, after.pcode, after.pnorm, after.unit,
                after.price, after.qnt,   after.amount};
    } else if (col == QLatin1String("pnorm")) {
      after.pnorm = text;
      // Retyping the norm relinks the line to the registered product with that name and norm, or
      // to the unregistered code when none matches.
      after.pcode = productByName(after.pname, text);
      sql = QStringLiteral("UPDATE estimate_d SET pnorm = ?, pcode = ?");
      params = {after.pnorm, after.pcode};
    } else if (col == QLatin1String("unit")) {
      after.unit = text;
      sql = QStringLiteral("UPDATE estimate_d SET unit = ?");
      params = {after.unit};
    } else {
      // Any other column is refused as a failed change, without touching the database.
      return WriteEnd::Refused(changeFailedText(), MsgWarn);
    }
    // mcode and seq go last, to match the placeholders of the WHERE clause.
    params << code << seq;
    if (ExecOrThrow(sql + where, params) != 1) return WriteEnd::Refused(lineGoneText(), MsgWarn);
    const double difference = after.amount - before->amount;
    // The header moves only when the amount changed, so a unit edit leaves it alone; a changed
    // amount on a header that is gone is refused.
    if (difference != 0 && !moveHeaderAmount(code, difference))
      return WriteEnd::Refused(EstimateMissingText(code));
    stored.line = *readLine(code, seq);
    stored.headerAmount = headerAmount(code);
    if (const QString past = sumRefusal(stored.headerAmount); !past.isEmpty())
      return WriteEnd::Refused(past);
    return true;
  });
  if (!done) return std::nullopt;
  return stored;
}

bool UpdateMaster(const QString& code, const QString& column, const QString& value) {
  if (code.trimmed().isEmpty()) {
    MsgWarn(QStringLiteral("전표코드 정의 오류입니다."));
    return false;
  }
  // The name is lowercased to match kHeaderColumns. An unknown column, or a value that breaks its
  // kind's rule, gets a message before any write.
  const HeaderColumn* c = headerColumn(column.toLower());
  if (!c) {
    MsgWarn(changeFailedText());
    return false;
  }
  if (const auto refusal = fieldRefusal(c->kind, value)) {
    MsgInfo(*refusal);
    return false;
  }
  return RunWriteAction(promptBox(changeFailedText()), [&]() -> WriteEnd {
    // The column name is placed into the SQL text, but only one of the fixed kHeaderColumns names
    // can reach it; the value itself is bound.
    if (ExecOrThrow(QStringLiteral("UPDATE estimate_m SET %1 = ? WHERE code = ?")
                        .arg(QLatin1String(c->name)),
                    {boundValue(c->kind, value), code}) != 1)
      return WriteEnd::Refused(EstimateMissingText(code));
    return true;
  });
}

std::optional<double> DeleteLine(const QString& code, int seq) {
  double amount = 0;
  const bool done = RunWriteAction(
      {QStringLiteral("spList_KeyDown"), kForm, ActionHolder::Form}, [&]() -> WriteEnd {
        // RETURNING gives the removed line's amount in the same statement, so the header moves by
        // exactly what was deleted; no returned row means no such line.
        DbQuery gone(QStringLiteral("DELETE FROM estimate_d"
                                    " WHERE mcode = ? AND seq = ?"
                                    " RETURNING amount"),
                     {code, seq});
        if (!gone.next())
          return WriteEnd::Refused(QStringLiteral("삭제도중 오류가 발생했습니다."), MsgWarn);
        const double lineAmount = gone.number(0);
        // A zero-amount line leaves the header untouched.
        if (lineAmount != 0 && !moveHeaderAmount(code, -lineAmount))
          return WriteEnd::Refused(EstimateMissingText(code));
        // The caller gets the header's new amount as read from the database.
        amount = headerAmount(code);
        if (const QString past = sumRefusal(amount); !past.isEmpty())
          return WriteEnd::Refused(past);
        return true;
      });
  if (!done) return std::nullopt;
  return amount;
}

bool DeleteEstimate(const QString& code) {
  return RunWriteAction(
      {QStringLiteral("btnRecDel_Click"), kForm, ActionHolder::Form}, [&]() -> WriteEnd {
        // Only estimate_m is touched here; a code matching anything other than exactly one row is
        // refused.
        if (ExecOrThrow(QStringLiteral("DELETE FROM estimate_m WHERE code = ?"), {code}) != 1)
          return WriteEnd::Refused(QStringLiteral("삭제도중 오류가 발생하였습니다."));
        return true;
      });
}

std::vector<ListedEstimate> ListEstimates(const QString& from, const QString& to,
                                          const QString& ccode) {
  // The inner join with estimate_d makes COUNT(*) the number of lines and leaves out estimates
  // without lines. Only estimates whose ocode is g_iOCode and whose date falls inside the
  // inclusive range are listed.
  QString sql = QStringLiteral(
      "SELECT m.estidate, c.compname, m.amount, COUNT(*), m.title, m.derivedate, m.code"
      " FROM estimate_m AS m, estimate_d AS d, customer AS c"
      " WHERE m.code = d.mcode AND m.ccode = c.code AND m.ocode = ?"
      " AND m.estidate BETWEEN ? AND ?");
  SqlParams params{g_iOCode, from, to};
  // An empty customer code lists the estimates of every customer.
  if (!ccode.isEmpty()) {
    sql += QStringLiteral(" AND m.ccode = ?");
    params << ccode;
  }
  // Grouping by every listed header column gives one row per estimate, ordered by code.
  sql += QStringLiteral(
      " GROUP BY m.estidate, m.ccode, c.compname, m.amount, m.title, m.derivedate, m.code"
      " ORDER BY m.code");
  DbQuery r(sql, params);
  std::vector<ListedEstimate> rows;
  while (r.next())
    rows.push_back(
        {r.text(0), r.text(1), r.number(2), int(r.number(3)), r.text(4), r.text(5), r.text(6)});
  return rows;
}

}  // namespace estimate
