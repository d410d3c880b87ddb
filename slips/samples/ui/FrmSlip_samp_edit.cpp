// Typing dispatches: each committed cell is written at once, a new dispatch as
// soon as its product is given in the entry row; Enter runs product,
// quantity, next product; F4 deletes the dispatch of the active row.
#include <QAbstractButton>
#include <QFrame>

#include "business/closed_month.h"
#include "common/dates.h"
#include "common/ui/cell_commit.h"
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

bool isPickerColumn(int col) {
  return col == kSampSName || col == kSampTName || col == kSampCName || col == kSampPName;
}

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

bool FrmSlip_samp::commitCell(int row, int col) {
  Sheet& s = spList()->sheet();
  if (row < 1 || row > s.rows()) return false;
  // A refused commit leaves the row as it was: the pickers and the entry
  // row fill other cells before the write decides.
  QStringList before;
  for (int c = 1; c <= kSampCols; ++c) before << s.text(row, c);
  bool stands = false;
  RunUserAction(
      QStringLiteral("spList_EditMode"), objectName(), [&] { stands = commitChecked(row, col); },
      ActionHolder::Form);
  if (!stands && row <= s.rows())
    for (int c = 1; c <= kSampCols; ++c)
      if (c != col) s.setText(row, c, before.at(c - 1));
  return stands;
}

bool FrmSlip_samp::commitChecked(int row, int col) {
  Sheet& s = spList()->sheet();
  const QString old = m_commit->keptText();
  QString text = s.text(row, col);
  const bool entry = row == entryRow();
  bool same = false;
  switch (col) {
    case kSampNorm:
      MsgInfo(QStringLiteral("규격은 수정할 수 없습니다."));
      return false;
    case kSampDate:
      // An emptied date is no date either: a row is never stored without one.
      if (!CheckDateInput(text)) return false;
      s.setText(row, col, text);
      if (entry) {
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
      if (!pick(row, col, text)) return false;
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
  if (entry) return col == kSampPName ? saveEntryRow(row) : true;
  if (same) return true;
  if (!RecSave(row, col, old)) return false;
  if (col == kSampDate) m_rememberedDate = text;
  return true;
}

void FrmSlip_samp::editEnded(int row, int col, bool changed) {
  // Enter on an empty name cell offers every record of its picker; a
  // changed cell is the cell commit's.
  const Sheet& s = spList()->sheet();
  if (changed || !m_enterPressed || !isPickerColumn(col)) return;
  if (row < 1 || row > s.rows() || !s.text(row, col).isEmpty()) return;
  if (!commitCell(row, col) && row <= s.rows())
    spList()->sheet().setText(row, col, m_commit->keptText());
  focusGrid();
}

bool FrmSlip_samp::pick(int row, int col, QString& text) {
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
      answer = SelectProduct(text, code, pnlTop(), 2, true, true, QString());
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
  AddNewRow();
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

void FrmSlip_samp::keyDown(KeyDownEvent& event) {
  m_upPressed = event.key == Qt::Key_Up && spList()->activeRow() == entryRow() &&
                spList()->activeCol() != kSampQnt;
}

void FrmSlip_samp::leavingCell(CellMove& move) {
  const Sheet& s = spList()->sheet();
  const int last = entryRow();
  if (move.newRow != move.row) {
    // A new dispatch starts at its product.
    if (move.newRow == last && move.newCol != kSampPName && s.text(last, kSampPName).isEmpty()) {
      move.cancel = true;
      spList()->setActiveCell(last, kSampPName);
    } else if (move.row == last && move.newRow == last - 1 && m_upPressed) {
      m_upPressed = false;
      move.cancel = true;
      spList()->setActiveCell(last - 1, kSampQnt);
    }
    return;
  }
  // The entry cycle on the dispatch just stored: product, Enter, quantity,
  // Enter, the next product.
  if (move.row != last - 1 || !m_enterPressed) return;
  if (move.col == kSampPName) {
    move.cancel = true;
    spList()->setActiveCell(move.row, kSampQnt);
  } else if (move.col == kSampQnt || move.col == kSampPrice || move.col == kSampRemark) {
    move.cancel = true;
    spList()->setActiveCell(last, kSampPName);
  }
}

void FrmSlip_samp::RecDelete() {
  const Sheet& s = spList()->sheet();
  const QString code = s.rows() > 0 ? s.text(spList()->activeRow(), kSampCode) : QString();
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
