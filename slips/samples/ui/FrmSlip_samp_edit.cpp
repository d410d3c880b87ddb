// Typing dispatches: the grid is a line grid whose entry row takes a new
// dispatch; each committed cell is written at once, a new dispatch as soon
// as its product is given in the entry row; Enter runs product, quantity,
// next product; F4 deletes the dispatch of the active row.
#include <QAbstractButton>
#include <QFrame>

#include "business/closed_month.h"
#include "common/dates.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masterdata/master_store.h"
#include "masters/customers/ui/select_customer.h"
#include "masters/finance/ui/finance_select.h"
#include "masters/organisation/ui/select_shouse.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/samples/ui/FrmSlip_samp.h"

using namespace sheet;

namespace {

SampleColumn storedColumn(int col) {
  switch (col) {
    case kSampDate:
      return SampleColumn::Date;
    case kSampSName:
      return SampleColumn::Warehouse;
    case kSampTName:
      return SampleColumn::Type;
    case kSampCName:
      return SampleColumn::Customer;
    case kSampPName:
      return SampleColumn::Product;
    case kSampQnt:
      return SampleColumn::Quantity;
    case kSampPrice:
      return SampleColumn::Price;
    default:
      return SampleColumn::Remark;
  }
}

QString typeFirstText() { return QStringLiteral("출고구분을 먼저 입력하세요."); }

}  // namespace

CommitOutcome FrmSlip_samp::commitCell(const LineEdit& edit) {
  Sheet& s = spList()->sheet();
  const int row = edit.row;
  if (row < 1 || row > s.rows()) return CommitOutcome::Restore;
  // A refused commit leaves the row as it was: the pickers and the entry
  // row fill other cells before the write decides.
  QStringList before;
  for (int c = 1; c <= kSampCols; ++c) before << s.text(row, c);
  bool stands = false;
  bool readFailed = false;
  RunUserAction(
      QStringLiteral("spList_EditMode"), objectName(),
      [&] { stands = commitChecked(edit, readFailed); }, ActionHolder::Form);
  if (stands) return CommitOutcome::Stands;
  if (row <= s.rows()) {
    // One change: only the cells the pickers had filled repaint.
    const Sheet::ChangeBatch batch(s);
    for (int c = 1; c <= kSampCols; ++c)
      if (c != edit.col) s.setText(row, c, before.at(c - 1));
  }
  return NothingPicked(edit, readFailed);
}

bool FrmSlip_samp::commitChecked(const LineEdit& edit, bool& readFailed) {
  Sheet& s = spList()->sheet();
  const int row = edit.row;
  const int col = edit.col;
  const QString& old = edit.kept;
  QString text = edit.text;
  bool same = false;
  switch (col) {
    case kSampDate:
      // An emptied date is no date either: a row is never stored without one.
      if (!CheckDateInput(text)) return false;
      s.setText(row, col, text);
      if (edit.entry) {
        if (!PassClosedMonth({text})) return false;
        m_rememberedDate = text;
        return true;
      }
      same = text == old;
      break;
    case kSampSName:
    case kSampTName:
    case kSampCName:
    case kSampPName: {
      const QString oldCode = s.text(row, col - 1);
      if (!pick(row, col, text, readFailed)) return false;
      // The same record picked again; an unregistered item may have been
      // given another name.
      same = s.text(row, col - 1) == oldCode && (col != kSampPName || text == old);
      break;
    }
    case kSampQnt:
    case kSampPrice:
      same = s.value(row, col) == LeadingNumber(old);
      break;
    default:
      same = text == old;
      break;
  }
  if (edit.entry) return col == kSampPName ? saveEntryRow(row) : true;
  if (same) return true;
  if (!RecSave(row, col, old)) return false;
  if (col == kSampDate) m_rememberedDate = text;
  return true;
}

bool FrmSlip_samp::pick(int row, int col, QString& text, bool& readFailed) {
  QString code;
  QString answer;
  switch (col) {
    case kSampSName:
      answer = SelectSHouse(text, code, pnlTop(), 2);
      break;
    case kSampTName:
      answer = SelectSaleType(text, code, pnlTop(), 2);
      break;
    case kSampCName:
      answer = SelectCustomer(text, code, 1, pnlTop(), 2, true);
      break;
    default:
      answer = SelectProduct(text, code, pnlTop(), 2, true, true, QString(), &readFailed);
      break;
  }
  focusGrid();
  if (code.isEmpty()) {
    spList()->setActiveCell(row, col);
    return false;
  }
  // Name, then for a product its size, each before a U+0000.
  const QStringList fields = answer.split(QChar(0));
  text = col == kSampCName ? answer : fields.value(0);
  Sheet& s = spList()->sheet();
  s.setText(row, col - 1, code);
  s.setText(row, col, text);
  if (col == kSampPName) s.setText(row, kSampNorm, fields.value(1));
  return true;
}

bool FrmSlip_samp::saveEntryRow(int row) {
  Sheet& s = spList()->sheet();
  // What is still empty is taken from the dispatch above.
  if (row > 1)
    for (int c = kSampDate; c <= kSampCName; ++c)
      if (s.text(row, c).isEmpty()) s.setText(row, c, s.text(row - 1, c));
  const auto refuse = [&](const QString& message, int activeCol) {
    MsgInfo(message);
    spList()->setActiveCell(row, activeCol);
    return false;
  };
  if (s.text(row, kSampSCode).isEmpty())
    return refuse(QStringLiteral("창고를 먼저 입력하세요."), kSampSName);
  if (s.text(row, kSampTCode).isEmpty()) return refuse(typeFirstText(), kSampTName);
  if (s.text(row, kSampCCode).isEmpty())
    return refuse(QStringLiteral("고객명을 먼저 입력하세요."), kSampCName);

  SampleRow dispatch = rowDispatch(row);
  const SampleWrite result = InsertSample(dispatch);
  if (result == SampleWrite::NoType) return refuse(typeFirstText(), kSampTName);
  if (result != SampleWrite::Done) return tellRefusal(result);
  s.setValue(row, kSampQnt, dispatch.qnt);
  s.setValue(row, kSampPrice, dispatch.price);
  s.setText(row, kSampCode, dispatch.code);
  m_lines->appendEntryRow();
  return true;
}

bool FrmSlip_samp::RecSave(int row, int col, const QString& oldText) {
  const Sheet& s = spList()->sheet();
  const SampleRow dispatch = rowDispatch(row);
  const double qntDiff = col == kSampQnt ? s.value(row, col) - LeadingNumber(oldText) : 0;
  const SampleWrite result = UpdateSample(dispatch.code, storedColumn(col), dispatch, qntDiff);
  focusGrid();
  return result == SampleWrite::Done || tellRefusal(result);
}

bool FrmSlip_samp::tellRefusal(SampleWrite result) {
  switch (result) {
    case SampleWrite::Done:
      return true;
    case SampleWrite::ClosedMonth:
      MsgInfo(ClosedMonthText());
      break;
    case SampleWrite::NoCode:
      MsgInfo(NumberOverflowText());
      break;
    case SampleWrite::NoType:
      MsgInfo(typeFirstText());
      break;
    case SampleWrite::NoRow:
    case SampleWrite::BadDate:
      MsgInfo(SaveFailedText());
      break;
  }
  focusGrid();
  return false;
}

std::optional<std::pair<int, int>> FrmSlip_samp::enterMove(int row, int col) const {
  // The entry cycle on the dispatch just stored: product, Enter, quantity,
  // Enter, the next product.
  if (row != m_lines->lastStored()) return std::nullopt;
  if (col == kSampPName) return std::pair{row, int(kSampQnt)};
  if (col == kSampQnt || col == kSampPrice || col == kSampRemark)
    return std::pair{m_lines->entryRow(), int(kSampPName)};
  return std::nullopt;
}

void FrmSlip_samp::RecDelete() {
  const QString code = m_lines->key(-2);
  if (code.isEmpty()) {
    MsgInfo(QStringLiteral("삭제할 출고자료를 선택하세요."));
    focusGrid();
    return;
  }
  // The dispatch shows highlighted while the user decides.
  spList()->setSelectMode(SpreadGrid::Select::Row);
  if (MsgYesNo(QStringLiteral("선택된 출고자료를 정말로 삭제 하시겠습니까?"),
               QStringLiteral("출고 삭제")) == vbYes) {
    SampleWrite result = SampleWrite::NoRow;
    const bool ran = RunUserAction(
        QStringLiteral("RecDelete"), objectName(), [&] { result = DeleteSample(code); },
        ActionHolder::Form);
    if (ran && result == SampleWrite::Done) {
      DeleteGridRow(*spList(), -2, true, true);
    } else if (ran && result == SampleWrite::ClosedMonth) {
      MsgInfo(ClosedMonthText());
    } else if (ran) {
      MsgWarn(CannotDeleteText());
      MsgWarn(QStringLiteral("출고코드[") + code +
              QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
    }
  }
  spList()->setSelectMode(SpreadGrid::Select::Cell);
  focusGrid();
}
