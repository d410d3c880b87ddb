/*
 * Closing, reopening and the texts of the closing window. CloseMonths checks the range with
 * CloseMonthsRefusal, then calls closeOneMonth for each month from first to last. Each call is a
 * write of its own that checks the stored closed month again, carries customer balances and stock
 * layers into the following month's rows and stores the month as closed, after which g_sLockMon is
 * set. ReopenFrom deletes the rows after a month and stores the new closed month in one write.
 * Months compare as strings, since yyyy-MM and yyyyMM with four-digit years sort like their dates.
 */
#include "tools/month_closing.h"

#include <optional>

#include "business/closed_month.h"
#include "business/costing/month_stock.h"
#include "business/costing/cost_run_records.h"
#include "business/progress.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "core/user_action.h"
#include "platform/interaction.h"

namespace {

// Exactly seven characters, so "2024-3" gives an invalid date; "2024-03" gives 2024-03-01.
QDate closingMonthStart(const QString& month) {
  if (month.size() != 7) return {};
  return QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
}

// For example, March 2024 gives "202403".
QString closingCompact(const QDate& d) { return d.toString(QStringLiteral("yyyyMM")); }

// Hands the walk's own phase to the closing's sink under the month's name.
class MonthPhase : public ProgressSink {
 public:
  MonthPhase(ProgressSink* to, QString month) : m_to(to), m_month(std::move(month)) {}
  void open(const QString& caption, int steps) override {
    // A null sink is ignored; a caption c reaches the sink as "2024-03 재고 c".
    if (m_to) m_to->open(m_month + QStringLiteral(" 재고 ") + caption, steps);
  }
  void step() override {
    if (m_to) m_to->step();
  }
  void close() override {
    if (m_to) m_to->close();
  }

 private:
  ProgressSink* m_to;
  QString m_month;
};

// "yyyy-MM" of the earliest dated slip, settlement or adjustment; empty
// when nothing is dated.
QString earliestDatedMonth() {
  // Each table's own minimum first, then the least of them; null and empty dates drop out.
  const QString earliest = NullToStr(GetSQLValue(QStringLiteral(
      "SELECT MIN(d) FROM (SELECT MIN(dealdate) AS d FROM sale"
      " UNION ALL SELECT MIN(dealdate) FROM buy UNION ALL SELECT MIN(dealdate) FROM receive"
      " UNION ALL SELECT MIN(dealdate) FROM payment UNION ALL SELECT MIN(dealdate) FROM invn_edit)"
      " AS x WHERE d IS NOT NULL AND d <> ''")));
  // A value under seven characters counts as no date.
  return earliest.size() >= 7 ? earliest.left(7) : QString();
}

// Built once on first use and shared by every month of every closing.
const ActionBox& closingBox() {
  static const ActionBox box(QStringLiteral("btnLock_Click"), QStringLiteral("FrmTool_LockMon"),
                             ActionHolder::Form);
  return box;
}

}  // namespace

QString ClosingBadDateText() { return QStringLiteral("날짜입력이 잘못 되었습니다."); }
QString ReopeningBadDateText() { return QStringLiteral("날짜입력이 잘못되었습니다."); }
QString AlreadyClosedText() {
  return JoinLines(
      {QStringLiteral("이미 마감된 년월입니다."), QStringLiteral("해제후 마감이 가능합니다.")});
}
QString CurrentMonthText() {
  return JoinLines({QStringLiteral("당월은 마감처리를 할 수 없습니다."),
                    QStringLiteral("전월까지만 가능합니다.")});
}
QString NothingToCloseText() {
  return QStringLiteral("입력된 자료가 하나도 없어, 마감 할 필요가 없습니다.");
}
QString ClosingDoneText() { return QStringLiteral("마감작업이 완료 되었습니다."); }
QString ReopenQuestionText(const QString& month) {
  return month + QStringLiteral("월이후의 모든 마감을 정말로 해제 하시겠습니까?");
}
QString NotClosedText() { return QStringLiteral("해당월은 마감처리가 되어 있지 않습니다."); }
QString ReopeningDoneText() { return QStringLiteral("마감해제가 완료 되었습니다."); }
QString ClosedElsewhereText() {
  return JoinLines({QStringLiteral("다른 컴퓨터에서 그 사이에 마감하거나 마감을 해제하여 마감을"
                                   " 멈추었습니다."),
                    QStringLiteral("창을 다시 열어 마감된 년월을 확인하세요.")});
}
QString PartlyClosedText(const QString& from, const QString& last, const QString& stopped,
                         bool unknown) {
  // One month when from and last are the same, a range otherwise.
  const QString closed = from == last ? from + QStringLiteral("월이 마감되었습니다.")
                                      : from + QStringLiteral("월부터 ") + last +
                                            QStringLiteral("월까지 마감되었습니다.");
  return JoinLines({closed, unknown
                                ? stopped + QStringLiteral("월은 마감되었는지 확인할 수 없습니다.")
                                : stopped + QStringLiteral("월부터는 마감되지 않았습니다.")});
}

QString MonthOfFields(const QString& year, const QString& month) {
  bool yearOk = false;
  bool monthOk = false;
  const int y = year.trimmed().toInt(&yearOk);
  const int m = month.trimmed().toInt(&monthOk);
  // A month outside 1 to 12 makes an invalid date and so the empty text; (" 2024", "3") gives
  // "2024-03".
  if (!yearOk || !monthOk || y < 1 || y > 9999) return {};
  const QDate d(y, m, 1);
  return d.isValid() ? d.toString(QStringLiteral("yyyy-MM")) : QString();
}

QString FirstOpenMonth() {
  const QString stored = StoredClosedMonth();
  // An invalid stored value falls back, like "000000", to the earliest dated month. Stored
  // "202312" gives "2024-01".
  if (stored != QLatin1String("000000")) {
    const QDate d = QDate::fromString(stored + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (d.isValid()) return d.addMonths(1).toString(QStringLiteral("yyyy-MM"));
  }
  return earliestDatedMonth();
}

QString CloseMonthsRefusal(const QString& from, const QString& to, const QDate& today) {
  // The order decides the message: a bad `to` first, then `to` before `from`, then the current
  // month, then a bad `from`. With today 2024-05-10, `to` "2024-05" is refused as the current
  // month; an empty `from` passes the string comparison and ends as a bad date.
  const QDate last = closingMonthStart(to);
  if (!last.isValid()) return ClosingBadDateText();
  if (to < from) return AlreadyClosedText();
  if (last >= QDate(today.year(), today.month(), 1)) return CurrentMonthText();
  if (!closingMonthStart(from).isValid()) return ClosingBadDateText();
  return {};
}

void CloseMonthCust(const QString& yyyymm) {
  // `yyyymm` names the month whose rows are written, the one after the month being closed.
  const QDate first = QDate::fromString(yyyymm + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
  if (!first.isValid())
    throw DbException({5, QStringLiteral("마감할 년월이 잘못되었습니다: ") + yyyymm});
  // Deleting first lets a month be closed again without duplicate rows.
  ExecOrThrow(QStringLiteral("DELETE FROM cust_base WHERE yyyymm = ?"), {yyyymm});
  const QString previous = NullToStr(
      GetSQLValue(QStringLiteral("SELECT MAX(yyyymm) FROM cust_base WHERE yyyymm < ?"), {yyyymm}));
  // With no earlier rows nothing is carried and the month gets no rows.
  if (previous.isEmpty()) return;
  // "000000" starts before every date.
  const QString since =
      previous.left(4) + QLatin1Char('-') + previous.mid(4, 2) + QStringLiteral("-01");
  // Previous "202402" and yyyymm "202404" sum the dates from "2024-02-01" to "2024-03-31";
  // "000000" gives "0000-00-01".
  const QString until = first.addDays(-1).toString(Qt::ISODate);
  const auto sums = [](const QString& table, const QString& amount) {
    return QStringLiteral(
               "LEFT JOIN (SELECT ccode, SUM(%1) AS amt FROM %2"
               " WHERE dealdate BETWEEN ? AND ? GROUP BY ccode) AS %2_sum"
               " ON %2_sum.ccode = b.ccode ")
        .arg(amount, table);
  };
  // Parameters follow the SQL: the new month, a since/until pair per join, then the previous
  // month. Only customers with a row in the previous month are carried.
  ExecOrThrow(
      QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale)"
                     " SELECT ?, b.ccode,"
                     " b.baln_buy + COALESCE(buy_sum.amt, 0) - COALESCE(payment_sum.amt, 0),"
                     " b.baln_sale + COALESCE(sale_sum.amt, 0) - COALESCE(receive_sum.amt, 0)"
                     " FROM cust_base AS b ") +
          sums(QStringLiteral("buy"), QStringLiteral("total")) +
          sums(QStringLiteral("payment"), QStringLiteral("amount + dc")) +
          sums(QStringLiteral("sale"), QStringLiteral("total")) +
          sums(QStringLiteral("receive"), QStringLiteral("amount + dc")) +
          QStringLiteral("WHERE b.yyyymm = ?"),
      {yyyymm, since, until, since, until, since, until, since, until, previous});
}

namespace {

// One month closed in a write of its own, with the stored closed month, so
// that a failure keeps the months before it and the other workstations
// wait at most one month. `first`: the first month of the closing, which
// only must not be closed yet; every later one follows the month this
// closing stored just before.
WriteOutcome closeOneMonth(const QDate& month, bool first, ProgressSink* progress) {
  const QString name = month.toString(QStringLiteral("yyyy-MM"));
  // For 2024-03: row "202404", closed "202403", before "202402".
  const QString row = closingCompact(month.addMonths(1));
  const QString closed = closingCompact(month);
  const QString before = closingCompact(month.addMonths(-1));
  // Opened before the write begins: the month's first step is taken with
  // the writers' lock still free.
  std::optional<ProgressRun> customers;
  customers.emplace(progress, name + QStringLiteral(" 거래처 잔액"), 1);
  return RunWriteActionTold(closingBox(), [&]() -> WriteEnd {
    // Another workstation may have closed or reopened months since the
    // window proposed its first open month, or since the month before.
    const QString stored = StoredClosedMonth();
    // The first month is refused when it is already closed, for example stored "202403" against
    // closed "202403".
    if (first && closed <= stored) return WriteEnd::Refused(AlreadyClosedText());
    // A later month needs exactly the month this closing stored just before.
    if (!first && stored != before) return WriteEnd::Refused(ClosedElsewhereText());
    CloseMonthCust(row);
    customers->step();
    // The customer bar is closed before the stock phase opens its own.
    customers.reset();
    MonthPhase phase(progress, name);
    CloseMonthInvn(row, &phase);
    // Stored in the same write as the rows, so a commit makes both or neither.
    SetOptionOrThrow(SettingKey(Setting::LockMon), closed);
    return true;
  });
}

}  // namespace

bool CloseMonths(const QString& from, const QString& to, ProgressSink* progress) {
  const QString refusal = CloseMonthsRefusal(from, to, Seam().today());
  if (!refusal.isEmpty()) {
    MsgInfo(refusal);
    return false;
  }
  const QDate first = closingMonthStart(from);
  const QDate last = closingMonthStart(to);
  for (QDate month = first; month <= last; month = month.addMonths(1)) {
    const WriteOutcome end = closeOneMonth(month, month == first, progress);
    if (end == WriteOutcome::Committed) {
      // Set only after a commit, to the month just stored.
      g_sLockMon = closingCompact(month);
      continue;
    }
    // A failure at the first month shows no summary; `unknown` comes from an outcome that may or
    // may not have committed.
    if (month != first)
      MsgInfo(PartlyClosedText(from, month.addMonths(-1).toString(QStringLiteral("yyyy-MM")),
                               month.toString(QStringLiteral("yyyy-MM")),
                               end == WriteOutcome::Unknown));
    return false;
  }
  return true;
}

bool ReopenFrom(const QString& month, QString* closed) {
  const QDate start = closingMonthStart(month);
  if (!start.isValid()) {
    MsgInfo(ReopeningBadDateText());
    return false;
  }
  // For "2024-03": rows from "202404" on go, while the rows of "202403", written by closing
  // February, stay.
  const QString next = closingCompact(start.addMonths(1));
  QString left;
  const bool done = RunWriteAction(
      {QStringLiteral("btnUnLock_Click"), QStringLiteral("FrmTool_LockMon"), ActionHolder::Form},
      [&]() -> WriteEnd {
        // The stored month says what is closed: a month whose closing had
        // nothing to carry (no customers, no stock left) has no rows.
        if (closingCompact(start) > StoredClosedMonth()) return WriteEnd::Refused(NotClosedText());
        ExecOrThrow(QStringLiteral("DELETE FROM cust_base WHERE yyyymm >= ?"), {next});
        MonthLayersWrite layersWrite(start.addMonths(1).toString(Qt::ISODate));
        ExecOrThrow(QStringLiteral("DELETE FROM invn_base WHERE yyyymm >= ?"), {next});
        layersWrite.finish();
        // The month before stays closed, unless nothing before the month
        // was ever there to close: then nothing is closed, and the next
        // closing starts again from the earliest dated row. A row left
        // that closes a month keeps that month closed all the same.
        const QString newest = NullToStr(
            GetSQLValue(QStringLiteral("SELECT MAX(m) FROM (SELECT MAX(yyyymm) AS m FROM cust_base"
                                       " UNION ALL SELECT MAX(yyyymm) FROM invn_base) AS x")));
        const QString earliest = earliestDatedMonth();
        // Reopening "2024-01" with only "000000" rows left and the earliest date in 2024-01 makes
        // before false and stores "000000".
        const bool before = (!newest.isEmpty() && newest != QLatin1String("000000")) ||
                            (!earliest.isEmpty() && earliest < month);
        // Otherwise the month before: "2024-03" leaves "202402" closed.
        left = before ? closingCompact(start.addMonths(-1)) : QStringLiteral("000000");
        SetOptionOrThrow(SettingKey(Setting::LockMon), left);
        return true;
      });
  if (!done) return false;
  // The global and `closed` change only after a commit.
  g_sLockMon = left;
  if (closed) *closed = left;
  return true;
}

bool IsMonthClosed(const QString& month) {
  const QDate start = closingMonthStart(month);
  // An invalid month is false without reading the stored month; with stored "202403", "2024-03" is
  // closed and "2024-04" is not.
  return start.isValid() && closingCompact(start) <= StoredClosedMonth();
}
