#include "documents/claim_statement.h"

#include <QDate>

#include "business/scratch_copies.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/report_db.h"
#include "core/session.h"
#include "core/user_action.h"

namespace {

db::Connection* reportDb() { return g_oRptConn.get(); }

// The customers a statement is made for: those of the session's place that
// we sell to (`part` 1, or 2 for both sides). The first parameter is the place.
const char* const kOfPlace = " c.ocode = ? AND c.part IN (1, 2)";

QString dayBefore(const QString& date) {
  return QDate::fromString(date, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
}

// "[입금]" names a receipt line; a day of several lines is named by its
// first line: "볼펜(0.5mm) 외 2건".
QString receiptItem() { return QStringLiteral("[입금]"); }
QString dayItem(const QString& first, int lines) {
  return lines > 1
             ? first + QStringLiteral(" 외 ") + QString::number(lines - 1) + QStringLiteral("건")
             : first;
}

QString longDate(const QString& date) {
  const QDate d = QDate::fromString(date, Qt::ISODate);
  return d.isValid() ? d.toString(QStringLiteral("yyyy년 MM월 dd일")) : date;
}

class ListWriter {
 public:
  ListWriter()
      : m_insert(QStringLiteral("INSERT INTO billlist (ccode, sdate, pname, qnt, sale, dc, recv,"
                                " prebaln) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 reportDb()) {}
  void add(const QString& customer, const QString& date, const QString& item, double qnt,
           double sale, double dc, double recv, double carried) {
    m_insert.run({customer, date, item, qnt, sale, dc, recv, carried});
  }

 private:
  RepeatedWrite m_insert;
};

// What every customer owed when the period began: its balance carried into
// the last closed month up to the period (nothing where it has no row for
// that month, as a customer made after the closing), plus its sales and
// less its receipts from that month's first day to the day before the
// period. The opening month "000000" starts before every date.
void addCarried(const ClaimPeriod& p, ListWriter& list) {
  const QString periodMonth = p.from.left(4) + p.from.mid(5, 2);
  QString month = GetSQLValue(QStringLiteral("SELECT MAX(yyyymm) FROM cust_base WHERE yyyymm <= ?"),
                              {periodMonth})
                      .toString();
  if (month.isEmpty()) month = QStringLiteral("000000");
  const QString start = month.left(4) + QLatin1Char('-') + month.mid(4, 2) + QStringLiteral("-01");
  const QString before = dayBefore(p.from);
  DbQuery rows(
      QStringLiteral(
          "SELECT c.code, COALESCE(b.baln_sale, 0) + COALESCE(s.total, 0) - COALESCE(r.paid, 0)"
          " FROM customer AS c"
          " LEFT JOIN cust_base AS b ON b.ccode = c.code AND b.yyyymm = ?"
          " LEFT JOIN (SELECT ccode, SUM(total) AS total FROM sale"
          "  WHERE tcode = 1 AND dealdate BETWEEN ? AND ? GROUP BY ccode) AS s"
          "  ON s.ccode = c.code"
          " LEFT JOIN (SELECT ccode, SUM(amount + dc) AS paid FROM receive"
          "  WHERE dealdate BETWEEN ? AND ? GROUP BY ccode) AS r ON r.ccode = c.code"
          " WHERE") +
          QLatin1String(kOfPlace) + QStringLiteral(" ORDER BY c.code"),
      {month, start, before, start, before, int(g_iOCode)});
  while (rows.next())
    list.add(rows.text(0), ClaimCarriedDate(), QString(), 0, 0, 0, 0, rows.number(1));
}

QString salesFilter(const ClaimPeriod& p) {
  return QStringLiteral(" FROM sale AS s INNER JOIN customer AS c ON c.code = s.ccode WHERE") +
         QLatin1String(kOfPlace) +
         QStringLiteral(" AND s.tcode = 1 AND s.dealdate BETWEEN ? AND ?") +
         (p.draftOnly ? QStringLiteral(" AND s.deallistno <> ''") : QString());
}

// A sales line shows what it was sold for before its discount; the
// discount beside it brings the balance down to the line's total.
void addSales(const ClaimPeriod& p, ListWriter& list) {
  const SqlParams params{int(g_iOCode), p.from, p.to};
  if (!p.daily) {
    DbQuery rows(
        QStringLiteral("SELECT s.ccode, s.dealdate, s.pname, s.pnorm, s.qnt, s.total, s.dc") +
            salesFilter(p) + QStringLiteral(" ORDER BY s.ccode, s.dealdate, s.code"),
        params);
    while (rows.next())
      list.add(rows.text(0), rows.text(1), AppendParen(rows.text(2), rows.text(3)), rows.number(4),
               rows.number(5) + rows.number(6), rows.number(6), 0, 0);
    return;
  }
  // A day is named by its first line (the smallest line code).
  DbQuery rows(
      QStringLiteral(
          "SELECT g.ccode, g.dealdate, f.pname, f.pnorm, g.lines, g.qnt, g.total, g.dc FROM"
          " (SELECT s.ccode, s.dealdate, MIN(s.code) AS firstcode, COUNT(*) AS lines,"
          "  SUM(s.qnt) AS qnt, SUM(s.total) AS total, SUM(s.dc) AS dc") +
          salesFilter(p) +
          QStringLiteral(" GROUP BY s.ccode, s.dealdate) AS g"
                         " INNER JOIN sale AS f ON f.code = g.firstcode"
                         " ORDER BY g.ccode, g.dealdate"),
      params);
  while (rows.next())
    list.add(rows.text(0), rows.text(1),
             dayItem(AppendParen(rows.text(2), rows.text(3)), int(rows.number(4))), rows.number(5),
             rows.number(6) + rows.number(7), rows.number(7), 0, 0);
}

// Receipts count whatever the statement-number option says.
void addReceipts(const ClaimPeriod& p, ListWriter& list) {
  DbQuery rows(
      QStringLiteral("SELECT r.ccode, r.dealdate, r.amount, r.dc"
                     " FROM receive AS r INNER JOIN customer AS c ON c.code = r.ccode WHERE") +
          QLatin1String(kOfPlace) +
          QStringLiteral(" AND r.dealdate BETWEEN ? AND ? ORDER BY r.ccode, r.dealdate, r.code"),
      {int(g_iOCode), p.from, p.to});
  while (rows.next())
    list.add(rows.text(0), rows.text(1), receiptItem(), 0, 0, rows.number(3), rows.number(2), 0);
}

// A customer with nothing in the period has no statement, whatever it owes.
void dropIdle() {
  ExecOrThrow(QStringLiteral("DELETE FROM billlist WHERE ccode NOT IN"
                             " (SELECT ccode FROM billlist WHERE sdate <> ?)"),
              {ClaimCarriedDate()}, reportDb());
}

void addBalances() {
  ExecOrThrow(QStringLiteral("UPDATE billlist SET baln = w.baln FROM"
                             " (SELECT seq, SUM(prebaln + sale - dc - recv) OVER"
                             "  (PARTITION BY ccode ORDER BY ") +
                  ClaimLineOrder() +
                  QStringLiteral(" ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS baln"
                                 "  FROM billlist) AS w"
                                 " WHERE billlist.seq = w.seq"),
              {ClaimCarriedDate()}, reportDb());
}

}  // namespace

QString ClaimCarriedDate() { return QStringLiteral("[전기이월]"); }

QString ClaimLineOrder() {
  return QStringLiteral("CASE WHEN sdate = ? THEN 0 ELSE 1 END, sdate, seq");
}

QString ClaimPeriodText(const QString& from, const QString& to) {
  return longDate(from) + QStringLiteral(" - ") + longDate(to);
}

bool CreateClaimList(const ClaimPeriod& period, ProgressSink* progress) {
  // A day that is not in the calendar carries nothing forward to: the list
  // as it stands is kept.
  if (!IsValidDate(period.from) || !IsValidDate(period.to)) {
    MsgInfo(NoSuchDateText());
    return false;
  }
  // The last list goes first, on its own, so that a build that fails below
  // leaves nothing behind that could print as if it were whole.
  if (!ClearTable(QStringLiteral("billlist"))) return false;
  if (!LoadTmpCustomer(progress)) return false;
  bool ok = false;
  ExecuteSQLOn(reportDb(), QStringLiteral("UPDATE tmp_customer SET sel = 0"), {}, &ok);
  if (!ok) return false;
  return RunWriteActionOn(
      reportDb(),
      {QStringLiteral("CreateReport"), QStringLiteral("FrmPrn_bill"), ActionHolder::Form}, [&] {
        ListWriter list;
        addCarried(period, list);
        addSales(period, list);
        addReceipts(period, list);
        dropIdle();
        addBalances();
        return true;
      });
}

bool ReadClaimList(std::vector<ClaimListRow>& rows) {
  rows.clear();
  Recordset rs;
  if (!OpenRecordsetOn(
          reportDb(), rs,
          QStringLiteral("SELECT t.code, t.name, SUM(b.prebaln), SUM(b.sale), SUM(b.dc),"
                         " SUM(b.recv)"
                         " FROM tmp_customer AS t INNER JOIN billlist AS b ON b.ccode = t.code"
                         " GROUP BY t.code, t.name, t.alias ORDER BY t.alias, t.code")))
    return false;
  rows.reserve(size_t(rs.recordCount()));
  for (; !rs.atEnd(); rs.moveNext())
    rows.push_back(
        {rs.text(0), rs.text(1), rs.number(2), rs.number(3), rs.number(4), rs.number(5)});
  return true;
}

bool SetClaimTicked(const QString& customer, bool ticked) {
  bool ok = false;
  ExecuteSQLOn(reportDb(), QStringLiteral("UPDATE tmp_customer SET sel = ? WHERE code = ?"),
               {ticked ? 1 : 0, customer}, &ok);
  return ok;
}

void ClearClaimTables() {
  ClearTable(QStringLiteral("billlist"));
  ClearTable(QStringLiteral("tmp_customer"));
}
