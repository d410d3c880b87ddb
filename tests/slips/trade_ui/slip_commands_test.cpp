#include <QCalendarWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/options.h"
#include "platform/interaction.h"
#include "shell/frmOptions.h"
#include "slip_window_fixture.h"
#include "test_database.h"

using namespace slip;

namespace {

class SlipCommandsTest : public SlipWindowTest {
 protected:
  void SetUp() override {
    SlipWindowTest::SetUp();
    st = state();
    add(st);
    add(st, QStringLiteral("P1"), QStringLiteral("15"));
    SlipState november = st;
    november.month = QStringLiteral("2026-11");
    add(november, QStringLiteral("P1"), QStringLiteral("30"));
    add(november, QStringLiteral("P1"), QStringLiteral("12"));
  }
  static QString month(FrmSlip_sale* slip) {
    return slip->findChild<QPushButton*>(QStringLiteral("btnDate"))->text();
  }
  // The work month and the days of the rows listed ("e" the entry row's).
  static QString view(FrmSlip_sale* slip) {
    const sheet::Sheet& s = grid(slip)->sheet();
    QStringList days;
    for (int r = 1; r <= s.rows(); ++r)
      days << (s.text(r, kColCode).isEmpty() ? QStringLiteral("e") : QString()) +
                  s.text(r, kColDay);
    return month(slip) + QLatin1Char(' ') + days.join(QLatin1Char(','));
  }
  FrmSlip_sale* openWithCustomer() {
    FrmSlip_sale* slip = open(1);
    chooseCustomer(slip, QStringLiteral("한빛"));
    grid(slip)->setFocus(Qt::OtherFocusReason);
    return slip;
  }
  SlipState st;
};

// The F2 keys and the month buttons move the working date and list it.
TEST_F(SlipCommandsTest, TheF2KeysMoveTheWorkMonth) {
  struct Case {
    const char* keys;
    QList<std::pair<int, int>> presses;  // key, modifiers
    QString view;
  } cases[] = {
      {"F2", {{Qt::Key_F2, 0}}, "2026-11 12,e12"},
      {"Shift+F2", {{Qt::Key_F2, Qt::ShiftModifier}}, "2027-01 e12"},
      {"Ctrl+Shift+F2", {{Qt::Key_F2, Qt::ShiftModifier | Qt::ControlModifier}}, "2026-11 12,e12"},
      {"F2, Alt+F2", {{Qt::Key_F2, 0}, {Qt::Key_F2, Qt::AltModifier}}, "2026-12 12,e12"},
      {"Alt+F2 in today's month", {{Qt::Key_F2, Qt::AltModifier}}, "2026-12 12,e12"},
      {"F2, Shift+F2", {{Qt::Key_F2, 0}, {Qt::Key_F2, Qt::ShiftModifier}}, "2026-12 12,e12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FrmSlip_sale* slip = openWithCustomer();
    for (const auto& [key, mods] : c.presses) press(slip, key, mods);
    EXPECT_EQ(view(slip), c.view);
  }
  // The buttons do what the keys do.
  FrmSlip_sale* slip = openWithCustomer();
  QTest::mouseClick(slip->findChild<QPushButton*>(QStringLiteral("cmdMoveMon(0)")), Qt::LeftButton);
  EXPECT_EQ(view(slip), QStringLiteral("2026-11 12,e12"));
  QTest::mouseClick(slip->findChild<QPushButton*>(QStringLiteral("cmdMoveMon(1)")), Qt::LeftButton);
  EXPECT_EQ(view(slip), QStringLiteral("2026-12 12,e12"));
  // F3: the next customer.
  press(slip, Qt::Key_F3);
  EXPECT_TRUE(findBox(slip, "fbCust")->text().isEmpty());
  EXPECT_TRUE(findBox(slip, "fbCust")->nameBox()->hasFocus());
  EXPECT_EQ(grid(slip)->sheet().rows(), 0);
}

// On the 31st the month before, having 30 days, is listed at its 30th.
TEST_F(SlipCommandsTest, ThePreviousMonthFromThe31st) {
  seam.clock = QDateTime(QDate(2026, 12, 31), QTime(9, 0));
  FrmSlip_sale* slip = openWithCustomer();
  EXPECT_EQ(view(slip), QStringLiteral("2026-12 e31"));
  press(slip, Qt::Key_F2);
  EXPECT_EQ(view(slip), QStringLiteral("2026-11 30,e30"));
  press(slip, Qt::Key_F2);
  EXPECT_EQ(view(slip), QStringLiteral("2026-10 e30"));
  // The sums follow the working date, the balance stays the customer's.
  EXPECT_EQ(sum(slip, 3, 1), QStringLiteral("0"));
  EXPECT_EQ(sum(slip, 7, 2), QStringLiteral("4,400"));
}

TEST_F(SlipCommandsTest, TheCalendarChoosesTheDay) {
  FrmSlip_sale* slip = openWithCustomer();
  auto* calendar = slip->findChild<QCalendarWidget*>(QStringLiteral("MonthView1"));
  press(slip, Qt::Key_F2, Qt::ControlModifier);
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 12));
  shot(slip, QStringLiteral("sales_calendar"));
  // Esc leaves it unchanged.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(view(slip), QStringLiteral("2026-12 12,e12"));
  // Another day of another month, taken with Enter.
  press(slip, Qt::Key_F2, Qt::ControlModifier);
  calendar->setSelectedDate(QDate(2026, 11, 30));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(view(slip), QStringLiteral("2026-11 30,e30"));

  // In the month mode a day of the same month only goes to the entry row.
  slip->findChild<QRadioButton*>(QStringLiteral("optListDay(1)"))->click();
  EXPECT_EQ(view(slip), QStringLiteral("2026-11 12,30,e30"));
  const int notices = int(seam.notices.size());
  grid(slip)->setActiveCell(3, kColPName);
  press(slip, Qt::Key_F2, Qt::ControlModifier);
  calendar->setSelectedDate(QDate(2026, 11, 5));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(view(slip), QStringLiteral("2026-11 12,30,e05"));
  EXPECT_EQ(seam.notices.size(), notices);
}

// With "자기전표만보기" a staff user lists the lines they entered; the
// administrator lists all.
TEST_F(SlipCommandsTest, OwnLinesOnlyForStaff) {
  ExecOrThrow(QStringLiteral("UPDATE sale SET regucode = '03' WHERE dealdate = '2026-12-15'"));
  struct Case {
    const char* user;
    int onlyMine;
    QString view;
  } cases[] = {
      {"03", 1, "2026-12 15,e12"},
      {"03", 0, "2026-12 12,15,e12"},
      {"00", 1, "2026-12 12,15,e12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.user)).arg(c.onlyMine).toStdString());
    FrmSlip_sale* slip = open(1);
    slip->findChild<QRadioButton*>(QStringLiteral("optListDay(1)"))->click();
    slip->m_iViewOnlyMine = c.onlyMine;
    g_sUCode = QLatin1String(c.user);
    chooseCustomer(slip, QStringLiteral("한빛"));
    g_sUCode = QStringLiteral("00");
    EXPECT_EQ(view(slip), c.view);
  }
}

TEST_F(SlipCommandsTest, TheStatementNumberIsReadOnceIntoTheRow) {
  FrmSlip_sale* slip = openWithCustomer();
  sheet::Sheet& s = grid(slip)->sheet();
  ExecOrThrow(QStringLiteral("UPDATE sale SET deallistno = '261212000013' WHERE code = ?"),
              {s.text(1, kColCode)});
  slip->ShowDealListNo(1);
  EXPECT_EQ(slip->windowTitle(), QStringLiteral("매출전표 등록 (명세서No : 261212-00-0013)"));
  EXPECT_EQ(s.text(1, kColDealNo), QStringLiteral("261212000013"));
  slip->ShowDealListNo(2);
  EXPECT_EQ(slip->windowTitle(), QStringLiteral("매출전표 등록 (명세서No : )"));
}

// Every variable the settings table names for the slip editor is one of its
// properties, so that a change reaches the variable, not a new dynamic one.
TEST_F(SlipCommandsTest, TheSettingsVariablesAreProperties) {
  FrmSlip_sale* slip = open(1);
  int named = 0;
  for (const SettingEntry& e : AllSettings()) {
    if (!e.editorVariable) continue;
    ++named;
    EXPECT_GE(slip->metaObject()->indexOfProperty(e.editorVariable), 0) << e.editorVariable;
    EXPECT_TRUE(slip->setProperty(e.editorVariable, 7)) << e.editorVariable;
    EXPECT_FALSE(slip->dynamicPropertyNames().contains(e.editorVariable)) << e.editorVariable;
  }
  EXPECT_EQ(named, 12);
  EXPECT_EQ(slip->m_iEditLog, 7);
  EXPECT_EQ(slip->m_iAutoMVCol, 7);
}

// The settings dialog applied while the slip is open: the edit log box
// makes the next change of a stored line leave log rows.
TEST_F(SlipCommandsTest, TheEditLogSwitchedOnInTheSettingsDialogLogsTheNextChange) {
  ASSERT_TRUE(ReadOptions());
  FrmSlip_sale* slip = openWithCustomer();
  sheet::Sheet& s = grid(slip)->sheet();
  const auto changeQuantity = [&](const QString& text) {
    const QString old = s.text(1, kColQnt);
    s.setText(1, kColQnt, text);
    QString code = s.text(1, kColCode);
    return slip->RecSave(code, kColQnt, 1, old, text, 2);
  };
  ASSERT_TRUE(changeQuantity(QStringLiteral("2")));
  EXPECT_EQ(rows(QStringLiteral("sale_log")), 0);

  QPointer<frmOptions> dialog = new frmOptions;
  dialog->show();
  dialog->findChild<QAbstractButton*>(QStringLiteral("chkEditLog"))->click();
  dialog->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
  delete dialog.data();
  EXPECT_EQ(slip->m_iEditLog, 1);
  ASSERT_TRUE(changeQuantity(QStringLiteral("3")));
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT qnt FROM sale_log ORDER BY part")),
            QStringLiteral("2,3"));
}

// The window's save: the row shows what the database holds, after a failed
// save too, and the sums follow.
TEST_F(SlipCommandsTest, TheRowShowsWhatTheDatabaseHolds) {
  FrmSlip_sale* slip = openWithCustomer();
  sheet::Sheet& s = grid(slip)->sheet();
  QString code = s.text(1, kColCode);
  // Another workstation raised the quantity meanwhile.
  ExecOrThrow(QStringLiteral("UPDATE sale SET qnt = qnt + 4 WHERE code = ?"), {code});
  s.setText(1, kColQnt, QStringLiteral("3"));
  ASSERT_TRUE(slip->RecSave(code, kColQnt, 1, QStringLiteral("1"), QStringLiteral("3"), 2));
  EXPECT_EQ(s.text(1, kColQnt), QStringLiteral("7"));
  EXPECT_EQ(sum(slip, 3, 1), QStringLiteral("3,000"));

  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("INSERT")));
  seam.clear();
  s.setText(1, kColQnt, QStringLiteral("9"));
  EXPECT_FALSE(slip->RecSave(code, kColQnt, 1, QStringLiteral("7"), QStringLiteral("9"), 2));
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(s.text(1, kColQnt), QStringLiteral("7"));
  EXPECT_EQ(s.text(1, kColAmount), QStringLiteral("3000"));
}

// A new line from the entry row, and the credit-limit warning also while
// the sums are hidden.
TEST_F(SlipCommandsTest, ANewLineFromTheEntryRowWarnsOfTheLimitWithTheSumsHidden) {
  ExecOrThrow(QStringLiteral("UPDATE customer SET limitbaln = 5000"));
  FrmSlip_sale* slip = openWithCustomer();
  slip->findChild<QCheckBox*>(QStringLiteral("chkHideSum"))->click();
  sheet::Sheet& s = grid(slip)->sheet();
  const int entry = s.rows();
  s.setText(entry, kColPCode, QStringLiteral("P2"));
  s.setText(entry, kColPName, QStringLiteral("공책"));
  s.setText(entry, kColNorm, QStringLiteral("A4"));
  seam.clear();
  QString code;
  ASSERT_TRUE(slip->RecSave(code, kColPName, entry, QString(), QStringLiteral("공책"), 1));
  EXPECT_EQ(code, QStringLiteral("261212000002"));
  EXPECT_EQ(s.text(entry, kColCode), code);
  EXPECT_EQ(s.text(entry, kColQnt), QStringLiteral("1"));
  EXPECT_EQ(s.text(entry, kColPrice), QStringLiteral("2000"));
  EXPECT_EQ(s.displayText(entry, kColTotal), QStringLiteral("2,200"));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("『한빛상사』의『한도(5,000)』가 초과되었습니다.")});
  EXPECT_EQ(sum(slip, 3, 1), QString());
}

// The entry row stays last when the user sorts; a tick colours its row.
TEST_F(SlipCommandsTest, SortingKeepsTheEntryRowLastAndATickColoursTheRow) {
  FrmSlip_sale* slip = openWithCustomer();
  slip->findChild<QRadioButton*>(QStringLiteral("optListDay(1)"))->click();
  sheet::Sheet& s = grid(slip)->sheet();
  ASSERT_EQ(s.rows(), 3);
  s.sortRows(kColDay, Qt::DescendingOrder);
  EXPECT_EQ(view(slip), QStringLiteral("2026-12 15,12,e12"));
  sheet::SpreadGrid* list = grid(slip);
  const QRect tick = list->cellRect(2, kColSel);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, tick.center());
  EXPECT_TRUE(s.isChecked(2, kColSel));
  EXPECT_EQ(s.backColor(2, kColPName).value_or(0), sheet::rgb(254, 254, 186));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, tick.center());
  EXPECT_EQ(s.backColor(2, kColPName).value_or(0), sheet::rgb(255, 255, 255));
  // A line is typed into the columns shown but its unit.
  const QList<int> typed{kColDay, kColCar,   kColFare,   kColPName, kColNorm, kColBox,  kColPiece,
                         kColQnt, kColPrice, kColAmount, kColTax,   kColDC,   kColTotal};
  for (int col = kColDay; col <= kSlipCols; ++col)
    EXPECT_EQ(s.isLocked(1, col), !typed.contains(col)) << col;
}

}  // namespace
