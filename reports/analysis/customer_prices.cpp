/*
 * Lists the special prices or discounts of one side and deletes one of them by its key. `kind`
 * picks the table for both: 0 means the prices and any other value the discounts. SpecialRows
 * builds one query whose placeholders bind in order: first the period, then the side, then
 * whatever the optional customer and product conditions append.
 */
#include "core/database.h"
#include "core/user_action.h"
#include "reports/analysis/analysis.h"

namespace Analysis {

QString UnassignedText() { return QStringLiteral("미지정"); }

QString SpecialTable(int kind) {
  return kind == 0 ? QStringLiteral("special_price") : QStringLiteral("special_dc");
}

ReportRows SpecialRows(const ReportFilter& f) {
  // The three values bind in the order of the placeholders below: the two BETWEEN dates, then the
  // part, which is compared with the side's busimode.
  SqlParams params{f.startDate, f.endDate, f.busimode};
  QString sql = QStringLiteral(
                    "SELECT s.pcode, p.name, p.norm, s.ccode, c.compname, s.amount, s.sdate, s.code"
                    " FROM ") +
                SpecialTable(f.kind) +
                QStringLiteral(
                    " AS s, product_m AS p, customer AS c"
                    " WHERE s.pcode = p.code AND s.ccode = c.code"
                    " AND s.sdate BETWEEN ? AND ? AND s.part = ?");
  // Both conditions are appended after the fixed WHERE, so their parameters follow the three
  // above.
  AppendCustomerOrPlace(sql, params, f, kCustomerBox, QStringLiteral("s.ccode"),
                        QStringLiteral("c.ocode"));
  AppendChosen(sql, params, f, kProductBox, QStringLiteral("s.pcode"));
  // Rows are sorted by product first, so one product's prices for different customers stand
  // together. The codes come last and keep two entries of one name apart.
  sql += QStringLiteral(" ORDER BY p.name, p.norm, p.code, c.compalias, c.compname, c.code");
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    rows.push_back({.kind = RowKind::Detail,
                    .cells = {q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.number(5),
                              q.text(6), q.text(7)}});
  }
  return rows;
}

DeleteOutcome DeleteSpecial(int kind, qint64 key, const QString& holder) {
  // An empty or broken key cell reads as 0: it names no row, and must not
  // reach the statement as one.
  if (key <= 0) return DeleteOutcome::Gone;
  int deleted = 0;
  const bool done = RunWriteAction(
      {QStringLiteral("DeleteSelRec"), holder, ActionHolder::Form}, [&]() -> WriteEnd {
        deleted = ExecOrThrow(
            QStringLiteral("DELETE FROM ") + SpecialTable(kind) + QStringLiteral(" WHERE code = ?"),
            {key});
        return true;
      });
  // A false answer from RunWriteAction is Failed. Otherwise the row count from ExecOrThrow
  // decides: 0 rows means the key matched nothing (Gone), and any positive count means Deleted.
  if (!done) return DeleteOutcome::Failed;
  return deleted > 0 ? DeleteOutcome::Deleted : DeleteOutcome::Gone;
}

}  // namespace Analysis
