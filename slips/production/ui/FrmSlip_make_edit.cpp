// Typing production: the grid is a line grid whose entry row takes a new
// entry, stored the moment its product is chosen; each later commit of a
// cell of a stored entry is written at once with the stock it moves.
#include <QFrame>

#include "common/dates.h"
#include "common/ui/forms.h"
#include "common/ui/line_grid.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masters/organisation/ui/select_shouse.h"
#include "masters/products/product_lists.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/production/ui/FrmSlip_make.h"

namespace {

// The workstation's answer that products without components may be made
// without asking.
const QString kNoPartsAllowed = QStringLiteral("생산시비연결제품허용");

// One write of the production grid as one user action: its refusal told
// after the rollback, a failure in the standard box naming RecSave.
bool runMakeWrite(const QString& form, const std::function<MakeWrite()>& write, MakeWrite& result) {
  result = MakeWrite::Done;
  return RunWriteAction({QStringLiteral("RecSave"), form, ActionHolder::Form}, [&]() -> WriteEnd {
    result = write();
    if (result == MakeWrite::Done) return true;
    return WriteEnd::Refused([outcome = result] { TellMakeWrite(outcome); });
  });
}

std::optional<MakeColumn> quantityColumn(int col) {
  switch (col) {
    case kMakeTotal:
      return MakeColumn::Total;
    case kMakeBad:
      return MakeColumn::Bad;
    case kMakeRecycled:
      return MakeColumn::Recycled;
    default:
      return std::nullopt;
  }
}

}  // namespace

CommitOutcome FrmSlip_make::commitCell(const LineEdit& edit) {
  sheet::Sheet& s = spList()->sheet();
  if (edit.row < 1 || edit.row > s.rows()) return CommitOutcome::Restore;
  // A refused or failed commit leaves the row as it was: the pickers fill
  // other cells before the write decides.
  QStringList before;
  for (int c = 1; c <= kMakeKey; ++c) before << s.text(edit.row, c);
  // The stock warnings of the write come after the row shows its figures.
  HoldCommitBoxes warnings;
  const CommitOutcome outcome = commitTyped(edit);
  if ((outcome == CommitOutcome::Restore || outcome == CommitOutcome::Failed) &&
      edit.row <= s.rows()) {
    const sheet::Sheet::ChangeBatch batch(s);
    for (int c = 1; c <= kMakeKey; ++c)
      if (c != edit.col && c != kMakeGood && c != kMakeBasis)
        s.setText(edit.row, c, before.at(c - 1));
  }
  return outcome;
}

CommitOutcome FrmSlip_make::commitTyped(const LineEdit& edit) {
  sheet::Sheet& s = spList()->sheet();
  const int row = edit.row;
  const int col = edit.col;
  QString text = edit.text;
  switch (col) {
    case kMakeDate:
      // An emptied date goes on to the save, which refuses it.
      if (!text.isEmpty()) {
        if (!CheckDateInput(text)) {
          m_lines->focusBack();
          return CommitOutcome::Restore;
        }
        s.setText(row, col, text);
        m_lastDate = text;
      }
      if (edit.entry) return saveEntryRow(row);
      return text == edit.kept ? CommitOutcome::Stands : RecSave(row, MakeColumn::Date);
    case kMakeSName: {
      QString code;
      const QString name = SelectSHouse(text, code, pnlTop(), 2);
      m_lines->focusBack();
      if (code.isEmpty() || code == s.text(row, kMakeSCode)) return CommitOutcome::Restore;
      s.setText(row, kMakeSCode, code);
      s.setText(row, kMakeSName, name);
      return edit.entry ? saveEntryRow(row) : RecSave(row, MakeColumn::Warehouse);
    }
    case kMakePName:
      return commitProduct(edit);
    default:
      break;
  }
  const std::optional<MakeColumn> column = quantityColumn(col);
  if (!column) return CommitOutcome::Stands;
  if (edit.entry) {
    MsgInfo(QStringLiteral("제품명을 먼저 입력하세요."));
    spList()->setActiveCell(row, kMakePName);
    m_lines->focusBack();
    return CommitOutcome::KeepTyped;
  }
  // The order 0 ≤ recycled ≤ bad ≤ total, told before anything is written
  // (the store holds it against the entry as stored too), against the
  // row's other quantities.
  const sheet::Sheet& view = s;
  double total = CellNumber(view.text(row, kMakeTotal));
  double bad = CellNumber(view.text(row, kMakeBad));
  double recycled = CellNumber(view.text(row, kMakeRecycled));
  const double kept = CellNumber(edit.kept);
  (col == kMakeTotal ? total : col == kMakeBad ? bad : recycled) = kept;
  const MakeWrite rule = CheckQuantities(*column, CellNumber(text), total, bad, recycled);
  if (rule != MakeWrite::Done) {
    TellMakeWrite(rule);
    m_lines->focusBack();
    return CommitOutcome::Restore;
  }
  return RecSave(row, *column);
}

CommitOutcome FrmSlip_make::commitProduct(const LineEdit& edit) {
  sheet::Sheet& s = spList()->sheet();
  const int row = edit.row;
  if (s.text(row, kMakeSCode).isEmpty()) {
    MsgInfo(QStringLiteral("창고를 먼저 입력하세요."));
    spList()->setActiveCell(row, kMakeSName);
    m_lines->focusBack();
    return CommitOutcome::Restore;
  }
  // Products that may be made, with the stock of the row's warehouse.
  ProdFindOptions options;
  options.warehouse = int(s.text(row, kMakeSCode).toLongLong());
  options.typeMask = 3;
  QString code;
  bool readFailed = false;
  const QString answer =
      SelectProduct(edit.text, code, pnlTop(), 2, false, true, options.text(), &readFailed);
  m_lines->focusBack();
  if (code.isEmpty()) return NothingPicked(edit, readFailed);
  if (code == s.text(row, kMakePCode)) return CommitOutcome::Restore;
  if (!takesProductWithoutParts(code)) {
    spList()->setActiveCell(row, kMakePName);
    m_lines->focusBack();
    return CommitOutcome::Restore;
  }
  const QStringList fields = answer.split(QChar(0));
  s.setText(row, kMakePCode, code);
  s.setText(row, kMakePName, fields.value(0));
  s.setText(row, kMakeNorm, fields.value(1));
  return edit.entry ? saveEntryRow(row) : RecSave(row, MakeColumn::Product);
}

bool FrmSlip_make::takesProductWithoutParts(const QString& pcode) {
  if (GetSetting(g_sAppName, QStringLiteral("Config"), kNoPartsAllowed) == QLatin1String("1"))
    return true;
  try {
    if (HasComponents(pcode)) return true;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("spList_EditMode"), objectName());
    return false;
  }
  if (MsgYesNo(JoinLines({QStringLiteral("제품에 연결된 부품이 없습니다."),
                          QStringLiteral("부품을 연결하셔야 연결된 원재료재고가 감소됩니다."),
                          QString(), QStringLiteral("지금 연결설정을 하시겠습니까?")}),
               QString(), false) == vbYes) {
    // The components are linked in the catalogue; the cell waits for the
    // product until they are, whatever the right allows.
    if (PassAuthority(QStringLiteral("FrmProd_admin"), QStringLiteral("품목 관리"))) {
      QWidget* catalogue = FindForm(QStringLiteral("FrmProd_admin"));
      if (!catalogue) catalogue = CreateForm(QStringLiteral("FrmProd_admin"));
      if (catalogue) ShowChildForm(catalogue);
    }
    return false;
  }
  if (MsgYesNo(
          JoinLines({QStringLiteral("앞으로 연결된 부품이 없을 경우 이 메시지를 보이지 않을까요?"),
                     QStringLiteral("※원재료의 재고관리를 하실려면 꼭 연결설정을 하시기 "
                                    "바랍니다.")}),
          QString(), false) == vbYes)
    SaveSetting(g_sAppName, QStringLiteral("Config"), kNoPartsAllowed, QStringLiteral("1"));
  return true;
}

CommitOutcome FrmSlip_make::saveEntryRow(int row) {
  sheet::Sheet& s = spList()->sheet();
  // A date or warehouse typed first waits in the row for its product.
  if (s.text(row, kMakePCode).isEmpty()) return CommitOutcome::Stands;
  MakeEntry entry = rowEntry(row);
  MakeWrite result;
  const bool saved = runMakeWrite(
      objectName(), [&] { return InsertMakeEntry(entry); }, result);
  m_lines->focusBack();
  // Refused, the row keeps what was typed, and the next cell committed in
  // it tries again.
  if (!saved) return CommitOutcome::KeepTyped;
  {
    const sheet::Sheet::ChangeBatch batch(s);
    fillRow(row, entry);
  }
  m_lines->appendEntryRow();
  m_lines->keepEntryInView();
  return CommitOutcome::Stands;
}

CommitOutcome FrmSlip_make::RecSave(int row, MakeColumn column) {
  MakeEntry entry = rowEntry(row);
  MakeWrite result;
  const bool saved = runMakeWrite(
      objectName(), [&] { return UpdateMakeEntry(entry.code, column, entry); }, result);
  m_lines->focusBack();
  if (saved) {
    // The entry as stored, whatever another workstation changed meanwhile.
    const sheet::Sheet::ChangeBatch batch(spList()->sheet());
    fillRow(row, entry);
    return CommitOutcome::Stands;
  }
  return result != MakeWrite::Done ? CommitOutcome::Restore : CommitOutcome::Failed;
}

std::optional<std::pair<int, int>> FrmSlip_make::enterMove(int row, int col) const {
  // The total of the entry just stored, Enter: the next product.
  if (col == kMakeTotal && row == m_lines->lastStored())
    return std::pair{m_lines->entryRow(), int(kMakePName)};
  return std::nullopt;
}
