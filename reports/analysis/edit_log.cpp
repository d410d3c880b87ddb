/*
 * Reads the sales-slip edit log of one place or of every place, turns each log row into a grid
 * line labelled by its part, and deletes log rows up to a log number. Rows come ordered by log
 * number, then part, so a change's before row (part 0) comes just ahead of its after row (part 1).
 * EditLogRows relies on that order when it colours an after row's cells against the row directly
 * above it. Part 2 marks a deleted line and colours the whole row.
 */
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "platform/sheet_number.h"
#include "reports/analysis/analysis.h"

namespace Analysis {

namespace {

constexpr sheet::Rgb kDeletedColor = sheet::rgb(255, 0, 0);
constexpr sheet::Rgb kChangedColor = sheet::rgb(0, 0, 255);

// "2601051430" as "2026-01-05 14:30": the ten digits the slip writes.
QString LogTimeText(const QString& stored) {
  // The time is stored as a number and can lose leading zeros. Padding it back to ten digits keeps
  // every two-digit slice in its place; for example, nine stored digits gain one leading '0'
  // before being cut.
  const QString digits = stored.rightJustified(10, QLatin1Char('0'));
  return QStringLiteral("20%1-%2-%3 %4:%5")
      .arg(digits.mid(0, 2), digits.mid(2, 2), digits.mid(4, 2), digits.mid(6, 2),
           digits.mid(8, 2));
}

// A cell as the grid shows it, for the comparison of a change's rows.
QString ShownText(const QVariant& cell, int col) {
  // Numbers are compared in the form the grid shows them, using the session's quantity, price or
  // amount decimals. A difference below the shown precision is therefore not marked as a change.
  if (cell.typeId() != QMetaType::Double) return cell.toString();
  const int decimals = col == kLogQnt ? g_nQntDec : col == kLogPrice ? g_nPriDec : g_nAmtDec;
  return sheet::formatNumber(cell.toDouble(), sheet::NumberFormat{.decimals = decimals});
}

}  // namespace

ReportRows EditLogRows(const ReportFilter& f) {
  QString sql = QStringLiteral(
      "SELECT s.logno, s.part, s.logtime, s.saleno, s.dealdate, s.ccode, c.compname,"
      " s.pcode, p.name, p.norm, s.qnt, s.price, s.amount, s.tax, s.dc, s.total, u.name"
      " FROM sale_log AS s LEFT JOIN customer AS c ON c.code = s.ccode"
      " LEFT JOIN product_m AS p ON p.code = s.pcode"
      " LEFT JOIN local_user AS u ON u.code = s.regucode");
  SqlParams params;
  // An empty place code lists every place; any other code is read as a number and keeps only that
  // place's rows.
  const QString place = f.choice(kPlaceCombo).code;
  if (!place.isEmpty()) {
    sql += QStringLiteral(" WHERE s.ocode = ?");
    params << place.toInt();
  }
  sql += QStringLiteral(" ORDER BY s.logno, s.part");
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    const int part = int(q.number(1));
    ReportRow row{.kind = RowKind::Detail};
    QVariantList& c = row.cells;
    // Part 0 gets the edit label, part 1 an arrow, and any other part the deletion label.
    c << (part == 0   ? QStringLiteral("수정")
          : part == 1 ? QStringLiteral("▶")
                      : QStringLiteral("삭제"))
      << q.text(0) << LogTimeText(q.text(2)) << q.text(3) << q.text(4)
      << (q.isNull(6) ? QStringLiteral("(?)") + q.text(5) : q.text(6));
    // When no product is found, the name cell shows '(?)' plus the stored code, and the spec cell
    // a single space.
    if (q.isNull(8)) {
      c << QStringLiteral("(?)") + q.text(7) << QStringLiteral(" ");
    } else {
      const QString norm = q.text(9);
      c << q.text(8) << (norm.isEmpty() ? QStringLiteral(" ") : norm);
    }
    // Select positions 10 to 15 (quantity through total) fill columns 9 to 14 as numbers.
    for (int i = 10; i <= 15; ++i) c << q.number(i);
    c << q.text(16);
    if (part == 2) row.color = kDeletedColor;
    // Columns 5 to 15 sit at cell indices 4 to 14, hence col - 1. The first row read has nothing
    // above it and gets no cell colours.
    if (part == 1 && !rows.empty()) {
      const QVariantList& above = rows.back().cells;
      for (int col = kLogDate; col <= kLogUser; ++col)
        if (ShownText(c.at(col - 1), col) != ShownText(above.at(col - 1), col))
          row.cellColors.insert(col, kChangedColor);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

LogDelete DeleteEditLog(qint64 lastLogNo, int place) {
  int deleted = 0;
  // Rows with log numbers above lastLogNo stay. A place of 0 or less drops the place condition.
  // `deleted` remains 0 unless the statement reports rows, and 0 reads as NoneLeft.
  RunWriteAction(ActionBox::PassOn(), [&]() -> WriteEnd {
    QString sql = QStringLiteral("DELETE FROM sale_log WHERE logno <= ?");
    SqlParams params{lastLogNo};
    if (place > 0) {
      sql += QStringLiteral(" AND ocode = ?");
      params << place;
    }
    deleted = ExecOrThrow(sql, params);
    return true;
  });
  return deleted > 0 ? LogDelete::Deleted : LogDelete::NoneLeft;
}

}  // namespace Analysis
