/*
 * Reads, writes and lists the tax invoices entered directly, which taxlist_m marks with immd 1 and
 * taxlist_d holds the lines of. Each write first checks its values with the tax_checks refusals; a
 * refusal is shown and nothing is written. The write then runs inside RunWriteAction, and any
 * statement that affects other than exactly one row is refused. SaveDirectLine creates the header
 * with the first line. UpdateDirectLine and UpdateDirectHeader change one column, and CalcAmount
 * gives the amounts that a quantity or price edit carries along. ListDirectInvoices sums each
 * invoice's lines for the list.
 */
#include "documents/taxinvoices/tax_direct.h"

#include "business/vat.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/user_action.h"
#include "documents/taxinvoices/tax_checks.h"

namespace {

// Names the form in the action holders of both deletes.
const QString kForm = QStringLiteral("FrmTax_immd");

// A database failure of a write, in one box with its cause.
ActionBox errBox(const QString& prompt) {
  return ActionBox([prompt](const ErrInfo& info) { ShowErrMsg(prompt, info); });
}

// Any value not listed yields an empty name, which UpdateDirectLine refuses before building its
// statement.
QString lineColumn(DirectLineCol col) {
  switch (col) {
    case DirectLineCol::DealDate:
      return QStringLiteral("dealdate");
    case DirectLineCol::PName:
      return QStringLiteral("pname");
    case DirectLineCol::Unit:
      return QStringLiteral("unit");
    case DirectLineCol::Qnt:
      return QStringLiteral("qnt");
    case DirectLineCol::Price:
      return QStringLiteral("price");
    case DirectLineCol::Amount:
      return QStringLiteral("amount");
    case DirectLineCol::Tax:
      return QStringLiteral("tax");
  }
  return {};
}

// Only reached after headerRefusal has passed the field, and headerRefusal refuses any value not
// listed here.
QString headerColumn(DirectHeaderField field) {
  switch (field) {
    case DirectHeaderField::IssueDate:
      return QStringLiteral("issuedate");
    case DirectHeaderField::TaxSn:
      return QStringLiteral("taxsn");
    case DirectHeaderField::BookNo:
      return QStringLiteral("bookno");
    case DirectHeaderField::IssueNo:
      return QStringLiteral("issueno");
    case DirectHeaderField::TaxType:
      return QStringLiteral("taxtype");
    case DirectHeaderField::Bigo:
      return QStringLiteral("bigo");
  }
  return {};
}

// What a header field may hold, as the window's field lets it through.
QString headerRefusal(DirectHeaderField field, const QVariant& value) {
  // Bigo is free text and always passes. An unlisted field gets the save-failed message, so it is
  // never written.
  switch (field) {
    case DirectHeaderField::IssueDate:
      return TaxDateRefusal(value.toString());
    case DirectHeaderField::TaxSn:
      return TaxSerialRefusal(value.toInt());
    case DirectHeaderField::BookNo:
      return TaxBookRefusal(value.toInt());
    case DirectHeaderField::IssueNo:
      return TaxIssueNoRefusal(value.toInt());
    case DirectHeaderField::TaxType:
      return TaxTypeRefusal(value.toInt());
    case DirectHeaderField::Bigo:
      return QString();
  }
  return SaveFailedText();
}

// Text columns are bound as strings, the rest as numbers.
bool isTextColumn(DirectLineCol col) {
  return col == DirectLineCol::DealDate || col == DirectLineCol::PName ||
         col == DirectLineCol::Unit;
}

}  // namespace

std::optional<LineAmounts> CalcAmount(double oldQnt, double oldPrice, double qnt, double price,
                                      const LineAmounts& stored, DirectVat newLineVat) {
  // Neither quantity nor price changed, so the stored amounts stand.
  if (qnt == oldQnt && price == oldPrice) return std::nullopt;
  DirectVat mode = newLineVat;
  // A line with a stored amount keeps the VAT mode it was saved with, inferred from the old
  // values. For example, with an old 10 × 1000 = 10000, a stored 10000 + 1000 exceeds it and means
  // Added. A stored 9091 + 909 does not exceed it and, having tax, means Included. A stored 10000
  // + 0 means None. A zero stored amount uses the new line's mode.
  if (stored.amount != 0) {
    const double before = RoundHalf(oldQnt * oldPrice, 0);
    if (stored.amount + stored.tax > before)
      mode = DirectVat::Added;
    else
      mode = stored.tax != 0 ? DirectVat::Included : DirectVat::None;
  }
  // Whole units, whatever the amount decimals: the split then works on the
  // rounded amount as a quantity of one.
  LineAmounts result;
  SplitSupplyVAT(int(mode), 1, RoundHalf(qnt * price, 0), result.amount, result.tax);
  return result;
}

// Returns nullopt when no header has the code. The serial, book and issue come back as text
// through TaxNumberText with widths 6, 3 and 3. A taxtype of 0 means tax-free, and the lines come
// in seq order.
std::optional<DirectTaxInvoice> LoadDirectInvoice(const QString& code) {
  DbQuery m(QStringLiteral("SELECT ccode, issuedate, bigo, taxsn, bookno, issueno, ocode, part,"
                           " taxtype FROM taxlist_m WHERE code = ?"),
            {code});
  if (!m.next()) return std::nullopt;
  DirectTaxInvoice inv;
  inv.code = code;
  DirectTaxHeader& h = inv.header;
  h.ccode = m.text(0);
  h.issuedate = m.text(1);
  h.bigo = m.text(2);
  h.numbers = {TaxNumberText(qint64(m.number(3)), 6), TaxNumberText(qint64(m.number(4)), 3),
               TaxNumberText(qint64(m.number(5)), 3)};
  h.ocode = int(m.number(6));
  h.part = int(m.number(7));
  h.taxFree = m.number(8) == 0;
  DbQuery d(QStringLiteral("SELECT seq, dealdate, pname, unit, qnt, price, amount, tax"
                           " FROM taxlist_d WHERE code = ? ORDER BY seq"),
            {code});
  while (d.next())
    inv.lines.push_back({int(d.number(0)), d.text(1), d.text(2), d.text(3), d.number(4),
                         d.number(5), d.number(6), d.number(7)});
  return inv;
}

SavedDirectLine SaveDirectLine(const QString& code, const DirectTaxHeader& header,
                               const DirectTaxLine& line) {
  // The header's values count only where the line makes a new invoice.
  QString refusal = code.isEmpty()
                        ? TaxHeaderRefusal({.issuedate = header.issuedate,
                                            .taxsn = TaxNumberValue(header.numbers.serial),
                                            .bookno = TaxNumberValue(header.numbers.book),
                                            .issueno = TaxNumberValue(header.numbers.issue),
                                            .part = header.part,
                                            .immd = 1,
                                            .taxtype = header.taxFree ? 0 : 1})
                        : QString();
  if (refusal.isEmpty()) refusal = TaxDateRefusal(line.dealdate);
  if (!refusal.isEmpty()) {
    MsgInfo(refusal);
    return {};
  }
  SavedDirectLine saved;
  // The error box captures prompt by reference, so each reassignment inside the write names the
  // stage that was running, Master or Detail, when the failure came.
  QString prompt = QStringLiteral("자료 저장중 Detail에서 오류가 발생했습니다.");
  const bool done = RunWriteAction(
      ActionBox([&prompt](const ErrInfo& info) { ShowErrMsg(prompt, info); }), [&]() -> WriteEnd {
        QString invoice = code;
        if (invoice.isEmpty()) {
          prompt = QStringLiteral("자료 저장중 Master에서 오류가 발생했습니다.");
          // Every list, picker and total finds an invoice through its
          // customer: one without a customer could never be found again.
          if (header.ccode.trimmed().isEmpty() ||
              CountRows(QStringLiteral("customer"), QStringLiteral("code = ?"), {header.ccode}) ==
                  0)
            return WriteEnd::Refused(QStringLiteral("거래처를 선택하세요."));
          // The new code is numbered from the issue date. An empty answer means that date's
          // numbers are used up.
          invoice = GetNextDocCodeQuiet(QStringLiteral("taxlist_m"), QStringLiteral("code"),
                                        header.issuedate);
          if (invoice.isEmpty()) return WriteEnd::Refused(NumberOverflowText());
          if (ExecOrThrow(QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno,"
                                         " ocode, part, immd, taxtype, ccode, issuedate, blank,"
                                         " bigo) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 0, ?)"),
                          {invoice, TaxNumberValue(header.numbers.serial),
                           TaxNumberValue(header.numbers.book),
                           TaxNumberValue(header.numbers.issue), header.ocode, header.part,
                           header.taxFree ? 0 : 1, header.ccode, header.issuedate, header.bigo}) !=
              1)
            return WriteEnd::Refused(prompt, MsgWarn);
          prompt = QStringLiteral("자료 저장중 Detail에서 오류가 발생했습니다.");
        } else if (CountRows(QStringLiteral("taxlist_m"), QStringLiteral("code = ?"), {invoice}) ==
                   0) {
          return WriteEnd::Refused(
              QStringLiteral("계산서 자료를 찾을 수 없습니다.(코드:%1)").arg(invoice));
        }
        // seq continues after the highest line of this invoice only.
        const int seq = GetNextNo(QStringLiteral("taxlist_d"), QStringLiteral("seq"),
                                  QStringLiteral("code = ?"), {invoice});
        if (ExecOrThrow(QStringLiteral("INSERT INTO taxlist_d (code, seq, dealdate, pname, unit,"
                                       " qnt, price, amount, tax)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {invoice, seq, line.dealdate, line.pname, line.unit, line.qnt, line.price,
                         line.amount, line.tax}) != 1)
          return WriteEnd::Refused(prompt, MsgWarn);
        saved = {invoice, seq};
        return true;
      });
  // Refusal and failure both return an empty SavedDirectLine.
  if (!done) return {};
  return saved;
}

bool UpdateDirectLine(const QString& code, int seq, DirectLineCol col, const QVariant& value,
                      const std::optional<LineAmounts>& follow) {
  // Only the deal date is checked. An unknown column is refused before any SQL is built.
  if (seq <= 0) {
    MsgWarn(QStringLiteral("내역순번 정의 오류입니다."));
    return false;
  }
  const QString refusal = lineColumn(col).isEmpty()        ? SaveFailedText()
                          : col == DirectLineCol::DealDate ? TaxDateRefusal(value.toString())
                                                           : QString();
  if (!refusal.isEmpty()) {
    MsgInfo(refusal);
    return false;
  }
  QString sets = lineColumn(col) + QStringLiteral(" = ?");
  // An emptied number cell is a 0, never a missing value.
  SqlParams params{isTextColumn(col) ? QVariant(value.toString()) : QVariant(value.toDouble())};
  // When follow is given, the amount and tax change in the same statement as the quantity or
  // price, so they cannot drift apart. The parameters go as value, then amount and tax, then code
  // and seq, matching the placeholders.
  if (follow) {
    sets += QStringLiteral(", amount = ?, tax = ?");
    params << follow->amount << follow->tax;
  }
  params << code << seq;
  return RunWriteAction(errBox(SaveFailedText()), [&]() -> WriteEnd {
    if (ExecOrThrow(QStringLiteral("UPDATE taxlist_d SET %1 WHERE code = ? AND seq = ?").arg(sets),
                    params) != 1)
      return WriteEnd::Refused(SaveFailedText(), MsgWarn);
    return true;
  });
}

// Writes every column but the deal date for the line with this code and seq, with no value checks
// of its own.
bool RewriteDirectLine(const QString& code, const DirectTaxLine& line) {
  return RunWriteAction(errBox(SaveFailedText()), [&]() -> WriteEnd {
    if (ExecOrThrow(QStringLiteral("UPDATE taxlist_d SET pname = ?, unit = ?, qnt = ?, price = ?,"
                                   " amount = ?, tax = ? WHERE code = ? AND seq = ?"),
                    {line.pname, line.unit, line.qnt, line.price, line.amount, line.tax, code,
                     line.seq}) != 1)
      return WriteEnd::Refused(SaveFailedText(), MsgWarn);
    return true;
  });
}

// part 1 picks the sale price, any other part the buy price, from the product's row at this
// business place. part is bound first to match the first placeholder. With no row at that place
// the result is nullopt.
std::optional<ProductUnitPrice> ReadProductUnitPrice(const QString& pcode, int ocode, int part) {
  DbQuery r(QStringLiteral("SELECT m.unit, CASE WHEN ? = 1 THEN d.saleprice ELSE d.buyprice END"
                           " FROM product_m m JOIN product_d d ON d.pcode = m.code"
                           " WHERE d.ocode = ? AND m.code = ?"),
            {part, ocode, pcode});
  if (!r.next()) return std::nullopt;
  return ProductUnitPrice{r.text(0), r.number(1)};
}

bool UpdateDirectHeader(const QString& code, DirectHeaderField field, const QVariant& value) {
  if (code.isEmpty()) {
    MsgWarn(QStringLiteral("전표코드 정의 오류입니다."));
    return false;
  }
  // The date and bigo are bound as text, the rest as whole numbers. The check sees the same
  // converted value that is written.
  const bool text = field == DirectHeaderField::IssueDate || field == DirectHeaderField::Bigo;
  const QVariant bound = text ? QVariant(value.toString()) : QVariant(value.toInt());
  const QString refusal = headerRefusal(field, bound);
  if (!refusal.isEmpty()) {
    MsgInfo(refusal);
    return false;
  }
  return RunWriteAction(errBox(SaveFailedText()), [&]() -> WriteEnd {
    if (ExecOrThrow(
            QStringLiteral("UPDATE taxlist_m SET %1 = ? WHERE code = ?").arg(headerColumn(field)),
            {bound, code}) != 1)
      return WriteEnd::Refused(SaveFailedText(), MsgWarn);
    return true;
  });
}

// Removes exactly one line by code and seq. Anything else is refused.
bool DeleteDirectLine(const QString& code, int seq) {
  return RunWriteAction(
      {QStringLiteral("spList_KeyDown"), kForm, ActionHolder::Form}, [&]() -> WriteEnd {
        if (ExecOrThrow(QStringLiteral("DELETE FROM taxlist_d"
                                       " WHERE code = ? AND seq = ?"),
                        {code, seq}) != 1)
          return WriteEnd::Refused(QStringLiteral("삭제도중 오류가 발생했습니다."), MsgWarn);
        return true;
      });
}

// Only a directly entered header (immd 1) matches. A code of any other invoice deletes nothing and
// is refused.
bool DeleteDirectInvoice(const QString& code) {
  return RunWriteAction(
      {QStringLiteral("btnRecDel_Click"), kForm, ActionHolder::Form}, [&]() -> WriteEnd {
        // The lines go with their header.
        if (ExecOrThrow(QStringLiteral("DELETE FROM taxlist_m"
                                       " WHERE code = ? AND immd = 1"),
                        {code}) != 1)
          return WriteEnd::Refused(QStringLiteral("삭제도중 오류가 발생하였습니다."));
        return true;
      });
}

std::vector<DirectInvoiceRow> ListDirectInvoices(int part, int ocode, const QString& from,
                                                 const QString& to, const QString& ccode) {
  // Inner joins leave out invoices that have no lines or whose customer is not registered. Each
  // remaining invoice gives one row with its lines' sums.
  QString sql = QStringLiteral(
      "SELECT m.issuedate, m.ccode, c.compname, SUM(d.amount), SUM(d.tax), MIN(d.pname),"
      " COUNT(*), m.code FROM taxlist_m m"
      " JOIN taxlist_d d ON d.code = m.code JOIN customer c ON c.code = m.ccode"
      " WHERE m.part = ? AND m.immd = 1 AND m.ocode = ? AND m.issuedate BETWEEN ? AND ?");
  SqlParams params{part, ocode, from, to};
  if (!ccode.isEmpty()) {
    sql += QStringLiteral(" AND m.ccode = ?");
    params << ccode;
  }
  sql += QStringLiteral(
      " GROUP BY m.issuedate, m.ccode, c.compname, m.code"
      " ORDER BY m.issuedate, m.code");
  std::vector<DirectInvoiceRow> rows;
  DbQuery r(sql, params);
  while (r.next()) {
    const int count = int(r.number(6));
    QString item = r.text(5);
    // MIN picks the alphabetically first product name, not the first by seq. For example, three
    // lines show that name plus " 외2건".
    if (count > 1) item += QStringLiteral(" 외%1건").arg(count - 1);
    rows.push_back({r.text(0), r.text(1), r.text(2), r.number(3), r.number(4), item, r.text(7)});
  }
  return rows;
}
