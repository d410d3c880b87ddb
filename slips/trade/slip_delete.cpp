/*
 * Deletes one stored trade slip line and undoes what it had posted. DeleteSlipRow checks the
 * line's locks, removes the row with a DELETE that returns its stored values, then reverses the
 * customer balance and the warehouse stock from those values. It runs inside the transaction that
 * DeleteSlipLine opens through RunWriteAction, which turns each refusal outcome into its message
 * box. The remaining functions return the fixed message texts used around deletion.
 */
#include "slips/trade/slip_delete.h"

#include "business/closed_month.h"
#include "business/postings.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/user_action.h"
#include "slips/trade/slip_commit.h"
#include "slips/trade/slip_log.h"
#include "slips/trade/slip_state.h"

namespace slip {

DeleteResult DeleteSlipRow(const QString& code, const DeleteRules& rules) {
  DeleteResult result;
  const LineLocks locks = ReadLineLocks(rules.side, code);
  // A line whose locks are not found keeps the default NoRow outcome, so nothing is written.
  if (!locks.found) return result;
  // The statement rule is told before the invoice, as a user has always
  // seen them.
  if (rules.statementRule && !locks.dealListNo.isEmpty()) {
    result.outcome = DeleteOutcome::Statement;
    return result;
  }
  if (!locks.taxListNo.isEmpty()) {
    result.outcome = DeleteOutcome::Invoiced;
    result.taxListNo = locks.taxListNo;
    return result;
  }
  // The log row is written before the DELETE, while the line still exists; only sales lines (side
  // 1) are logged.
  if (rules.editLog && rules.side == 1) WriteSaleLog(code, kLogDeleted);
  QString ccode, pcode;
  int ocode = 0, scode = 0;
  double qnt = 0, total = 0;
  {
    DbQuery row(QStringLiteral("DELETE FROM %1 WHERE code = ?"
                               " RETURNING ccode, ocode, scode, pcode, qnt, total, dealdate")
                    .arg(SlipTable(rules.side)),
                {code});
    // No returned row means the line vanished after the lock read, so the result stays NoRow.
    if (!row.next()) return result;
    ccode = row.text(0);
    ocode = int(row.number(1));
    scode = int(row.number(2));
    pcode = row.text(3);
    qnt = row.number(4);
    total = row.number(5);
    // The window tested the month it shows; another workstation may have
    // closed it since. The caller's rollback puts the line back.
    if (InClosedMonth(row.text(6))) {
      result.outcome = DeleteOutcome::ClosedMonth;
      return result;
    }
  }
  // Negating the stored total reverses the original posting: a sale with a total of 11000 posts
  // -11000 to its customer on the same side.
  UpdateCustBalance(ccode, -total, rules.side);
  // A deleted sale gives its quantity back to the warehouse; a deleted
  // purchase takes it out again.
  UpdateRealStock(pcode, rules.side == 1 ? qnt : -qnt, scode, ocode);
  result.outcome = DeleteOutcome::Deleted;
  return result;
}

bool DeleteSlipLine(const QString& code, const DeleteRules& rules) {
  return RunWriteAction(
      {QStringLiteral("RecDelete"), QStringLiteral("FrmSlip_sale"), ActionHolder::Form},
      [&]() -> WriteEnd {
        const DeleteResult result = DeleteSlipRow(code, rules);
        switch (result.outcome) {
          case DeleteOutcome::Deleted:
            return true;
          case DeleteOutcome::NoRow:
            return WriteEnd::Refused(CannotDeleteText(), MsgWarn);
          case DeleteOutcome::Statement:
            return WriteEnd::Refused(StatementDeleteText());
          case DeleteOutcome::Invoiced:
            // The invoice number from the lock read becomes the box's title.
            return WriteEnd::Refused(InvoicedDeleteText(), MsgInfo, InvoiceTitle(result.taxListNo));
          case DeleteOutcome::ClosedMonth:
            return WriteEnd::Refused(ClosedMonthText());
        }
        return false;
      });
}

QString SelectRowToDeleteText() { return QStringLiteral("삭제할 행을 선택하세요."); }

QString DeleteQuestionText() {
  return QStringLiteral("선택된 전표자료들을 정말로 삭제 하시겠습니까?");
}

QString DeleteQuestionTitle() { return QStringLiteral("전표 삭제"); }

QString NoLineCodeText() { return QStringLiteral("전표번호를 찾을 수 없는 줄(행)입니다."); }

QString StatementDeleteText() {
  return QStringLiteral("환경설정에 의해 명세표 발행된 자료는 관리자만 삭제할 수 있습니다.");
}

QString InvoicedDeleteText() {
  return JoinLines({QStringLiteral("선택된 전표자료는 계산서가 발행이 되어 삭제를 할 수 없습니다."),
                    QString(), InvoiceRemedyText()});
}

}  // namespace slip
