/*
 * Carries the slip grid's cell commit from a planned line to one write transaction, along with the
 * helpers the commit uses: lock checks and their message boxes, the credit-limit verdict, percent
 * arithmetic, small single-value reads, and the splitting of a product search's answer. SaveCommit
 * plans the line first, so its questions are asked with no transaction open. Inside RunWriteAction
 * it checks the closed month again and then writes through writeCommit. Any refusal found inside
 * is turned into a deferred box, so nothing is shown until after the rollback.
 */
#include "slips/trade/slip_commit.h"

#include <cmath>

#include "business/closed_month.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "platform/interaction.h"
#include "slips/trade/customer_prices.h"
#include "slips/trade/slip_list.h"
#include "slips/trade/slip_panel.h"

namespace slip {

namespace {

// A stored line's locks as the commit's transaction finds them.
struct WrittenCommit {
  LineWritten line;
  LockVerdict lock = LockVerdict::Pass;
  QString taxListNo;
};

// Only a Change, a line already stored, is guarded. The extras go out before the line in the same
// transaction, so a refused line rolls them back too.
WrittenCommit writeCommit(const LinePlan& planned, const CommitRequest& request) {
  WrittenCommit out;
  // A copy, so the lock flags can be set without touching the caller's const plan.
  LinePlan plan = planned;
  // Another workstation may have invoiced the line (or put it on a
  // statement) since it was listed: the line's UPDATE finds it only while
  // unlocked, and what stopped it is read only when it found none.
  const bool guarded = plan.mode == SaveMode::Change;
  if (guarded) {
    plan.invoiceLock = true;
    plan.statementLock = request.statementRule;
  }
  const CommitExtras& x = request.extras;
  const QString& pcode = plan.line.pcode;
  if (x.basePrice) UpdateBasePrice(*x.basePrice, pcode, plan.side);
  if (x.specialPrice) SaveSpecPrice(plan.date, *x.specialPrice, pcode, plan.ccode, plan.side);
  if (x.specialDC) SaveSpecDC(plan.date, *x.specialDC, pcode, plan.ccode, plan.side);
  // A typed count is written only over a stored line, into boxqnt or piceqnt depending on the
  // flag; the other column is left as stored.
  if (x.count && guarded)
    ExecOrThrow(QStringLiteral("UPDATE %1 SET %2 = ? WHERE code = ?")
                    .arg(SlipTable(plan.side),
                         x.count->boxes ? QStringLiteral("boxqnt") : QStringLiteral("piceqnt")),
                {x.count->value, plan.line.code});
  out.line = WriteLine(plan);
  // The locks are read only after the guarded UPDATE matched nothing, to tell a lock apart from a
  // missing row.
  if (guarded && out.line.outcome != LineOutcome::Written) {
    // Nothing stays written (the caller rolls back): say why.
    const LineLocks locks = ReadLineLocks(plan.side, plan.line.code);
    // No row under the code means the line itself is gone, so the outcome becomes NoRow instead of
    // a lock verdict.
    if (!locks.found) {
      out.line.outcome = LineOutcome::NoRow;
      return out;
    }
    // If neither lock is set, this yields Pass, and tellRefusal then reports the line's own
    // outcome.
    out.lock = CheckLocks(locks, request.statementRule);
    out.taxListNo = locks.taxListNo;
  }
  return out;
}

// A Pass verdict means the line failed for a reason other than a lock, so that outcome is told;
// otherwise the lock's box is shown, titled with the invoice number when there is one.
void tellRefusal(const WrittenCommit& w) {
  if (w.lock == LockVerdict::Pass)
    TellLineOutcome(w.line.outcome);
  else
    TellEditLock(w.lock, w.taxListNo);
}

}  // namespace

// ---- locks ------------------------------------------------------------------

LineLocks ReadLineLocks(int side, const QString& code) {
  LineLocks locks;
  DbQuery row(
      QStringLiteral("SELECT taxlistno, deallistno FROM %1 WHERE code = ?").arg(SlipTable(side)),
      {code});
  // With no row, found stays false and both numbers stay empty.
  if (!row.next()) return locks;
  locks.found = true;
  locks.taxListNo = row.text(0);
  locks.dealListNo = row.text(1);
  return locks;
}

// For example, allowEditSale 1 with user "05" gives true, while user "00" or any other setting
// gives false.
bool StatementRuleFor(int allowEditSale, const QString& userCode) {
  return allowEditSale == 1 && userCode != QLatin1String("00");
}

LockVerdict CheckLocks(const LineLocks& locks, bool statementRule) {
  // The invoice is checked first and ignores statementRule, so a line that is both invoiced and on
  // a statement reports Invoiced for every user.
  if (!locks.taxListNo.isEmpty()) return LockVerdict::Invoiced;
  if (statementRule && !locks.dealListNo.isEmpty()) return LockVerdict::Statement;
  return LockVerdict::Pass;
}

void TellEditLock(LockVerdict verdict, const QString& taxListNo) {
  // Pass shows nothing.
  switch (verdict) {
    case LockVerdict::Invoiced:
      MsgInfo(InvoicedEditText(), InvoiceTitle(taxListNo));
      return;
    case LockVerdict::Statement:
      MsgInfo(StatementEditText());
      return;
    case LockVerdict::Pass:
      return;
  }
}

QString TotalLockedText() { return QStringLiteral("합계금액은 직접 수정할 수 없습니다."); }

QString NormQuestionText() {
  return JoinLines({QStringLiteral("규격을 직접 수정할 경우 재고관리가 제대로 되지 않습니다."),
                    QString(),
                    QStringLiteral("임의발행한 상품이 아닐 경우는 상품명칸에서 검색을 하세요."),
                    QString(), QStringLiteral("그래도, 수정을 하시겠습니까?")});
}

QString InvoicedEditText() {
  return JoinLines({QStringLiteral("계산서가 발행된 전표는 수정할 수 없습니다."), QString(),
                    InvoiceRemedyText()});
}

QString InvoiceRemedyText() {
  return QStringLiteral("먼저 계산서 발행화면에서 발행내역자료 중 해당 자료를 찾아 삭제하세요.");
}

QString InvoiceTitle(const QString& taxListNo) { return QStringLiteral("계산서번호:") + taxListNo; }

QString StatementEditText() {
  return QStringLiteral("환경설정에 의해 명세표 발행된 자료는 관리자만 수정할 수 있습니다.");
}

// ---- the credit limit -------------------------------------------------------

CreditCheck CheckCreditLimit(int side, const QString& ccode, const QString& name,
                             const QString& userCode, int allowTStop) {
  const std::optional<CustomerCredit> credit = ReadCustomerCredit(side, ccode);
  // No credit row, an unwatched customer, or a balance at or below the limit all give the default
  // Pass with empty text. For example, limit 1,000,000 and balance 1,200,000 goes on to the
  // verdict below.
  if (!credit || !credit->watched || credit->balance <= credit->limit) return {};
  const QString head = CreditLimitHead(name, credit->limit);
  // Only user "00" with allowTStop 1 gets the notice; any other user or setting is refused.
  if (userCode == QLatin1String("00") && allowTStop == 1)
    return {CreditVerdict::AdminNotice,
            JoinLines({head + QStringLiteral("되었지만"), AdminMayGoOnText()})};
  return {CreditVerdict::Refused, head + QStringLiteral("되어 더 이상 자료를 입력할 수 없습니다.")};
}

// ---- typed values -----------------------------------------------------------

QString ProductFirstText() { return QStringLiteral("상품명을 먼저 입력하세요."); }

QString BadDayText(const QString& month, const QString& day) {
  return month + QLatin1Char('-') + day + QStringLiteral("는 올바른 날짜가 아닙니다.");
}

double PercentOfPrice(double typed, double oldPrice) {
  // For example, typed 15 with oldPrice 2,000 gives 300.
  return RoundHalf(typed / 100 * oldPrice, 0);
}

double PercentOfAmount(double typed, double qnt, double price) {
  // The amount is rounded at the amount decimals before the percent is taken. For example, qnt 3,
  // price 1,500 and typed 10 give 4,500, then 450.
  return RoundHalf(typed / 100 * RoundHalf(qnt * price, g_nAmtDec), 0);
}

bool TypedIsAmount(double typed, const QString& title) {
  // The comparison comes first, so below 100 no question is asked and the result is false.
  return typed >= 100 && MsgYesNo(PercentQuestionText(), title, true) == vbYes;
}

QString SpecPriceQuestionText() {
  return JoinLines({QStringLiteral("입력하신 단가를 특별단가로 관리하겠습니까?"), QString(),
                    QStringLiteral("특별단가로 관리할 경우, 앞으로 해당 거래처와 상품에 대해"),
                    QStringLiteral("입력된 단가가 자동으로 입력됩니다.")});
}

QString SpecDCQuestionText() {
  return JoinLines({QStringLiteral("입력하신 DC를 특별DC로 관리하겠습니까?"), QString(),
                    QStringLiteral("특별DC로 관리할 경우, 앞으로 해당 거래처와 상품에 대해"),
                    QStringLiteral("DC가 자동으로 입력됩니다.")});
}

// ---- reads ------------------------------------------------------------------

double GetCarFare(int code) {
  // Code 0 returns 0 without a query.
  if (code == 0) return 0;
  return GetSQLValue(QStringLiteral("SELECT fare FROM delcar WHERE code = ?"), {code}).toDouble();
}

double ReadPackQnt(const QString& pcode) {
  const double pack =
      GetSQLValue(QStringLiteral("SELECT packqnt FROM product_m WHERE code = ?"), {pcode})
          .toDouble();
  // A pieces-per-box value below 1, including 0, is read as 1.
  return pack < 1 ? 1 : pack;
}

double ReadCurStock(int ocode, int scode, const QString& pcode) {
  return GetSQLValue(QStringLiteral(
                         "SELECT qnt FROM invn_real WHERE ocode = ? AND scode = ? AND pcode = ?"),
                     {ocode, scode, pcode})
      .toDouble();
}

// ---- a multiple pick --------------------------------------------------------

std::vector<PickedProduct> SplitPicks(const QString& firstCode, const QString& answer) {
  // The separator is "|", two U+0000, then "|". Each product's fields are split on U+0000.
  const QString separator = QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|");
  const QStringList products = answer.split(separator);
  std::vector<PickedProduct> picks;
  const QStringList first = products.value(0).split(QChar(0));
  // The first product's code is handed back apart, so its fields start at the name: name 0, norm
  // 1, unit 4. It is pushed even when the answer is empty, giving one pick with empty fields.
  picks.push_back({firstCode, first.value(0), first.value(1), first.value(4)});
  for (qsizetype i = 1; i < products.size(); ++i) {
    const QStringList f = products.at(i).split(QChar(0));
    if (f.value(0).isEmpty()) continue;
    // A further product leads with its own code, so each index shifts by one: name 1, norm 2, unit
    // 5. A product with an empty first field is skipped.
    picks.push_back({f.value(0), f.value(1), f.value(2), f.value(5)});
  }
  return picks;
}

// ---- the commit -------------------------------------------------------------

LineSaveResult SaveCommit(const SlipState& state, const SlipLine& row,
                          const CommitRequest& request) {
  LineSaveResult result;
  // Preset from the typed day so that a failed save still carries a date; success replaces it with
  // the plan's date.
  result.date = state.month + QLatin1Char('-') + row.day;
  const std::optional<LinePlan> plan = PlanLine(state, row, request.mode, request.edit);
  WrittenCommit written;
  // When PlanLine gives no plan, the && stops before RunWriteAction, so no transaction opens and
  // saved is false.
  const bool saved =
      plan && RunWriteAction(SaveFailureBox(), [&]() -> WriteEnd {
        // Closed on another workstation since the window's own check.
        if (InClosedMonth(plan->date)) return WriteEnd::Refused(ClosedMonthText());
        written = writeCommit(*plan, request);
        // Only a written line with a Pass verdict commits. The refusal lambda captures written by
        // copy so its box can run after the rollback.
        if (written.lock == LockVerdict::Pass && written.line.outcome == LineOutcome::Written)
          return true;
        return WriteEnd::Refused([written] { tellRefusal(written); });
      });
  if (saved) {
    // The result fields are copied only after a save; otherwise they keep their defaults.
    ReadAfterCommit(written.line);
    result.saved = true;
    result.posted = written.line.posted;
    result.date = plan->date;
    result.shown = written.line.line;
    result.stock = written.line.stock;
  }
  return result;
}

}  // namespace slip
