/*
 * Builds the cash-book window: the filter strip above, the entry grid in the middle and a totals
 * grid docked below, with keys and buttons wired to its commands. It also turns the filter
 * controls into a CashBookFilter for the listing. The type combo drives the detail combo, so
 * typeChosen refills the detail list whenever the type changes, and the radio buttons relist as
 * soon as one is switched on. The totals grid mirrors the list's sum formulas and is copied
 * whenever those formulas recompute.
 */
#include "slips/cashbook/ui/FrmSlip_inout.h"

#include <QComboBox>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "common/ui/strip_builder.h"
#include "masters/finance/ui/FrmAcnt_sel.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/cashbook/cash_book.h"
#include "slips/cashbook/ui/cash_book_grid.h"

namespace {

// Kept in twips like the other sizes here and turned into pixels by TwipsToPx in layoutList.
constexpr int kMargin = 45;  // twips

const QString kReport = QStringLiteral("FrmRPT_cashbook");

}  // namespace

FrmSlip_inout::FrmSlip_inout(QWidget* parent)
    : GridWindow({.name = QStringLiteral("FrmSlip_inout"),
                  .caption = QStringLiteral("경비 입출 관리"),
                  .topTwips = 900,
                  .bottom = Bottom::Docked,
                  .print = {.title = QStringLiteral("경비입출 현황"),
                            .company = false,
                            .orientation = 2,
                            .margins = {0.3, 0.25, 0.5, 0.5}}},
                 parent),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), pnlTop())),
      m_cboType(new CodeCombo(QStringLiteral("cboType"), pnlTop())),
      m_cboSubcode(new CodeCombo(QStringLiteral("cboSubcode"), pnlTop())),
      m_cmbAcnt(new QComboBox(pnlTop())),
      m_HCTxtDetail(new TextField(QStringLiteral("HCTxtDetail"), pnlTop())) {
  addListGrid();
  // The totals grid sits in the bottom panel, which layoutList fills, less the margin on each
  // side.
  m_spTotal = new sheet::SpreadGrid(pnlBottom());
  m_spTotal->setObjectName(QStringLiteral("spTotal"));
  buildTop();
  SetFormLook(this, true);
  buildGrids();

  // The type fills the detail list and waits for the query; the other
  // filters take effect with it too.
  for (int i = 0; i < 4; ++i)
    m_cboType->addCodeItem(i == 0 ? QStringLiteral("전체") : GetCashTypeName(i), i);
  m_cboType->setCurrentIndex(0);
  // typeChosen is called by hand because the connection below is made only afterwards.
  typeChosen(0);
  connect(m_cboType, &QComboBox::currentIndexChanged, this, &FrmSlip_inout::typeChosen);
  m_cmbAcnt->addItems(FillAcntCombo().texts());
  m_means.open();
  restoreLayout();
  // A new entry row starts with today's date until the user types another date into a row.
  m_rememberedDate = Seam().today().toString(Qt::ISODate);

  addKey(QKeySequence(Qt::Key_F4), [this] { RecDelete(); });
  addKey(QKeySequence(Qt::Key_F5), [this] { Refresh_Sheet(); });
  addKey(QKeySequence(Qt::Key_F6), [this] { OpenAccounts(); });
  addKey(QKeySequence(Qt::Key_F7), [this] { ExportList(); });
  addKey(QKeySequence(Qt::Key_F8), [this] { PrintList(); });
}

void FrmSlip_inout::buildTop() {
  m_hmDate->setFixedSize(TwipsToPx(3300), StripFieldHeight());
  m_cboType->setFixedWidth(TwipsToPx(900));
  m_cboSubcode->setFixedWidth(TwipsToPx(2400));
  m_cboSubcode->SetListSize(3600, 3000);
  m_cmbAcnt->setObjectName(QStringLiteral("cmbAcnt"));
  m_cmbAcnt->setEditable(true);
  // NoInsert keeps typed text a filter only; it never becomes a new item of the list.
  m_cmbAcnt->setInsertPolicy(QComboBox::NoInsert);
  m_cmbAcnt->setFixedWidth(TwipsToPx(2200));
  ApplyImeMode(m_cmbAcnt->lineEdit(), ImeHangul);
  m_HCTxtDetail->setImeMode(ImeHangul);
  m_HCTxtDetail->setMinimumWidth(TwipsToPx(1500));

  StripBuilder top(pnlTop(), StripBuilder::Condition);
  top.fields({{QStringLiteral("기간:"), m_hmDate},
              {QStringLiteral("구분:"), m_cboType},
              {QString(), m_cboSubcode},
              {QStringLiteral("계정:"), m_cmbAcnt},
              {QStringLiteral("내역:"), m_HCTxtDetail, true}});

  top.commands();
  const char* options[] = {"수입만 보기(&i)", "지출만 보기(&O)", "전체보기(&A)"};
  for (int i = 0; i < 3; ++i) {
    m_optGubun[i] = new QRadioButton(QString::fromUtf8(options[i]), pnlTop());
    m_optGubun[i]->setObjectName(QStringLiteral("optGubun(%1)").arg(i));
    top.add(m_optGubun[i]);
  }
  // Checking the last option here happens before the connection below, so building the strip does
  // not start a listing.
  m_optGubun[2]->setChecked(true);
  for (QRadioButton* option : m_optGubun)
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      // Each switch toggles two buttons; only the one turned on relists, so one change lists once.
      if (on) Refresh_Sheet();
    });
  top.stretch().buttons(this, {{"btnQuery", "조회 F5  ", &FrmSlip_inout::Refresh_Sheet},
                               {"btnAccount", "계정 F6  ", &FrmSlip_inout::OpenAccounts},
                               {"btnPrint", "인쇄 F7  ", &FrmSlip_inout::PrintList},
                               {"btnExcel", "엑셀 F8  ", &FrmSlip_inout::ExportList},
                               {"btnList", "현황 (&L)  ", &FrmSlip_inout::OpenReport},
                               {"btnClose", "닫기 &C   ", &FrmSlip_inout::closeWindow}});
  // The report is a window of its own, opened once the program has it.
  findChild<CommandButton*>(QStringLiteral("btnList"))->setEnabled(HasFormFactory(kReport));
  top.place();
}

void FrmSlip_inout::buildGrids() {
  InitSheet();
  DesignCashBookTotals(*m_spTotal, *spList());
  connect(spList(), &sheet::SpreadGrid::cellChanged, this,
          [this](int row, int col, sheet::Source source) {
            // Only a formula recomputing the income or outlay sum in row 1 triggers the copy, so
            // typing into cells does not.
            if (source == sheet::Source::Formula && row == 1 &&
                (col == kColIncomeSum || col == kColOutlaySum))
              copyTotals();
          });
}

void FrmSlip_inout::typeChosen(int index) { m_cboSubcode->fill(FillSTLDtl(index)); }

CashBookFilter FrmSlip_inout::filter() const {
  CashBookFilter f;
  f.startDate = m_hmDate->startDate();
  f.endDate = m_hmDate->endDate();
  // Turns the -1 of a combo with nothing chosen into 0, every means.
  f.ctype = qMax(0, m_cboType->currentIndex());
  // The "전체" item carries no code, so its empty variant gives 0, every detail; with type 0 the
  // detail code is ignored anyway.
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
  PositionFormAt(&picker, pnlTop(), 2, 3);
  ShowModal(&picker);
  return picker.Result();
}

void FrmSlip_inout::OpenAccounts() {
  // The user keeps the accounts there; nothing comes back.
  FrmAcnt_sel accounts(this);
  runPicker(accounts, QString());
  focusGrid();
}

QString FrmSlip_inout::printSubtitle() const {
  return QStringLiteral("( 검색기간: ") + m_hmDate->startDate() + QStringLiteral(" ~ ") +
         m_hmDate->endDate() + QStringLiteral(" )");
}

void FrmSlip_inout::OpenReport() {
  QWidget* report = FindForm(kReport);
  // An open report is brought forward rather than created a second time.
  if (!report) report = CreateForm(kReport);
  ShowChildForm(report);
}

void FrmSlip_inout::focusGrid() { spList()->setFocus(Qt::OtherFocusReason); }

void FrmSlip_inout::firstShown() {
  Refresh_Sheet();
  SetIMEMode(true);
}

void FrmSlip_inout::layoutList() {
  GridWindow::layoutList();
  const int m = TwipsToPx(kMargin);
  // qMax keeps both sizes at 0 or above when the panel is smaller than two margins; for example,
  // with a margin of 3 pixels, a panel 60 pixels high gives a grid 54 pixels high, and one 4
  // pixels high gives 0.
  m_spTotal->setGeometry(m, m, qMax(0, pnlBottom()->width() - 2 * m),
                         qMax(0, pnlBottom()->height() - 2 * m));
}
