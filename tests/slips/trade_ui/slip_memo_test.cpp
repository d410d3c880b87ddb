// The line memo under the slip grid, the customer's memo flag on the memo
// button, block mode and the grid menu.
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "common/ui/CommandButton.h"
#include "common/ui/form_ini.h"
#include "common/ui/spread_helpers.h"
#include "platform/interaction.h"
#include "recording_windows.h"
#include "slip_window_fixture.h"
#include "test_database.h"

using namespace slip;

namespace {

class SlipMemoTest : public SlipWindowTest {
 protected:
  void SetUp() override {
    SlipWindowTest::SetUp();
    const SlipState st = state();
    add(st);
    add(st, QStringLiteral("P2"), QStringLiteral("15"));
    add(st, QStringLiteral("P1"), QStringLiteral("20"));
    add(state(0));
  }
  // A slip of the side with the customer's lines of the month.
  FrmSlip_sale* slipOfMonth(int side = 1) {
    FrmSlip_sale* slip = open(side);
    slip->findChild<QRadioButton*>(QStringLiteral("optListDay(1)"))->click();
    chooseCustomer(slip, QStringLiteral("한빛"));
    return slip;
  }
  static QLineEdit* memoBox(FrmSlip_sale* slip) {
    return slip->findChild<QLineEdit*>(QStringLiteral("txtMemo"));
  }
  // The cursor on the row, its memo shown under the grid; the memo box
  // emptied and typed into, then left for the grid.
  static void typeMemo(FrmSlip_sale* slip, int row, const QString& text) {
    sheet::SpreadGrid* list = grid(slip);
    list->setActiveCell(row, kColPName);
    QLineEdit* box = memoBox(slip);
    box->setText(list->sheet().text(row, kColMemo));
    box->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
    list->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
  }
  // The stored memo of the side's line listed in that row.
  static QString storedMemo(FrmSlip_sale* slip, int side, int row) {
    return GetSQLValue(QStringLiteral("SELECT prnbigo FROM %1 WHERE code = ?")
                           .arg(side == 1 ? QStringLiteral("sale") : QStringLiteral("buy")),
                       {grid(slip)->sheet().text(row, kColCode)})
        .toString();
  }
  static QString ticksOf(FrmSlip_sale* slip) {
    const sheet::Sheet& s = grid(slip)->sheet();
    QString marks;
    for (int r = 1; r <= s.rows(); ++r) marks += s.isChecked(r, kColSel) ? u'1' : u'.';
    return marks;
  }
  static QColor memoColor(FrmSlip_sale* slip) {
    return slip->findChild<CommandButton*>(QStringLiteral("btnMemo"))->foreColor();
  }
};

const QColor kBlue(128, 128, 255);

// Each memo typed under the grid is stored with its line; the product name
// is bold while the line has one.
TEST_F(SlipMemoTest, TheLineMemoIsStoredAndTheNameFollowsInBold) {
  const QString hangul51 = QString(51, QChar(0xAC00));
  struct Case {
    const char* how;
    int side;
    int row;  // 0: the entry row
    QString before;
    QString typed;
    QString stored;  // the line's prnbigo afterwards
    bool bold;
    QStringList boxes;
  } cases[] = {
      {"an apostrophe", 1, 2, "", "오'닐 납품, \"급\"", "오'닐 납품, \"급\"", true, {}},
      {"changed", 1, 2, "이전", "다음", "다음", true, {}},
      {"emptied", 1, 2, "이전", "", "", false, {}},
      {"blanks only", 1, 2, "", "   ", "   ", false, {}},
      {"unchanged", 1, 2, "같음", "같음", "같음", true, {}},
      {"the purchase side", 0, 1, "", "반품", "반품", true, {}},
      {"too wide: said, saved as typed",
       1,
       1,
       "",
       hangul51,
       hangul51,
       true,
       {"비고는 최대 한글100자까지 입력 가능합니다."}},
      {"the entry row", 1, 0, "", "메모", "", false, {"메모를 입력할 거래자료를 먼저 선택하세요."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const int row = c.row == 0 ? 1 : c.row;
    ExecOrThrow(QStringLiteral("UPDATE sale SET prnbigo = ''"));
    ExecOrThrow(QStringLiteral("UPDATE buy SET prnbigo = ''"));
    ExecOrThrow(
        QStringLiteral("UPDATE %1 SET prnbigo = ? WHERE code = (SELECT MIN(code) FROM %1 "
                       "WHERE dealdate >= ?)")
            .arg(c.side == 1 ? QStringLiteral("sale") : QStringLiteral("buy")),
        {c.before, c.row == 2 ? QStringLiteral("2026-12-15") : QStringLiteral("2026-12-01")});
    FrmSlip_sale* slip = slipOfMonth(c.side);
    sheet::Sheet& s = grid(slip)->sheet();
    const int gridRow = c.row == 0 ? s.rows() : c.row;
    seam.clear();
    typeMemo(slip, gridRow, c.typed);
    EXPECT_EQ(seam.boxTexts(), c.boxes);
    EXPECT_EQ(storedMemo(slip, c.side, row), c.stored);
    if (c.row != 0) {
      EXPECT_EQ(s.text(gridRow, kColMemo), c.stored);
      EXPECT_EQ(s.isBold(gridRow, kColPName), c.bold);
    } else {
      // Nothing written, the typed text left in the box.
      EXPECT_EQ(memoBox(slip)->text(), c.typed);
      EXPECT_EQ(rows(QStringLiteral("sale"), QStringLiteral("prnbigo <> ''")), 0);
    }
    // The list read again shows the same.
    slip->Refresh_Sheet();
    if (c.row != 0) {
      EXPECT_EQ(s.isBold(gridRow, kColPName), c.bold);
    }
  }
  FrmSlip_sale* slip = slipOfMonth();
  typeMemo(slip, 2, QStringLiteral("오후 3시 이전 배송"));
  grid(slip)->setActiveCell(2, kColQnt);
  memoBox(slip)->setText(grid(slip)->sheet().text(2, kColMemo));
  shot(slip, QStringLiteral("sales_line_memo"));
}

// The memo box takes 100 characters typed; a longer memo stored elsewhere
// is shown whole and not cut when it is shortened.
TEST_F(SlipMemoTest, TheMemoBoxTakesAHundredCharactersButKeepsALongerOne) {
  FrmSlip_sale* slip = slipOfMonth();
  typeMemo(slip, 1, QString(105, QLatin1Char('a')));
  EXPECT_EQ(storedMemo(slip, 1, 1), QString(100, QLatin1Char('a')))
      << storedMemo(slip, 1, 1).size();
  EXPECT_TRUE(seam.boxes.empty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();

  const QString longer = QString(150, QLatin1Char('b'));
  ExecOrThrow(QStringLiteral("UPDATE sale SET prnbigo = ? WHERE dealdate = '2026-12-15'"),
              {longer});
  slip->Refresh_Sheet();
  sheet::SpreadGrid* list = grid(slip);
  list->setActiveCell(2, kColPName);
  QLineEdit* box = memoBox(slip);
  box->setText(list->sheet().text(2, kColMemo));
  EXPECT_EQ(box->text(), longer);
  box->setFocus(Qt::MouseFocusReason);
  box->end(false);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_X);   // no room for a character more
  QTest::keyClick(box, Qt::Key_Up);  // back to the grid
  EXPECT_TRUE(list->isAncestorOf(QApplication::focusWidget()) || list->hasFocus());
  EXPECT_EQ(storedMemo(slip, 1, 2), QString(149, QLatin1Char('b')))
      << storedMemo(slip, 1, 2).size();
}

// A line deleted meanwhile on another workstation: nothing to write, said.
TEST_F(SlipMemoTest, AMemoOfALineGoneMeanwhileIsNotShownAsSaved) {
  FrmSlip_sale* slip = slipOfMonth();
  sheet::Sheet& s = grid(slip)->sheet();
  ExecOrThrow(QStringLiteral("DELETE FROM sale WHERE code = ?"), {s.text(1, kColCode)});
  typeMemo(slip, 1, QStringLiteral("메모"));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")});
  EXPECT_EQ(s.text(1, kColMemo), QString());
  EXPECT_FALSE(s.isBold(1, kColPName));
  EXPECT_EQ(memoBox(slip)->text(), QStringLiteral("메모"));
}

// The memo button is blue while the customer has a memo: as the customer is
// chosen, and as the memo window saves one.
TEST_F(SlipMemoTest, TheMemoButtonFollowsTheCustomersMemo) {
  rules_test::addCustomer(QStringLiteral("C2"), 1, 2, 2, 0, QStringLiteral("두리상사"));
  ExecOrThrow(QStringLiteral("UPDATE customer SET note = '월말 결제' WHERE code = 'C1'"));
  FrmSlip_sale* slip = slipOfMonth();
  EXPECT_EQ(memoColor(slip), kBlue);
  chooseCustomer(slip, QStringLiteral("두리"));
  EXPECT_EQ(memoColor(slip), QColor(Qt::black));
  chooseCustomer(slip, QStringLiteral("한빛"));
  EXPECT_EQ(memoColor(slip), kBlue);

  // 메모 opens the memo window on the slip's customer and side.
  QTest::mouseClick(slip->findChild<QPushButton*>(QStringLiteral("btnMemo")), Qt::LeftButton);
  QWidget* memo = FindForm(QStringLiteral("FrmCust_memo"));
  ASSERT_TRUE(memo);
  auto* memoBoxOfCust = memo->findChild<ucFindBox*>(QStringLiteral("fbCust"));
  auto* text = memo->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
  EXPECT_EQ(memoBoxOfCust->code(), QStringLiteral("C1"));
  EXPECT_EQ(memoBoxOfCust->filterVal(), QStringLiteral("1"));
  EXPECT_EQ(text->toPlainText(), QStringLiteral("월말 결제"));
  shot(slip->window(), QStringLiteral("sales_customer_memo"));

  // Emptied and saved there: the slip's button turns black.
  text->setPlainText(QString());
  press(memo, Qt::Key_F2);
  EXPECT_EQ(memoColor(slip), QColor(Qt::black));
  text->setPlainText(QStringLiteral("택배 발송"));
  press(memo, Qt::Key_F2);
  EXPECT_EQ(memoColor(slip), kBlue);

  // With the memo window open, choosing a customer shows its memo there.
  chooseCustomer(slip, QStringLiteral("두리"));
  EXPECT_EQ(memoBoxOfCust->code(), QStringLiteral("C2"));
  EXPECT_EQ(text->toPlainText(), QString());
  EXPECT_EQ(memoColor(slip), QColor(Qt::black));

  // A memo typed there and not saved stays, with its customer.
  text->setPlainText(QStringLiteral("아직 저장 안 함"));
  chooseCustomer(slip, QStringLiteral("한빛"));
  EXPECT_EQ(memoBoxOfCust->code(), QStringLiteral("C2"));
  EXPECT_EQ(text->toPlainText(), QStringLiteral("아직 저장 안 함"));
  EXPECT_EQ(memoColor(slip), kBlue);
  // A memo saved for another customer leaves the slip's button alone.
  press(memo, Qt::Key_F2);
  EXPECT_EQ(memoColor(slip), kBlue);
}

// Block mode: a drag over lines reverses their ticks, whole columns every
// line's; the entry row is never ticked.
TEST_F(SlipMemoTest, BlockModeTicksTheLinesDraggedOver) {
  FrmSlip_sale* slip = slipOfMonth();
  sheet::SpreadGrid* list = grid(slip);
  sheet::Sheet& s = list->sheet();
  ASSERT_EQ(listed(slip).size(), 4);
  const QRect tick = list->cellRect(2, kColSel);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, tick.center());
  ASSERT_TRUE(s.isChecked(2, kColSel));

  auto* block = slip->findChild<QPushButton*>(QStringLiteral("btnBlockMode"));
  QTest::mouseClick(block, Qt::LeftButton);
  EXPECT_TRUE(block->isChecked());
  EXPECT_FALSE(list->permanentEdit());
  EXPECT_EQ(ReadSetting(Setting::SlipBlockMode), QStringLiteral("1"));

  const auto ticks = [&] { return ticksOf(slip); };
  // Rows 1 to the entry row: the three lines, one of them ticked already.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->cellRect(1, kColPName).center());
  QTest::mouseMove(list->viewport(), list->cellRect(4, kColNorm).center());
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->cellRect(4, kColNorm).center());
  EXPECT_EQ(ticks(), QStringLiteral("1.1."));
  EXPECT_EQ(list->activeRow(), 4);
  EXPECT_EQ(list->activeCol(), kColNorm);
  // The ticks do not colour the rows (only a click on the box does).
  EXPECT_NE(s.backColor(1, kColPName).value_or(0), sheet::rgb(254, 254, 186));
  shot(slip, QStringLiteral("sales_block_mode"));

  // A header click selects the whole column: every line reversed.
  QHeaderView* header = list->findChild<QTableView*>()->horizontalHeader();
  QTest::mouseClick(
      header->viewport(), Qt::LeftButton, {},
      QPoint(header->sectionViewportPosition(kColQnt - 1) + 10, header->height() / 2));
  EXPECT_EQ(ticks(), QStringLiteral(".1.."));
  EXPECT_EQ(listed(slip).size(), 4);

  // The next slip opens in block mode; switched off, cells are edited again.
  FrmSlip_sale* next = slipOfMonth();
  block = next->findChild<QPushButton*>(QStringLiteral("btnBlockMode"));
  EXPECT_TRUE(block->isChecked());
  EXPECT_FALSE(grid(next)->permanentEdit());
  QTest::mouseClick(block, Qt::LeftButton);
  EXPECT_TRUE(grid(next)->permanentEdit());
  EXPECT_EQ(ReadSetting(Setting::SlipBlockMode), QStringLiteral("0"));
  // Out of block mode a header click sorts, the entry row staying last.
  header = grid(next)->findChild<QTableView*>()->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(kColDay - 1) + 5, header->height() / 2));
  EXPECT_EQ(grid(next)->sheet().text(4, kColCode), QString());
  EXPECT_EQ(ticksOf(next), QStringLiteral("...."));
}

// The grid's right button: row height and font size kept for the next
// opening.
TEST_F(SlipMemoTest, TheGridMenuSetsTheRowHeight) {
  FrmSlip_sale* slip = slipOfMonth();
  sheet::SpreadGrid* list = grid(slip);
  SetGridMenuHook([](QMenu* menu) { return menu->actions().value(0); });
  seam.answerInput(QStringLiteral("16"));
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->cellRect(1, kColPName).center());
  SetGridMenuHook(nullptr);
  EXPECT_EQ(list->sheet().rowHeight(1), 16);
  FrmSlip_sale* next = slipOfMonth();
  EXPECT_EQ(grid(next)->sheet().rowHeight(1), 16);
}

}  // namespace
