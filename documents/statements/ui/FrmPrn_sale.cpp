#include "documents/statements/ui/FrmPrn_sale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QTimer>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/TickList.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "platform/ui/SpreadGrid.h"

namespace {

constexpr int kStripMargin = 45;  // twips
constexpr int kStripFieldHeight = 300;
constexpr sheet::Rgb kTickedColor = sheet::rgb(254, 255, 186);

}  // namespace

FrmPrn_sale::FrmPrn_sale(QWidget* parent)
    : GridWindow({.name = QStringLiteral("FrmPrn_sale"),
                  .caption = QStringLiteral("거래명세표 발행"),
                  .topTwips = 900,
                  .print = {.orientation = 2, .margins = {0.4, 0.2, 0.5, 0.5}}},
                 parent),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), pnlTop())),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), pnlTop())),
      m_chkRePrn(new QCheckBox(QStringLiteral("발행내역(&L)"), pnlTop())) {
  m_chkRePrn->setObjectName(QStringLiteral("chkRePrn"));
  addListGrid();
  m_ticks = new TickList(*spList(), pnlTop(),
                         {.keyCol = kStCode,
                          .tickedColor = kTickedColor,
                          .blockCols = {kStCustomer, kStNumber, kStDate},
                          .doubleClick = [this](int row, int col) {
                            if (col != kStRemark) return false;
                            if (!GetLineCode(row).isEmpty()) InputRemark(row);
                            return true;
                          }});
  buildTop();
  SetFormLook(this, true);

  m_fbCust->setFilterVal(QStringLiteral("1"));
  m_fbCust->setText(QString());
  m_iPrnPriceChg = ReadSettingNumber(Setting::PreSPrice);
  m_hmDate->applyPreset(DateRange::PresetCurrentMonth);
  InitSheet();
  restoreLayout();
  // The supplier of every statement printed from this window.
  if (!ReadSupplierParty(g_iOCode, m_office))
    MsgInfo(QStringLiteral("공급자정보를 구할수 없습니다."));

  addKey(QKeySequence(Qt::Key_F3), [this] { m_fbCust->setFocus(Qt::ShortcutFocusReason); });
  addKey(QKeySequence(Qt::Key_F5), [this] { Refresh_Sheet(); });
  addKey(QKeySequence(Qt::Key_F7), [this] { btnPrint_Click(); });
  addKey(QKeySequence(Qt::Key_F8), [this] { ExportList(); });
  connect(spList(), &sheet::SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    if ((e.key != Qt::Key_F4 && e.key != Qt::Key_Delete) || e.mods != Qt::NoModifier) return;
    e.consumed = true;
    if (issuedMode()) DeleteIssued();
  });
}

void FrmPrn_sale::buildTop() {
  const int m = TwipsToPx(kStripMargin);
  const int fieldHeight = TwipsToPx(kStripFieldHeight) + 2;
  m_hmDate->setFixedSize(TwipsToPx(3300), fieldHeight);
  m_fbCust->setFindType(FindCustomer);
  m_fbCust->setCodeShow(false);
  m_fbCust->setAutoTab(false);
  m_fbCust->setFixedSize(TwipsToPx(2600), fieldHeight);

  auto* filters = new QHBoxLayout;
  filters->setSpacing(m);
  filters->addWidget(FieldCaption(QStringLiteral("기간:"), pnlTop()));
  filters->addWidget(m_hmDate);
  filters->addSpacing(m);
  filters->addWidget(FieldCaption(QStringLiteral("거래처:"), pnlTop()));
  filters->addWidget(m_fbCust);
  filters->addSpacing(m);
  filters->addWidget(m_chkRePrn);
  filters->addStretch(1);
  filters->addWidget(m_ticks->allBox());
  filters->addSpacing(m);
  filters->addWidget(m_ticks->countCaption());
  filters->addWidget(m_ticks->countLabel());

  auto* commands = new QHBoxLayout;
  commands->setSpacing(m);
  commands->addStretch(1);
  AddStripButtons(commands, pnlTop(), this,
                  {{"btnQuery", "조회 F5", &FrmPrn_sale::Refresh_Sheet},
                   {"btnPrint", "발행 F7", &FrmPrn_sale::btnPrint_Click},
                   {"btnExcel", "엑셀 F8", &FrmPrn_sale::ExportList},
                   {"btnClose", "닫기 &C", &FrmPrn_sale::closeWindow}});
  LayOutConditionPanel(pnlTop(), filters, commands);

  connect(m_chkRePrn, &QCheckBox::clicked, this, [this] { Refresh_Sheet(); });
  // The query button takes the user on into the list when it has lines.
  connect(button(QStringLiteral("btnQuery")), &QPushButton::clicked, this, [this] {
    if (spList()->sheet().rows() > 0) spList()->setFocus(Qt::OtherFocusReason);
  });
}

bool FrmPrn_sale::issuedMode() const { return m_chkRePrn->isChecked(); }

void FrmPrn_sale::focusWindow() {
  if (spList()->sheet().rows() > 0)
    spList()->setFocus(Qt::OtherFocusReason);
  else
    m_hmDate->startField()->setFocus(Qt::OtherFocusReason);
}

void FrmPrn_sale::setCalledSub(bool on) {
  m_bCalledSub = on;
  // Set on a window already on the screen: its next turn comes now.
  if (on && opened()) QTimer::singleShot(0, this, [this] { runCalledSub(); });
}

// The window opens empty, unless the slip editor handed it a slip.
void FrmPrn_sale::firstShown() {
  if (m_bCalledSub) QTimer::singleShot(0, this, [this] { runCalledSub(); });
}

void FrmPrn_sale::runCalledSub() {
  if (!m_bCalledSub) return;
  m_bCalledSub = false;
  Refresh_Sheet();
  m_ticks->allBox()->setChecked(true);
  m_ticks->setAll(true);
  if (m_ticks->count() == 0) return;
  btnPrint_Click();
  // Everything issued: nothing is left to do here.
  if (spList()->sheet().rows() == 0) closeWindow();
}
