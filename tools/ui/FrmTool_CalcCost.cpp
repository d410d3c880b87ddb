/*
 * Collects a costing method, an averaging choice and a date range, and hands them to
 * RunCostOfSales. A hidden button runs RecalcProductionCost instead, and a right click with Shift
 * and Ctrl on the top panel reveals it. Both choices are read from settings at construction and
 * written back as the user changes them, but only after construction and while the dialog is
 * shown. Each run disables its own button until it returns and reports through a progress window
 * that lasts for the run.
 */
#include "tools/ui/FrmTool_CalcCost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "business/costing/cost_of_sales.h"
#include "business/lookups.h"
#include "business/ui/progress_window.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_look.h"
#include "core/settings_table.h"

FrmTool_CalcCost::FrmTool_CalcCost(QWidget* parent)
    : DialogBase(QStringLiteral("FrmTool_CalcCost"), parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("매출원가 계산"));

  m_pnlTop1 = new QFrame(this);
  m_pnlTop1->setObjectName(QStringLiteral("pnlTop1"));
  m_pnlTop1->setFrameShape(QFrame::StyledPanel);
  // Mouse presses on the panel pass through eventFilter, which watches for the gesture that
  // reveals the hidden button.
  m_pnlTop1->installEventFilter(this);

  m_cboCalcType = new CodeCombo(QStringLiteral("cboCalcType"), m_pnlTop1);
  m_cboCalcTypeSub = new CodeCombo(QStringLiteral("cboCalcTypeSub"), m_pnlTop1);
  // The averaging list keeps its place while the other methods hide it: the
  // window keeps its size and its buttons stay under the mouse.
  QSizePolicy keepPlace = m_cboCalcTypeSub->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  m_cboCalcTypeSub->setSizePolicy(keepPlace);
  m_cboCalcTypeSub->hide();
  m_hmDate = new DateRange(QStringLiteral("hmDate"), m_pnlTop1);
  m_hmDate->setMinimumWidth(220);

  auto* panel = new QGridLayout(m_pnlTop1);
  panel->addWidget(
      new QLabel(
          QStringLiteral("- 매출원가가 상이하거나, 재고금액 계산법이 바뀐 경우만 처리하세요."),
          m_pnlTop1),
      0, 0, 1, 4);
  panel->addWidget(
      new QLabel(QStringLiteral("- 자료의 양에 따라 처리시간이 다소 길어질 수도 있습니다."),
                 m_pnlTop1),
      1, 0, 1, 4);
  panel->addWidget(new QLabel(QStringLiteral("계산법:"), m_pnlTop1), 2, 0);
  panel->addWidget(m_cboCalcType, 2, 1);
  panel->addWidget(m_cboCalcTypeSub, 2, 2);
  panel->addWidget(new QLabel(QStringLiteral("기간:"), m_pnlTop1), 3, 0);
  panel->addWidget(m_hmDate, 3, 1, 1, 2);
  panel->setColumnStretch(3, 1);

  m_btnMakeCost = new CommandButton(QStringLiteral("btnMakeCost"),
                                    QStringLiteral("생산원가 재계산"), this, 0, 0, 1800);
  m_btnMakeCost->hide();
  m_btnStart =
      new CommandButton(QStringLiteral("btnStart"), QStringLiteral("계산시작"), this, 0, 0);
  m_btnClose = new CommandButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this, 0, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnMakeCost);
  buttons->addStretch(1);
  buttons->addWidget(m_btnStart);
  buttons->addWidget(m_btnClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pnlTop1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  SetFormLook(this, true);
  // The period starts as the current month.
  m_hmDate->applyPreset(DateRange::PresetCurrentMonth);
  const CostMethodLists lists = FillCostMethodCombo(ReadSettingNumber(Setting::CostMethod),
                                                    ReadSettingNumber(Setting::CostMethodSub));
  m_cboCalcType->fill(lists.method);
  m_cboCalcTypeSub->fill(lists.period);
  // The averaging list shows only when the remembered method is the averaging one and some method
  // is selected.
  m_cboCalcTypeSub->setVisible(m_cboCalcType->code().toInt() == kCostAverage &&
                               m_cboCalcType->currentIndex() >= 0);

  // These are connected after both lists are filled, so the filling itself reaches no slot;
  // m_loading still guards anything raised before the end of construction.
  connect(m_cboCalcType, &QComboBox::currentIndexChanged, this, &FrmTool_CalcCost::methodChosen);
  connect(m_cboCalcTypeSub, &QComboBox::currentIndexChanged, this, &FrmTool_CalcCost::windowChosen);
  connect(m_btnStart, &QPushButton::clicked, this, &FrmTool_CalcCost::start);
  connect(m_btnClose, &QPushButton::clicked, this, &QWidget::close);
  connect(m_btnMakeCost, &QPushButton::clicked, this, &FrmTool_CalcCost::makeCost);
  // From here on, the choice slots may write settings.
  m_loading = false;
}

bool FrmTool_CalcCost::eventFilter(QObject* watched, QEvent* event) {
  // The production cost recalculation is a maintenance action kept out of
  // everyday sight: Shift+Ctrl with a right click on the panel shows it.
  if (watched == m_pnlTop1 && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    // Both Shift and Ctrl must be held, and other modifiers may be held as well.
    if (mouse->button() == Qt::RightButton && (mouse->modifiers() & both) == both)
      m_btnMakeCost->show();
  }
  // The press is always passed on, so the panel still handles it normally.
  return DialogBase::eventFilter(watched, event);
}

void FrmTool_CalcCost::methodChosen() {
  const bool average =
      m_cboCalcType->code().isValid() && m_cboCalcType->code().toInt() == kCostAverage;
  m_cboCalcTypeSub->setVisible(average);
  // The averaging list's visibility follows every change. The method is written only for a real
  // choice made in the shown dialog.
  if (m_loading || !isVisible() || !m_cboCalcType->code().isValid()) return;
  WriteSetting(Setting::CostMethod, m_cboCalcType->code().toString());
}

void FrmTool_CalcCost::windowChosen() {
  if (m_loading || !isVisible() || m_cboCalcTypeSub->currentIndex() < 0) return;
  // The averaging choice is stored as its row position, and that number is handed back to
  // FillCostMethodCombo at the next opening.
  WriteSetting(Setting::CostMethodSub, QString::number(m_cboCalcTypeSub->currentIndex()));
}

void FrmTool_CalcCost::start() {
  // Nothing happens while a cost run is under way or when the date range does not commit.
  if (CostRunUnderWay() || !m_hmDate->commit()) return;
  const QVariant method = m_cboCalcType->code();
  ProgressWindowSink progress;
  m_btnStart->setEnabled(false);
  // When no method is picked, -1 is passed.
  RunCostOfSales(method.isValid() ? method.toInt() : -1, m_cboCalcTypeSub->currentIndex(),
                 m_hmDate->startDate(), m_hmDate->endDate(), false, &progress);
  // The run happens inside this call, so the button comes back only once it has finished.
  m_btnStart->setEnabled(true);
}

void FrmTool_CalcCost::makeCost() {
  // This guard also stops the production recalculation from starting over a cost run.
  if (CostRunUnderWay()) return;
  ProgressWindowSink progress;
  m_btnMakeCost->setEnabled(false);
  RecalcProductionCost(&progress);
  m_btnMakeCost->setEnabled(true);
}
