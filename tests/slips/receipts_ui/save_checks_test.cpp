// The save's checks in their order, and what a save that cannot finish
// leaves behind: one message, the focus on what to mend, nothing written,
// no transaction open while the user reads.
#include <functional>

#include "business/closed_month.h"
#include "core/messages.h"
#include "platform/interaction.h"
#include "recv_windows_fixture.h"
#include "test_database.h"

namespace {

// Adds one thing to the window fixture: for every message box the seam shows, it records the
// transaction level at that moment, so a test can prove that no transaction was left open while
// the user reads the message.
class SaveChecksTest : public RecvWindowsTest {
 protected:
  void SetUp() override {
    RecvWindowsTest::SetUp();
    // This runs inside the box call, so each box adds exactly one level. A test that expects one
    // message therefore compares the list with {0}, and the list must be cleared before each save
    // it measures.
    seam.onBox = [this](const ScriptedSeam::Box&) { levelsAtBox << txLevel(); };
  }
  // This also accepts any descendant of w, because composite controls such as the find box take
  // focus in an inner widget. With no focus widget at all, it returns false.
  static bool focusIn(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
  }
  QList<int> levelsAtBox;
};

TEST_F(SaveChecksTest, TheFirstFailingCheckSpeaksAndNothingIsWritten) {
  // This stored March slip serves two purposes: the edit case opens it by its code, and the final
  // checks rely on it being the only receive row after every case has failed.
  const qint64 march = insert(1, row("000001", 1000, 0, kCashMoney, "2025-03-20"));
  const QString appTitle = g_sAppName;
  const QString required = RequiredTitle();
  // Each case gives the slip's mode and opener parameter, what is typed before saving, the one
  // message expected with its title, and the design name of the control that must hold the focus
  // afterwards.
  const struct {
    const char* what;
    int mode;
    QString param;
    std::function<void(FrmSlip_recv*)> typeIn;
    QString text;
    QString title;
    const char* focus;
  } cases[] = {
      {"no date", 1, QStringLiteral("000001"),
       [](FrmSlip_recv* w) { w->hdField(0)->setText(QString()); },
       QStringLiteral("입금일자가 잘못 입력되었습니다."), appTitle, "hdField(0)"},
      {"a new slip in the closed month", 1, QStringLiteral("000001"),
       [](FrmSlip_recv* w) { w->hdField(0)->setText(QStringLiteral("2025-03-31")); },
       ClosedMonthText(), appTitle, "hdField(0)"},
      {"a stored slip of the closed month moved out of it", 2, QString::number(march),
       [](FrmSlip_recv* w) { w->hdField(0)->setText(QStringLiteral("2025-04-02")); },
       ClosedMonthText(), appTitle, "hdField(0)"},
      {"no partner", 1, QString(), [](FrmSlip_recv*) {},
       QStringLiteral("[거래처]은(는) 필수 입력 사항입니다."), required, "fbCust"},
      {"a partner typed but not found", 1, QString(),
       [](FrmSlip_recv* w) { cust(w)->setText(QStringLiteral("가나")); },
       QStringLiteral("거래처 코드가 입력되지 않았습니다."), required, "fbCust"},
      {"no amount and no discount", 1, QStringLiteral("000001"),
       [](FrmSlip_recv* w) { type(w, 2, QStringLiteral("0")); },
       QStringLiteral("입금액이나 할인금액을 입력하세요."), required, "htField(2)"},
      {"a bill without a number", 1, QStringLiteral("000001"),
       [](FrmSlip_recv* w) { chooseMeans(w, 2); },
       QStringLiteral("[어음번호]은(는) 필수 입력 사항입니다."), required, "htField(6)"},
      {"a bill number never looked up", 1, QStringLiteral("000001"),
       [](FrmSlip_recv* w) {
         chooseMeans(w, 2);
         type(w, 6, QStringLiteral("A-1"));
       },
       QStringLiteral("어음정보가 입력되지 않았습니다."), required, "htField(6)"},
      {"no card", 1, QStringLiteral("000001"), [](FrmSlip_recv* w) { chooseMeans(w, 5); },
       QStringLiteral("카드종류를 입력하세요."), required, "cmbCRCard"},
      {"no bank book", 1, QStringLiteral("000001"), [](FrmSlip_recv* w) { chooseMeans(w, 6); },
       QStringLiteral("통장종류를 입력하세요."), required, "cmbBBook"},
  };
  // Giving the partner a nonzero balance means any posting by a save that should have failed would
  // show up in the comparison with before.
  exec(QStringLiteral("UPDATE customer SET curn_baln_sale = 5000 WHERE code = '000001'"));
  const QString before = balances("000001");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The lock month is set again on every pass, so each case meets the same closed month whatever
    // earlier cases did.
    g_sLockMon = QStringLiteral("202503");
    FrmSlip_recv* w = openSlip(c.mode, 1, c.param);
    showSlip();
    c.typeIn(w);
    // The seam and the level list are cleared after typing, so only what Save() itself shows is
    // compared.
    seam.clear();
    levelsAtBox.clear();
    EXPECT_FALSE(w->Save());
    // This is an ASSERT because the next line reads boxes[0], which would not exist if no box
    // appeared.
    ASSERT_EQ(seam.boxTexts(), QStringList{c.text});
    EXPECT_EQ(seam.boxes[0].title, c.title);
    EXPECT_EQ(levelsAtBox, QList<int>{0});
    EXPECT_TRUE(focusIn(control<QWidget>(w, QLatin1String(c.focus))));
    EXPECT_TRUE(seam.notices.isEmpty());
    EXPECT_TRUE(w->isVisible());
    // Deleting the window nulls the fixture's QPointer, so the delete in TearDown does nothing for
    // this slip.
    delete w;
  }
  // One row, still dated in March, shows that none of the ten saves wrote anything and the edit
  // case did not move the stored slip.
  EXPECT_EQ(count(QStringLiteral("receive")), 1);
  EXPECT_EQ(value(QStringLiteral("SELECT dealdate FROM receive")).toString(),
            QStringLiteral("2025-03-20"));
  EXPECT_EQ(balances("000001"), before);
}

// Writes to customer are refused, so the receipt's balance posting fails partway through the save.
// The single box names RecSave, and both the receipt row and the balance are rolled back.
TEST_F(SaveChecksTest, AFailingPostingLeavesTheSlipAsTypedAfterOneBox) {
  FrmSlip_recv* w = openSlip(1, 1, QStringLiteral("000001"));
  // Continuing entry is ticked, so the checks below show the typed fields survive a failed save
  // even in that mode.
  w->chkContinueAdd()->setChecked(true);
  showSlip();
  type(w, 2, QStringLiteral("25000"));
  // A quote in the remark checks that the text survives the failed write exactly as typed.
  type(w, 13, QStringLiteral("오'닐"));
  ASSERT_TRUE(RefuseWrites(QStringLiteral("customer"), QStringLiteral("UPDATE")));
  EXPECT_FALSE(w->Save());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("RecSave")));
  EXPECT_EQ(levelsAtBox, QList<int>{0});
  EXPECT_TRUE(seam.notices.isEmpty());
  EXPECT_EQ(count(QStringLiteral("receive")), 0);
  EXPECT_EQ(balances("000001"), QStringLiteral("0 0"));
  // The slip keeps what was typed, ready to save again.
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(cust(w)->code(), QStringLiteral("000001"));
  // The amount field shows its value grouped, so the typed 25000 reads back as 25,000.
  EXPECT_EQ(field(w, 2)->text(), QStringLiteral("25,000"));
  EXPECT_EQ(field(w, 13)->text(), QStringLiteral("오'닐"));
}

TEST_F(SaveChecksTest, ARowDeletedElsewhereSinceItWasShownIsNotSaved) {
  const qint64 code = insert(1, row("000001", 1000));
  FrmSlip_recv* w = openSlip(2, 1, QString::number(code));
  showSlip();
  // Deleting the row after the window has shown it acts as another workstation removing it.
  exec(QStringLiteral("DELETE FROM receive"));
  type(w, 2, QStringLiteral("3000"));
  EXPECT_FALSE(w->Save());
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")});
  // The balance stays as the earlier insert of 1000 left it, so the failed save posted nothing.
  EXPECT_EQ(balances("000001"), QStringLiteral("0 -1000"));
  EXPECT_TRUE(seam.notices.isEmpty());
}

}  // namespace
