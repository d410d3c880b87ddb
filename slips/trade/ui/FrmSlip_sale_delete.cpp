// Deleting lines ("삭제 F4", and F4 in the grid): the ticked lines, or the
// line under the cursor when none is ticked, each in a transaction of its
// own; a refused line ends the run and the lines before it stay deleted.
#include <QLineEdit>

#include "business/closed_month.h"
#include "common/ui/line_grid.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_commit.h"
#include "slips/trade/slip_delete.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

void FrmSlip_sale::btnDel_Click() {
  sheet::Sheet& s = spList->sheet();
  const auto backToGrid = [this] { focusBackToGrid(); };
  if (!PassClosedMonth({workMonth() + QStringLiteral("-01")})) return backToGrid();
  int first = m_lines->firstTicked();
  // Nothing ticked: the line under the cursor, ticked for the run only.
  int ownTick = 0;
  if (first == 0) {
    if (GetRowCode(-2).isEmpty()) {
      MsgInfo(SelectRowToDeleteText());
      return backToGrid();
    }
    first = ownTick = spList->activeRow();
    s.setText(first, kColSel, QStringLiteral("1"));
  }
  if (MsgYesNo(DeleteQuestionText(), DeleteQuestionTitle(), true) != vbYes) {
    if (ownTick > 0) s.setText(ownTick, kColSel, QStringLiteral("0"));
    return backToGrid();
  }
  QString summed;  // the day whose sums the last deletion showed
  const int deleted = m_lines->eachTicked(first, [&](int row) {
    if (!RecDelete(row)) return false;
    summed = GetSlipDate(-2);
    return true;
  });
  if (deleted > 0) {
    // A run that a refusal stopped leaves the cursor on the refused line,
    // which may be of another day.
    if (GetSlipDate(-2) != summed) RefreshSum(GetSlipDate(-2), false);
    MyFloatMsg(DeletedText(), 500, 1);
  }
  showActiveLine();
  backToGrid();
}

void FrmSlip_sale::showActiveLine() {
  const sheet::Sheet& s = spList->sheet();
  const int active = s.rows() > 0 ? spList->activeRow() : 0;
  if (active <= 0) {
    txtMemo->clear();
    ClearCurStock();
  } else {
    txtMemo->setText(s.text(active, kColMemo));
    ShowCurStock(active);
  }
}

bool FrmSlip_sale::RecDelete(int row) {
  const QString code = GetRowCode(row);
  if (code.isEmpty()) {
    MsgInfo(NoLineCodeText());
    focusBackToGrid();
    return false;
  }
  DeleteRules rules;
  rules.side = m_iBusiMode;
  rules.statementRule = StatementRuleFor(m_iAllowEditSale, g_sUCode);
  rules.editLog = m_iEditLog == 1;
  // A warning about the stock the deletion left comes once the window shows
  // what the deletion left: the row gone, the day's sums and balance
  // without it, the stock of the line the cursor moved to.
  HoldCommitBoxes warnings;
  const bool deleted = DeleteSlipLine(code, rules);
  if (deleted) {
    m_lines->removeRow(row);
    RefreshSum(GetSlipDate(-2), false);
    showActiveLine();
  }
  warnings.show();
  focusBackToGrid();
  return deleted;
}
