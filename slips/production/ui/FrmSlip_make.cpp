/*
 * Runs the production entry window: a product find box and a period on top, the entries' grid, and
 * a totals sheet docked below it. The constructor builds the top strip, reads the warehouses,
 * prepares the sheet and restores the saved layout; the first showing lists the entries through
 * Refresh_Sheet. Deletion asks for confirmation, runs DeleteMakeEntry inside RunWriteAction, and
 * changes the grid and its sums only when the write succeeds. F6 opens the manual components
 * dialog modally for the active entry.
 */
#include "slips/production/ui/FrmSlip_make.h"

#include <QFrame>
#include <QKeySequence>

#include "business/closed_month.h"
#include "business/ui/ucFindBox.h"
#include "common/numbers.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_look.h"
#include "common/ui/forms.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "common/ui/strip_builder.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/user_action.h"
#include "masters/products/product_lists.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/production/ui/FrmSlip_makeManl.h"

namespace {

// Converted to pixels on every layout by TwipsToPx.
constexpr int kTotalsMargin = 45;  // twips

// The find box takes the products that may be made: no raw material.
QString madeProductsFilter() {
  ProdFindOptions options;
  options.typeMask = 3;
  return options.text();
}

}  // namespace

FrmSlip_make::FrmSlip_make(QWidget* parent)
    : GridWindow({.name = QStringLiteral("FrmSlip_make"),
                  .caption = QStringLiteral("제품생산 등록"),
                  .topTwips = 900,
                  .bottom = Bottom::Docked,
                  .print = {.orientation = 2, .margins = {0.4, 0.2, 0.5, 0.5}}},
                 parent),
      m_fbProd(new ucFindBox(QStringLiteral("fbProd"), pnlTop())),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), pnlTop())) {
  addListGrid();
  m_spTotal = new sheet::SpreadGrid(pnlBottom());
  m_spTotal->setObjectName(QStringLiteral("spTotal"));
  buildTop();
  SetFormLook(this, true);
  m_hmDate->applyPreset(DateRange::PresetCurrentMonth);
  // The ISO form matches the entries' "YYYY-MM-DD" dates.
  m_lastDate = Seam().today().toString(Qt::ISODate);
  m_fbProd->setText(QString());
  m_fbProd->setFilterVal(madeProductsFilter());
  // A database failure is reported through ShowFormError, and the window still opens with the
  // defaults: not a single warehouse, no first name.
  readHouses();
  InitSheet();
  restoreLayout();

  // The keys repeat the commands of the buttons built in buildTop.
  addKey(QKeySequence(Qt::Key_F3), [this] { m_fbProd->setFocus(Qt::ShortcutFocusReason); });
  addKey(QKeySequence(Qt::Key_F4), [this] { RecDel(); });
  addKey(QKeySequence(Qt::Key_F5), [this] { Refresh_Sheet(); });
  addKey(QKeySequence(Qt::Key_F6), [this] { OpenManl(); });
  addKey(QKeySequence(Qt::Key_F7), [this] { PrintList(); });
  addKey(QKeySequence(Qt::Key_F8), [this] { ExportList(); });
}

void FrmSlip_make::buildTop() {
  const int fieldHeight = StripFieldHeight();
  m_fbProd->setFindType(FindProduct);
  m_fbProd->setCodeShow(false);
  m_fbProd->setAutoTab(false);
  m_fbProd->setFixedSize(TwipsToPx(2600), fieldHeight);
  m_hmDate->setFixedSize(TwipsToPx(3300), fieldHeight);
  StripBuilder top(pnlTop(), StripBuilder::Condition);
  top.fields({{QStringLiteral("제품:"), m_fbProd}, {QStringLiteral("기간:"), m_hmDate}}).stretch();
  top.commands().stretch().buttons(this, {{"btnQuery", "조회 F5", &FrmSlip_make::Refresh_Sheet},
                                          {"btnRecDel", "삭제 F4", &FrmSlip_make::RecDel},
                                          {"btnManl", "수동생산F6", &FrmSlip_make::OpenManl},
                                          {"btnPrint", "인쇄 F7", &FrmSlip_make::PrintList},
                                          {"btnExcel", "엑셀 F8", &FrmSlip_make::ExportList},
                                          {"btnClose", "닫기 &C", &FrmSlip_make::closeWindow}});
  top.place();
}

void FrmSlip_make::readHouses() {
  try {
    const MakeHouses houses = ReadMakeHouses();
    m_oneHouse = houses.onlyOne;
    m_firstHouse = houses.firstName;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("Form_Load"), objectName());
  }
}

void FrmSlip_make::RecDel() {
  const int row = spList()->activeRow();
  const qint64 key = m_lines->key(row).toLongLong();
  // A key of 0 means the row holds no stored entry.
  if (key == 0) {
    MsgInfo(QStringLiteral("삭제할 생산자료를 선택하세요."));
    focusGrid();
    return;
  }
  // Tested on the grid's date before asking; DeleteMakeEntry tests again against the stored date
  // inside its transaction.
  if (!PassClosedMonth({spList()->sheet().text(row, kMakeDate)})) {
    focusGrid();
    return;
  }
  // The entry shows highlighted while the user decides.
  spList()->setSelectMode(sheet::SpreadGrid::Select::Row);
  if (MsgYesNo(QStringLiteral("선택된 생산자료를 정말로 삭제 하시겠습니까?"),
               QStringLiteral("생산 삭제"), false) == vbYes) {
    HoldCommitBoxes warnings;
    MakeWrite result = MakeWrite::Done;
    const bool deleted = RunWriteAction(
        {QStringLiteral("RecDel"), objectName(), ActionHolder::Form}, [&]() -> WriteEnd {
          result = DeleteMakeEntry(key);
          if (result == MakeWrite::Done) return true;
          // The message waits until the transaction has ended, as TellMakeWrite requires.
          return WriteEnd::Refused([result] { TellMakeWrite(result, true); });
        });
    // The row and the sums change only after a successful delete; a refusal leaves the grid as it
    // was.
    if (deleted) {
      m_lines->removeRow(row);
      MyFloatMsg(DeletedText());
      renewSums();
    }
  }
  // Cell selection is restored after either answer to the question.
  spList()->setSelectMode(sheet::SpreadGrid::Select::Cell);
  focusGrid();
}

void FrmSlip_make::OpenManl() {
  const int row = spList()->activeRow();
  const qint64 key = m_lines->key(row).toLongLong();
  if (key == 0) {
    MsgInfo(QStringLiteral("먼저 그리드에서 제품을 입력하세요."));
    focusGrid();
    return;
  }
  const sheet::Sheet& s = spList()->sheet();
  FrmSlip_makeManl dialog(this);
  // The dialog's title is the product name with its norm, taken from the grid row.
  dialog.InitForm(key, AppendParen(s.text(row, kMakePName), s.text(row, kMakeNorm)));
  PositionFormAt(&dialog, pnlTop(), 2, 3);
  ShowModal(&dialog);
  // The list shows the entry's own figures; what it consumes is the dialog's.
  focusGrid();
}

QString FrmSlip_make::printSubtitle() const {
  return QStringLiteral("( 생산기간: ") + m_hmDate->startDate() + QStringLiteral(" ~ ") +
         m_hmDate->endDate() + QStringLiteral(" )");
}

void FrmSlip_make::focusGrid() { spList()->setFocus(Qt::OtherFocusReason); }

void FrmSlip_make::firstShown() { Refresh_Sheet(); }

void FrmSlip_make::layoutList() {
  GridWindow::layoutList();
  const int m = TwipsToPx(kTotalsMargin);
  // The totals sheet fills the bottom panel less the margin on each side; qMax keeps the width and
  // height at 0 or more when the panel is narrower than twice the margin.
  m_spTotal->setGeometry(m, m, qMax(0, pnlBottom()->width() - 2 * m),
                         qMax(0, pnlBottom()->height() - 2 * m));
}
