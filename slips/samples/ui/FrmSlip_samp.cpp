#include "slips/samples/ui/FrmSlip_samp.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_ini.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "core/session.h"
#include "masterdata/ui/frmCommSprEdit.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"

namespace {

constexpr int kWidth = 15300;  // twips
constexpr int kHeight = 9195;
constexpr int kMinSize = 4500;
constexpr int kMargin = 45;
constexpr int kTopHeight = 900;
constexpr int kFieldHeight = 300;

}  // namespace

FrmSlip_samp::FrmSlip_samp(QWidget* parent)
    : FormBase(QStringLiteral("FrmSlip_samp"), parent),
      m_pnlTop(RaisedPanel(QStringLiteral("pnlTop"), this)),
      m_pnlList(RaisedPanel(QStringLiteral("pnlList"), this)),
      m_cboSaleType(new CodeCombo(QStringLiteral("cboSaleType"), m_pnlTop)),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), m_pnlTop)),
      m_fbProd(new ucFindBox(QStringLiteral("fbProd"), m_pnlTop)),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), m_pnlTop)),
      m_spList(new sheet::SpreadGrid(m_pnlList)) {
  setWindowTitle(QStringLiteral("샘플출고"));
  setMinimumSize(TwipsToPx(kMinSize), TwipsToPx(kMinSize));
  resize(TwipsToPx(kWidth), TwipsToPx(kHeight));
  m_spList->setObjectName(QStringLiteral("spList"));
  buildTop();
  SetFormLook(this, true);

  m_hmDate->applyPreset(DateRange::PresetCurrentMonth);
  m_rememberedDate = Seam().today().toString(Qt::ISODate);
  m_fbCust->setText(QString());
  m_fbProd->setText(QString());
  m_fbCust->setFilterVal(QStringLiteral("1"));
  fillTypes();
  InitSheet();
  LoadFormIni(this, false);
  installEventFilter(this);

  addKey(Qt::Key_F3, &FrmSlip_samp::focusPeriod);
  addKey(Qt::Key_F4, &FrmSlip_samp::RecDelete);
  addKey(Qt::Key_F5, &FrmSlip_samp::Refresh_Sheet);
  addKey(Qt::Key_F8, &FrmSlip_samp::ExportList);
}

void FrmSlip_samp::buildTop() {
  const int m = TwipsToPx(kMargin);
  const int fieldHeight = TwipsToPx(kFieldHeight) + 2;
  m_hmDate->setFixedSize(TwipsToPx(3300), fieldHeight);
  m_cboSaleType->setFixedWidth(TwipsToPx(1800));
  for (ucFindBox* box : {m_fbCust, m_fbProd}) {
    box->setCodeShow(false);
    box->setAutoTab(false);
    box->setFixedHeight(fieldHeight);
  }
  m_fbCust->setFindType(FindCustomer);
  m_fbProd->setFindType(FindProduct);
  m_fbCust->setFixedWidth(TwipsToPx(2600));
  m_fbProd->setFixedWidth(TwipsToPx(2600));

  auto* btnType = new CommandButton(QStringLiteral("btnType"), QStringLiteral("..."), m_pnlTop, 0,
                                    0, 360, kFieldHeight);
  btnType->setFixedSize(TwipsToPx(360), fieldHeight);
  connect(btnType, &QPushButton::clicked, this, &FrmSlip_samp::EditTypes);

  auto* filters = new QHBoxLayout;
  filters->setSpacing(m);
  const std::pair<const char*, QWidget*> fields[] = {{"기간:", m_hmDate},
                                                     {"출고구분:", m_cboSaleType},
                                                     {nullptr, btnType},
                                                     {"거래처:", m_fbCust},
                                                     {"상품:", m_fbProd}};
  for (const auto& [caption, field] : fields) {
    if (caption) {
      filters->addSpacing(m);
      filters->addWidget(FieldCaption(QString::fromUtf8(caption), m_pnlTop));
    }
    filters->addWidget(field);
  }
  filters->addStretch(1);

  auto* commands = new QHBoxLayout;
  commands->setSpacing(m);
  commands->addStretch(1);
  AddStripButtons(commands, m_pnlTop, this,
                  {{"btnQuery", "조회 F5", &FrmSlip_samp::Refresh_Sheet},
                   {"btnPrint", "인쇄 F7", &FrmSlip_samp::PrintList},
                   {"btnExcel", "엑셀 F8", &FrmSlip_samp::ExportList},
                   {"btnRecDel", "삭제 F4", &FrmSlip_samp::RecDelete},
                   {"btnClose", "닫기 &C", &FrmSlip_samp::closeWindow}});
  LayOutConditionPanel(m_pnlTop, filters, commands);

  // A chosen type lists at once; the period and the find boxes wait for
  // the query.
  connect(m_cboSaleType, &QComboBox::currentIndexChanged, this, [this] {
    if (isVisible()) Refresh_Sheet();
  });
}

void FrmSlip_samp::addKey(int key, void (FrmSlip_samp::*action)()) {
  connect(FormKey(this, QKeySequence(key)), &QShortcut::activated, this, action);
}

void FrmSlip_samp::fillTypes() {
  const QSignalBlocker quiet(m_cboSaleType);
  m_cboSaleType->fill(FillSaleTypeCombo(true, 0));
}

void FrmSlip_samp::EditTypes() {
  {
    frmCommSprEdit editor(this);
    editor.SetFormMode(QStringLiteral("출고구분"), QStringLiteral("saletype"),
                       QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("code > 1"));
    ShowModal(&editor);
  }
  // Back on "전체", listed again with the names as they are now.
  fillTypes();
  if (isVisible()) Refresh_Sheet();
}

SampleFilter FrmSlip_samp::filter() const {
  SampleFilter f;
  f.startDate = m_hmDate->startDate();
  f.endDate = m_hmDate->endDate();
  f.tcode = m_cboSaleType->currentIndex() < 1 ? 0 : m_cboSaleType->code().toInt();
  f.ccode = m_fbCust->code();
  f.pcode = m_fbProd->code();
  return f;
}

void FrmSlip_samp::PrintList() {
  SpreadPrinter::PrintSheet(*m_spList, objectName(), windowTitle(), g_sOName, QString(), 2, 0.4,
                            0.2, 0.5, 0.5);
}

void FrmSlip_samp::ExportList() { ExportToExcelFile(*m_spList, QStringLiteral("Sheet1"), false); }

void FrmSlip_samp::focusPeriod() { m_hmDate->startField()->setFocus(Qt::ShortcutFocusReason); }

void FrmSlip_samp::closeWindow() { CloseChildForm(this); }

void FrmSlip_samp::focusGrid() { m_spList->setFocus(Qt::OtherFocusReason); }

bool FrmSlip_samp::queryUnload() {
  if (FormPlaceChanged(this)) SaveFormIni(this);
  return true;
}

bool FrmSlip_samp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::Show && !m_opened) {
    // Unless the layout file (applied right after) says otherwise.
    PlaceAtTopCentre(this);
  }
  return FormBase::eventFilter(watched, event);
}

void FrmSlip_samp::showEvent(QShowEvent* event) {
  FormBase::showEvent(event);
  if (m_opened) return;
  m_opened = true;
  Refresh_Sheet();
}

void FrmSlip_samp::focusInEvent(QFocusEvent* event) {
  FormBase::focusInEvent(event);
  focusGrid();
}

void FrmSlip_samp::resizeEvent(QResizeEvent* event) {
  FormBase::resizeEvent(event);
  const int w = width(), h = height();
  const int m = TwipsToPx(kMargin);
  const int top = TwipsToPx(kTopHeight);
  m_pnlTop->setGeometry(0, 0, w, top);
  m_pnlList->setGeometry(0, top, w, qMax(0, h - top));
  m_spList->setGeometry(m, m, qMax(0, m_pnlList->width() - 2 * m),
                        qMax(0, m_pnlList->height() - 2 * m));
}
