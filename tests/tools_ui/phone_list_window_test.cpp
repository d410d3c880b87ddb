/*
 * Drives the phone list window, which collects customers' phone numbers and sends the ticked ones
 * to an external sender program. SetUp stores four customers on different sides and with different
 * numbers and balances, then shows the window and makes it active so key presses reach it. Tests
 * fill the grid with F5 or the query button, pick a side and a condition with option buttons, tick
 * rows by keyboard, mouse, drag or the 전체선택 box, and read back the grid rows, the ticked count in
 * lblCountRec, and the file and process handed to the sender. Boxes, notices and started processes
 * are recorded by the fixture's seam.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "business/ui/ucFindBox.h"
#include "common/ui/TextField.h"
#include "common/ui/TickList.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/text.h"
#include "platform/paths.h"
#include "platform/ui/SpreadGrid.h"
#include "print_qstring.h"
#include "program_fixture.h"
#include "tools/ui/FrmTool_SMS.h"
#include "window_driver.h"

namespace {

// Background of a ticked row, checked on column 3.
constexpr sheet::Rgb kTicked = sheet::rgb(254, 254, 186);

class PhoneListWindowTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    struct Customer {
      const char* code;
      const char* name;
      int part;
      const char* hpno;
      const char* telno1;
      double sale;
    };
    // Part 0 keeps 마바식품 out of the sales-side list; 다라유통 has its mobile number only in telno1; the
    // balances 1000, 2,000,000 and 1,500,000 fall below, above and exactly at the amount typed
    // later.
    const Customer customers[] = {
        {"A", "가나상사", 1, "010-1111-1111", "02-111-1111", 1000},
        {"B", "다라유통", 2, "", "010-2222-2222", 2000000},
        {"C", "마바식품", 0, "010-3333-3333", "", 0},
        {"D", "사아마트", 1, "010-4444-4444", "02-444-4444", 1500000},
    };
    for (const Customer& c : customers)
      ExecOrThrow(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part,"
                                 " hpno, telno1, curn_baln_sale) VALUES (?, 1, ?, '', ?, ?, ?, ?)"),
                  {QString::fromLatin1(c.code), QString::fromUtf8(c.name), c.part,
                   QString::fromLatin1(c.hpno), QString::fromLatin1(c.telno1), c.sale});
    w = std::make_unique<FrmTool_SMS>();
    w->show();
    // Active so that key presses sent to the window reach it.
    QApplication::setActiveWindow(w.get());
  }
  void TearDown() override {
    w.reset();
    // Runs the deletions queued by deleteLater now, before the program folder is torn down.
    WindowDriver::flushDeletes();
    ProgramFolderTest::TearDown();
  }
  sheet::SpreadGrid* grid() const {
    return w->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
  }
  QStringList listed() const {
    QStringList rows;
    // Grid rows count from 1; each is joined with |, so the empty tick column shows as a leading
    // |.
    for (int r = 1; r <= WindowDriver::gridRows(w.get()); ++r)
      rows << WindowDriver::gridRow(w.get(), r).join(QLatin1Char('|'));
    return rows;
  }
  int count() const { return w->findChild<QLabel*>(QStringLiteral("lblCountRec"))->text().toInt(); }
  void clickOption(const QString& name) {
    QTest::mouseClick(w->findChild<QRadioButton*>(name), Qt::LeftButton);
  }

  std::unique_ptr<FrmTool_SMS> w;
};

TEST_F(PhoneListWindowTest, F5ListsTheSalesSideWithMobileNumbersAndEachConditionItsColumn) {
  EXPECT_EQ(WindowDriver::gridRows(w.get()), 0);
  WindowDriver::press(w.get(), Qt::Key_F5);
  // C is part 0 and left out; B's number comes from telno1; the last column is empty because no
  // condition is chosen.
  EXPECT_EQ(listed(), (QStringList{QStringLiteral("|가나상사|010-1111-1111|"),
                                   QStringLiteral("|다라유통|010-2222-2222|"),
                                   QStringLiteral("|사아마트|010-4444-4444|")}));
  EXPECT_EQ(count(), 0);

  // The condition empties the list and names the fourth column.
  clickOption(QStringLiteral("optFilter(1)"));
  EXPECT_EQ(WindowDriver::gridRows(w.get()), 0);
  EXPECT_EQ(grid()->sheet().headerText(4), QStringLiteral("미수금"));
  // The amount as typed, separators and all.
  w->findChild<TextField*>(QStringLiteral("htField(0)"))->setText(QStringLiteral("1,500,000"));
  QTest::mouseClick(w->findChild<QCheckBox*>(QStringLiteral("chkPhoneType(1)")), Qt::LeftButton);
  WindowDriver::click(w.get(), QStringLiteral("btnQuery"));
  // A at 1000 is under the 1,500,000 typed and dropped, D at exactly 1,500,000 is kept, and
  // chkPhoneType(1) adds D's landline after its mobile.
  EXPECT_EQ(listed(),
            (QStringList{QStringLiteral("|다라유통|010-2222-2222|2,000,000"),
                         QStringLiteral("|사아마트|010-4444-4444,02-444-4444|1,500,000")}));

  // The other side: the customer box and the list are emptied.
  auto* fbCust = w->findChild<ucFindBox*>(QStringLiteral("fbCust"));
  fbCust->setText(QStringLiteral("가나"));
  clickOption(QStringLiteral("optCustType(0)"));
  // Changing side clears the customer box and resets its filter to "0".
  EXPECT_EQ(fbCust->text(), QString());
  EXPECT_EQ(fbCust->filterVal(), QStringLiteral("0"));
  EXPECT_EQ(WindowDriver::gridRows(w.get()), 0);
}

TEST_F(PhoneListWindowTest, TicksCountAndColourTheirRowsWhateverGestureMadeThem) {
  WindowDriver::press(w.get(), Qt::Key_F5);
  sheet::SpreadGrid* g = grid();
  g->setActiveCell(2, 2);
  // Space on the active cell ticks its row.
  QTest::keyClick(g->viewport(), Qt::Key_Space);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(g->sheet().backColor(2, 3), kTicked);
  const QPoint third = g->cellRect(3, 3).center();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, third);
  // A click and then a double-click on row 3 leave it ticked, bringing the count to 2.
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, third);
  EXPECT_EQ(count(), 2);
  // A dragged block turns each of its rows over.
  QTest::mousePress(g->viewport(), Qt::LeftButton, {}, g->cellRect(1, 2).center());
  QTest::mouseMove(g->viewport(), g->cellRect(2, 2).center());
  QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, 2).center());
  // The drag ticked row 1 and unticked row 2, so the count stays 2.
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(g->sheet().text(1, 1), QStringLiteral("1"));
  EXPECT_NE(g->sheet().text(2, 1), QStringLiteral("1"));
  EXPECT_NE(g->sheet().backColor(2, 3), kTicked);
  // "전체선택" counts only the rows not yet ticked.
  QTest::mouseClick(w->ticks()->allBox(), Qt::LeftButton);
  // Only row 2 was unticked, so the all box brings the count to 3.
  EXPECT_EQ(count(), 3);
  g->setActiveCell(2, 2);
  // Space unticks row 2 for the shot and the next Space ticks it again.
  QTest::keyClick(g->viewport(), Qt::Key_Space);
  WindowDriver::shot(w.get(), QStringLiteral("phone_list_ticks"));
  QTest::keyClick(g->viewport(), Qt::Key_Space);

  // The ticked names and numbers go to the sender, which starts with them.
  QFile sender(ProgramPath(QStringLiteral("ZXSMS.exe")));
  ASSERT_TRUE(sender.open(QIODevice::WriteOnly));
  sender.close();
  g->setActiveCell(2, 2);
  // Return toggles too: row 2 is unticked, leaving rows 1 and 3 to send.
  QTest::keyClick(g->viewport(), Qt::Key_Return);
  WindowDriver::click(w.get(), QStringLiteral("btnSend(0)"));
  QFile list(ProgramPath(QStringLiteral("ExternTelNo.txt")));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  // Name and number per CRLF line, written in CP949.
  EXPECT_EQ(list.readAll(),
            ToCp949(QStringLiteral("가나상사,010-1111-1111\r\n사아마트,010-4444-4444\r\n")));
  ASSERT_EQ(seam.started.size(), 1);
  EXPECT_EQ(seam.started[0].arguments, QStringList{ProgramPath(QStringLiteral("ExternTelNo.txt"))});
  // The ticks stay for another send.
  EXPECT_EQ(count(), 2);
}

// A new list comes unticked, and "전체선택" with it: whatever replaced or
// emptied the list, the box no longer claims every row is ticked.
TEST_F(PhoneListWindowTest, ANewListComesUntickedAndSoDoesTheAllBox) {
  // Each case pairs an action with the rows the list should hold after it.
  const struct {
    const char* name;
    std::function<void()> act;
    int rows;
  } cases[] = {
      {"F5", [this] { WindowDriver::press(w.get(), Qt::Key_F5); }, 3},
      {"조회 F5", [this] { WindowDriver::click(w.get(), QStringLiteral("btnQuery")); }, 3},
      {"the side", [this] { clickOption(QStringLiteral("optCustType(0)")); }, 0},
      {"the condition", [this] { clickOption(QStringLiteral("optFilter(4)")); }, 0},
  };
  QCheckBox* all = w->ticks()->allBox();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the full sales list with every row ticked.
    clickOption(QStringLiteral("optCustType(1)"));
    clickOption(QStringLiteral("optFilter(0)"));
    WindowDriver::press(w.get(), Qt::Key_F5);
    QTest::mouseClick(all, Qt::LeftButton);
    ASSERT_TRUE(all->isChecked());
    ASSERT_EQ(count(), 3);
    c.act();
    EXPECT_EQ(WindowDriver::gridRows(w.get()), c.rows);
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(all->isChecked());
    // One click ticks every row again.
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(count(), c.rows);
  }
}

TEST_F(PhoneListWindowTest, AFailedReadShowsItsBoxOnceAndAnEmptyList) {
  // Condition 3 reads the sale table, so dropping it makes the refresh fail.
  clickOption(QStringLiteral("optFilter(3)"));
  ExecOrThrow(QStringLiteral("DROP TABLE sale"));
  WindowDriver::press(w.get(), Qt::Key_F5);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.endsWith(QStringLiteral("in procedure Refresh_Sheet of Form FrmTool_SMS")))
      << seam.boxes[0].text.toStdString();
  // The failed read adds no nothing-found notice on top of its error box.
  EXPECT_TRUE(seam.notices.isEmpty());
  EXPECT_EQ(WindowDriver::gridRows(w.get()), 0);

  // A read that finds nothing says so.
  seam.clear();
  // Condition 4 with no customers reads nothing and shows the notice, not a box.
  clickOption(QStringLiteral("optFilter(4)"));
  ExecOrThrow(QStringLiteral("DELETE FROM customer"));
  WindowDriver::press(w.get(), Qt::Key_F5);
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(seam.notices, QStringList{NoSearchResultText()});
}

}  // namespace
