/*
 * Builds the stock-move window: a period strip with its command buttons above the line grid, and
 * the function keys. The period starts as today, and so does m_sLastDate, the date fillNewEntry
 * gives the entry row. F5, F7 and F8 go through byButton, which finds a button by the name
 * buildTop gave it. F4 is taken from the grid's own key events in InitSheet. The first showing
 * lists the period.
 */
#include "slips/moves/ui/FrmSlip_invnmove.h"

#include <QFrame>
#include <QKeySequence>

#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_look.h"
#include "common/ui/strip_builder.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

FrmSlip_invnmove::FrmSlip_invnmove(QWidget* parent)
    : GridWindow({.name = QStringLiteral("FrmSlip_invnmove"),
                  .caption = QStringLiteral("창고간 재고이동"),
                  .topTwips = 900,
                  .print = {.orientation = 2, .margins = {0.5, 0.5, 0.5, 0.5}}},
                 parent),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), pnlTop())) {
  addListGrid();
  buildTop();
  SetFormLook(this, true);
  m_hmDate->applyPreset(DateRange::PresetToday);
  m_sLastDate = Seam().today().toString(Qt::ISODate);
  InitSheet();
  restoreLayout();

  addKey(QKeySequence(Qt::Key_F3),
         [this] { m_hmDate->startField()->setFocus(Qt::ShortcutFocusReason); });
  // The cell being typed in is committed first, as the button's click
  // would commit it.
  addKey(QKeySequence(Qt::Key_F5),
         [this] { byButton("btnQuery", &FrmSlip_invnmove::Refresh_Sheet); });
  addKey(QKeySequence(Qt::Key_F7), [this] { byButton("btnPrint", &FrmSlip_invnmove::PrintList); });
  addKey(QKeySequence(Qt::Key_F8), [this] { byButton("btnExcel", &FrmSlip_invnmove::ExportList); });
}

void FrmSlip_invnmove::buildTop() {
  m_hmDate->setFixedSize(TwipsToPx(3300), StripFieldHeight());
  StripBuilder top(pnlTop(), StripBuilder::Condition);
  top.field(QStringLiteral("기간:"), m_hmDate).stretch();
  // byButton looks up these names. A renamed button still runs its action from its key, but the
  // button no longer takes the focus first.
  top.commands().stretch().buttons(this, {{"btnQuery", "조회 F5", &FrmSlip_invnmove::Refresh_Sheet},
                                          {"btnRecDel", "삭제 F4", &FrmSlip_invnmove::RecDelete},
                                          {"btnPrint", "인쇄 F7", &FrmSlip_invnmove::PrintList},
                                          {"btnExcel", "엑셀 F8", &FrmSlip_invnmove::ExportList},
                                          {"btnClose", "닫기 &C", &FrmSlip_invnmove::closeWindow}});
  top.place();
}

void FrmSlip_invnmove::byButton(const char* name, void (FrmSlip_invnmove::*action)()) {
  if (CommandButton* b = button(QLatin1String(name))) b->setFocus(Qt::ShortcutFocusReason);
  (this->*action)();
}

QString FrmSlip_invnmove::printSubtitle() const {
  // The period's two dates, as DateRange returns them, inside the fixed text around them.
  return QStringLiteral("( 검색기간: ") + m_hmDate->startDate() + QStringLiteral(" ~ ") +
         m_hmDate->endDate() + QStringLiteral(" )");
}

void FrmSlip_invnmove::focusGrid() { spList()->setFocus(Qt::OtherFocusReason); }

// Refresh_Sheet shows its empty-result message and focuses the grid only when the window is
// visible.
void FrmSlip_invnmove::firstShown() { Refresh_Sheet(); }
