/*
 * Builds the window of one customer's standing rates, either a discount per product class or a
 * unit-price multiplier per material, chosen by `m_kind`. A customer find box and a lock tick box
 * sit in the top strip, with a three-column grid below. Finding a customer refreshes the grid
 * through DiscountRates::list. Each committed value cell goes through CellCommit to writeRate,
 * which stores it with DiscountRates::store for the customer the box holds at that moment. The
 * lock tick is kept per kind in the settings table and handed to CellCommit.
 */
#include "masters/products/ui/DiscountRateForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/cell_commit.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "masterdata/ui/MasterGrid.h"
#include "platform/ui/SpreadGrid.h"

using DiscountRates::Kind;

namespace {

// Grid columns are counted from 1: key, name, rate.
enum RateColumn { kRateKey = 1, kRateName = 2, kRateValue = 3 };

// Each kind keeps its own lock tick.
Setting lockSetting(Kind kind) {
  return kind == Kind::Class ? Setting::PClsDCLock : Setting::QltyDCLock;
}

}  // namespace

DiscountRateForm::DiscountRateForm(Kind kind, QWidget* parent)
    : GridWindow({.name = DiscountRates::formName(kind),
                  .caption = kind == Kind::Class ? QStringLiteral("대분류별 할인설정")
                                                 : QStringLiteral("재질별 할인설정"),
                  .widthTwips = 7155,
                  .heightTwips = 9075,
                  .gapTwips = 15,
                  .layout = Layout::Restored,
                  .print = {.margins = {0.8, 0.1, 0.5, 0.5}}},
                 parent),
      m_kind(kind),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), pnlTop())),
      m_chkEditLock(new QCheckBox(QStringLiteral("잠금"), pnlTop())) {
  sheet::SpreadGrid* grid = addListGrid();
  QHBoxLayout* strip = StripRow(pnlTop());
  strip->addWidget(new QLabel(QStringLiteral("거래처:"), pnlTop()));
  m_fbCust->setFindType(FindCustomer);
  m_fbCust->setCodeShow(false);
  m_fbCust->setAutoTab(false);
  m_fbCust->setImeMode(ImeHangul);
  m_fbCust->setFixedSize(TwipsToPx(2100), TwipsToPx(315));
  strip->addWidget(m_fbCust);
  m_chkEditLock->setObjectName(QStringLiteral("chkEditLock"));
  m_chkEditLock->setToolTip(
      QStringLiteral("잠글경우 수정할때 마다 물어보게 되어 실수로 인한 수정을 막아줍니다."));
  strip->addWidget(m_chkEditLock);
  strip->addStretch(1);
  // The strip's count before print, export and close are added; addButton inserts there, so added
  // buttons come before these three.
  m_firstButton = strip->count();
  AddStripButtons(strip, pnlTop(), this,
                  {{"btnPrint", "인쇄 F7  ", &DiscountRateForm::PrintList},
                   {"btnExcel", "엑셀 F8  ", &DiscountRateForm::ExportList},
                   {"btnClose", "닫기 &C   ", &DiscountRateForm::closeWindow}});
  auto* list = new QVBoxLayout(pnlList());
  const int m = TwipsToPx(45);
  list->setContentsMargins(m, m, m, m);
  list->addWidget(grid);

  SetFormLook(this, true);
  InitSheet();
  restoreLayout();
  // Only a stored "1" ticks the box; any other value leaves it clear.
  m_chkEditLock->setChecked(ReadSetting(lockSetting(kind)) == QLatin1String("1"));
  m_fbCust->setText(QString());
  m_fbCust->setFilterVal(QStringLiteral("1"));

  connect(m_chkEditLock, &QCheckBox::clicked, this, [this](bool checked) {
    // Writes only while the window is shown, so the tick set during construction is not written
    // back.
    if (isVisible()) WriteSetting(lockSetting(m_kind), checked ? QStringLiteral("1") : "0");
  });
  connect(m_fbCust, &ucFindBox::FindComplete, this, [this, grid](bool found) {
    // A failed find leaves the grid as it was.
    if (!found) return;
    Refresh_Sheet();
    grid->setFocus(Qt::OtherFocusReason);
  });
  auto* commit = new CellCommit(
      *grid, [this](int row, int col) { return writeRate(row, col); }, this);
  commit->setLockBox(m_chkEditLock);
  addKey(QKeySequence(Qt::Key_F5), [this] { Refresh_Sheet(); });
  addKey(QKeySequence(Qt::Key_F7), [this] { PrintList(); });
  addKey(QKeySequence(Qt::Key_F8), [this] { ExportList(); });
  addKey(QKeySequence(Qt::Key_F3),
         [this] { m_fbCust->nameBox()->setFocus(Qt::ShortcutFocusReason); });
}

void DiscountRateForm::InitSheet() {
  const bool classes = m_kind == Kind::Class;
  DesignMasterGrid(
      *spList(), {{QStringLiteral("코드"), 6, ColumnKind::Text, 0, !classes},
                  {classes ? QStringLiteral("대분류명") : QStringLiteral("재질명"), 24},
                  {classes ? QStringLiteral("할인율(%)") : QStringLiteral("적용 배수(단가)"), 14}});
  // Only the rate column is left unlocked, so only rates can be edited.
  SetColLock(*spList(), kRateValue, false, false);
  // A class discount is a whole percentage (0 decimals), and a material multiplier has 2 decimals.
  SetNumberCellType(*spList(), kRateValue, classes ? 0 : 2, true);
}

CommandButton* DiscountRateForm::addButton(const QString& name, const QString& caption) {
  CommandButton* button = StripButton(name, caption, pnlTop());
  static_cast<QHBoxLayout*>(pnlTop()->layout())->insertWidget(m_firstButton, button);
  return button;
}

void DiscountRateForm::Refresh_Sheet() {
  const QString customer = m_fbCust->code();
  if (customer.isEmpty()) {
    MsgInfo(QStringLiteral("먼저 거래처를 선택하세요."));
    m_fbCust->nameBox()->setFocus(Qt::OtherFocusReason);
    return;
  }
  BusyCursor busy;
  // The active row is kept when it still exists. For example, row 3 of a new 5-row list stays at
  // 3, while row 7 moves to row 1.
  const int remembered = spList()->activeRow();
  const GridRows rows = DiscountRates::list(m_kind, customer);
  FillMasterGrid(*spList(), rows);
  const int count = int(rows.size());
  if (count > 0) {
    spList()->setActiveCell(remembered >= 1 && remembered <= count ? remembered : 1, kRateValue);
  } else if (isVisible()) {
    MsgInfo(m_kind == Kind::Class
                ? JoinLines({QStringLiteral("등록된 대분류가 없습니다."),
                             QStringLiteral("먼저 상품관리에서 대분류를 등록하세요.")})
                : QStringLiteral("등록된 재질이 없습니다."));
  }
}

bool DiscountRateForm::writeRate(int row, int col) {
  // Only the rate column is stored; commits in other columns pass.
  if (col != kRateValue) return true;
  const sheet::Sheet& s = spList()->sheet();
  const QString key = s.text(row, kRateKey);
  // A material key must start with a nonzero number, so "0" or "abc" is refused. A class key only
  // has to be non-empty.
  if (key.isEmpty() || (m_kind == Kind::Material && qint64(LeadingNumber(key)) == 0)) {
    MsgWarn(QStringLiteral("자료처리중 오류가 발생하였습니다."));
    return false;
  }
  // The box may have been typed into since the list was made: its code is
  // gone then, and no rate is stored without a customer.
  const QString customer = m_fbCust->code();
  if (customer.isEmpty()) {
    MsgInfo(QStringLiteral("먼저 거래처를 선택하세요."));
    return false;
  }
  return DiscountRates::store(m_kind, customer, key, s.value(row, kRateValue));
}

void DiscountRateForm::focusWindow() {
  // Nothing is listed until a customer is chosen.
  m_fbCust->nameBox()->setFocus(Qt::OtherFocusReason);
}

void DiscountRateForm::layoutList() {}
