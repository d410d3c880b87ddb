#include "masters/products/ui/DiscountRateForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/cell_commit.h"
#include "common/ui/form_ini.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "masterdata/ui/MasterGrid.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"

using DiscountRates::Kind;

namespace {

constexpr int kWidth = 7155;  // twips
constexpr int kHeight = 9075;
constexpr int kMinSize = 4500;
constexpr int kStripHeight = 480;
constexpr int kMargin = 45;

enum Column { kKey = 1, kName = 2, kRate = 3 };

Setting lockSetting(Kind kind) {
  return kind == Kind::Class ? Setting::PClsDCLock : Setting::QltyDCLock;
}

}  // namespace

DiscountRateForm::DiscountRateForm(Kind kind, QWidget* parent)
    : FormBase(DiscountRates::formName(kind), parent),
      m_kind(kind),
      m_pnlTop(RaisedPanel(QStringLiteral("pnlTop"), this)),
      m_pnlList(RaisedPanel(QStringLiteral("pnlList"), this)),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), m_pnlTop)),
      m_chkEditLock(new QCheckBox(QStringLiteral("잠금"), m_pnlTop)),
      m_spList(new sheet::SpreadGrid(m_pnlList)) {
  setWindowTitle(kind == Kind::Class ? QStringLiteral("대분류별 할인설정")
                                     : QStringLiteral("재질별 할인설정"));
  setMinimumSize(TwipsToPx(kMinSize), TwipsToPx(kMinSize));
  resize(TwipsToPx(kWidth), TwipsToPx(kHeight));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(TwipsToPx(15));
  m_pnlTop->setFixedHeight(TwipsToPx(kStripHeight));
  layout->addWidget(m_pnlTop);
  layout->addWidget(m_pnlList, 1);

  QHBoxLayout* strip = StripRow(m_pnlTop);
  strip->addWidget(new QLabel(QStringLiteral("거래처:"), m_pnlTop));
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
  m_firstButton = strip->count();
  AddStripButtons(strip, m_pnlTop, this,
                  {{"btnPrint", "인쇄 F7  ", &DiscountRateForm::PrintList},
                   {"btnExcel", "엑셀 F8  ", &DiscountRateForm::ExportList},
                   {"btnClose", "닫기 &C   ", &DiscountRateForm::closeWindow}});
  auto* list = new QVBoxLayout(m_pnlList);
  list->setContentsMargins(TwipsToPx(kMargin), TwipsToPx(kMargin), TwipsToPx(kMargin),
                           TwipsToPx(kMargin));
  m_spList->setObjectName(QStringLiteral("spList"));
  list->addWidget(m_spList);

  SetFormLook(this, true);
  InitSheet();
  LoadFormIni(this, false);
  installEventFilter(this);
  m_chkEditLock->setChecked(ReadSetting(lockSetting(kind)) == QLatin1String("1"));
  m_fbCust->setText(QString());
  m_fbCust->setFilterVal(QStringLiteral("1"));

  connect(m_chkEditLock, &QCheckBox::clicked, this, [this](bool checked) {
    if (isVisible()) WriteSetting(lockSetting(m_kind), checked ? QStringLiteral("1") : "0");
  });
  connect(m_fbCust, &ucFindBox::FindComplete, this, [this](bool found) {
    if (!found) return;
    Refresh_Sheet();
    m_spList->setFocus(Qt::OtherFocusReason);
  });
  auto* commit = new CellCommit(
      *m_spList, [this](int row, int col) { return writeRate(row, col); }, this);
  commit->setLockBox(m_chkEditLock);
  connect(m_spList, &sheet::SpreadGrid::contextMenuRequested, this,
          [this](int, int, QPoint) { ShowGridMenu(this, *m_spList); });
  addKey(QKeySequence(Qt::Key_F5), &DiscountRateForm::Refresh_Sheet);
  addKey(QKeySequence(Qt::Key_F7), &DiscountRateForm::PrintList);
  addKey(QKeySequence(Qt::Key_F8), &DiscountRateForm::ExportList);
  connect(FormKey(this, QKeySequence(Qt::Key_F3)), &QShortcut::activated, this,
          [this] { m_fbCust->nameBox()->setFocus(Qt::ShortcutFocusReason); });
}

void DiscountRateForm::InitSheet() {
  const bool classes = m_kind == Kind::Class;
  DesignMasterGrid(
      *m_spList, {{QStringLiteral("코드"), 6, ColumnKind::Text, 0, !classes},
                  {classes ? QStringLiteral("대분류명") : QStringLiteral("재질명"), 24},
                  {classes ? QStringLiteral("할인율(%)") : QStringLiteral("적용 배수(단가)"), 14}});
  SetColLock(*m_spList, kRate, false, false);
  SetNumberCellType(*m_spList, kRate, classes ? 0 : 2, true);
}

CommandButton* DiscountRateForm::button(const QString& name) const {
  return findChild<CommandButton*>(name);
}

CommandButton* DiscountRateForm::addButton(const QString& name, const QString& caption) {
  CommandButton* button = StripButton(name, caption, m_pnlTop);
  static_cast<QHBoxLayout*>(m_pnlTop->layout())->insertWidget(m_firstButton, button);
  return button;
}

void DiscountRateForm::addKey(const QKeySequence& key, void (DiscountRateForm::*action)()) {
  connect(FormKey(this, key), &QShortcut::activated, this, action);
}

void DiscountRateForm::Refresh_Sheet() {
  const QString customer = m_fbCust->code();
  if (customer.isEmpty()) {
    MsgInfo(QStringLiteral("먼저 거래처를 선택하세요."));
    m_fbCust->nameBox()->setFocus(Qt::OtherFocusReason);
    return;
  }
  BusyCursor busy;
  const int remembered = m_spList->activeRow();
  const GridRows rows = DiscountRates::list(m_kind, customer);
  FillMasterGrid(*m_spList, rows);
  const int count = int(rows.size());
  if (count > 0) {
    m_spList->setActiveCell(remembered >= 1 && remembered <= count ? remembered : 1, kRate);
  } else if (isVisible()) {
    MsgInfo(m_kind == Kind::Class
                ? JoinLines({QStringLiteral("등록된 대분류가 없습니다."),
                             QStringLiteral("먼저 상품관리에서 대분류를 등록하세요.")})
                : QStringLiteral("등록된 재질이 없습니다."));
  }
}

bool DiscountRateForm::writeRate(int row, int col) {
  if (col != kRate) return true;
  const sheet::Sheet& s = m_spList->sheet();
  const QString key = s.text(row, kKey);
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
  return DiscountRates::store(m_kind, customer, key, s.value(row, kRate));
}

void DiscountRateForm::PrintList() {
  SpreadPrinter::PrintSheet(*m_spList, objectName(), windowTitle(), g_sOName, QString(), 1, 0.8,
                            0.1, 0.5, 0.5);
}

void DiscountRateForm::ExportList() {
  ExportToExcelFile(*m_spList, QStringLiteral("Sheet1"), false);
}

void DiscountRateForm::closeWindow() { CloseChildForm(this); }

void DiscountRateForm::focusInEvent(QFocusEvent* event) {
  FormBase::focusInEvent(event);
  // Nothing is listed until a customer is chosen.
  m_fbCust->nameBox()->setFocus(Qt::OtherFocusReason);
}

bool DiscountRateForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::Show && !m_opened) {
    m_opened = true;
    // Unless the layout file (applied right after) says otherwise.
    PlaceAtTopCentre(this);
  }
  return FormBase::eventFilter(watched, event);
}
