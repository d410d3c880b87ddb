#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "common/ui/line_grid.h"
#include "core/app_events.h"
#include "core/database.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "program_fixture.h"

namespace {

// The columns of the test's line grid.
enum Col { kTick = 1, kSearch = 2, kOnEnter = 3, kPlain = 4, kTotal = 5, kQnt = 6, kKey = 7 };

// The computed total's own back colour.
constexpr sheet::Rgb kTotalBack = sheet::rgb(224, 240, 224);

// What the window's hooks answer in a case, and what they were asked.
struct Answers {
  CommitOutcome check = CommitOutcome::Stands;
  CommitOutcome commit = CommitOutcome::Stands;
  bool throws = false;   // the write fails with a database error
  bool canShow = true;   // the row as stored can be read after a failure
  bool unknown = false;  // the write's commit went out and its outcome is not known
};

// A window with a line grid of two stored rows and the entry row, and a
// field beside it where a click can take the focus. Row 1 is older than the
// last stored row 2; only older rows ask the lock question.
class LineGridTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("FrmTest"));
    auto* layout = new QVBoxLayout(window.get());
    grid = new sheet::SpreadGrid(window.get());
    other = new QLineEdit(window.get());
    lock = new QCheckBox(window.get());
    layout->addWidget(grid);
    layout->addWidget(other);
    layout->addWidget(lock);
    build(kAnyColumn);
    window->resize(700, 300);
    window->show();
    QApplication::setActiveWindow(window.get());
    reload();
  }

  // The line grid over the test's grid, Up from the entry row going to the
  // quantity from `upFrom`.
  void build(int upFrom) {
    delete lines;
    upFromEntry = upFrom;
    lines = new LineGrid(*grid, setup(upFrom), window.get());
    lines->setLockBox(lock);
    QObject::connect(lines, &LineGrid::committed, [this](int row, int col) {
      committed << QStringLiteral("%1,%2").arg(row).arg(col);
    });
    QObject::connect(lines, &LineGrid::arrived, [this](int from, int row) {
      arrivals << QStringLiteral("%1>%2").arg(from).arg(row);
    });
  }

  LineGrid::Setup setup(int upFrom) {
    return {
        .columns = {{.col = kTick,
                     .header = "선택",
                     .width = 4,
                     .kind = sheet::CellKind::Check,
                     .commit = CommitRule::None},
                    {.col = kSearch, .header = "상품", .width = 10, .commit = CommitRule::Search},
                    {.col = kOnEnter, .header = "비고", .width = 8, .commit = CommitRule::Enter},
                    {.col = kPlain, .header = "규격", .width = 8},
                    {.col = kTotal,
                     .header = "합계",
                     .width = 8,
                     .kind = sheet::CellKind::Number,
                     .back = kTotalBack,
                     .formula = "RC6*2",
                     .refusal = "합계는 직접 고칠 수 없습니다."},
                    {.col = kQnt,
                     .header = "수량",
                     .width = 6,
                     .kind = sheet::CellKind::Number,
                     .upFromEntry = upFrom},
                    {.col = kKey,
                     .header = "키",
                     .width = 6,
                     .locked = true,
                     .hidden = true,
                     .widthTo = kPlain}},
        .form = window.get(),
        .entryRow = true,
        .keyCol = kKey,
        .entryCol = kSearch,
        .tickCol = kTick,
        .procedure = "spList_EditMode",
        .check =
            [this](const LineEdit& e) {
              asked << describe("check", e);
              return answers.check;
            },
        .asks = [this](int row) { return lines->isOlder(row); },
        .commit =
            [this](const LineEdit& e) {
              asked << describe("commit", e);
              if (answers.throws) throw DbException({7, QStringLiteral("디스크 오류")});
              if (answers.unknown) emit AppEvents::instance().writeOutcomeUnknown();
              return answers.commit;
            },
        .showStored =
            [this](int row) {
              if (!answers.canShow) return false;
              grid->sheet().setText(row, kPlain, QStringLiteral("저장된 값"));
              grid->sheet().setText(row, kSearch, QStringLiteral("저장된 값"));
              return true;
            },
        .reload = withReload ? std::function<void()>([this] {
          asked << QStringLiteral("reload");
          reload();
        })
                             : nullptr,
        .newEntry =
            [this](int row) { grid->sheet().setText(row, kOnEnter, QStringLiteral("새줄")); },
        .enterMove = [this](int row, int col) -> std::optional<std::pair<int, int>> {
          if (col == kSearch && !grid->sheet().text(row, kKey).isEmpty())
            return std::pair{row, kQnt};
          if (col == kPlain) return std::pair{row + 1, kSearch};
          return std::nullopt;
        },
    };
  }

  static QString describe(const char* hook, const LineEdit& e) {
    return QStringLiteral("%1 %2,%3 %4>%5%6%7%8")
        .arg(QLatin1String(hook))
        .arg(e.row)
        .arg(e.col)
        .arg(e.kept, e.text, e.changed ? QStringLiteral(" changed") : QString(),
             e.enter ? QStringLiteral(" enter") : QString(),
             e.entry ? QStringLiteral(" entry") : QString());
  }

  void reload() {
    lines->load(2, [this](int row, int) {
      sheet::Sheet& s = grid->sheet();
      s.setText(row, kSearch, QStringLiteral("볼펜%1").arg(row));
      s.setText(row, kOnEnter, QStringLiteral("메모"));
      s.setText(row, kPlain, QStringLiteral("0.5mm"));
      s.setValue(row, kQnt, 10);
      s.setText(row, kKey, QStringLiteral("K%1").arg(row));
    });
    grid->setFocus();
  }

  QWidget* keyTarget() {
    if (QWidget* w = QApplication::focusWidget()) return w;
    return grid->editorWidget() ? grid->editorWidget() : grid;
  }
  void type(const QString& text) {
    for (const QChar c : text) {
      const auto code = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, keyTarget(), code, QString(c), Qt::NoModifier);
    }
  }
  void key(Qt::Key k) { QTest::keyClick(keyTarget(), k); }

  std::unique_ptr<QWidget> window;
  sheet::SpreadGrid* grid = nullptr;
  QLineEdit* other = nullptr;
  QCheckBox* lock = nullptr;
  LineGrid* lines = nullptr;
  int upFromEntry = kAnyColumn;
  bool withReload = true;  // the window reads its lines again after an unknown outcome
  Answers answers;
  QStringList asked;
  QStringList committed;
  QStringList arrivals;
};

// The commit rules as one table: when an edit is committed at all, what the
// column, the window's checks and the lock question refuse, and what each
// outcome of the write leaves in the cell and where it leaves the focus.
TEST_F(LineGridTest, TheCommitRules) {
  struct Case {
    const char* what;
    int row;
    int col;
    const char* typed;  // nothing typed: the cell's edit ends unchanged
    Qt::Key ends = Qt::Key_Return;
    Answers answers = {};
    bool locked = false;  // the lock box ticked
    int lockAnswer = 0;   // the answer to the lock question; 0 none expected
    QStringList asked = {};
    const char* cell = "";  // afterwards
    QStringList boxes = {};
    bool stands = false;     // the committed signal
    bool clickAway = false;  // the edit ends by a click on the field beside
  };
  const Case cases[] = {
      {.what = "a changed cell of the last stored row is written",
       .row = 2,
       .col = kPlain,
       .typed = "1mm",
       .asked = {"check 2,4 0.5mm>1mm changed enter", "commit 2,4 0.5mm>1mm changed enter"},
       .cell = "1mm",
       .stands = true},
      {.what = "an unchanged cell is not committed",
       .row = 2,
       .col = kPlain,
       .typed = nullptr,
       .cell = "0.5mm"},
      {.what = "Enter on the empty search cell of the entry row opens its search",
       .row = 3,
       .col = kSearch,
       .typed = nullptr,
       .asked = {"commit 3,2 > enter entry"},
       .cell = "",
       .stands = true},
      {.what = "Tab on the empty search cell does not",
       .row = 3,
       .col = kSearch,
       .typed = nullptr,
       .ends = Qt::Key_Tab,
       .cell = ""},
      {.what = "Enter on a search cell with text does not",
       .row = 2,
       .col = kSearch,
       .typed = nullptr,
       .cell = "볼펜2"},
      {.what = "a column committed on Enter takes it unchanged",
       .row = 2,
       .col = kOnEnter,
       .typed = nullptr,
       .asked = {"commit 2,3 메모>메모 enter"},
       .cell = "메모",
       .stands = true},
      {.what = "a column that refuses typing",
       .row = 2,
       .col = kTotal,
       .typed = "5",
       .cell = "20",
       .boxes = {"합계는 직접 고칠 수 없습니다."}},
      {.what = "the window's check refuses: the kept text, no question, no write",
       .row = 1,
       .col = kPlain,
       .typed = "1mm",
       .answers = {.check = CommitOutcome::Restore},
       .asked = {"check 1,4 0.5mm>1mm changed enter"},
       .cell = "0.5mm"},
      {.what = "the window's check keeps the typed text waiting",
       .row = 3,
       .col = kPlain,
       .typed = "1mm",
       .answers = {.check = CommitOutcome::KeepTyped},
       .asked = {"check 3,4 >1mm changed enter entry"},
       .cell = "1mm"},
      {.what = "an older row asks first; No writes nothing",
       .row = 1,
       .col = kPlain,
       .typed = "1mm",
       .lockAnswer = vbNo,
       .asked = {"check 1,4 0.5mm>1mm changed enter"},
       .cell = "0.5mm",
       .boxes = {"정말 수정하시겠습니까?\r\n이전 데이터: 0.5mm"}},
      {.what = "an older row asks first; Yes writes",
       .row = 1,
       .col = kPlain,
       .typed = "1mm",
       .lockAnswer = vbYes,
       .asked = {"check 1,4 0.5mm>1mm changed enter", "commit 1,4 0.5mm>1mm changed enter"},
       .cell = "1mm",
       .boxes = {"정말 수정하시겠습니까?\r\n이전 데이터: 0.5mm"},
       .stands = true},
      {.what = "the ticked lock box asks for the last stored row too",
       .row = 2,
       .col = kPlain,
       .typed = "1mm",
       .locked = true,
       .lockAnswer = vbNo,
       .asked = {"check 2,4 0.5mm>1mm changed enter"},
       .cell = "0.5mm",
       .boxes = {"정말 수정하시겠습니까?\r\n이전 데이터: 0.5mm"}},
      {.what = "a refused write gets the kept text back",
       .row = 2,
       .col = kPlain,
       .typed = "1mm",
       .answers = {.commit = CommitOutcome::Restore},
       .asked = {"check 2,4 0.5mm>1mm changed enter", "commit 2,4 0.5mm>1mm changed enter"},
       .cell = "0.5mm"},
      {.what = "a refusal that keeps the typed text",
       .row = 3,
       .col = kQnt,
       .typed = "7",
       .answers = {.commit = CommitOutcome::KeepTyped},
       .asked = {"check 3,6 >7 changed enter entry", "commit 3,6 >7 changed enter entry"},
       .cell = "7"},
      {.what = "a failed write shows the row as stored",
       .row = 2,
       .col = kPlain,
       .typed = "1mm",
       .answers = {.commit = CommitOutcome::Failed},
       .asked = {"check 2,4 0.5mm>1mm changed enter", "commit 2,4 0.5mm>1mm changed enter"},
       .cell = "저장된 값"},
      {.what = "a failed write whose row cannot be read gets the kept text",
       .row = 2,
       .col = kPlain,
       .typed = "1mm",
       .answers = {.commit = CommitOutcome::Failed, .canShow = false},
       .asked = {"check 2,4 0.5mm>1mm changed enter", "commit 2,4 0.5mm>1mm changed enter"},
       .cell = "0.5mm"},
      {.what = "a database failure: the standard box, the kept text",
       .row = 2,
       .col = kPlain,
       .typed = "1mm",
       .answers = {.throws = true},
       .asked = {"check 2,4 0.5mm>1mm changed enter", "commit 2,4 0.5mm>1mm changed enter"},
       .cell = "0.5mm",
       .boxes = {"Error 7 (디스크 오류) in procedure spList_EditMode of Form FrmTest"}},
      {.what = "an edit ended by a click elsewhere is written and the focus stays there",
       .row = 2,
       .col = kPlain,
       .typed = "1mm",
       .asked = {"check 2,4 0.5mm>1mm changed", "commit 2,4 0.5mm>1mm changed"},
       .cell = "1mm",
       .stands = true,
       .clickAway = true},
      {.what = "a search word left by a click elsewhere waits, not searched",
       .row = 3,
       .col = kSearch,
       .typed = "공책",
       .cell = "공책",
       .clickAway = true},
      {.what = "a stored row's write of unknown outcome: the lines read again",
       .row = 2,
       .col = kPlain,
       .typed = "1mm",
       .answers = {.commit = CommitOutcome::Failed, .unknown = true},
       .asked = {"check 2,4 0.5mm>1mm changed enter", "commit 2,4 0.5mm>1mm changed enter",
                 "reload"},
       .cell = "0.5mm"},
      {.what = "a new line's write of unknown outcome: the lines read again",
       .row = 3,
       .col = kQnt,
       .typed = "7",
       .answers = {.commit = CommitOutcome::KeepTyped, .unknown = true},
       .asked = {"check 3,6 >7 changed enter entry", "commit 3,6 >7 changed enter entry", "reload"},
       .cell = ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reload();
    answers = c.answers;
    lock->setChecked(c.locked);
    seam.clear();
    if (c.lockAnswer) seam.answer(c.lockAnswer);
    grid->setActiveCell(c.row, c.col);
    asked.clear();
    committed.clear();
    if (c.typed) type(QString::fromUtf8(c.typed));
    if (c.clickAway)
      QTest::mouseClick(other, Qt::LeftButton);
    else
      key(c.ends);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(grid->sheet().displayText(c.row, c.col), QString::fromUtf8(c.cell));
    QStringList boxes;
    for (const QString& text : seam.boxTexts()) boxes << text.section(QStringLiteral("\r\n"), 0, 1);
    QStringList expectedBoxes;
    for (const QString& b : c.boxes) expectedBoxes << b.section(QStringLiteral("\r\n"), 0, 1);
    EXPECT_EQ(boxes, expectedBoxes);
    EXPECT_EQ(committed, c.stands ? QStringList{QStringLiteral("%1,%2").arg(c.row).arg(c.col)}
                                  : QStringList());
    EXPECT_TRUE(seam.boxAnswers.empty());
    if (c.clickAway)
      EXPECT_TRUE(other->hasFocus());
    else
      EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || grid->hasFocus());
  }
}

// A search word left waiting by a click elsewhere is searched by Enter once
// the user is back on it, as typed over the text the cell held before it.
TEST_F(LineGridTest, AWaitingSearchWordIsSearchedByEnter) {
  grid->setActiveCell(3, kSearch);
  type(QStringLiteral("공책"));
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_EQ(asked, QStringList());
  grid->setFocus();
  key(Qt::Key_Return);
  EXPECT_EQ(asked, (QStringList{"check 3,2 >공책 changed enter entry",
                                "commit 3,2 >공책 changed enter entry"}));
  EXPECT_EQ(committed, QStringList{QStringLiteral("3,2")});
}

// The window closing while a cell is being typed in: the cell is committed
// as Enter would commit it, its questions asked; a refusal, a No or a
// failure keeps the window open with the cell as it was. A search word is
// never searched on the way out.
TEST_F(LineGridTest, TheWindowClosingOverATypedCell) {
  const QStringList quantity{"check 2,6 10>5 changed enter", "commit 2,6 10>5 changed enter"};
  const QStringList norm{"check 2,4 0.5mm>1mm changed enter", "commit 2,4 0.5mm>1mm changed enter"};
  const QStringList olderNorm{"check 1,4 0.5mm>1mm changed enter",
                              "commit 1,4 0.5mm>1mm changed enter"};
  const struct {
    const char* what;
    int row;
    int col;
    const char* typed;  // nothing typed: the cell is only active
    Answers answers;
    int lockAnswer;  // 0: no lock question expected
    bool clickAway;  // the word is left by a click elsewhere first
    QStringList asked;
    const char* cell;
    bool closes;
  } cases[] = {
      {"a number is committed", 2, kQnt, "5", {}, 0, false, quantity, "5", true},
      {"nothing typed", 2, kQnt, nullptr, {}, 0, false, {}, "10", true},
      {"a search word is dropped", 3, kSearch, "공책", {}, 0, false, {}, "", true},
      {"a waiting search word is dropped", 3, kSearch, "공책", {}, 0, true, {}, "", true},
      {"a refused write keeps the window",
       2,
       kPlain,
       "1mm",
       {.commit = CommitOutcome::Restore},
       0,
       false,
       norm,
       "0.5mm",
       false},
      {"No to the lock question keeps the window",
       1,
       kPlain,
       "1mm",
       {},
       vbNo,
       false,
       {olderNorm.first()},
       "0.5mm",
       false},
      {"Yes to the lock question", 1, kPlain, "1mm", {}, vbYes, false, olderNorm, "1mm", true},
      {"a failure keeps the window",
       2,
       kPlain,
       "1mm",
       {.throws = true},
       0,
       false,
       norm,
       "0.5mm",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window->show();
    QApplication::setActiveWindow(window.get());
    reload();
    answers = c.answers;
    seam.clear();
    if (c.lockAnswer) seam.answer(c.lockAnswer);
    grid->setActiveCell(c.row, c.col);
    asked.clear();
    if (c.typed) type(QString::fromUtf8(c.typed));
    if (c.clickAway) QTest::mouseClick(other, Qt::LeftButton);
    window->close();
    EXPECT_EQ(window->isVisible(), !c.closes);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(grid->sheet().displayText(c.row, c.col), QString::fromUtf8(c.cell));
    EXPECT_TRUE(seam.boxAnswers.empty());
  }
}

// Without a way to read its lines again, a stored row whose write had no
// known outcome shows what is stored.
TEST_F(LineGridTest, WithoutAReloadAStoredRowOfUnknownOutcomeShowsWhatIsStored) {
  withReload = false;
  build(upFromEntry);
  reload();
  answers = {.commit = CommitOutcome::Restore, .unknown = true};
  grid->setActiveCell(2, kPlain);
  asked.clear();
  type(QStringLiteral("1mm"));
  key(Qt::Key_Return);
  EXPECT_EQ(asked, (QStringList{"check 2,4 0.5mm>1mm changed enter",
                                "commit 2,4 0.5mm>1mm changed enter"}));
  EXPECT_EQ(grid->sheet().text(2, kPlain), QStringLiteral("저장된 값"));
}

// The rows of a line grid and the cursor's way through them: the entry row
// under the stored ones (filled by the window, kept last), a move onto it
// going to its first input column while that is empty, the Enter key's
// moves as the window leads them, Up from the entry row back to the
// quantity of the line above (from any column or from the one its column
// names), and the ticked rows (a block of them reversed, each taken in
// turn).
TEST_F(LineGridTest, TheRowsAndTheCursor) {
  const sheet::Sheet& s = grid->sheet();
  EXPECT_EQ(s.rows(), 3);
  EXPECT_EQ(lines->entryRow(), 3);
  EXPECT_EQ(lines->lastStored(), 2);
  EXPECT_TRUE(lines->isOlder(1));
  EXPECT_FALSE(lines->isOlder(2));
  EXPECT_EQ(s.text(3, kOnEnter), QStringLiteral("새줄"));
  EXPECT_EQ(lines->key(3), QString());
  EXPECT_EQ(std::pair(grid->activeRow(), grid->activeCol()), std::pair(3, int(kSearch)));
  // The hidden key column's width went to the column the table names.
  EXPECT_EQ(s.columnWidth(kPlain), 14);

  const struct {
    const char* what;
    std::pair<int, int> from;
    Qt::Key key;
    std::pair<int, int> to;
    QStringList arrivals;
    int upFrom = kAnyColumn;  // the quantity column's upFromEntry
  } moves[] = {
      {"down onto the empty entry row: its first input column",
       {2, kQnt},
       Qt::Key_Down,
       {3, kSearch},
       {"2>3"}},
      {"Enter from a stored row's search cell: where the window leads",
       {1, kSearch},
       Qt::Key_Return,
       {1, kQnt},
       {}},
      {"Enter from the norm: the next row", {1, kPlain}, Qt::Key_Return, {2, kSearch}, {"1>2"}},
      {"Tab: the grid's own move", {1, kSearch}, Qt::Key_Tab, {1, kOnEnter}, {}},
      {"Up from the entry row: the quantity above", {3, kSearch}, Qt::Key_Up, {2, kQnt}, {"3>2"}},
      {"Up from any column of the entry row", {3, kPlain}, Qt::Key_Up, {2, kQnt}, {"3>2"}},
      {"Up from a stored row: the grid's own move",
       {2, kSearch},
       Qt::Key_Up,
       {1, kSearch},
       {"2>1"}},
      {"Up from the one column named: the quantity above",
       {3, kSearch},
       Qt::Key_Up,
       {2, kQnt},
       {"3>2"},
       kSearch},
      {"Up from another column: the grid's own move",
       {3, kPlain},
       Qt::Key_Up,
       {2, kPlain},
       {"3>2"},
       kSearch},
      {"Up without the option: the grid's own move",
       {3, kSearch},
       Qt::Key_Up,
       {2, kSearch},
       {"3>2"},
       0},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.what);
    if (m.upFrom != upFromEntry) build(m.upFrom);
    reload();
    grid->setActiveCell(m.from.first, m.from.second);
    arrivals.clear();
    key(m.key);
    EXPECT_EQ(std::pair(grid->activeRow(), grid->activeCol()), m.to);
    EXPECT_EQ(arrivals, m.arrivals);
  }

  // A product typed into the entry row keeps the cursor where the user goes.
  reload();
  grid->sheet().setText(3, kSearch, QStringLiteral("공책"));
  grid->setActiveCell(2, kQnt);
  key(Qt::Key_Down);
  EXPECT_EQ(std::pair(grid->activeRow(), grid->activeCol()), std::pair(3, int(kQnt)));

  // Ticked rows one after the other, the rows below a removed one moving up;
  // the run stops at the first row refused.
  reload();
  grid->sheet().setRows(2);
  lines->load(4, [this](int row, int) {
    grid->sheet().setText(row, kKey, QStringLiteral("K%1").arg(row));
    grid->sheet().setText(row, kTick, row == 2 ? QStringLiteral("0") : QStringLiteral("1"));
  });
  grid->sheet().setText(5, kTick, QStringLiteral("1"));  // the entry row is never taken
  EXPECT_EQ(lines->firstTicked(), 1);
  // A block reverses the ticks of the stored rows in it, never the entry row's.
  const auto ticks = [&] {
    QString t;
    for (int r = 1; r <= s.rows(); ++r)
      t += s.isChecked(r, kTick) ? QLatin1Char('1') : QLatin1Char('.');
    return t;
  };
  EXPECT_EQ(lines->reverseTicks(2, 9), 3);
  EXPECT_EQ(ticks(), QStringLiteral("11..1"));
  EXPECT_EQ(lines->reverseTicks(-1, 0), 4);
  EXPECT_EQ(ticks(), QStringLiteral("..111"));
  lines->reverseTicks(1, 2);
  lines->reverseTicks(2, 2);
  EXPECT_EQ(ticks(), QStringLiteral("1.111"));
  QStringList taken;
  const int done = lines->eachTicked(1, [&](int row) {
    taken << lines->key(row);
    if (lines->key(row) == QLatin1String("K4")) return false;
    lines->removeRow(row);
    return true;
  });
  EXPECT_EQ(done, 2);
  EXPECT_EQ(taken, (QStringList{"K1", "K3", "K4"}));
  EXPECT_EQ(s.rows(), 3);
  EXPECT_EQ(lines->key(1), QStringLiteral("K2"));
  EXPECT_EQ(lines->key(2), QStringLiteral("K4"));
  EXPECT_EQ(lines->key(3), QString());
}

// A read-only list (the counter's sale): nothing the user does in it is
// typed or committed, whole rows are selected, the cursor moves between
// lines; a line the window adds at the end is written as one change, made
// the current line and kept in view however long the list grows.
TEST_F(LineGridTest, AReadOnlyListTakesNoTypingAndKeepsItsNewLinesInView) {
  auto* listGrid = new sheet::SpreadGrid(window.get());
  window->layout()->addWidget(listGrid);
  listGrid->setFixedHeight(120);
  int commits = 0;
  auto* list = new LineGrid(
      *listGrid,
      {.columns = {{.col = 1, .header = "상품", .width = 10},
                   {.col = 2, .header = "수량", .width = 6, .kind = sheet::CellKind::Number},
                   {.col = 3,
                    .header = "금액",
                    .width = 8,
                    .kind = sheet::CellKind::Number,
                    .formula = "RC2*500"}},
       .sortable = false,
       .readOnly = true,
       .form = window.get(),
       .commit =
           [&commits](const LineEdit&) {
             ++commits;
             return CommitOutcome::Stands;
           }},
      window.get());
  QStringList arrived;
  QObject::connect(list, &LineGrid::arrived, [&arrived](int from, int row) {
    arrived << QStringLiteral("%1>%2").arg(from).arg(row);
  });
  listGrid->show();
  window->layout()->activate();
  const sheet::Sheet& s = listGrid->sheet();
  EXPECT_EQ(listGrid->selectMode(), sheet::SpreadGrid::Select::Row);
  EXPECT_EQ(s.rows(), 0);

  const auto add = [&](int n) {
    return list->appendRow([&](int row) {
      sheet::Sheet& cells = listGrid->sheet();
      cells.setText(row, 1, QStringLiteral("볼펜%1").arg(n));
      cells.setValue(row, 2, n);
    });
  };
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(add(n), n);
    EXPECT_EQ(s.rows(), n);
    EXPECT_EQ(listGrid->activeRow(), n);
    EXPECT_EQ(s.value(n, 3), n * 500);
    EXPECT_TRUE(listGrid->viewport()->rect().contains(listGrid->cellRect(n, 1)));
  }
  // The first lines went out of view above the last ones.
  EXPECT_GT(listGrid->topRow(), 1);
  EXPECT_TRUE(s.isLocked(12, 1));

  const struct {
    const char* what;
    std::function<void()> act;
    int row;  // the current line afterwards
  } cases[] = {
      {"a character typed", [&] { type(QStringLiteral("7")); }, 12},
      {"Enter", [&] { key(Qt::Key_Return); }, 12},
      {"F2", [&] { key(Qt::Key_F2); }, 12},
      {"Backspace", [&] { key(Qt::Key_Backspace); }, 12},
      {"a double click",
       [&] {
         QTest::mouseDClick(listGrid->viewport(), Qt::LeftButton, {},
                            listGrid->cellRect(12, 1).center());
       },
       12},
      {"Up: the line above", [&] { key(Qt::Key_Up); }, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    listGrid->setFocus();
    listGrid->setActiveCell(12, 1);
    ASSERT_TRUE(listGrid->isAncestorOf(QApplication::focusWidget()) || listGrid->hasFocus());
    arrived.clear();
    c.act();
    EXPECT_FALSE(listGrid->isEditing());
    EXPECT_EQ(listGrid->activeRow(), c.row);
    EXPECT_EQ(s.text(12, 1), QStringLiteral("볼펜12"));
    EXPECT_EQ(s.value(12, 2), 12);
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(arrived, c.row == 12 ? QStringList() : QStringList{QStringLiteral("12>11")});
  }
  // Nothing being typed, the window closes without a word.
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// A column of its own back colour keeps it on every row, the entry rows
// appended later too, while the other columns show the grid's row colours;
// a ticked row stands out across the row, and unticked the column's colour
// comes back.
TEST_F(LineGridTest, AColumnKeepsItsOwnBackColour) {
  const sheet::Sheet& s = grid->sheet();
  lines->appendEntryRow();
  const auto colours = [&](int col) {
    QStringList shown;
    for (int r = 1; r <= s.rows(); ++r) {
      const std::optional<sheet::Rgb> back = s.backColor(r, col);
      shown << (back ? QString::number(*back, 16) : QStringLiteral("-"));
    }
    return shown.join(QLatin1Char(' '));
  };
  EXPECT_EQ(colours(kTotal), QStringLiteral("e0f0e0 e0f0e0 e0f0e0 e0f0e0"));
  EXPECT_EQ(colours(kPlain), QStringLiteral("- - - -"));

  grid->sheet().setText(1, kTick, QStringLiteral("1"));
  emit grid->buttonClicked(1, kTick);
  EXPECT_EQ(colours(kTotal), QStringLiteral("fefeba e0f0e0 e0f0e0 e0f0e0"));
  grid->sheet().setText(1, kTick, QStringLiteral("0"));
  emit grid->buttonClicked(1, kTick);
  EXPECT_EQ(colours(kTotal), QStringLiteral("e0f0e0 e0f0e0 e0f0e0 e0f0e0"));
}

}  // namespace
