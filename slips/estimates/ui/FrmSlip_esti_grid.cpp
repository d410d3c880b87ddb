// The estimate's lines as a line grid: the entry row under the stored
// lines, a product picked into it becomes a line (the first one with the
// header), each later cell is one write, F4 deletes a line, and Enter leads
// from the product to the quantity and on to the next line.
#include <QWidget>

#include "common/numbers.h"
#include "common/ui/TextField.h"
#include "common/ui/line_grid.h"
#include "common/ui/main_services.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/text.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/estimates/estimate_prices.h"
#include "slips/estimates/ui/FrmSlip_esti.h"

using namespace estimate;

namespace {

using sheet::CellKind;

// Column numbers start at 1 so that each one equals its index in kNames below. kColSeq and
// kColPCode come after kColAmount, so they have no stored column name.
enum EstiCol {
  kColPName = 1,
  kColPNorm,
  kColQnt,
  kColUnit,
  kColPrice,
  kColAmount,
  kColSeq,
  kColPCode
};

// The identifier of each written column, as the line's stored column.
QString columnName(int col) {
  // Index 0 is empty, and only kColPName through kColAmount are looked up. The sequence column,
  // the product code column and any other number give an empty name; kColQnt (3), for example,
  // gives "qnt".
  static const char* const kNames[] = {"", "pname", "pnorm", "qnt", "unit", "price", "amount"};
  return col >= kColPName && col <= kColAmount ? QLatin1String(kNames[col]) : QString();
}

// Makes a column that the user never sees or types into: it is locked, hidden and has no commit.
// Its cells are set only by code, as saveNewLine and commitProduct do for the sequence and the
// product code.
LineColumn filled(LineColumn c) {
  c.locked = true;
  c.hidden = true;
  c.commit = CommitRule::None;
  return c;
}

// Only the product name column commits by search; the others leave commit as LineColumn has it.
// Quantity and price take their decimals from the session's g_nQntDec and g_nPriDec.
QList<LineColumn> estimateColumns() {
  // clang-format off
  return {
      {.col = kColPName, .header = QStringLiteral("상품명"), .width = 24,
       .commit = CommitRule::Search},
      {.col = kColPNorm, .header = QStringLiteral("규격"), .width = 12},
      // Up from the entry row: the quantity of the line just typed.
      {.col = kColQnt, .header = QStringLiteral("수량"), .width = 8, .kind = CellKind::Number,
       .decimals = g_nQntDec, .upFromEntry = kAnyColumn},
      {.col = kColUnit, .header = QStringLiteral("단위"), .width = 6},
      {.col = kColPrice, .header = QStringLiteral("단가"), .width = 11, .kind = CellKind::Number,
       .decimals = g_nPriDec},
      {.col = kColAmount, .header = QStringLiteral("금액"), .width = 13, .kind = CellKind::Number},
      filled({.col = kColSeq, .header = QStringLiteral("순번"), .width = 5,
              .kind = CellKind::Number}),
      filled({.col = kColPCode, .header = QStringLiteral("pcode"), .width = 8}),
  };
  // clang-format on
}

}  // namespace

// Rows are keyed by the hidden sequence column, and new lines start in the product name column.
// The callbacks send checks, writes, redisplay and Enter moves back to this form. Reload
// redisplays only when an estimate is shown, since a new one has nothing stored to read.
void FrmSlip_esti::InitSpread() {
  m_lines = new LineGrid(*spList,
                         {.columns = estimateColumns(),
                          .sortable = false,
                          .form = this,
                          .entryRow = true,
                          .keyCol = kColSeq,
                          .entryCol = kColPName,
                          .procedure = QStringLiteral("spList_EditMode"),
                          .check = [this](const LineEdit& edit) { return checkCell(edit); },
                          .commit = [this](const LineEdit& edit) { return commitCell(edit); },
                          .showStored = [this](int row) { return showStoredLine(row); },
                          .reload =
                              [this] {
                                if (const QString code = m_sCode; !code.isEmpty()) DispData(code);
                              },
                          .enterMove = [this](int row, int col) { return enterMove(row, col); }},
                         this);
  connect(spList, &sheet::SpreadGrid::keyDown, this, &FrmSlip_esti::spList_KeyDown);
  // F4 is claimed at the shortcut-override stage so that it reaches spList_KeyDown as a key press
  // instead of being taken by a shortcut.
  connect(spList, &sheet::SpreadGrid::shortcutOverride, this, [](sheet::KeyDownEvent& event) {
    if (event.key == Qt::Key_F4) event.consumed = true;
  });
}

// A row whose sequence cell reads as 0 is what deleteLine takes as no line.
int FrmSlip_esti::GetLineSeq(int row) const {
  return int(CellNumber(spList->sheet().text(row, kColSeq)));
}

// Only a norm edit on a row whose product code is not the unregistered code triggers the question.
// Answering no gives Restore, so the edit does not stand. Either way, focus goes back to the grid
// after the message box.
CommitOutcome FrmSlip_esti::checkCell(const LineEdit& edit) {
  // A norm typed over a registered product's breaks the product's stock
  // once the estimate is delivered.
  if (edit.col != kColPNorm || spList->sheet().text(edit.row, kColPCode) == UnregisteredCode())
    return CommitOutcome::Stands;
  const QString question = QStringLiteral(
      "규격을 직접 수정할 경우 납품처리시 재고관리가 제대로 되지 않습니다.\r\n\r\n"
      "임의발행한 상품이 아닐 경우는 상품명칸에서 검색을 하세요.\r\n\r\n"
      "그래도, 수정을 하시겠습니까?");
  const bool yes = MsgYesNo(question, QString(), false) == vbYes;
  m_lines->focusBack();
  return yes ? CommitOutcome::Stands : CommitOutcome::Restore;
}

// Product name edits go to commitProduct. Any other column on the entry row is refused, because no
// line exists in the store until a product is picked. On a stored line, one column is written by
// its name and the row's sequence. The row then shows the line as the store returned it, along
// with the header's new amount.
CommitOutcome FrmSlip_esti::commitCell(const LineEdit& edit) {
  if (edit.col == kColPName) return commitProduct(edit);
  if (edit.entry) {
    MsgInfo(QStringLiteral("품목을 먼저 입력하세요."));
    spList->setActiveCell(edit.row, kColPName);
    m_lines->focusBack();
    return CommitOutcome::Restore;
  }
  const auto stored = UpdateDetail(m_sCode, GetLineSeq(edit.row), columnName(edit.col), edit.text);
  if (!stored) return CommitOutcome::Failed;
  showLine(edit.row, stored->line);
  showHeaderAmount(stored->headerAmount);
  return CommitOutcome::Stands;
}

// The picker gets the typed text and fills pcode with the chosen product; an empty pcode means
// nothing was picked, and NothingPicked settles the outcome from whether the read failed. The
// quantity already in the row carries into the picked line, so swapping a stored line's product
// keeps its quantity.
CommitOutcome FrmSlip_esti::commitProduct(const LineEdit& edit) {
  QString pcode;
  bool readFailed = false;
  const QString raw = SelectProduct(edit.text, pcode, MainPickerAnchor(this), 2, true, true,
                                    QString(), &readFailed);
  m_lines->focusBack();
  if (pcode.isEmpty()) {
    spList->setActiveCell(edit.row, edit.col);
    return NothingPicked(edit, readFailed);
  }
  Line line;
  try {
    line = PickedLine(pcode, raw, CellNumber(spList->sheet().text(edit.row, kColQnt)), LivePrices(),
                      m_terms, m_iUseSpecPri == 1);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("spList_EditMode"), objectName());
    // A failed price read lets the entry row restore, but it reports Failed on a stored line.
    return edit.entry ? CommitOutcome::Restore : CommitOutcome::Failed;
  }
  m_lines->focusBack();
  if (edit.entry) return saveNewLine(edit.row, line);
  const auto stored =
      UpdateDetail(m_sCode, GetLineSeq(edit.row), QStringLiteral("pname"), line.pname, line);
  if (!stored) return CommitOutcome::Failed;
  showLine(edit.row, stored->line);
  // showLine does not set the product code, so the hidden code column is filled here. checkCell
  // reads it for later norm edits.
  spList->sheet().setText(edit.row, kColPCode, stored->line.pcode);
  showHeaderAmount(stored->headerAmount);
  return CommitOutcome::Stands;
}

// SaveNewLine writes the header from the typed fields together with the line. The first line of a
// new estimate therefore creates the estimate and brings back its code.
CommitOutcome FrmSlip_esti::saveNewLine(int row, const Line& line) {
  const auto saved = SaveNewLine(typedHeader(), line);
  if (!saved) {
    // Nothing was written: the entry row waits empty for the next try.
    sheet::Sheet& s = spList->sheet();
    for (int col = kColPNorm; col <= kColPCode; ++col) s.setText(row, col, QString());
    return CommitOutcome::Restore;
  }
  // A changed code means the header was just written with the fields' values, so every header
  // field is marked unchanged.
  if (saved->code != m_sCode) {
    setShownCode(saved->code);
    for (TextField* f : htField) f->setChanged(false);
  }
  // The line is shown with the sequence the store gave it, which becomes the row's key. A new
  // entry row is then appended and scrolled into view.
  Line stored = line;
  stored.seq = saved->seq;
  showLine(row, stored);
  spList->sheet().setText(row, kColPCode, line.pcode);
  showHeaderAmount(saved->headerAmount);
  m_lines->appendEntryRow();
  m_lines->keepEntryInView();
  return CommitOutcome::Stands;
}

void FrmSlip_esti::showLine(int row, const Line& line) {
  sheet::Sheet& s = spList->sheet();
  // The line as stored, as one change: the cells it left alone repaint not.
  const sheet::Sheet::ChangeBatch batch(s);
  s.setText(row, kColPName, line.pname);
  s.setText(row, kColPNorm, line.pnorm);
  s.setValue(row, kColQnt, line.qnt);
  s.setText(row, kColUnit, line.unit);
  s.setValue(row, kColPrice, line.price);
  s.setValue(row, kColAmount, line.amount);
  s.setValue(row, kColSeq, line.seq);
}

// Reads all lines of the estimate and shows the one whose sequence matches the row. Returns false
// when none matches, or when the read throws (after the error is shown).
bool FrmSlip_esti::showStoredLine(int row) {
  try {
    for (const Line& l : ReadLines(m_sCode))
      if (l.seq == GetLineSeq(row)) {
        showLine(row, l);
        return true;
      }
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("spList_EditMode"), objectName());
  }
  return false;
}

// m_loading is true only while the amount is set, which marks the change as the form's own. It
// ends false whatever it was before.
void FrmSlip_esti::showHeaderAmount(double amount) {
  m_loading = true;
  htField[4]->setValue(amount);
  htField[4]->setChanged(false);
  m_loading = false;
}

// Applies only on the last stored row. Enter from the product name goes to the quantity; Enter
// from the quantity goes to the entry row once the amount is not 0. Example: 3 at 1,000 gives
// 3,000, so Enter jumps to the new line. Any other case returns nothing.
std::optional<std::pair<int, int>> FrmSlip_esti::enterMove(int row, int col) const {
  if (row != m_lines->lastStored()) return std::nullopt;
  if (col == kColPName) return std::pair{row, int(kColQnt)};
  if (col == kColQnt && CellNumber(spList->sheet().text(row, kColAmount)) != 0)
    return std::pair{m_lines->entryRow(), int(kColPName)};
  return std::nullopt;
}

void FrmSlip_esti::spList_KeyDown(sheet::KeyDownEvent& event) {
  if (event.key == Qt::Key_F4) {
    event.consumed = true;
    deleteLine();
  }
}

void FrmSlip_esti::deleteLine() {
  const int row = spList->activeRow();
  // Row 0 and the entry row give sequence 0. So does having no estimate code, and any of these
  // asks the user to choose a row.
  const int seq = row > 0 && !m_lines->isEntry(row) ? GetLineSeq(row) : 0;
  if (m_sCode.isEmpty() || seq == 0) {
    MsgInfo(QStringLiteral("삭제할 행을 먼저 선택하세요."));
    spList->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Selection shows whole rows while the question is open, then goes back to cells.
  spList->setSelectMode(sheet::SpreadGrid::Select::Row);
  const int answer = MsgYesNo(QStringLiteral("선택된 내역을 삭제하시겠습니까?"),
                              QStringLiteral("견적내역 삭제"), false);
  spList->setSelectMode(sheet::SpreadGrid::Select::Cell);
  if (answer != vbYes) {
    spList->setFocus(Qt::OtherFocusReason);
    return;
  }
  // DeleteLine gives the header's new amount, or nothing when it fails. The row is removed only
  // after a successful delete.
  const auto amount = DeleteLine(m_sCode, seq);
  if (!amount) {
    spList->setFocus(Qt::OtherFocusReason);
    return;
  }
  m_lines->removeRow(row);
  MyFloatMsg(QStringLiteral("자료를 삭제하였습니다."));
  showHeaderAmount(*amount);
}
