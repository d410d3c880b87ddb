/*
 * Lists each customer's claim balance for a period in a grid and prints claim statements for the
 * customers the user ticks. The constructor builds the strip, reads the saved options and only
 * then connects their handlers, designs the sheet and restores the layout. Refresh_Sheet builds
 * the claim list with CreateClaimList, reads it back and fills the grid, with a pinned sum row at
 * the bottom. Each tick is recorded by customer code as it changes. m_built ties printing to the
 * period of the last query that succeeded, and closing the window clears the claim tables.
 */
#include "documents/ui/FrmPrn_bill.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>

#include "business/ui/progress_window.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/TickList.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "common/ui/strip_builder.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "documents/report_registry.h"
#include "platform/ui/SpreadGrid.h"

using sheet::Range;

namespace {

// The grid's columns.
enum : int {
  // Sheet columns count from 1. kColCount equals the last column, so the sheet has 8 columns.
  kColTick = 1,
  kColCode,
  kColName,
  kColCarried,
  kColSales,
  kColDiscounts,
  kColReceipts,
  kColBalance,
  kColCount = kColBalance
};

constexpr sheet::Rgb kTickedRow = sheet::rgb(254, 255, 186);

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

QString FrmPrn_bill::SampleNote() {
  return QStringLiteral("xx은행 000-00-000000 (예금주: 홍길동) 송금 부탁드립니다.");
}

FrmPrn_bill::FrmPrn_bill(QWidget* parent)
    : GridWindow({.name = QStringLiteral("FrmPrn_bill"),
                  .caption = QStringLiteral("청구서 발행"),
                  .widthTwips = 13500,
                  .heightTwips = 9195,
                  .topTwips = 900},
                 parent),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), pnlTop())),
      m_chkDraftOnly(new QCheckBox(QStringLiteral("거래명세표 발행분만"), pnlTop())),
      m_chkDailySum(new QCheckBox(QStringLiteral("일별집계(출력시)"), pnlTop())),
      m_txtMent(new TextField(QStringLiteral("txtMent"), pnlTop())) {
  addListGrid();
  // The TickList needs the grid, so it is created after addListGrid. It identifies rows by the
  // customer code column.
  m_ticks = new TickList(*spList(), pnlTop(), {.keyCol = kColCode, .tickedColor = kTickedRow});
  buildTop();
  SetFormLook(this, true);
  m_hmDate->applyPreset(DateRange::PresetCurrentMonth);
  // readOptions sets the saved states before it connects the handlers, so opening the window
  // neither writes settings nor runs a query.
  readOptions();
  InitSheet();
  restoreLayout();

  // Every tick or untick is passed on at once, keyed by the code in that row.
  connect(m_ticks, &TickList::tickChanged, this, [this](int row, bool ticked) {
    SetClaimTicked(spList()->sheet().text(row, kColCode), ticked);
  });
  addKey(QKeySequence(Qt::Key_F3), [this] { focusPeriod(); });
  addKey(QKeySequence(Qt::Key_F5), [this] { Refresh_Sheet(); });
  addKey(QKeySequence(Qt::Key_F7), [this] { PrintBills(); });
  addKey(QKeySequence(Qt::Key_F8), [this] { ExportList(); });
}

void FrmPrn_bill::buildTop() {
  m_hmDate->setFixedSize(TwipsToPx(3300), StripFieldHeight());
  m_chkDraftOnly->setObjectName(QStringLiteral("chkDraftOnly"));
  m_chkDailySum->setObjectName(QStringLiteral("chkDailySum"));
  m_txtMent->setImeMode(ImeHangul);
  m_txtMent->setMinimumWidth(TwipsToPx(4000));
  m_txtMent->setFixedHeight(StripFieldHeight());

  StripBuilder top(pnlTop(), StripBuilder::Condition);
  top.field(QStringLiteral("기간:"), m_hmDate)
      .gap(2)
      .add(m_chkDraftOnly)
      .add(m_chkDailySum)
      .stretch()
      .ticks(*m_ticks, 2);
  top.commands()
      .field(QStringLiteral("멘트:"), m_txtMent, 1)
      .gap(2)
      .buttons(this, {{"btnQuery", "조회 F5  ", &FrmPrn_bill::Refresh_Sheet},
                      {"btnPrint", "발행 F7  ", &FrmPrn_bill::PrintBills},
                      {"btnExcel", "엑셀 F8  ", &FrmPrn_bill::ExportList},
                      {"btnClose", "닫기 &C   ", &FrmPrn_bill::closeWindow}});
  top.place();
  // Tab goes along the strip as it reads, the note last, then into the list.
  QWidget* order[] = {m_hmDate,          m_chkDraftOnly, m_chkDailySum,
                      m_ticks->allBox(), m_txtMent,      spList()};
  // Each widget is chained to the one before it, starting from the second: six widgets give five
  // setTabOrder calls.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The options take their saved state before any signal is connected: the
// window saves them when the user changes them, never while it opens.
void FrmPrn_bill::readOptions() {
  m_chkDraftOnly->setChecked(ReadSetting(Setting::ClaimDraftOnly) == QLatin1String("1"));
  m_chkDailySum->setChecked(ReadSetting(Setting::ClaimDailySum) == QLatin1String("1"));
  const QString note = ReadSetting(Setting::ClaimNote);
  // The stored value "미설정" means no note has been written yet, so the sample note is shown
  // instead. It is not saved until the user edits the field.
  m_txtMent->setText(note == QStringLiteral("미설정") ? SampleNote() : note);
  for (QCheckBox* box : {m_chkDraftOnly, m_chkDailySum})
    connect(box, &QCheckBox::toggled, this, &FrmPrn_bill::optionClicked);
  // textEdited fires only when the user types, not on the setText above.
  connect(m_txtMent, &QLineEdit::textEdited, this,
          [](const QString& text) { WriteSetting(Setting::ClaimNote, text); });
}

// Both flags are written whichever box changed. A toggle while the window is hidden only saves and
// does not query.
void FrmPrn_bill::optionClicked() {
  WriteSetting(Setting::ClaimDraftOnly, flag(m_chkDraftOnly->isChecked()));
  WriteSetting(Setting::ClaimDailySum, flag(m_chkDailySum->isChecked()));
  if (isVisible()) Refresh_Sheet();
}

void FrmPrn_bill::InitSheet() {
  sheet::SpreadGrid& grid = *spList();
  sheet::Sheet& s = grid.sheet();
  s.setCols(kColCount);
  SpreadDesignList(grid, kColTick, true);
  m_ticks->designColumn();
  // clang-format off
  const std::pair<const char*, double> columns[] = {
      {"", 3},        {"코드", 8},     {"거래처", 24},  {"전미수", 13},
      {"판매금액", 13}, {"D/C금액", 11}, {"입금액", 13}, {"미수금", 13}};
  // clang-format on
  for (int c = kColCode; c <= kColCount; ++c) {
    // The array is 0-based and the columns are 1-based. For example, kColCode 2 takes {"코드", 8}.
    s.setHeaderText(c, QString::fromUtf8(columns[c - 1].first));
    s.setColumnWidth(c, columns[c - 1].second);
  }
  // The tick column gets only its width here; its header is left as designColumn made it.
  s.setColumnWidth(kColTick, columns[0].second);
  for (int c = kColCarried; c <= kColBalance; ++c) SetNumberCellType(grid, c, g_nAmtDec, true);
  // R1C1 references to columns 4 to 7 give "RC4+RC5-RC6-RC7". For example, a carried 100, sales
  // 50, discounts 5 and receipts 30 leave a balance of 115.
  s.setFormula(Range::column(kColBalance), QStringLiteral("RC%1+RC%2-RC%3-RC%4")
                                               .arg(kColCarried)
                                               .arg(kColSales)
                                               .arg(kColDiscounts)
                                               .arg(kColReceipts));
  // The total row stays last whatever the user sorts by.
  s.setPinnedBottomRows(1);
}

void FrmPrn_bill::Refresh_Sheet() {
  // A date typed wrong has had its message; an open end would bill every
  // line of the business's history.
  if (!m_hmDate->commit()) return;
  if (m_hmDate->startDate().isEmpty() || m_hmDate->endDate().isEmpty()) {
    MsgInfo(RequiredFieldText(QStringLiteral("기간")), RequiredTitle());
    focusPeriod();
    return;
  }
  BusyCursor busy;
  sheet::SpreadGrid& grid = *spList();
  // The active row is read before the sheet is emptied so that fill can put the cursor back on it.
  const int remembered = grid.activeRow();
  grid.sheet().setRows(0);
  m_ticks->listed();
  // Clearing m_built before the query means any early return below leaves PrintBills refusing to
  // print.
  m_built.reset();
  const ClaimPeriod period{m_hmDate->startDate(), m_hmDate->endDate(), m_chkDraftOnly->isChecked(),
                           m_chkDailySum->isChecked()};
  ProgressWindowSink progress;
  const bool built = CreateClaimList(period, &progress);
  // The progress window of the first query took the activation; the user
  // goes on in this window.
  if (isVisible() && !window()->isActiveWindow()) window()->activateWindow();
  if (!built) return;
  std::vector<ClaimListRow> rows;
  if (!ReadClaimList(rows)) return;
  // m_built is set only after both the build and the read succeed. It keeps the period as queried,
  // whatever the date fields say later.
  m_built = period;
  fill(rows, remembered);
  m_ticks->listed();
  // An empty result leaves m_built set, but with no rows nothing can be ticked, so PrintBills
  // still refuses.
  if (rows.empty()) {
    if (isVisible()) MyFloatMsg(NoSearchResultText());
    return;
  }
  grid.setFocus(Qt::OtherFocusReason);
}

void FrmPrn_bill::fill(const std::vector<ClaimListRow>& rows, int rememberedRow) {
  // With no rows the sheet keeps zero rows, and no sum row is added.
  if (rows.empty()) return;
  sheet::SpreadGrid& grid = *spList();
  sheet::Sheet& s = grid.sheet();
  {
    sheet::Sheet::UpdateBlocker batch(s);
    s.setRows(int(rows.size()));
    for (int r = 1; r <= int(rows.size()); ++r) {
      const ClaimListRow& row = rows[size_t(r - 1)];
      s.setText(r, kColCode, row.code);
      s.setText(r, kColName, row.name);
      s.setValue(r, kColCarried, row.carried);
      s.setValue(r, kColSales, row.sales);
      s.setValue(r, kColDiscounts, row.discounts);
      s.setValue(r, kColReceipts, row.receipts);
    }
    // The sum row goes after the data rows, in the single pinned bottom row. Its formulas cover
    // columns 4 to 8.
    AddSumRow(grid, kColName, true);
    for (int c = kColCarried; c <= kColBalance; ++c) SetSumFormula(grid, c);
  }
  // The remembered row is kept while it is a data row, otherwise the first row is used. For
  // example, row 12 with 5 rows gives 1. The sum row, at rows+1, is never chosen.
  const int active = rememberedRow >= 1 && rememberedRow <= int(rows.size()) ? rememberedRow : 1;
  grid.setActiveCell(active, kColName);
}

void FrmPrn_bill::PrintBills() {
  // Printing needs at least one tick and a query that succeeded.
  if (m_ticks->count() == 0 || !m_built) {
    MsgInfo(QStringLiteral("발행할 자료가 선택되지 않았습니다."));
    spList()->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The period comes from the last successful query; the note comes from the field as it reads
  // now.
  RunReport(QStringLiteral("청구서"),
            ClaimStatementParameters{m_built->from, m_built->to, m_txtMent->text()});
}

void FrmPrn_bill::focusPeriod() { m_hmDate->startField()->setFocus(Qt::ShortcutFocusReason); }

bool FrmPrn_bill::queryUnload() {
  // The claim tables are cleared first, whatever the base class then answers.
  ClearClaimTables();
  return GridWindow::queryUnload();
}
