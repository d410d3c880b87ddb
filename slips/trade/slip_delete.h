#pragma once

#include <QString>

// Deleting a stored slip line: its locks, the edit log's row of a sales
// line, the line itself, and the reversal of what it had posted, all in
// one transaction. The reversal takes what the delete removed — the line's
// own customer, place, warehouse, product, quantity and total as stored —
// whatever the grid showed of it.
namespace slip {

enum class DeleteOutcome {
  Deleted,
  NoRow,        // gone already (deleted elsewhere): nothing written
  Statement,    // on a statement, and only the administrator may delete it
  Invoiced,     // on a tax invoice: nobody may
  ClosedMonth,  // dated in a closed month (closed elsewhere since the window looked)
};

struct DeleteResult {
  DeleteOutcome outcome = DeleteOutcome::NoRow;
  QString taxListNo;  // of an invoiced line, for the box's title
};

struct DeleteRules {
  int side = 1;
  bool statementRule = false;  // StatementRuleFor(기능제한_전표수정, the user)
  bool editLog = false;        // 전표수정로그기록: a sales line leaves its log row
};

// Inside the caller's DbTransaction(Failure::Throw); anything but Deleted
// means that the caller rolls back. A database failure throws DbException.
DeleteResult DeleteSlipRow(const QString& code, const DeleteRules& rules);

// One line's deletion as one user action: the transaction, then the box of
// a refusal, or the standard error box of RecDelete of FrmSlip_sale after a
// failure. True when the line was deleted.
bool DeleteSlipLine(const QString& code, const DeleteRules& rules);

QString SelectRowToDeleteText();  // "삭제할 행을 선택하세요."
QString DeleteQuestionText();  // "선택된 전표자료들을 정말로 삭제 하시겠습니까?"
QString DeleteQuestionTitle();  // "전표 삭제"
QString NoLineCodeText();       // "전표번호를 찾을 수 없는 줄(행)입니다."
QString
StatementDeleteText();  // "환경설정에 의해 명세표 발행된 자료는 관리자만 삭제할 수 있습니다."
QString InvoicedDeleteText();  // "선택된 전표자료는 계산서가 발행이 되어 삭제를 할 수 없습니다." …

}  // namespace slip
