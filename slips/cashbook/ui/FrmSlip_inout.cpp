#include "slips/cashbook/ui/FrmSlip_inout.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/form_ini.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "masters/finance/ui/FrmAcnt_sel.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "slips/cashbook/cash_book.h"
#include "slips/cashbook/ui/cash_book_grid.h"

namespace {

constexpr int kWidth = 15300;  // twips
constexpr int kHeight = 9195;
constexpr int kMinSize = 4500;
constexpr int kMargin = 45;
constexpr int kTopHeight = 900;
constexpr int kBottomHeight = 480;
constexpr int kFieldHeight = 300;

const QString kReport = QStringLiteral("FrmRPT_cashbook");

}  // namespace

FrmSlip_inout::FrmSlip_inout(QWidget* parent)
    : FormBase(QStringLiteral("FrmSlip_inout"), parent),
      m_pnlTop(RaisedPanel(QStringLiteral("pnlTop"), this)),
      m_pnlList(RaisedPanel(QStringLiteral("pnlList"), this)),
      m_pnlBottom(RaisedPanel(QStringLiteral("pnlBottom"), this)),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), m_pnlTop)),
      m_cboType(new CodeCombo(QStringLiteral("cboType"), m_pnlTop)),
      m_cboSubcode(new CodeCombo(QStringLiteral("cboSubcode"), m_pnlTop)),
      m_cmbAcnt(new QComboBox(m_pnlTop)),
      m_HCTxtDetail(new TextField(QStringLiteral("HCTxtDetail"), m_pnlTop)),
      m_spList(new sheet::SpreadGrid(m_pnlList)),
      m_spTotal(new sheet::SpreadGrid(m_pnlBottom)) {
  setWindowTitle(QStringLiteral("경비 입출 관리"));
  setMinimumSize(TwipsToPx(kMinSize), TwipsToPx(kMinSize));
  resize(TwipsToPx(kWidth), TwipsToPx(kHeight));
  m_spList->setObjectName(QStringLiteral("spList"));
  m_spTotal->setObjectName(QStringLiteral("spTotal"));
  buildTop();
  SetFormLook(this, true);
  buildGrids();

  // The type fills the detail list and waits for the query; the other
  // filters take effect with it too.
  for (int i = 0; i < 4; ++i)
    m_cboType->addCodeItem(i == 0 ? QStringLiteral("전체") : GetCashTypeName(i), i);
  m_cboType->setCurrentIndex(0);
  typeChosen(0);
  connect(m_cboType, &QComboBox::currentIndexChanged, this, &FrmSlip_inout::typeChosen);
  m_cmbAcnt->addItems(FillAcntCombo().texts());
  m_means.open();
  LoadFormIni(this, false);
  installEventFilter(this);
  m_rememberedDate = Seam().today().toString(Qt::ISODate);

  addKey(Qt::Key_F4, &FrmSlip_inout::RecDelete);
  addKey(Qt::Key_F5, &FrmSlip_inout::Refresh_Sheet);
  addKey(Qt::Key_F6, &FrmSlip_inout::OpenAccounts);
  addKey(Qt::Key_F7, &FrmSlip_inout::ExportList);
  addKey(Qt::Key_F8, &FrmSlip_inout::PrintList);
}

void FrmSlip_inout::buildTop() {
  const int m = TwipsToPx(kMargin);
  const int fieldHeight = TwipsToPx(kFieldHeight) + 2;
  m_hmDate->setFixedSize(TwipsToPx(3300), fieldHeight);
  m_cboType->setFixedWidth(TwipsToPx(900));
  m_cboSubcode->setFixedWidth(TwipsToPx(2400));
  m_cboSubcode->SetListSize(3600, 3000);
  m_cmbAcnt->setObjectName(QStringLiteral("cmbAcnt"));
  m_cmbAcnt->setEditable(true);
  m_cmbAcnt->setInsertPolicy(QComboBox::NoInsert);
  m_cmbAcnt->setFixedWidth(TwipsToPx(2200));
  ApplyImeMode(m_cmbAcnt->lineEdit(), ImeHangul);
  m_HCTxtDetail->setImeMode(ImeHangul);
  m_HCTxtDetail->setMinimumWidth(TwipsToPx(1500));

  auto* filters = new QHBoxLayout;
  filters->setSpacing(m);
  const std::pair<const char*, QWidget*> fields[] = {{"기간:", m_hmDate},
                                                     {"구분:", m_cboType},
                                                     {nullptr, m_cboSubcode},
                                                     {"계정:", m_cmbAcnt},
                                                     {"내역:", m_HCTxtDetail}};
  for (const auto& [caption, field] : fields) {
    if (caption) {
      filters->addSpacing(m);
      filters->addWidget(FieldCaption(QString::fromUtf8(caption), m_pnlTop));
    }
    filters->addWidget(field, field == m_HCTxtDetail ? 1 : 0);
  }

  auto* commands = new QHBoxLayout;
  commands->setSpacing(m);
  const char* options[] = {"수입만 보기(&i)", "지출만 보기(&O)", "전체보기(&A)"};
  for (int i = 0; i < 3; ++i) {
    m_optGubun[i] = new QRadioButton(QString::fromUtf8(options[i]), m_pnlTop);
    m_optGubun[i]->setObjectName(QStringLiteral("optGubun(%1)").arg(i));
    commands->addWidget(m_optGubun[i]);
  }
  m_optGubun[2]->setChecked(true);
  for (QRadioButton* option : m_optGubun)
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (on) Refresh_Sheet();
    });
  commands->addStretch(1);
  AddStripButtons(commands, m_pnlTop, this,
                  {{"btnQuery", "조회 F5  ", &FrmSlip_inout::Refresh_Sheet},
                   {"btnAccount", "계정 F6  ", &FrmSlip_inout::OpenAccounts},
                   {"btnPrint", "인쇄 F7  ", &FrmSlip_inout::PrintList},
                   {"btnExcel", "엑셀 F8  ", &FrmSlip_inout::ExportList},
                   {"btnList", "현황 (&L)  ", &FrmSlip_inout::OpenReport},
                   {"btnClose", "닫기 &C   ", &FrmSlip_inout::closeWindow}});
  // The report is a window of its own, opened once the program has it.
  findChild<CommandButton*>(QStringLiteral("btnList"))->setEnabled(HasFormFactory(kReport));
  LayOutConditionPanel(m_pnlTop, filters, commands);
}

void FrmSlip_inout::buildGrids() {
  DesignCashBookGrid(*m_spList);
  DesignCashBookTotals(*m_spTotal, *m_spList);
  connect(m_spList, &sheet::SpreadGrid::editStarted, this, &FrmSlip_inout::editStarted);
  connect(m_spList, &sheet::SpreadGrid::editEnded, this, &FrmSlip_inout::editEnded);
  connect(m_spList, &sheet::SpreadGrid::leavingCell, this, &FrmSlip_inout::leavingCell);
  connect(m_spList, &sheet::SpreadGrid::keyPressed, this, [this](QChar ch) {
    if (ch.unicode() == 13) m_enterPressed = true;
  });
  connect(m_spList, &sheet::SpreadGrid::cellChanged, this,
          [this](int row, int col, sheet::Source source) {
            if (source == sheet::Source::Formula && row == 1 &&
                (col == kColIncomeSum || col == kColOutlaySum))
              copyTotals();
          });
  connect(m_spList, &sheet::SpreadGrid::columnWidthChanged, this, [this](int col1, int col2) {
    for (int c = col1; c <= col2; ++c) SaveSpreadIni(this, *m_spList, c);
  });
  connect(m_spList, &sheet::SpreadGrid::contextMenuRequested, this,
          [this](int, int, QPoint) { ShowGridMenu(this, *m_spList); });
}

void FrmSlip_inout::addKey(int key, void (FrmSlip_inout::*action)()) {
  connect(FormKey(this, QKeySequence(key)), &QShortcut::activated, this, action);
}

void FrmSlip_inout::typeChosen(int index) { m_cboSubcode->fill(FillSTLDtl(index)); }

CashBookFilter FrmSlip_inout::filter() const {
  CashBookFilter f;
  f.startDate = m_hmDate->startDate();
  f.endDate = m_hmDate->endDate();
  f.ctype = qMax(0, m_cboType->currentIndex());
  f.subcode = m_cboSubcode->code().toLongLong();
  f.account = m_cmbAcnt->currentText();
  f.detail = m_HCTxtDetail->text();
  f.side = m_optGubun[0]->isChecked()   ? CashBookFilter::Side::Income
           : m_optGubun[1]->isChecked() ? CashBookFilter::Side::Outlay
                                        : CashBookFilter::Side::All;
  return f;
}

QString FrmSlip_inout::runPicker(MasterPickForm& picker, const QString& word) {
  picker.FindRecords(word);
  PositionFormAt(&picker, m_pnlTop, 2, 3);
  ShowModal(&picker);
  focusGrid();
  return picker.Result();
}

void FrmSlip_inout::OpenAccounts() {
  // The user keeps the accounts there; nothing comes back.
  FrmAcnt_sel accounts(this);
  runPicker(accounts, QString());
}

void FrmSlip_inout::PrintList() {
  SpreadPrinter::PrintSheet(*m_spList, objectName(), QStringLiteral("경비입출 현황"), QString(),
                            QStringLiteral("( 검색기간: ") + m_hmDate->startDate() +
                                QStringLiteral(" ~ ") + m_hmDate->endDate() + QStringLiteral(" )"),
                            2, 0.3, 0.25, 0.5, 0.5);
}

void FrmSlip_inout::ExportList() { ExportToExcelFile(*m_spList, QStringLiteral("Sheet1"), false); }

void FrmSlip_inout::OpenReport() {
  QWidget* report = FindForm(kReport);
  if (!report) report = CreateForm(kReport);
  ShowChildForm(report);
}

void FrmSlip_inout::closeWindow() { CloseChildForm(this); }

void FrmSlip_inout::focusGrid() { m_spList->setFocus(Qt::OtherFocusReason); }

bool FrmSlip_inout::queryUnload() {
  if (FormPlaceChanged(this)) SaveFormIni(this);
  return true;
}

bool FrmSlip_inout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::Show && !m_opened) {
    // Unless the layout file (applied right after) says otherwise.
    PlaceAtTopCentre(this);
  }
  return FormBase::eventFilter(watched, event);
}

void FrmSlip_inout::showEvent(QShowEvent* event) {
  FormBase::showEvent(event);
  if (m_opened) return;
  m_opened = true;
  Refresh_Sheet();
  SetIMEMode(true);
}

void FrmSlip_inout::focusInEvent(QFocusEvent* event) {
  FormBase::focusInEvent(event);
  // The window itself takes no keys: the focus goes on to the grid.
  focusGrid();
}

void FrmSlip_inout::resizeEvent(QResizeEvent* event) {
  FormBase::resizeEvent(event);
  const int w = width(), h = height();
  const int m = TwipsToPx(kMargin);
  const int top = TwipsToPx(kTopHeight), bottom = TwipsToPx(kBottomHeight);
  m_pnlTop->setGeometry(0, 0, w, top);
  m_pnlBottom->setGeometry(0, qMax(top, h - bottom), w, bottom);
  m_pnlList->setGeometry(0, top, w, qMax(0, h - top - bottom));
  m_spList->setGeometry(m, m, qMax(0, m_pnlList->width() - 2 * m),
                        qMax(0, m_pnlList->height() - 2 * m));
  m_spTotal->setGeometry(m, m, qMax(0, m_pnlBottom->width() - 2 * m),
                         qMax(0, m_pnlBottom->height() - 2 * m));
}
