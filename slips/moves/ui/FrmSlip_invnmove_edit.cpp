// Typing moves: the grid is a line grid whose entry row takes a new move,
// stored the moment its product is chosen; each later commit of a cell of
// a stored move is written at once with the stock it moves. Enter runs
// product, quantity (or boxes), next product; F4 deletes the active move.
#include <QFrame>

#include "business/box_counts.h"
#include "business/closed_month.h"
#include "common/dates.h"
#include "common/ui/line_grid.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masters/organisation/ui/select_shouse.h"
#include "masters/products/product_lists.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/moves/ui/FrmSlip_invnmove.h"

namespace {

// One write of the move grid as one user action: its refusal told after
// the rollback, a failure in the standard box naming RecSave (RecDelete).
bool runMoveWrite(const QString& procedure, const QString& form, bool deleting,
                  const std::function<MoveWrite()>& write, MoveWrite& result) {
  result = MoveWrite::Done;
  return RunWriteAction({procedure, form, ActionHolder::Form}, [&]() -> WriteEnd {
    result = write();
    if (result == MoveWrite::Done) return true;
    return WriteEnd::Refused([outcome = result, deleting] { TellMoveWrite(outcome, deleting); });
  });
}

}  // namespace

CommitOutcome FrmSlip_invnmove::commitCell(const LineEdit& edit) {
  sheet::Sheet& s = spList()->sheet();
  if (edit.row < 1 || edit.row > s.rows()) return CommitOutcome::Restore;
  // A refused or failed commit leaves the row as it was: the pickers and
  // the box counts fill other cells before the write decides.
  QStringList before;
  for (int c = 1; c <= kMoveCols; ++c) before << s.text(edit.row, c);
  // The stock warnings of the write come after the row shows its figures.
  HoldCommitBoxes warnings;
  const CommitOutcome outcome = commitTyped(edit);
  if ((outcome == CommitOutcome::Restore || outcome == CommitOutcome::Failed) &&
      edit.row <= s.rows()) {
    const sheet::Sheet::ChangeBatch batch(s);
    // The amount is the grid's own formula, worked out again from the row.
    for (int c = 1; c <= kMoveCols; ++c)
      if (c != edit.col && c != kMoveAmount) s.setText(edit.row, c, before.at(c - 1));
  }
  return outcome;
}

CommitOutcome FrmSlip_invnmove::commitTyped(const LineEdit& edit) {
  sheet::Sheet& s = spList()->sheet();
  const int row = edit.row;
  const int col = edit.col;
  QString text = edit.text;
  const QString oldCode = col == kMoveSNameO || col == kMoveSNameI || col == kMovePName
                              ? s.text(row, col - 1)
                              : QString();
  switch (col) {
    case kMoveDate:
      // An emptied date goes on to the save, which refuses it.
      if (!text.isEmpty()) {
        if (!CheckDateInput(text)) {
          m_lines->focusBack();
          return CommitOutcome::Restore;
        }
        s.setText(row, col, text);
        m_sLastDate = text;
      }
      break;
    case kMoveSNameO:
    case kMoveSNameI:
    case kMovePName: {
      bool readFailed = false;
      if (!pick(row, col, text, readFailed)) return NothingPicked(edit, readFailed);
      break;
    }
    default:
      break;
  }

  if (edit.entry) {
    if (col <= kMovePName) return saveEntryRow(row);
    MsgInfo(QStringLiteral("상품명을 먼저 입력하세요."));
    spList()->setActiveCell(row, kMovePName);
    m_lines->focusBack();
    return CommitOutcome::KeepTyped;
  }

  switch (col) {
    case kMoveDate:
      return text == edit.kept ? CommitOutcome::Stands : RecSave(row, MoveColumn::Date);
    case kMoveSNameO:
    case kMoveSNameI: {
      if (s.text(row, col - 1) == oldCode) return CommitOutcome::Stands;
      const bool same = s.text(row, kMoveSCodeO) == s.text(row, kMoveSCodeI);
      if (same && MsgYesNo(SameWarehouseQuestion(), QString(), false) != vbYes) {
        m_lines->focusBack();
        return CommitOutcome::Restore;
      }
      return RecSave(row, col == kMoveSNameO ? MoveColumn::Source : MoveColumn::Target,
                     {.sameAllowed = same, .count = {}});
    }
    case kMovePName:
      return s.text(row, kMovePCode) == oldCode ? CommitOutcome::Stands
                                                : RecSave(row, MoveColumn::Product);
    case kMoveBox:
    case kMovePiece:
      return commitBoxes(edit);
    case kMoveQnt:
      ShowBoxPiece(row);
      return RecSave(row, MoveColumn::Quantity);
    case kMovePrice:
      return RecSave(row, MoveColumn::Price);
    case kMoveBigo:
      return RecSave(row, MoveColumn::Remark);
    default:
      return CommitOutcome::Stands;
  }
}

bool FrmSlip_invnmove::pick(int row, int col, QString& text, bool& readFailed) {
  sheet::Sheet& s = spList()->sheet();
  QString code;
  QString answer;
  if (col == kMovePName) {
    // Registered products only, with the stock of the row's source.
    ProdFindOptions options;
    options.warehouse = int(s.text(row, kMoveSCodeO).toLongLong());
    answer = SelectProduct(text, code, pnlTop(), 2, false, true, options.text(), &readFailed);
  } else {
    answer = SelectSHouse(text, code, pnlTop(), 2);
  }
  m_lines->focusBack();
  if (code.isEmpty()) {
    spList()->setActiveCell(row, col);
    return false;
  }
  const QStringList fields = answer.split(QChar(0));
  text = col == kMovePName ? fields.value(0) : answer;
  s.setText(row, col - 1, code);
  s.setText(row, col, text);
  if (col == kMovePName) s.setText(row, kMoveNorm, fields.value(1));
  return true;
}

CommitOutcome FrmSlip_invnmove::saveEntryRow(int row) {
  sheet::Sheet& s = spList()->sheet();
  // A date or warehouse typed first waits in the row for its product.
  if (s.text(row, kMovePCode).isEmpty()) return CommitOutcome::Stands;
  StockMove move = rowMove(row);
  MoveWrite result;
  const bool saved = runMoveWrite(
      QStringLiteral("RecSave"), objectName(), false, [&] { return InsertMove(move); }, result);
  m_lines->focusBack();
  // Refused, the row keeps what was typed, and the next cell committed in
  // it tries again.
  if (!saved) return CommitOutcome::KeepTyped;
  {
    const sheet::Sheet::ChangeBatch batch(s);
    s.setFormula(sheet::Range::cell(row, kMoveAmount), QLatin1String(kMoveAmountFormula));
    fillRow(row, move);
  }
  m_lines->appendEntryRow();
  m_lines->keepEntryInView();
  return CommitOutcome::Stands;
}

CommitOutcome FrmSlip_invnmove::commitBoxes(const LineEdit& edit) {
  sheet::Sheet& s = spList()->sheet();
  const int row = edit.row;
  const double pack = CellNumber(s.text(row, kMovePack));
  if (pack <= 1 && edit.col == kMoveBox) {
    MsgInfo(NoPackText());
    m_lines->focusBack();
    return CommitOutcome::Restore;
  }
  const double oldQnt = CellNumber(s.text(row, kMoveQnt));
  const BoxCount count = CountBoxes(CellNumber(s.text(row, kMoveBox)),
                                    CellNumber(s.text(row, kMovePiece)), pack, g_bBoxInput == 1);
  if (pack > 1) {
    s.setValue(row, kMoveBox, count.boxes);
    s.setValue(row, kMovePiece, count.pieces);
  }
  if (count.qnt == oldQnt) return CommitOutcome::Stands;
  s.setValue(row, kMoveQnt, count.qnt);
  // The quantity they make is saved, the count typed kept as typed.
  return RecSave(row, MoveColumn::Quantity,
                 {.count = TypedCount{edit.col == kMoveBox, CellNumber(edit.text)}});
}

CommitOutcome FrmSlip_invnmove::RecSave(int row, MoveColumn column, const MoveChange& change) {
  StockMove move = rowMove(row);
  MoveWrite result;
  const bool saved = runMoveWrite(
      QStringLiteral("RecSave"), objectName(), false,
      [&] { return UpdateMove(move.code, column, move, change); }, result);
  m_lines->focusBack();
  if (saved) {
    // The move as stored, whatever another workstation changed meanwhile.
    const sheet::Sheet::ChangeBatch batch(spList()->sheet());
    fillRow(row, move);
    return CommitOutcome::Stands;
  }
  return result != MoveWrite::Done ? CommitOutcome::Restore : CommitOutcome::Failed;
}

std::optional<std::pair<int, int>> FrmSlip_invnmove::enterMove(int row, int col) const {
  const sheet::Sheet& s = spList()->sheet();
  // Product, Enter: its quantity, as boxes or pieces with box management;
  // the quantity or price of the move just stored, Enter: the next product.
  if (col == kMovePName && !m_lines->key(row).isEmpty()) {
    if (g_nBoxUse != 1) return std::pair{row, int(kMoveQnt)};
    return std::pair{row, CellNumber(s.text(row, kMovePack)) > 1 ? int(kMoveBox) : int(kMovePiece)};
  }
  if ((col == kMoveQnt || col == kMovePrice) && row == m_lines->lastStored())
    return std::pair{m_lines->entryRow(), int(kMovePName)};
  return std::nullopt;
}

void FrmSlip_invnmove::RecDelete() {
  const int row = spList()->activeRow();
  const qint64 code = m_lines->key(row).toLongLong();
  if (code == 0) {
    MsgInfo(QStringLiteral("삭제할 행을 선택하세요."));
    focusGrid();
    return;
  }
  if (!PassClosedMonth({spList()->sheet().text(row, kMoveDate)})) {
    focusGrid();
    return;
  }
  // The move shows highlighted while the user decides.
  spList()->setSelectMode(sheet::SpreadGrid::Select::Row);
  if (MsgYesNo(ReallyDeleteText(), QStringLiteral("전표 삭제")) == vbYes) {
    HoldCommitBoxes warnings;
    MoveWrite result;
    if (runMoveWrite(
            QStringLiteral("RecDelete"), objectName(), true, [&] { return DeleteMove(code); },
            result)) {
      m_lines->removeRow(row);
      MyFloatMsg(DeletedText());
    }
  }
  spList()->setSelectMode(sheet::SpreadGrid::Select::Cell);
  focusGrid();
}
