// The report window frame over its Setup: keys, layout file, sorting, the
// total row, empty results, failures, the printed subtitle, presets and
// what a filter change does. A small report stands in for the real ones:
// its rows are the test's own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/lookup_list.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/FrmProgress.h"
#include "common/ui/TextField.h"
#include "common/ui/form_ini.h"
#include "common/ui/form_preset.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "platform/private_profile.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "print_qstring.h"
#include "program_fixture.h"
#include "reports/ui/ReportForm.h"
#include "window_driver.h"

namespace {

using ReportSetup = ReportForm::Setup;
using OnChange = ReportForm::OnChange;
using TotalRow = ReportForm::TotalRow;

// The form name: it names the layout file read by FormIniPath and appears in error boxes as "of
// Form FrmRPT_test".
const QString kName = QStringLiteral("FrmRPT_test");

// A row with a name and an amount. It is a Detail row by default; with RowKind::Total it becomes
// the query's own total row.
ReportRow row(const char* name, double amount, RowKind kind = RowKind::Detail) {
  return {kind, {QString::fromUtf8(name), amount}};
}

// Counts the function keys that reach a control.
class KeyCounter : public QObject {
 public:
  // Installs itself as an event filter on target, so every event is seen before the target handles
  // it.
  explicit KeyCounter(QObject* target) { target->installEventFilter(this); }
  int count = 0;

 protected:
  // Counts only presses of F1 to F12. Returning false lets the event go on, so counting never
  // changes what the control receives.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key >= Qt::Key_F1 && key <= Qt::Key_F12) ++count;
    }
    return false;
  }
};

// A report with a button of its own, as the windows add theirs.
class ActingReport : public ReportForm {
 public:
  // Adds a btnAct button whose action increments acted. The rowButton and second-strip cases check
  // that counter.
  explicit ActingReport(ReportForm::Setup s) : ReportForm(std::move(s)) {
    addButton(QStringLiteral("btnAct"), QStringLiteral("실행"), [this] { ++acted; });
  }
  int acted = 0;
};

// The report inside a client area, as the main window shows it.
class ReportFrameTest : public ProgramFolderTest {
 protected:
  // The company name set here is what the printed header shows. The data starts in the order
  // 나/가/다, so a sort visibly reorders it.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openReportDatabase();
    g_sOName = QStringLiteral("벨무어 상사");
    data = {row("나", 300), row("가", 100), row("다", 200)};
    area = std::make_unique<QMdiArea>();
    area->resize(1200, 800);
    area->show();
    // Made active and registered with SetMdiArea, so ShowChildForm opens reports in this area.
    QApplication::setActiveWindow(area.get());
    SetMdiArea(area.get());
  }
  void TearDown() override {
    // The QPointer is null once close() has deleted the window, so this deletes only a window
    // still alive.
    delete window.data();
    SetMdiArea(nullptr);
    area.reset();
    // Resets the PDF redirection, so a later print does not write into this test's folder.
    SpreadPrinter::setPdfOutput(QString());
    WindowDriver::flushDeletes();
    ProgramFolderTest::TearDown();
  }
  // A small two-sided report: a name and an amount summed in the total row.
  ReportSetup setup() {
    // Two sides with their own amount header. Sales is busimode 1 and purchases busimode 0; the
    // customer box filters by side. chkAll is remembered under "시험_전체" and relists on change.
    // optKind is not remembered.
    return {
        .name = kName,
        .caption = QStringLiteral("시험 현황"),
        .sides = {{.busimode = 1,
                   .caption = QStringLiteral("매출 시험"),
                   .headers = {{2, QStringLiteral("매출액")}}},
                  {.busimode = 0,
                   .caption = QStringLiteral("매입 시험"),
                   .headers = {{2, QStringLiteral("매입액")}}}},
        .finds = {{.name = QStringLiteral("fbCust"),
                   .caption = QStringLiteral("거래처:"),
                   .kind = FindCustomer,
                   .sideFilter = true},
                  {.name = QStringLiteral("fbUser"),
                   .caption = QStringLiteral("담당자:"),
                   .kind = FindStaff}},
        .options = {{.name = QStringLiteral("chkAll"),
                     .captions = {QStringLiteral("전체")},
                     .key = QStringLiteral("시험_전체"),
                     .onChange = OnChange::Relist},
                    {.name = QStringLiteral("optKind"),
                     .captions = {QStringLiteral("상세"), QStringLiteral("집계")}}},
        .columns = {{QStringLiteral("이름"), 10},
                    {QStringLiteral("금액"), 10, ReportForm::ColumnType::Amount}},
        .cursorCol = 1,
        .headerSort = true,
        .totals = {.labelCol = 1, .sumCols = {2}},
        .print = {.orientation = 2},
        .subtitle = {.opening = QStringLiteral("( 기간: "),
                     .pieces = {{{{QStringLiteral(", 담당자: "),
                                   ChoiceText(QStringLiteral("fbUser"))}}}}},
        .build =
            [this](const ReportFilter& f) {
              // Counts builds. When failBuild is set, a query on a missing table makes the build
              // fail.
              ++builds;
              if (failBuild) GetSQLValue(QStringLiteral("SELECT x FROM no_such_table"));
              // Keeps the filter the frame built for, so tests can read what a build was asked
              // for.
              built = f;
              // Runs inside the build, so tests can act while a build is in progress.
              if (duringBuild) duringBuild();
            },
        .rows =
            [this](const ReportFilter& f) {
              ++lists;
              // Makes the listing step fail, as failBuild does for the build.
              if (failRows) GetSQLValue(QStringLiteral("SELECT x FROM no_such_table"));
              listed = f;
              // Returns a copy of data at listing time, so changing data between queries changes
              // the next listing only.
              return data;
            },
    };
  }
  ReportForm* open(ReportSetup s) {
    // ShowChildForm places the form in the area. processEvents lets its show and layout run before
    // the test acts.
    window = new ReportForm(std::move(s));
    ShowChildForm(window);
    QApplication::processEvents();
    return window;
  }
  void close() {
    // Deletes the form; after the flush the QPointer window is null.
    CloseChildForm(window);
    WindowDriver::flushDeletes();
  }
  // The MDI subwindow around the form; its geometry is what the layout file stores.
  QWidget* frame() const { return window->parentWidget(); }
  sheet::SpreadGrid* grid() const { return window->spList(); }
  // Rows 1 to rows() of one column as displayed, joined by '/', e.g. "나/가/다/[합 계]".
  QString column(int col) const {
    QStringList texts;
    const sheet::Sheet& s = grid()->sheet();
    for (int r = 1; r <= s.rows(); ++r) texts << s.displayText(r, col);
    return texts.join(QLatin1Char('/'));
  }
  void clickHeader(int col) {
    QHeaderView* header = grid()->findChild<QHeaderView*>();
    // Columns are 1-based and header sections 0-based, hence col − 1. The click lands 5 px inside
    // the section.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(col - 1) + 5, 5));
  }
  // Reads one key of the form's layout file; an empty result means the key was not written.
  static QString layout(const char* section, const char* key) {
    return ReadProfileString(FormIniPath(kName), QString::fromLatin1(section),
                             QString::fromLatin1(key));
  }

  std::unique_ptr<QMdiArea> area;
  QPointer<ReportForm> window;
  ReportRows data;
  int builds = 0, lists = 0;
  bool failBuild = false, failRows = false;
  // The filters of the last build and the last listing. They differ when only a listing ran.
  ReportFilter built, listed;
  // Empty by default; set by a case to act while a build runs.
  std::function<void()> duringBuild;
};

// F5, F3, F7 and F8 act with the focus in a find box in both setups. keysPassOn decides only
// whether the box receives them too.
TEST_F(ReportFrameTest, TheKeysActWhereverTheFocusIsAndReachTheControlOnlyWhereTheSetupSays) {
  for (bool passOn : {false, true}) {
    SCOPED_TRACE(passOn ? "passed on" : "kept");
    ReportSetup s = setup();
    s.keysPassOn = passOn;
    open(std::move(s));
    // The staff box's typed field; KeyCounter watches it.
    QLineEdit* typed = window->findBox(QStringLiteral("fbUser"))->nameBox();
    typed->setFocus();
    KeyCounter reached(typed);
    lists = 0;
    WindowDriver::keyToFocus(Qt::Key_F5);
    // F5 builds and lists once; the rows keep the query's order, with the total row last.
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(column(1), QStringLiteral("나/가/다/[합 계]"));

    typed->setFocus();
    // F3 moves the focus into the start of the period.
    WindowDriver::keyToFocus(Qt::Key_F3);
    EXPECT_TRUE(window->hmDate()->startField()->isAncestorOf(QApplication::focusWidget()) ||
                window->hmDate()->startField() == QApplication::focusWidget());

    const QString pdf = dir->filePath(QStringLiteral("report.pdf"));
    QFile::remove(pdf);
    SpreadPrinter::setPdfOutput(pdf);
    typed->setFocus();
    WindowDriver::keyToFocus(Qt::Key_F7);
    // F7 prints to the redirected PDF, which carries the caption.
    EXPECT_TRUE(WindowDriver::printedText(pdf).contains(QStringLiteral("시험현황")));

    seam.documents.clear();
    // Answers the export question yes, so F8 produces one document.
    seam.answer(vbYes);
    typed->setFocus();
    WindowDriver::keyToFocus(Qt::Key_F8);
    EXPECT_EQ(seam.documents.size(), 1);

    // All four were pressed in the box.
    EXPECT_EQ(reached.count, passOn ? 4 : 0);
    close();
  }
}

TEST_F(ReportFrameTest, ThePlaceIsWrittenOnlyAfterAMoveAndAColumnWidthAtOnceAtAnySize) {
  // Opening and closing without a change writes no layout file.
  open(setup());
  close();
  EXPECT_FALSE(QFile::exists(FormIniPath(kName)));

  open(setup());
  // A column resize is written at once, before the window closes.
  grid()->findChild<QHeaderView*>()->resizeSection(0, 150);
  const QString width = layout("spList_ColsWidth", "1");
  EXPECT_FALSE(width.isEmpty());
  close();
  // The position is not written, because the window was never moved.
  EXPECT_TRUE(layout("FormPosition", "Left").isEmpty());

  // Wider than 16-bit twips hold: 2400 pixels are 36 000 twips.
  open(setup());
  // 2400 px at 15 twips per pixel is 36 000 twips, and the width 2500 is 37 500. Both values are
  // larger than a 16-bit signed integer holds.
  const QRect place(2400, 2200, 2500, 700);
  frame()->setGeometry(place);
  close();
  EXPECT_EQ(layout("FormPosition", "Left"), QStringLiteral("36000"));
  EXPECT_EQ(layout("FormPosition", "Width"), QStringLiteral("37500"));
  open(setup());
  // Reopening restores that place and the width written earlier.
  EXPECT_EQ(frame()->geometry(), place);
  EXPECT_EQ(layout("spList_ColsWidth", "1"), width);
}

TEST_F(ReportFrameTest, ASortKeepsTheOneTotalRowLastWithItsSums) {
  const struct {
    TotalRow total;
    const char* label;
  } cases[] = {{TotalRow::ColumnSums, "[합 계]"}, {TotalRow::Own, "이월: "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ReportSetup s = setup();
    s.totals.row = c.total;
    // Own takes its total from the query, so the data gets a Total row with 600.
    if (c.total == TotalRow::Own) data.push_back(row("이월: ", 600, RowKind::Total));
    open(std::move(s));
    WindowDriver::keyToFocus(Qt::Key_F5);
    const QString label = QString::fromUtf8(c.label);
    // The first header click sorts by amount ascending (100, 200, 300) and the second descending.
    // The total row stays row 4 with 600.
    for (const QString& order : {QStringLiteral("가/다/나/"), QStringLiteral("나/다/가/")}) {
      clickHeader(2);
      EXPECT_EQ(column(1), order + label);
      EXPECT_EQ(column(2), QStringLiteral("%1/600").arg(order.startsWith(QStringLiteral("가"))
                                                            ? QStringLiteral("100/200/300")
                                                            : QStringLiteral("300/200/100")));
      // rowsOf follows the rows after the sort: the details are rows 1 to 3 and the total is row
      // 4.
      EXPECT_EQ(window->rowsOf(RowKind::Total), QList<int>{4});
      EXPECT_EQ(window->rowsOf(RowKind::Detail), (QList<int>{1, 2, 3}));
    }
    close();
  }
}

TEST_F(ReportFrameTest, SubtotalRowsAreFoundByTheirKindWhereverTheyStand) {
  ReportSetup s = setup();
  // A date column first, so the name is column 2, the amount column 3, and the grouping key column
  // 1.
  s.columns.prepend({QStringLiteral("일자"), 10});
  s.totals = {.labelCol = 2, .sumCols = {3}};
  s.subtotals = {.keyCol = 1, .labelCol = 2, .sumCols = {3}};
  data = {{RowKind::Detail, {QStringLiteral("12-01"), QStringLiteral("가"), 100.0}},
          {RowKind::Detail, {QStringLiteral("12-01"), QStringLiteral("나"), 200.0}},
          {RowKind::Detail, {QStringLiteral("12-02"), QStringLiteral("다"), 300.0}},
          {RowKind::Detail, {QStringLiteral("12-03"), QStringLiteral("라"), 400.0}},
          {RowKind::Detail, {QStringLiteral("12-03"), QStringLiteral("마"), 500.0}}};
  open(std::move(s));
  WindowDriver::keyToFocus(Qt::Key_F5);
  // 12-02 has one row and gets no subtotal; singleRowGroups, used later, changes that. Rows 3 and
  // 7 are subtotals, row 8 the total.
  EXPECT_EQ(column(2), QStringLiteral("가/나/[소 계]/다/라/마/[소 계]/[합 계]"));
  EXPECT_EQ(window->rowsOf(RowKind::Subtotal), (QList<int>{3, 7}));
  EXPECT_EQ(window->rowsOf(RowKind::Total), QList<int>{8});
  // The total sums only detail rows: 100 + 200 + 300 + 400 + 500 = 1,500, with the subtotals not
  // counted again.
  EXPECT_EQ(grid()->sheet().displayText(8, 3), QStringLiteral("1,500"));
}

// An empty result always gives the no-result notice and never a box. A lone total row shows only
// when onEmpty asks for one and the kind has something to show.
TEST_F(ReportFrameTest, AnEmptyResultIsToldAndShowsALoneTotalRowOnlyWhereTheSetupSays) {
  const struct {
    TotalRow total;
    bool onEmpty;
    ReportRows rows;
    const char* shown;
  } cases[] = {
      {TotalRow::ColumnSums, false, {}, ""},
      {TotalRow::ColumnSums, true, {}, "[합 계]|0"},
      {TotalRow::None, true, {}, ""},
      {TotalRow::Own, true, {row("이월: ", 700, RowKind::Total)}, "이월: |700"},
      {TotalRow::Own, false, {row("이월: ", 700, RowKind::Total)}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ReportSetup s = setup();
    s.totals.row = c.total;
    s.totals.onEmpty = c.onEmpty;
    data = c.rows;
    open(std::move(s));
    seam.notices.clear();
    WindowDriver::keyToFocus(Qt::Key_F5);
    // With no rows, shown is empty and the expectation reads "".
    const QString shown = grid()->sheet().rows() == 0
                              ? QString()
                              : WindowDriver::gridRow(window, 1).mid(0, 2).join('|');
    EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    EXPECT_LE(grid()->sheet().rows(), 1);
    EXPECT_EQ(seam.notices, QStringList{NoSearchResultText()});
    EXPECT_TRUE(seam.boxes.isEmpty());
    close();
  }
}

// A failure in either step clears the grid and shows one box naming the step, CreateReport for the
// build and Refresh_Sheet for the listing. No no-result notice follows.
TEST_F(ReportFrameTest, AFailingQueryIsToldInOneBoxWithoutTheNoticeAndListsNothing) {
  const struct {
    bool build, rows;
    const char* procedure;
  } cases[] = {{true, false, "CreateReport"}, {false, true, "Refresh_Sheet"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.procedure);
    open(setup());
    WindowDriver::keyToFocus(Qt::Key_F5);
    // A good first query of 3 rows plus the total, so the failing query must empty a filled grid.
    ASSERT_EQ(grid()->sheet().rows(), 4);
    failBuild = c.build;
    failRows = c.rows;
    seam.clear();
    WindowDriver::keyToFocus(Qt::Key_F5);
    EXPECT_EQ(grid()->sheet().rows(), 0);
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes[0].text.contains(
        QStringLiteral("in procedure %1 of Form FrmRPT_test").arg(QLatin1String(c.procedure))))
        << seam.boxes[0].text.toStdString();
    EXPECT_TRUE(seam.notices.isEmpty());
    // Reset before close, so the next case starts from a query that works.
    failBuild = failRows = false;
    close();
  }
}

TEST_F(ReportFrameTest, PaperNamesTheListingShownNotWhatTheControlsSayNow) {
  open(setup());
  // InitForm(0) selects the purchase side, so the header becomes "매입액" and the customer box
  // filters with "0".
  window->InitForm(0);
  window->hmDate()->setStartDate(QStringLiteral("2026-08-01"));
  window->hmDate()->setEndDate(QStringLiteral("2026-08-31"));
  ucFindBox* user = window->findBox(QStringLiteral("fbUser"));
  user->setText(QStringLiteral("김담당"));
  user->setCode(QStringLiteral("03"));
  WindowDriver::keyToFocus(Qt::Key_F5);
  // Listing the same build again keeps what it was built for.
  QTest::mouseClick(window->optionButton(QStringLiteral("chkAll")), Qt::LeftButton);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(lists, 2);
  EXPECT_TRUE(listed.ticked(QStringLiteral("chkAll")));
  // The controls are changed after the listing. The print must still show the period and staff of
  // the listing.
  window->hmDate()->setStartDate(QStringLiteral("2026-01-01"));
  user->setText(QString());

  const QString pdf = dir->filePath(QStringLiteral("report.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  window->PrintList();
  const QString printed = WindowDriver::printedText(pdf);
  EXPECT_TRUE(printed.contains(QStringLiteral("매입시험"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("벨무어상사")));
  // Spaces are absent from the printed text compared here, as they are in the caption check above.
  EXPECT_TRUE(printed.contains(QStringLiteral("(기간:2026-08-01~2026-08-31,담당자:김담당)")));
  EXPECT_EQ(grid()->sheet().headerText(2), QStringLiteral("매입액"));
  EXPECT_EQ(window->findBox(QStringLiteral("fbCust"))->filterVal(), QStringLiteral("0"));
}

TEST_F(ReportFrameTest, AnOpenersPresetChoosesCustomerPeriodAndOptionsAsClicksWould) {
  // Never shown, so presets apply to a window before its first show.
  window = new ReportForm(setup());
  window->InitForm(1);
  // An option that is not remembered lists at once, even before the window shows.
  window->applyPreset(
      {.customer = FilterChoice{QStringLiteral("000001"), QStringLiteral("가나상사")},
       .period = std::make_pair(QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30")),
       .options = {{QStringLiteral("optKind"), 1}}});
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(built.busimode, 1);
  EXPECT_EQ(built.choice(QStringLiteral("fbCust")).code, QStringLiteral("000001"));
  EXPECT_EQ(built.choice(QStringLiteral("fbCust")).text, QStringLiteral("가나상사"));
  EXPECT_EQ(built.startDate, QStringLiteral("2026-11-01"));
  EXPECT_EQ(built.endDate, QStringLiteral("2026-11-30"));
  EXPECT_EQ(built.option(QStringLiteral("optKind")), 1);
  EXPECT_TRUE(seam.notices.isEmpty());  // the window is not shown yet
  // A remembered one does nothing before the window shows.
  window->applyPreset({.options = {{QStringLiteral("chkAll"), 1}}});
  EXPECT_EQ(builds + lists, 2);
  EXPECT_TRUE(
      GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시험_전체")).isEmpty());
  EXPECT_TRUE(window->optionButton(QStringLiteral("chkAll"))->isChecked());
}

// Another area's opener hands the typed preset: its filter chooses in the
// group the Setup names, as a click would (the query runs at once); a
// report with no such group, or asked for an automatic run it does not
// have, takes nothing and says so.
TEST_F(ReportFrameTest, AnotherAreasPresetIsTakenOnlyWhereTheReportHasWhatItNames) {
  // A customer and filter index 1. Only a report whose presetFilter names an option group can take
  // the filter.
  const FormPreset returns{
      .customer = FormPreset::Customer{QStringLiteral("가나상사"), QStringLiteral("000001")},
      .filter = 1};
  const struct {
    const char* how;
    QString presetFilter;
    FormPreset preset;
    bool taken;
  } cases[] = {
      {"filter in optKind", QStringLiteral("optKind"), returns, true},
      {"no filter group", QString(), returns, false},
      {"automatic", QStringLiteral("optKind"),
       FormPreset{
           .period = std::make_pair(QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30")),
           .automatic = true},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    builds = 0;
    ReportSetup s = setup();
    s.presetFilter = c.presetFilter;
    // Never shown; each case works on a fresh report, deleted at the end of the loop.
    auto* report = new ReportForm(s);
    report->InitForm(1);
    const QString start = report->hmDate()->startDate();
    // takePreset returns whether the report took the preset. When it takes it, one build runs at
    // once.
    EXPECT_EQ(static_cast<FormBase*>(report)->takePreset(c.preset), c.taken);
    EXPECT_EQ(builds, c.taken ? 1 : 0);
    if (c.taken) {
      EXPECT_EQ(built.choice(QStringLiteral("fbCust")).code, QStringLiteral("000001"));
      EXPECT_EQ(built.option(QStringLiteral("optKind")), 1);
    } else {
      // A refused preset leaves the customer, the period and the option group as InitForm set
      // them.
      EXPECT_TRUE(report->findBox(QStringLiteral("fbCust"))->code().isEmpty());
      EXPECT_EQ(report->hmDate()->startDate(), start);
      EXPECT_FALSE(report->optionButton(QStringLiteral("optKind"), 1)->isChecked());
    }
    delete report;
  }
}

// What a filter change triggers after a listing. Nothing keeps the 4 rows; Empty clears the grid;
// Query builds and lists again; Relist lists the shown build again.
TEST_F(ReportFrameTest, AFilterChangeDoesWhatTheSetupSays) {
  const struct {
    OnChange onChange;
    int builds, lists, rows;
  } cases[] = {{OnChange::Nothing, 1, 1, 4},
               {OnChange::Empty, 1, 1, 0},
               {OnChange::Query, 2, 2, 4},
               {OnChange::Relist, 1, 2, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.onChange));
    ReportSetup s = setup();
    s.combos = {
        {.name = QStringLiteral("hcmbSHouse"),
         .caption = QStringLiteral("창고:"),
         .fill =
             [] {
               // "전체" has a null code and 제2창고 code 2; selected 0 opens on "전체".
               return LookupList{{{QStringLiteral("전체"), {}}, {QStringLiteral("제2창고"), 2}}, 0};
             },
         .onChange = c.onChange}};
    open(std::move(s));
    builds = lists = 0;
    WindowDriver::keyToFocus(Qt::Key_F5);
    // Choosing the second entry is the change under test; the counters were zeroed before F5.
    window->findChild<CodeCombo*>(QStringLiteral("hcmbSHouse"))->setCurrentIndex(1);
    EXPECT_EQ(builds, c.builds);
    EXPECT_EQ(lists, c.lists);
    EXPECT_EQ(grid()->sheet().rows(), c.rows);
    close();
  }
  // A find box that empties the grid does so while the window is hidden too.
  ReportSetup s = setup();
  // finds[1] is the staff box.
  s.finds[1].onChange = OnChange::Empty;
  open(std::move(s));
  WindowDriver::keyToFocus(Qt::Key_F5);
  window->hide();
  // Emitted by hand while hidden: Empty still clears the grid.
  emit window->findBox(QStringLiteral("fbUser"))->FindComplete(true);
  EXPECT_EQ(grid()->sheet().rows(), 0);
}

// What the ledgers (and the reports after them) ask of the frame, each a
// value of the Setup: the period box, a row's and a cell's own colours, a
// total row of sums with the query's own cells, a column's formula in
// bold, subtotals with their options, a double click on a row, a preset
// that leaves a remembered choice alone, a long build that nothing starts
// over, and a listing again only of the build the controls still name.
TEST_F(ReportFrameTest, EachAdditionOfTheSetupDoesWhatItSays) {
  using sheet::rgb;
  using Column = ReportForm::Column;
  // Orange and red are the data's colours. Blue is what a Carry row shows, whatever colour the row
  // carries.
  const sheet::Rgb orange = rgb(250, 80, 0), blue = rgb(0, 80, 250), red = rgb(255, 0, 0);
  const QString pdf = dir->filePath(QStringLiteral("report.pdf"));
  // Sends a key to the focused widget, as a user's keypress would go.
  const auto key = [](int k) { WindowDriver::keyToFocus(k); };
  const auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
  const auto detail = [](const char* group, const char* name, double amount) {
    return ReportRow{.kind = RowKind::Detail,
                     .cells = {QLatin1String(group), QString::fromUtf8(name), amount}};
  };
  // Groups A, B of two rows each under a group column of their own.
  const auto grouped = [&](ReportSetup& s) {
    s.columns.prepend({QStringLiteral("조"), 6});
    s.totals = {.labelCol = 2, .sumCols = {3}};
    s.subtotals = {.keyCol = 1, .labelCol = 2, .sumCols = {3}};
    data = {detail("A", "가", 100), detail("A", "나", 200), detail("B", "다", 300),
            detail("B", "라", 400)};
  };
  const auto dclick = [this](int row, int col) {
    // Double-clicks the centre of a cell, as computed by the grid.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(row, col).center());
  };
  const auto setting = [] {
    return GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시험_전체"));
  };
  QString progressTitle;
  // The shortage list's mode combo, remembered as " 1" (a write would
  // drop the blank).
  const auto modeCombo = [] {
    // Three entries with the filler choosing index 2. The choice is remembered under "시험_구분" and
    // triggers a query on change.
    return ReportForm::Combo{
        .name = QStringLiteral("cboMode"),
        .caption = QStringLiteral("구   분:"),
        .fill =
            [] {
              LookupList list;
              for (const char* text : {"모든상품", "적정보유 관리상품", "적정보유 미달상품"})
                list.items << LookupItem{QString::fromUtf8(text), QVariant()};
              list.selected = 2;
              return list;
            },
        .onChange = OnChange::Query,
        .key = QStringLiteral("시험_구분")};
  };
  const auto modeSetting = [] {
    return GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시험_구분"));
  };
  // Saved with a leading blank before any case. Loading must leave it exactly as " 1", so a write
  // would show.
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시험_구분"),
              QStringLiteral(" 1"));
  QString savedDuringBuild;
  int rowsDuringBuild = -1;
  QMap<int, QString> painted;
  int printedDocuments = 0;
  ReportFilter printedFor;

  // set changes the Setup before the window is made; check runs against the shown window.
  struct Case {
    const char* what;
    std::function<void(ReportSetup&)> set;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"the period box", [](ReportSetup& s) { s.periodBox = true; },
       [&] {
         // A period box starts ticked, so the first F5 uses the typed period.
         QCheckBox* box = window->chkTerm();
         ASSERT_TRUE(box);
         EXPECT_EQ(box->text(), QStringLiteral("기간:"));
         EXPECT_TRUE(box->isChecked());
         window->hmDate()->setStartDate(QStringLiteral("2026-08-01"));
         window->hmDate()->setEndDate(QStringLiteral("2026-08-31"));
         key(Qt::Key_F5);
         EXPECT_EQ(built.startDate, QStringLiteral("2026-08-01"));
         EXPECT_EQ(built.endDate, QStringLiteral("2026-08-31"));
         // Unticked, the build gets no period at all, and the print says "(기간:전체)".
         click(box);
         key(Qt::Key_F5);
         EXPECT_TRUE(built.startDate.isEmpty() && built.endDate.isEmpty());
         EXPECT_FALSE(built.hasPeriod());
         SpreadPrinter::setPdfOutput(pdf);
         window->PrintList();
         EXPECT_TRUE(WindowDriver::printedText(pdf).contains(QStringLiteral("(기간:전체)")));
       }},
      {"a row's and a cell's colours",
       [&](ReportSetup&) {
         // Rows 1 to 3 carry orange. Row 2 also gives column 2 red, row 3 is a Carry row and row 4
         // has no colour.
         data = {{.kind = RowKind::Detail, .cells = {QStringLiteral("가"), 1.0}, .color = orange},
                 {.kind = RowKind::Detail,
                  .cells = {QStringLiteral("나"), 2.0},
                  .color = orange,
                  .cellColors = {{2, red}}},
                 {.kind = RowKind::Carry, .cells = {QStringLiteral("다"), 3.0}, .color = orange},
                 row("라", 4)};
       },
       [&] {
         key(Qt::Key_F5);
         const sheet::Sheet& sh = grid()->sheet();
         const QList<std::optional<sheet::Rgb>> shown = {
             sh.foreColor(1, 1), sh.foreColor(1, 2), sh.foreColor(2, 1), sh.foreColor(2, 2),
             sh.foreColor(3, 1), sh.foreColor(3, 2), sh.foreColor(4, 1), sh.foreColor(5, 1)};
         // The Carry row shows blue in both columns instead of its orange. Row 4 and the total row
         // (row 5) have no colour.
         EXPECT_EQ(shown, (QList<std::optional<sheet::Rgb>>{orange, orange, orange, red, blue, blue,
                                                            std::nullopt, std::nullopt}));
       }},
      {"sums and the query's own cells in one total row",
       [&](ReportSetup& s) {
         s.columns << Column{QStringLiteral("비고"), 12};
         // SumsAndOwn: the frame writes the label and column 2's sum; column 3 comes from the
         // query's Total row. Only that cell is right-aligned.
         s.totals = {.row = TotalRow::SumsAndOwn,
                     .labelCol = 1,
                     .sumCols = {2},
                     .onEmpty = true,
                     .rightAligned = {3}};
         data.push_back({.kind = RowKind::Total,
                         .cells = {QVariant(), QVariant(), QStringLiteral("이월: 1,234")}});
       },
       [&] {
         key(Qt::Key_F5);
         // 100 + 200 + 300 = 600 beside the query's own text.
         EXPECT_EQ(WindowDriver::gridRow(window, 4).mid(0, 3),
                   (QStringList{QStringLiteral("[합 계]"), QStringLiteral("600"),
                                QStringLiteral("이월: 1,234")}));
         EXPECT_EQ(window->rowsOf(RowKind::Total), QList<int>{4});
         EXPECT_TRUE(grid()->sheet().style(4, 3).hAlign & Qt::AlignRight);
         EXPECT_FALSE(grid()->sheet().style(3, 3).hAlign & Qt::AlignRight);
         // Nothing listed: the own cells beside sums of 0, or no row at all
         // when the query has nothing to total either.
         data = {data.back()};
         key(Qt::Key_F5);
         EXPECT_EQ(WindowDriver::gridRow(window, 1).mid(0, 3),
                   (QStringList{QStringLiteral("[합 계]"), QStringLiteral("0"),
                                QStringLiteral("이월: 1,234")}));
         data.clear();
         key(Qt::Key_F5);
         // With neither details nor an own row, nothing is listed.
         EXPECT_EQ(grid()->sheet().rows(), 0);
       }},
      {"a column's formula in bold on every row",
       [&](ReportSetup& s) {
         grouped(s);
         // "RC3*2" doubles column 3 of the same row, in bold, on every row including the subtotals
         // and the total.
         s.columns << Column{.header = QStringLiteral("두배"),
                             .width = 10,
                             .type = ReportForm::ColumnType::Amount,
                             .bold = true,
                             .formula = QStringLiteral("RC3*2")};
       },
       [&] {
         key(Qt::Key_F5);
         EXPECT_EQ(column(2), QStringLiteral("가/나/[소 계]/다/라/[소 계]/[합 계]"));
         // A: 300 → 600, B: 700 → 1,400, total 1,000 → 2,000.
         EXPECT_EQ(column(4), QStringLiteral("200/400/600/600/800/1,400/2,000"));
         EXPECT_TRUE(grid()->sheet().isBold(1, 4));
         EXPECT_FALSE(grid()->sheet().isBold(1, 3));
       }},
      {"subtotals carrying columns, writing the key, of single rows",
       [&](ReportSetup& s) {
         grouped(s);
         s.columns << Column{QStringLiteral("잔액"), 8} << Column{QStringLiteral("미수"), 8}
                   << Column{QStringLiteral("메모"), 8};
         // Columns 4 and 5 take the group's last row instead of a sum, e.g. A's 300 and 30.
         s.subtotals.carryCols = {4, 5};
         s.subtotals.writeKey = true;
         // Column 6 takes the last row's value beside the key written in column 1; singleRowGroups
         // gives B a subtotal of its own.
         s.subtotals.keyCompanionCol = 6;
         s.subtotals.singleRowGroups = true;
         data = {{.kind = RowKind::Detail, .cells = {"A", "가", 100.0, 100.0, 10.0, "a1"}},
                 {.kind = RowKind::Detail, .cells = {"A", "나", 200.0, 300.0, 30.0, "a2"}},
                 {.kind = RowKind::Detail, .cells = {"B", "다", 300.0, 300.0, 5.0, "b1"}},
                 {.kind = RowKind::Detail, .cells = {"C", "라", 400.0, 400.0, 1.0, "c1"}},
                 {.kind = RowKind::Detail, .cells = {"C", "마", 500.0, 900.0, 2.0, "c2"}}};
       },
       [&] {
         key(Qt::Key_F5);
         // A closes at row 3, B (one row) at 5, and C at 8.
         EXPECT_EQ(window->rowsOf(RowKind::Subtotal), (QList<int>{3, 5, 8}));
         QStringList subtotals;
         for (int r : window->rowsOf(RowKind::Subtotal))
           subtotals << WindowDriver::gridRow(window, r).mid(0, 6).join(QLatin1Char('|'));
         // Each subtotal repeats its key, sums column 3, and carries columns 4 to 6 from the
         // group's last row (a2, b1, c2).
         EXPECT_EQ(subtotals, (QStringList{QStringLiteral("A|[소 계]|300|300|30|a2"),
                                           QStringLiteral("B|[소 계]|300|300|5|b1"),
                                           QStringLiteral("C|[소 계]|900|900|2|c2")}));
       }},
      {"a double click on a data row",
       [&](ReportSetup& s) {
         grouped(s);
         // A double click on a data row clicks btnAct.
         s.rowButton = QStringLiteral("btnAct");
       },
       [&] {
         key(Qt::Key_F5);
         auto* acting = static_cast<ActingReport*>(window.data());
         // A data row, a subtotal, the total row, then a data row again.
         const int expected[] = {1, 1, 1, 2};
         const int rows[] = {1, 3, 7, 5};
         for (int i = 0; i < 4; ++i) {
           dclick(rows[i], 2);
           EXPECT_EQ(acting->acted, expected[i]) << rows[i];
         }
         QHeaderView* header = grid()->findChild<QHeaderView*>();
         QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                            QPoint(header->sectionViewportPosition(1) + 5, 5));
         // A double click on a header acts on no row.
         EXPECT_EQ(acting->acted, 2);
       }},
      {"a preset that leaves the remembered choice alone",
       [](ReportSetup&) {
         // Saved before the window is made, so chkAll loads ticked.
         SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시험_전체"),
                     QStringLiteral("1"));
       },
       [&] {
         QAbstractButton* all = window->optionButton(QStringLiteral("chkAll"));
         EXPECT_TRUE(all->isChecked());
         // Unticks through the preset without writing the remembered "1", and without a build or
         // listing.
         window->applyPreset({.options = {{QStringLiteral("chkAll"), 0}}});
         EXPECT_FALSE(all->isChecked());
         EXPECT_EQ(setting(), QStringLiteral("1"));
         EXPECT_EQ(builds + lists, 0);
         // The next query uses the unticked state.
         window->QueryList();
         EXPECT_EQ(builds, 1);
         EXPECT_EQ(lists, 1);
         EXPECT_FALSE(listed.ticked(QStringLiteral("chkAll")));
       }},
      {"a long build that nothing starts over",
       [&](ReportSetup& s) {
         // The title of the progress window shown during the build.
         s.buildProgress = QStringLiteral("시험 계산중...");
         duringBuild = [&] {
           progressTitle =
               FrmProgress::IsLoaded() ? FrmProgress::Instance()->windowTitle() : QString();
           // Everything that could start a query is tried from inside the build.
           key(Qt::Key_F5);
           WindowDriver::click(window, QStringLiteral("btnQuery"));
           click(window->optionButton(QStringLiteral("chkAll")));
           click(window->optionButton(QStringLiteral("optKind"), 1));
           window->QueryList();
           window->Refresh_Sheet();
         };
       },
       [&] {
         key(Qt::Key_F5);
         // The progress window had the title during the build and is gone after it.
         EXPECT_EQ(progressTitle, QStringLiteral("시험 계산중..."));
         EXPECT_FALSE(FrmProgress::IsLoaded());
         // The nested triggers added no build or listing, and the one listing is intact.
         EXPECT_EQ(builds, 1);
         EXPECT_EQ(lists, 1);
         EXPECT_EQ(column(1), QStringLiteral("나/가/다/[합 계]"));
       }},
      {"a listing again only of the build the controls name", [](ReportSetup&) {},
       [&] {
         ucFindBox* user = window->findBox(QStringLiteral("fbUser"));
         QAbstractButton* all = window->optionButton(QStringLiteral("chkAll"));
         key(Qt::Key_F5);
         // Each click on chkAll lists. It builds only when the period or the filters differ from
         // the shown build's.
         click(all);  // the same period and filters: the build shown, listed again
         EXPECT_EQ(builds, 1);
         EXPECT_EQ(lists, 2);
         window->hmDate()->setStartDate(QStringLiteral("2026-01-01"));
         click(all);
         EXPECT_EQ(builds, 2);
         EXPECT_EQ(built.startDate, QStringLiteral("2026-01-01"));
         user->setText(QStringLiteral("김담당"));
         user->setCode(QStringLiteral("03"));
         click(all);
         // Changing the staff builds again with its code.
         EXPECT_EQ(builds, 3);
         EXPECT_EQ(built.choice(QStringLiteral("fbUser")).code, QStringLiteral("03"));
         click(all);
         EXPECT_EQ(builds, 3);
         // The last click only relists: 3 builds and 5 listings.
         EXPECT_EQ(lists, 5);
       }},
      {"a mode switch: headers, shown columns, decimals, subtotals, the title",
       [&](ReportSetup& s) {
         grouped(s);
         // The traded column 4 takes its width out of column 2 when shown.
         s.columns[1].width = 20;
         s.columns << Column{.header = QStringLiteral("비고"), .width = 8, .hidden = true};
         using Layout = ReportForm::Layout;
         // Mode 0 has no subtotals or total row and hides column 4. Mode 1 shows column 4 as a
         // quantity and sets a title format. The choice is remembered under "시험_방법".
         s.options << ReportForm::Option{
             .name = QStringLiteral("optMode"),
             .captions = {QStringLiteral("집계"), QStringLiteral("상세")},
             .key = QStringLiteral("시험_방법"),
             .layouts = {Layout{.headers = {{2, QStringLiteral("이름")}},
                                .types = {{3, ReportForm::ColumnType::Amount}},
                                .subtotals = ReportForm::Subtotals{},
                                .totalRow = TotalRow::None},
                         Layout{.headers = {{2, QStringLiteral("품명")}},
                                .shown = {4},
                                .types = {{3, ReportForm::ColumnType::Quantity}},
                                .title = QStringLiteral("%1 (상세)")}},
             .traded = {4},
             .widthCols = {2}};
         // Quantities with 2 decimals, so mode 1 shows column 3 as "100.00".
         g_nQntDec = 2;
         // Remembered: the window opens on it, laid out, listing nothing.
         SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시험_방법"),
                     QStringLiteral("1"));
       },
       [&] {
         sheet::Sheet& sh = grid()->sheet();
         QAbstractButton* summed = window->optionButton(QStringLiteral("optMode"), 0);
         QAbstractButton* detailed = window->optionButton(QStringLiteral("optMode"), 1);
         EXPECT_TRUE(detailed->isChecked());
         EXPECT_EQ(sh.rows(), 0);
         EXPECT_EQ(sh.headerText(2), QStringLiteral("품명"));
         EXPECT_FALSE(sh.isColumnHidden(4));
         // Opened on mode 1 with column 4 shown, so column 2 is 20 − 8 = 12 wide.
         EXPECT_DOUBLE_EQ(sh.columnWidth(2), 12);
         key(Qt::Key_F5);
         EXPECT_EQ(column(2), QStringLiteral("가/나/[소 계]/다/라/[소 계]/[합 계]"));
         // Subtotals follow the detailed layout: A = 300, B = 700, total 1,000, each with 2
         // decimals.
         EXPECT_EQ(column(3), QStringLiteral("100.00/200.00/300.00/300.00/400.00/700.00/1,000.00"));
         SpreadPrinter::setPdfOutput(pdf);
         window->PrintList();
         // The title format "%1 (상세)" gives the printed caption.
         EXPECT_TRUE(WindowDriver::printedText(pdf).contains(QStringLiteral("시험현황(상세)")));

         click(summed);
         // Switching writes the new mode at once.
         EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시험_방법")),
                   QStringLiteral("0"));
         EXPECT_EQ(sh.headerText(2), QStringLiteral("이름"));
         EXPECT_TRUE(sh.isColumnHidden(4));
         // The summed layout has no subtotals or total row, and amounts have no decimals.
         EXPECT_EQ(column(2), QStringLiteral("가/나/다/라"));
         EXPECT_EQ(column(3), QStringLiteral("100/200/300/400"));
         window->PrintList();
         EXPECT_FALSE(WindowDriver::printedText(pdf).contains(QStringLiteral("(상세)")));

         // The width the user gives a column in one mode stays with that
         // mode; the traded columns keep their combined width in each.
         click(detailed);
         grid()->findChild<QHeaderView*>()->resizeSection(1, 200);
         // The width dragged in mode 1 is kept for mode 1.
         const double dragged = sh.columnWidth(2);
         for (QAbstractButton* mode : {summed, detailed, summed}) click(mode);
         // In mode 0 column 4 is hidden, so column 2 takes its 8 back: dragged + 8.
         EXPECT_DOUBLE_EQ(sh.columnWidth(2), dragged + 8);
         click(detailed);
         EXPECT_DOUBLE_EQ(sh.columnWidth(2), dragged);
         close();
         // A report without the mode group reads the width written for the combined column.
         window = new ActingReport(setup());
         ShowChildForm(window);
         QApplication::processEvents();
         // Without the mode group the layout file holds the width column
         // as it stands without the traded one.
         EXPECT_NEAR(grid()->sheet().columnWidth(2), dragged + 8, 1e-5);
         // Restores the default decimals for the later cases.
         g_nQntDec = 0;
       }},
      {"trailing columns made from the filter before each query, and a refusal",
       [&](ReportSetup& s) {
         s.columns = {{QStringLiteral("이름"), 10},
                      {QStringLiteral("합계"), 10, ReportForm::ColumnType::Amount}};
         s.totals = {.labelCol = 1};
         // The trailing headers come from the filter before each query: three months when the end
         // date is 10-31, otherwise one. The trailing cells of a row are summed into column 2.
         s.trailing = {.headers =
                           [](const ReportFilter& f) {
                             return f.endDate == QLatin1String("2026-10-31")
                                        ? QStringList{"08", "09", "10"}
                                        : QStringList{"08"};
                           },
                       .width = 11,
                       .sumCol = 2};
         // Refuses a period ending before it starts, with a message instead of a query.
         s.refusal = [](const ReportFilter& f) {
           return f.endDate < f.startDate ? QStringLiteral("날짜를 정확히 입력하세요.") : QString();
         };
         data = {
             {.kind = RowKind::Detail, .cells = {QStringLiteral("가"), QVariant(), 1.0, 2.0, 3.0}},
             {.kind = RowKind::Detail, .cells = {QStringLiteral("나"), QVariant(), 10.0}}};
       },
       [&] {
         sheet::Sheet& sh = grid()->sheet();
         const auto headers = [&] {
           QStringList texts;
           for (int c = 3; c <= sh.cols(); ++c)
             if (!sh.isColumnHidden(c)) texts << sh.headerText(c);
           return texts;
         };
         window->hmDate()->setStartDate(QStringLiteral("2026-08-01"));
         window->hmDate()->setEndDate(QStringLiteral("2026-10-31"));
         key(Qt::Key_F5);
         EXPECT_EQ(headers(), (QStringList{"08", "09", "10"}));
         // 가: 1 + 2 + 3 = 6 and 나: 10 into column 2. The total row sums each column: 16, 11, 2, 3.
         EXPECT_EQ(WindowDriver::gridRow(window, 3).mid(0, 5),
                   (QStringList{"[합 계]", "16", "11", "2", "3"}));
         EXPECT_EQ(column(2), QStringLiteral("6/10/16"));
         EXPECT_DOUBLE_EQ(sh.columnWidth(4), 11);
         // A width the user sets on a trailing column is kept when the same header comes back.
         sh.setColumnWidth(3, 15);
         window->hmDate()->setEndDate(QStringLiteral("2026-08-31"));
         key(Qt::Key_F5);
         EXPECT_EQ(headers(), QStringList{"08"});
         // With one month only 가's 1 remains, so the sums are 1, 10, 11.
         EXPECT_EQ(column(2), QStringLiteral("1/10/11"));
         window->hmDate()->setEndDate(QStringLiteral("2026-10-31"));
         key(Qt::Key_F5);
         EXPECT_EQ(headers(), (QStringList{"08", "09", "10"}));
         EXPECT_DOUBLE_EQ(sh.columnWidth(3), 15);
         // Column 3 keeps 15, and the recreated later columns take the design width 11.
         EXPECT_DOUBLE_EQ(sh.columnWidth(5), 11);

         seam.clear();
         window->hmDate()->setEndDate(QStringLiteral("2026-07-31"));
         // The refusal shows one box and leaves the last headers and listing as they were (lists
         // stays 3).
         key(Qt::Key_F5);
         ASSERT_EQ(seam.boxes.size(), 1);
         EXPECT_EQ(seam.boxes[0].text, QStringLiteral("날짜를 정확히 입력하세요."));
         EXPECT_EQ(headers(), (QStringList{"08", "09", "10"}));
         EXPECT_EQ(column(2), QStringLiteral("6/10/16"));
         EXPECT_EQ(lists, 3);
       }},
      {"an option group in the filter strip",
       [](ReportSetup& s) {
         // The filter strip holds the find boxes and any option marked filterStrip. optKind stays
         // in the top panel.
         s.bottom = ReportForm::BottomPanel::Filters;
         s.options << ReportForm::Option{
             .name = QStringLiteral("optFilter"),
             .captions = {QStringLiteral("전체"), QStringLiteral("반품")},
             .filterStrip = true};
       },
       [&] {
         QAbstractButton* returns = window->optionButton(QStringLiteral("optFilter"), 1);
         ASSERT_TRUE(returns && window->pnlBottom());
         EXPECT_TRUE(window->pnlBottom()->isAncestorOf(returns));
         EXPECT_TRUE(window->pnlBottom()->isAncestorOf(window->findBox(QStringLiteral("fbUser"))));
         EXPECT_TRUE(
             window->pnlTop()->isAncestorOf(window->optionButton(QStringLiteral("optKind"), 1)));
         // Clicking the strip's option lists once with that option.
         click(returns);
         EXPECT_EQ(lists, 1);
         EXPECT_EQ(listed.option(QStringLiteral("optFilter")), 1);
       }},
      {"the year preset",
       [&](ReportSetup& s) {
         // With the clock on 2025-02-10, the current-year preset spans the whole of 2025.
         seam.clock = QDateTime(QDate(2025, 2, 10), QTime(9, 0));
         s.periodPreset = DateRange::PresetCurrentYear;
       },
       [&] {
         EXPECT_EQ(window->hmDate()->startDate(), QStringLiteral("2025-01-01"));
         EXPECT_EQ(window->hmDate()->endDate(), QStringLiteral("2025-12-31"));
       }},
      {"a percentage column, blank where its divisor is 0",
       [&](ReportSetup& s) {
         // "RC3/RC2" divides the profit by the amount of the same row.
         s.columns << Column{QStringLiteral("이익"), 10, ReportForm::ColumnType::Amount}
                   << Column{.header = QStringLiteral("이익율"),
                             .width = 6,
                             .type = ReportForm::ColumnType::Percent,
                             .formula = QStringLiteral("RC3/RC2")};
         s.totals = {.labelCol = 1, .sumCols = {2, 3}};
         data = {{.kind = RowKind::Detail, .cells = {QStringLiteral("가"), 200.0, 50.6}},
                 {.kind = RowKind::Detail, .cells = {QStringLiteral("나"), 0.0, 10.0}},
                 {.kind = RowKind::Detail, .cells = {QStringLiteral("다"), 100.0, -25.0}}};
       },
       [&] {
         key(Qt::Key_F5);
         // 50.6 / 200 = 25.3 %, blank for 나's divisor of 0, and −25 / 100 = −25.0 %. The total
         // 35.6 / 300 gives 11.9 %.
         EXPECT_EQ(column(4), QStringLiteral("25.3 %//-25.0 %/11.9 %"));
         EXPECT_EQ(grid()->sheet().style(1, 4).kind, sheet::CellKind::Percent);
       }},
      {"a percentage column shows its widest rates whole, whatever its design width",
       [&](ReportSetup& s) {
         // The widths count digits; the rates bring a sign, a point, " %"
         // and the total row's bold besides.
         s.columns << Column{QStringLiteral("이익"), 10, ReportForm::ColumnType::Amount}
                   << Column{.header = QStringLiteral("이익율"),
                             .width = 5,
                             .type = ReportForm::ColumnType::Percent,
                             .formula = QStringLiteral("RC3/RC2")}
                   << Column{.header = QStringLiteral("넓은 이익율"),
                             .width = 20,
                             .type = ReportForm::ColumnType::Percent,
                             .formula = QStringLiteral("RC3/RC2")};
         s.totals = {.labelCol = 1, .sumCols = {2, 3}};
       },
       [&] {
         // Rows to come can bring wider rates than the first listing's.
         EXPECT_DOUBLE_EQ(grid()->sheet().columnWidth(5), 20);
         // The 5-digit column's width as opened, before any listing.
         const double narrow = grid()->sheet().columnWidth(4);
         const struct {
           const char* rows;
           ReportRows data;
           QString rates;
         } listings[] = {
             {"small rates",
              {{.kind = RowKind::Detail, .cells = {QStringLiteral("가"), 1000.0, 253.0}}},
              "25.3 %/25.3 %"},
             {"a sale all profit, a loss ten times the sale",
              {{.kind = RowKind::Detail, .cells = {QStringLiteral("가"), 200.0, 200.0}},
               {.kind = RowKind::Detail, .cells = {QStringLiteral("나"), 100.0, -999.9}}},
              "100.0 %/-999.9 %/-266.6 %"},
             {"all profit in the bold total",
              {{.kind = RowKind::Detail, .cells = {QStringLiteral("가"), 300.0, 300.0}}},
              "100.0 %/100.0 %"},
         };
         for (const auto& l : listings) {
           SCOPED_TRACE(l.rows);
           data = l.data;
           key(Qt::Key_F5);
           EXPECT_EQ(column(4), l.rates);
           // No cell of either rate column is cut, and the narrow column keeps its first width
           // across every listing.
           EXPECT_EQ(WindowDriver::cutCells(grid(), 4), QStringList());
           EXPECT_EQ(WindowDriver::cutCells(grid(), 5), QStringList());
           EXPECT_DOUBLE_EQ(grid()->sheet().columnWidth(4), narrow);
         }
       }},
      {"the side and the kind of list InitForm chooses",
       [](ReportSetup& s) {
         // Three sides, told apart by busimode and kind; InitForm chooses among them.
         s.sides = {{.busimode = 1,
                     .caption = QStringLiteral("매출 단가"),
                     .headers = {{2, QStringLiteral("단가")}}},
                    {.busimode = 1,
                     .caption = QStringLiteral("매출 할인"),
                     .headers = {{2, QStringLiteral("할인")}},
                     .kind = 1},
                    {.busimode = 0,
                     .caption = QStringLiteral("매입 할인"),
                     .headers = {{2, QStringLiteral("매입할인")}},
                     .kind = 1}};
       },
       [&] {
         const auto shown = [&] {
           return QStringList{window->windowTitle(), grid()->sheet().headerText(2),
                              window->findBox(QStringLiteral("fbCust"))->filterVal()};
         };
         window->InitForm(1, 1);
         // (1, 1) chooses the sales discount side: its caption as title, its header, and a
         // customer filter of "1".
         EXPECT_EQ(shown(), (QStringList{"매출 할인", "할인", "1"}));
         key(Qt::Key_F5);
         EXPECT_EQ(std::pair(listed.busimode, listed.kind), std::pair(1, 1));
         // A pair no side has changes nothing.
         window->InitForm(0, 0);
         EXPECT_EQ(shown(), (QStringList{"매출 할인", "할인", "1"}));
         window->InitForm(0, 1);
         EXPECT_EQ(shown(), (QStringList{"매입 할인", "매입할인", "0"}));
         key(Qt::Key_F5);
         EXPECT_EQ(std::pair(listed.busimode, listed.kind), std::pair(0, 1));
       }},
      // ---- the stock reports' additions ----
      {"a remembered combo", [&](ReportSetup& s) { s.combos << modeCombo(); },
       [&] {
         // Restored as the window loads, without a listing or a write.
         auto* mode = window->findChild<CodeCombo*>(QStringLiteral("cboMode"));
         ASSERT_TRUE(mode);
         // " 1" selects index 1 as the window loads, with the setting left untouched and nothing
         // listed.
         EXPECT_EQ(mode->currentIndex(), 1);
         EXPECT_EQ(modeSetting(), QStringLiteral(" 1"));
         EXPECT_EQ(grid()->sheet().rows(), 0);
         // A change while shown: written first, then emptied and listed.
         duringBuild = [&] {
           savedDuringBuild = modeSetting();
           rowsDuringBuild = grid()->sheet().rows();
         };
         key(Qt::Key_F5);
         mode->setCurrentIndex(0);
         // The change is written before the build, and the grid is emptied before it. The change
         // then builds a second time and lists.
         EXPECT_EQ(modeSetting(), QStringLiteral("0"));
         EXPECT_EQ(savedDuringBuild, QStringLiteral("0"));
         EXPECT_EQ(rowsDuringBuild, 0);
         EXPECT_EQ(builds, 2);
         EXPECT_EQ(built.choice(QStringLiteral("cboMode")).text, QStringLiteral("모든상품"));
         EXPECT_EQ(column(1), QStringLiteral("나/가/다/[합 계]"));
         // A position the list does not have leaves the filler's choice.
         close();
         duringBuild = {};
         SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시험_구분"),
                     QStringLiteral("7"));
         ReportSetup again = setup();
         again.combos << modeCombo();
         window = new ActingReport(std::move(again));
         ShowChildForm(window);
         QApplication::processEvents();
         // 7 is past the list's end, so the filler's own choice, index 2, stays and the setting is
         // left as written.
         EXPECT_EQ(window->findChild<CodeCombo*>(QStringLiteral("cboMode"))->currentIndex(), 2);
         EXPECT_EQ(modeSetting(), QStringLiteral("7"));
       }},
      {"subtotals without a total row",
       [&](ReportSetup& s) {
         grouped(s);
         s.totals.row = TotalRow::None;
       },
       [&] {
         key(Qt::Key_F5);
         // Subtotals stay at rows 3 and 6, and no total row follows.
         EXPECT_EQ(column(2), QStringLiteral("가/나/[소 계]/다/라/[소 계]"));
         EXPECT_EQ(column(3), QStringLiteral("100/200/300/300/400/700"));
         EXPECT_EQ(window->rowsOf(RowKind::Subtotal), (QList<int>{3, 6}));
         EXPECT_TRUE(window->rowsOf(RowKind::Total).isEmpty());
       }},
      {"editable columns recomputing the row and the total",
       [&](ReportSetup& s) {
         using Type = ReportForm::ColumnType;
         // Columns 2 and 3 are editable; column 4 is RC2*RC3, summed with column 2 in the total.
         s.columns = {
             {QStringLiteral("이름"), 10},
             {.header = QStringLiteral("발주량"),
              .width = 10,
              .type = Type::Quantity,
              .editable = true},
             {.header = QStringLiteral("단가"), .width = 10, .type = Type::Price, .editable = true},
             {.header = QStringLiteral("금액"),
              .width = 12,
              .type = Type::Amount,
              .formula = QStringLiteral("RC2*RC3")}};
         s.totals = {.labelCol = 1, .sumCols = {2, 4}};
         data = {{.kind = RowKind::Detail, .cells = {QStringLiteral("가"), 1.0, 100.0}},
                 {.kind = RowKind::Detail, .cells = {QStringLiteral("나"), 2.0, 50.0}}};
       },
       [&] {
         const sheet::Sheet& sh = grid()->sheet();
         key(Qt::Key_F5);
         EXPECT_EQ(column(4), QStringLiteral("100/100/200"));
         const sheet::Rgb tint = rgb(224, 255, 224);
         // Only editable columns of data rows are unlocked and tinted; the total row stays locked.
         EXPECT_FALSE(sh.isLocked(1, 2));
         EXPECT_FALSE(sh.isLocked(2, 3));
         EXPECT_TRUE(sh.isLocked(1, 1));
         EXPECT_TRUE(sh.isLocked(1, 4));
         EXPECT_TRUE(sh.isLocked(3, 2));
         EXPECT_EQ(sh.backColor(1, 2), std::optional<sheet::Rgb>(tint));
         EXPECT_EQ(sh.backColor(2, 3), std::optional<sheet::Rgb>(tint));
         EXPECT_NE(sh.backColor(3, 2), std::optional<sheet::Rgb>(tint));
         // Typed as a user types: the first key opens the cell's editor,
         // the next ones go where the focus then is.
         const auto enter = [&](int r, int c, const QString& text) {
           WindowDriver::clickCell(grid(), r, c);
           for (const QChar ch : text) WindowDriver::typeToFocus(QString(ch));
           key(Qt::Key_Return);
         };
         enter(1, 2, QStringLiteral("5"));
         enter(2, 3, QStringLiteral("70"));
         EXPECT_EQ(column(2), QStringLiteral("5/2/7"));
         EXPECT_EQ(column(3), QStringLiteral("100/70/"));
         // 5 × 100 = 500 and 2 × 70 = 140, so the total is 640. Column 2 sums to 7, while column 3
         // is not summed and stays blank.
         EXPECT_EQ(column(4), QStringLiteral("500/140/640"));
         // Typing into the total row changes nothing.
         enter(3, 2, QStringLiteral("9"));
         EXPECT_EQ(column(2), QStringLiteral("5/2/7"));
         // Nothing of it is kept: the next listing shows the query's figures.
         EXPECT_EQ(builds, 1);
         key(Qt::Key_F5);
         EXPECT_EQ(column(4), QStringLiteral("100/100/200"));
       }},
      {"two header rows, printed as shown",
       [&](ReportSetup& s) {
         s.columns = {{QStringLiteral("일자"), 10},
                      {QStringLiteral("품목명"), 12},
                      {QStringLiteral("생산수량"), 10, ReportForm::ColumnType::Amount},
                      {QStringLiteral("규격"), 12},
                      {QStringLiteral("소요수량"), 10, ReportForm::ColumnType::Amount}};
         // Columns 2 to 3 and 4 to 5 get a group header row above their own headers.
         s.headerGroups = {{2, 3, QStringLiteral("제  품")}, {4, 5, QStringLiteral("원재료")}};
         s.totals = {.labelCol = 1, .sumCols = {3, 5}};
         data = {{.kind = RowKind::Detail,
                  .cells = {QStringLiteral("2026-08-03"), QStringLiteral("책상"), 10.0,
                            QStringLiteral("합판"), 4.0}}};
       },
       [&] {
         const sheet::Sheet& sh = grid()->sheet();
         EXPECT_EQ(sh.headerRows(), 2);
         // Column 1, outside any group, spans both header rows; each group spans two columns.
         EXPECT_EQ(sh.headerSpan(0, 1), (std::pair<int, int>{2, 1}));
         EXPECT_EQ(sh.headerSpan(0, 2), (std::pair<int, int>{1, 2}));
         EXPECT_EQ(sh.headerSpan(0, 4), (std::pair<int, int>{1, 2}));
         EXPECT_EQ(sh.headerText(2, 0), QStringLiteral("제  품"));
         EXPECT_EQ(sh.headerText(3, 1), QStringLiteral("생산수량"));
         key(Qt::Key_F5);
         SpreadPrinter::setPdfOutput(pdf);
         window->PrintList();
         const QString printed = WindowDriver::printedText(pdf);
         for (const char* text :
              {"일자", "제품", "원재료", "품목명", "생산수량", "규격", "소요수량"})
           EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text;
         // The group header is printed above its columns' headers.
         EXPECT_LT(printed.indexOf(QStringLiteral("제품")),
                   printed.indexOf(QStringLiteral("품목명")));
       }},
      {"controls in the second strip",
       [](ReportSetup& s) {
         // These controls and the period move into a second strip between the top panel and the
         // list.
         s.second = {.period = true,
                     .controls = {QStringLiteral("fbUser"), QStringLiteral("chkAll"),
                                  QStringLiteral("btnAct"), QStringLiteral("btnPrint")}};
       },
       [&] {
         QWidget* bottom = window->pnlBottom();
         ASSERT_TRUE(bottom);
         EXPECT_GE(bottom->y(), window->pnlTop()->geometry().bottom());
         EXPECT_LE(bottom->geometry().bottom(), window->pnlList()->y());
         for (const char* name : {"hmDate", "fbUser", "chkAll", "btnAct", "btnPrint"}) {
           auto* control = window->findChild<QWidget*>(QLatin1String(name));
           ASSERT_TRUE(control) << name;
           EXPECT_TRUE(bottom->isAncestorOf(control)) << name;
           EXPECT_TRUE(control->isVisible()) << name;
         }
         for (const char* name : {"fbCust", "optKind(1)", "btnQuery", "btnExcel", "btnClose"})
           EXPECT_TRUE(
               window->pnlTop()->isAncestorOf(window->findChild<QWidget*>(QLatin1String(name))))
               << name;
         // Moved controls still act: btnAct runs its action, chkAll relists, and btnPrint prints.
         WindowDriver::click(window, QStringLiteral("btnAct"));
         EXPECT_EQ(static_cast<ActingReport*>(window.data())->acted, 1);
         click(window->optionButton(QStringLiteral("chkAll")));
         EXPECT_EQ(lists, 1);
         SpreadPrinter::setPdfOutput(pdf);
         WindowDriver::click(window, QStringLiteral("btnPrint"));
         EXPECT_TRUE(QFile::exists(pdf));
       }},
      {"the year-to-date preset",
       [&](ReportSetup& s) {
         // With the clock on 2025-02-10, the year-to-date preset runs from 2025-01-01 to that day.
         seam.clock = QDateTime(QDate(2025, 2, 10), QTime(9, 0));
         s.periodPreset = DateRange::PresetYearToDate;
       },
       [&] {
         EXPECT_EQ(window->hmDate()->startDate(), QStringLiteral("2025-01-01"));
         EXPECT_EQ(window->hmDate()->endDate(), QStringLiteral("2025-02-10"));
       }},
      {"a one-day filter in place of the period",
       [&](ReportSetup& s) {
         seam.clock = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
         // One date field instead of the period; the build gets it as both start and end.
         s.period = false;
         s.oneDay = true;
       },
       [&] {
         ASSERT_TRUE(window->hcDate());
         EXPECT_FALSE(window->hmDate());
         EXPECT_EQ(window->hcDate()->text(), QStringLiteral("2026-12-12"));
         window->hcDate()->setText(QStringLiteral("2026-11-03"));
         key(Qt::Key_F5);
         EXPECT_EQ(built.startDate, QStringLiteral("2026-11-03"));
         EXPECT_EQ(built.endDate, QStringLiteral("2026-11-03"));
         window->findBox(QStringLiteral("fbUser"))->nameBox()->setFocus();
         // F3 focuses the one-day field, as it does the period start.
         key(Qt::Key_F3);
         EXPECT_TRUE(window->hcDate() == QApplication::focusWidget() ||
                     window->hcDate()->isAncestorOf(QApplication::focusWidget()));
       }},
      {"two grids listed by one query and exported after one question",
       [&](ReportSetup& s) {
         // gridRows lists all grids in one call, one ReportRows per grid, so rows is cleared.
         s.rows = {};
         s.grids = {{.columns = {{QStringLiteral("내역"), 10},
                                 {QStringLiteral("현금"), 8, ReportForm::ColumnType::Amount},
                                 {QStringLiteral("통장"), 8, ReportForm::ColumnType::Amount},
                                 {.header = QStringLiteral("합계"),
                                  .width = 8,
                                  .type = ReportForm::ColumnType::Amount,
                                  .formula = QStringLiteral("RC2+RC3")}},
                     .totals = {.labelCol = 1, .sumCols = {2, 3}, .onEmpty = true}}};
         s.gridRows = [&](const ReportFilter& f) {
           ++lists;
           listed = f;
           // The second grid's rows have no kind set. Its totals sum 현금 10 and 통장 5 + 7 = 12, and
           // the formula adds them to 22.
           return std::vector<ReportRows>{data,
                                          {{.cells = {QStringLiteral("이자"), 10.0, 5.0}},
                                           {.cells = {QStringLiteral("잡수입"), QVariant(), 7.0}}}};
         };
       },
       [&] {
         sheet::SpreadGrid* second = window->grid(1);
         ASSERT_TRUE(second);
         EXPECT_EQ(second->objectName(), QStringLiteral("spList(1)"));
         key(Qt::Key_F5);
         EXPECT_EQ(lists, 1);
         EXPECT_EQ(column(1), QStringLiteral("나/가/다/[합 계]"));
         EXPECT_EQ(WindowDriver::gridRow(window, 3, QStringLiteral("spList(1)")).mid(0, 4),
                   (QStringList{"[합 계]", "10", "12", "22"}));
         // A blank 현금 cell counts as 0 in RC2+RC3, giving 7.
         EXPECT_EQ(second->sheet().displayText(2, 4), QStringLiteral("7"));
         EXPECT_TRUE(grid()->hasFocus() || grid()->isAncestorOf(QApplication::focusWidget()));
         // The focus goes to the first grid that has rows.
         data.clear();
         key(Qt::Key_F5);
         EXPECT_EQ(grid()->sheet().rows(), 0);
         // With the first grid empty, the focus goes to the second grid, which has rows.
         EXPECT_TRUE(second->hasFocus() || second->isAncestorOf(QApplication::focusWidget()));

         data = {row("가", 100)};
         key(Qt::Key_F5);
         seam.clear();
         seam.answer(vbYes);
         key(Qt::Key_F8);
         EXPECT_EQ(seam.boxTexts(),
                   QStringList{QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?")});
         // One question, then two separate documents, one per grid. No exports nothing after the
         // single box.
         ASSERT_EQ(seam.documents.size(), 2);
         EXPECT_NE(seam.documents[0], seam.documents[1]);
         seam.clear();
         seam.answer(vbNo);
         key(Qt::Key_F8);
         EXPECT_EQ(seam.boxes.size(), 1);
         EXPECT_TRUE(seam.documents.isEmpty());
       }},
      {"print and export switched off",
       [](ReportSetup& s) {
         s.printable = false;
         s.exportable = false;
       },
       [&] {
         // The buttons are not made, and F7 and F8 do nothing: no PDF, no box, no document.
         EXPECT_FALSE(window->button(QStringLiteral("btnPrint")));
         EXPECT_FALSE(window->button(QStringLiteral("btnExcel")));
         EXPECT_TRUE(window->button(QStringLiteral("btnQuery")));
         key(Qt::Key_F5);
         QFile::remove(pdf);
         SpreadPrinter::setPdfOutput(pdf);
         seam.clear();
         seam.answer(vbYes);
         key(Qt::Key_F7);
         key(Qt::Key_F8);
         EXPECT_FALSE(QFile::exists(pdf));
         EXPECT_TRUE(seam.boxes.isEmpty());
         EXPECT_TRUE(seam.documents.isEmpty());
       }},
      {"a fixed window without a layout file",
       [&](ReportSetup& s) {
         // Deleted first, so any file found later was written by this window.
         QFile::remove(FormIniPath(kName));
         s.layout = GridWindow::Layout::None;
         s.fixedSize = true;
       },
       [&] {
         EXPECT_FALSE(frame()->windowFlags() & Qt::WindowMaximizeButtonHint);
         EXPECT_TRUE(frame()->windowFlags() & Qt::WindowCloseButtonHint);
         // Equal minimum and maximum fix the size, and a resize leaves it unchanged.
         EXPECT_EQ(frame()->minimumSize(), frame()->maximumSize());
         const QSize size = frame()->size();
         frame()->resize(size + QSize(100, 100));
         EXPECT_EQ(frame()->size(), size);
         grid()->findChild<QHeaderView*>()->resizeSection(0, 150);
         frame()->move(frame()->pos() + QPoint(30, 30));
         // Neither the column resize nor the move writes a layout file.
         close();
         EXPECT_FALSE(QFile::exists(FormIniPath(kName)));
         // A window for the loop's own close().
         window = new ActingReport(setup());
         ShowChildForm(window);
       }},
      {"a painted column after a sort",
       [&](ReportSetup& s) {
         painted.clear();
         s.columns << Column{.header = QStringLiteral("그래프"),
                             .width = 20,
                             .paint = [&](QPainter&, const QRect&, const sheet::Sheet& sh, int r) {
                               painted.insert(r, sh.text(r, 1));
                             }};
       },
       [&] {
         key(Qt::Key_F5);
         clickHeader(2);
         painted.clear();
         grid()->grab();
         // After the header sort, the four painted rows match the names in their new order.
         ASSERT_EQ(painted.size(), 4);
         QStringList names;
         for (int r = 1; r <= 4; ++r) names << painted.value(r);
         EXPECT_EQ(names.join(QLatin1Char('/')), column(1));
         EXPECT_EQ(column(1), QStringLiteral("가/다/나/[합 계]"));
         // Nothing of the painting is in the cells: a spreadsheet shows none.
         EXPECT_EQ(column(3), QStringLiteral("///"));
       }},
      {"a preset with a named value and a find box by name", [](ReportSetup&) {},
       [&] {
         // values adds a named choice with no control of its own, and choices fills the staff box
         // by name.
         window->applyPreset({.choices = {{QStringLiteral("fbUser"),
                                           {QStringLiteral("03"), QStringLiteral("김담당")}}},
                              .values = {{QStringLiteral("iType"), QStringLiteral("6")}}});
         window->QueryList();
         EXPECT_EQ(listed.choice(QStringLiteral("iType")).code, QStringLiteral("6"));
         EXPECT_EQ(listed.choice(QStringLiteral("fbUser")).code, QStringLiteral("03"));
         EXPECT_EQ(window->findBox(QStringLiteral("fbUser"))->text(), QStringLiteral("김담당"));
         // The value stays for the window's next listings.
         key(Qt::Key_F5);
         // The named value stays for later listings of this window.
         EXPECT_EQ(listed.choice(QStringLiteral("iType")).code, QStringLiteral("6"));
       }},
      {"typed text filters",
       [](ReportSetup& s) {
         s.texts = {{.name = QStringLiteral("HCTxtDetail"), .caption = QStringLiteral("내역:")}};
         s.combos = {{.name = QStringLiteral("cmbAcnt"),
                      .caption = QStringLiteral("계정:"),
                      .fill =
                          [] {
                            return LookupList{.items = {{QStringLiteral("전체"), QVariant()},
                                                        {QStringLiteral("이자수입"), 3}},
                                              .selected = 0};
                          },
                      .editable = true}};
       },
       [&] {
         TextField* detail = window->textFilter(QStringLiteral("HCTxtDetail"));
         CodeCombo* account = window->combo(QStringLiteral("cmbAcnt"));
         ASSERT_TRUE(detail && account);
         detail->setFocus();
         // Typed key by key, apostrophe included, and handed to the build as the choice's text.
         QTest::keyClicks(detail, QStringLiteral("it's"));
         account->setCurrentIndex(1);
         key(Qt::Key_F5);
         EXPECT_EQ(listed.choice(QStringLiteral("HCTxtDetail")).text, QStringLiteral("it's"));
         EXPECT_EQ(listed.choice(QStringLiteral("cmbAcnt")).code, QStringLiteral("3"));
         // Edited text that matches no entry gives an empty code with the typed text.
         account->setEditText(QStringLiteral("이자%"));
         key(Qt::Key_F5);
         EXPECT_EQ(listed.choice(QStringLiteral("cmbAcnt")).code, QString());
         EXPECT_EQ(listed.choice(QStringLiteral("cmbAcnt")).text, QStringLiteral("이자%"));
       }},
      {"documents printed from the listing shown",
       [&](ReportSetup& s) {
         // printShown prints documents for the listing shown through printDocuments.
         s.printShown = true;
         s.printDocuments = [&](const ReportFilter& f) {
           ++printedDocuments;
           printedFor = f;
         };
       },
       [&] {
         printedDocuments = 0;
         seam.clear();
         key(Qt::Key_F7);
         EXPECT_EQ(printedDocuments, 0);
         // Before any listing, F7 only reports that nothing was listed.
         EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("조회한 자료가 없습니다.")});
         window->hmDate()->setStartDate(QStringLiteral("2026-08-01"));
         key(Qt::Key_F5);
         window->hmDate()->setStartDate(QStringLiteral("2026-01-01"));
         key(Qt::Key_F7);
         EXPECT_EQ(printedDocuments, 1);
         // The print uses the listed start, 08-01, not the start typed afterwards.
         EXPECT_EQ(printedFor.startDate, QStringLiteral("2026-08-01"));
       }},
      {"a hidden grid printed on its own key with values of its own",
       [&](ReportSetup& s) {
         seam.clock = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
         s.period = false;
         s.oneDay = true;
         s.oneDayCaption = QStringLiteral("발주일자:");
         // The sheet takes the list's rows with an amount, as they stand.
         const auto ordered = [](const ReportForm& w) {
           ReportRows rows;
           const sheet::Sheet& sh = w.spList()->sheet();
           for (int r : w.rowsOf(RowKind::Detail))
             if (sh.value(r, 2) != 0) rows.push_back({.cells = {sh.text(r, 1), sh.value(r, 2)}});
           return rows;
         };
         // A second grid, printed by its own button and F6. Its paper is portrait (orientation 1)
         // against the list's 2, and its subtitle takes the period from startDate.
         s.grids = {{.columns = {{QStringLiteral("품명"), 12},
                                 {QStringLiteral("수량"), 8, ReportForm::ColumnType::Amount}},
                     .totals = {.row = TotalRow::None},
                     .printed = ReportForm::PrintedGrid{
                         .button = QStringLiteral("btnPrint(1)"),
                         .caption = QStringLiteral("발주서 F6   "),
                         .key = Qt::Key_F6,
                         .print = {.title = QStringLiteral("발주서"),
                                   .orientation = 1,
                                   .margins = {0.5, 0.5, 0.5, 0.5}},
                         .subtitle = {.opening = QStringLiteral("( 발주일자: "),
                                      .period = [](const ReportFilter& f) { return f.startDate; },
                                      .pieces = {{{{QStringLiteral(", "),
                                                    ChoiceText(QStringLiteral("fbUser"))}}}}},
                         .rows = ordered}}};
         s.second = {.controls = {QStringLiteral("hcDate"), QStringLiteral("btnPrint"),
                                  QStringLiteral("btnPrint(1)")}};
       },
       [&] {
         // The page's width over its height, from the PDF's page box.
         const auto landscape = [](const QString& path) {
           // Returns false when the file cannot be read or has no page box.
           QFile file(path);
           if (!file.open(QIODevice::ReadOnly)) return false;
           const QRegularExpressionMatch box =
               QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                   .match(QString::fromLatin1(file.readAll()));
           // Width greater than height means landscape.
           return box.hasMatch() && box.captured(1).toDouble() > box.captured(2).toDouble();
         };
         sheet::SpreadGrid* sheetGrid = window->grid(1);
         ASSERT_TRUE(sheetGrid);
         EXPECT_FALSE(sheetGrid->isVisible());
         auto* orderButton = window->button(QStringLiteral("btnPrint(1)"));
         ASSERT_TRUE(orderButton);
         EXPECT_EQ(orderButton->text(), QStringLiteral("발주서 F6   "));
         for (QWidget* control :
              {static_cast<QWidget*>(orderButton), static_cast<QWidget*>(window->hcDate())})
           EXPECT_TRUE(window->pnlBottom()->isAncestorOf(control));
         // 가 has 0, so it never reaches the order sheet.
         data = {row("나", 300), row("가", 0), row("다", 200)};
         window->findBox(QStringLiteral("fbUser"))->setText(QStringLiteral("김담당"));
         key(Qt::Key_F5);
         // Sorted ascending by amount: 가 0, 다 200, 나 300. So 다 prints before 나.
         clickHeader(2);
         // The order date on paper is the one typed after the listing, the
         // staff the listing's.
         window->hcDate()->setText(QStringLiteral("2026-12-20"));
         window->findBox(QStringLiteral("fbUser"))->setText(QString());
         SpreadPrinter::setPdfOutput(pdf);
         key(Qt::Key_F6);
         QString printed = WindowDriver::printedText(pdf);
         EXPECT_TRUE(printed.contains(QStringLiteral("발주서"))) << qPrintable(printed);
         // The date comes from the field at print time and the staff from the listing.
         EXPECT_TRUE(printed.contains(QStringLiteral("(발주일자:2026-12-20,김담당)")))
             << qPrintable(printed);
         EXPECT_FALSE(printed.contains(QStringLiteral("시험현황")));
         EXPECT_FALSE(printed.contains(QStringLiteral("[합계]")));
         EXPECT_FALSE(printed.contains(QStringLiteral("가")));
         EXPECT_LT(printed.indexOf(QStringLiteral("다")), printed.indexOf(QStringLiteral("나")));
         EXPECT_FALSE(landscape(pdf));
         EXPECT_EQ(sheetGrid->sheet().rows(), 2);
         // Made anew at each print: a figure set to 0 since leaves the paper.
         grid()->sheet().setValue(window->rowsOf(RowKind::Detail).value(1), 2, 0);
         WindowDriver::click(window, QStringLiteral("btnPrint(1)"));
         printed = WindowDriver::printedText(pdf);
         EXPECT_FALSE(printed.contains(QStringLiteral("다"))) << qPrintable(printed);
         EXPECT_TRUE(printed.contains(QStringLiteral("나")));
         EXPECT_EQ(sheetGrid->sheet().rows(), 1);
         // The list keeps its own paper.
         key(Qt::Key_F7);
         printed = WindowDriver::printedText(pdf);
         EXPECT_TRUE(printed.contains(QStringLiteral("시험현황")));
         EXPECT_FALSE(printed.contains(QStringLiteral("발주서")));
         // F7 prints the list in landscape with its own title.
         EXPECT_TRUE(landscape(pdf));
         // And only the list goes to a spreadsheet.
         seam.clear();
         seam.answer(vbYes);
         key(Qt::Key_F8);
         // Only the list is exported, one document.
         EXPECT_EQ(seam.documents.size(), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets chkAll's remembered tick, the data and the build hook, so each case starts from the
    // same state.
    SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시험_전체"),
                QStringLiteral("0"));
    data = {row("나", 300), row("가", 100), row("다", 200)};
    duringBuild = {};
    ReportSetup s = setup();
    c.set(s);
    // ActingReport, so btnAct exists for the cases that click it.
    window = new ActingReport(std::move(s));
    ShowChildForm(window);
    QApplication::processEvents();
    // Counters are zeroed after the show, so checks count only their own calls.
    builds = lists = 0;
    c.check();
    close();
  }
}

}  // namespace
