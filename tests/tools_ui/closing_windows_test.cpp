/*
 * Drives the month-closing, data-repair and work-slip clearing windows through the same factory
 * the menu uses, on a program folder holding one product bought in September 2026 and partly sold
 * in October. Each modal window is opened by openModal, which hands ModalUsers a callback to run
 * while the dialog is up, so every check and click happens inside that callback. Message boxes and
 * their answers pass through the fixture's seam: answers are queued before a window opens and
 * consumed in order, and the boxes shown are compared after it closes. SetUp resets the globals
 * for the closed month, user code and amount decimals, because the windows read and write them
 * directly.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "../business/costing_fixture.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/options.h"
#include "core/passwords.h"
#include "core/session.h"
#include "core/session_options.h"
#include "modal_users.h"
#include "platform/interaction.h"
#include "program_fixture.h"
#include "test_database.h"
#include "tools/month_closing.h"
#include "tools/ui/tool_windows.h"
#include "tools/work_slips.h"
#include "window_driver.h"

namespace {

// The closing, repair and clearing windows, opened by the factories the
// main window's menu opens them with.
class ClosingWindowsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Registers the tool windows so CreateForm can build them by the names the tests pass.
    RegisterToolWindows();
    // "000000" is what the reopening test expects once every month is reopened, so it stands for
    // nothing closed; user code "00" is the one the clearing window lets through as administrator.
    g_sLockMon = QStringLiteral("000000");
    g_sUCode = QStringLiteral("00");
    g_nAmtDec = 0;
    using namespace costing_test;
    // One product at 90, five bought on 2026-09-10 at 120 and two sold on 2026-10-20; September is
    // the first dated month, which is why the closing window first proposes 2026/09.
    product(QStringLiteral("P00001"), 90);
    bought(QStringLiteral("B1"), QStringLiteral("P00001"), QStringLiteral("2026-09-10"), 5, 120);
    sold(QStringLiteral("A1"), QStringLiteral("P00001"), QStringLiteral("2026-10-20"), 2);
  }
  // Opens the window by its factory, modally, for `user`.
  void openModal(const QString& name, ModalUsers::User user) {
    // The queued callback is what runs inside the modal loop; without it ShowModal would wait for
    // a user.
    ModalUsers users;
    users.then(std::move(user));
    std::unique_ptr<QWidget> w(CreateForm(name));
    ASSERT_NE(w, nullptr);
    auto* dialog = qobject_cast<QDialog*>(w.get());
    ASSERT_NE(dialog, nullptr);
    ShowModal(dialog);
    // Fails if the dialog closed before the queued callback was run.
    EXPECT_TRUE(users.allServed());
  }
  // An ASSERT in this void helper only returns from the helper, so a missing field is reported
  // while the calling callback goes on.
  static void type(QDialog* d, const char* name, const QString& text) {
    auto* field = d->findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_NE(field, nullptr) << name;
    field->setText(text);
  }
  static QString field(QDialog* d, const char* name) {
    return d->findChild<QLineEdit*>(QLatin1String(name))->text();
  }
  static bool enabled(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QLatin1String(name))->isEnabled();
  }
};

TEST_F(ClosingWindowsTest, TheClosingWindowProposesClosesAndReopensWithItsQuestions) {
  openModal(QStringLiteral("FrmTool_LockMon"), [&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("월 마감"));
    EXPECT_EQ(field(d, "htYear"), QStringLiteral("2026"));
    EXPECT_EQ(field(d, "htMon"), QStringLiteral("09"));
    // Nothing is closed yet, so there is nothing to reopen.
    EXPECT_FALSE(enabled(d, "btnUnLock"));
    // Months 13, 12 and 8 are each refused with their own box, in the order checked after the
    // window closes, and none moves the closed month.
    type(d, "htMon", QStringLiteral("13"));
    WindowDriver::click(d, QStringLiteral("btnLock"));
    type(d, "htMon", QStringLiteral("12"));
    WindowDriver::click(d, QStringLiteral("btnLock"));
    type(d, "htMon", QStringLiteral("8"));
    WindowDriver::click(d, QStringLiteral("btnLock"));
    // Closing October closes September and October together, so the stored closed month becomes
    // 202610.
    type(d, "htMon", QStringLiteral("10"));
    WindowDriver::click(d, QStringLiteral("btnLock"));
  });
  EXPECT_EQ(seam.boxTexts(), QStringList({ClosingBadDateText(), CurrentMonthText(),
                                          AlreadyClosedText(), ClosingDoneText()}));
  EXPECT_EQ(g_sLockMon, QStringLiteral("202610"));

  seam.boxes.clear();
  // One answer per reopen question, used in order: No first, then Yes.
  seam.answer(vbNo);
  seam.answer(vbYes);
  openModal(QStringLiteral("FrmTool_LockMon"), [&](QDialog* d) {
    // With October closed the window proposes the month after it.
    EXPECT_EQ(field(d, "htMon"), QStringLiteral("11"));
    type(d, "htMon", QStringLiteral("10"));
    EXPECT_TRUE(enabled(d, "btnUnLock"));
    // September, the first closed month, can be picked too, and it is the month the reopen
    // question names.
    type(d, "htMon", QStringLiteral("9"));
    EXPECT_TRUE(enabled(d, "btnUnLock"));
    WindowDriver::shot(d, QStringLiteral("closing_reopen_without_rows"));
    WindowDriver::click(d, QStringLiteral("btnUnLock"));  // No
    WindowDriver::click(d, QStringLiteral("btnUnLock"));  // Yes
    // Reopening back to September leaves nothing closed, so the button turns off.
    EXPECT_FALSE(enabled(d, "btnUnLock"));
    WindowDriver::click(d, QStringLiteral("btnClose"));
  });
  // Question, question again, then done: the No answer shows no box of its own and changes
  // nothing.
  ASSERT_EQ(seam.boxes.size(), 3);
  EXPECT_EQ(seam.boxes[0].text, ReopenQuestionText(QStringLiteral("2026-09")));
  EXPECT_EQ(seam.boxes[2].text, ReopeningDoneText());
  EXPECT_EQ(g_sLockMon, QStringLiteral("000000"));
  // Reopening also removes the stock rows the closing carried forward.
  EXPECT_EQ(CountRows(QStringLiteral("invn_base")), 0);
}

TEST_F(ClosingWindowsTest, WithNothingDatedTheClosingWindowSaysSoAndOffersNothing) {
  ExecOrThrow(QStringLiteral("DELETE FROM sale"));
  ExecOrThrow(QStringLiteral("DELETE FROM buy"));
  openModal(QStringLiteral("FrmTool_LockMon"), [&](QDialog* d) {
    EXPECT_EQ(field(d, "htYear"), QStringLiteral("2026"));
    // With no sale or buy rows the proposal falls to 2026/12 and neither button is offered.
    EXPECT_EQ(field(d, "htMon"), QStringLiteral("12"));
    EXPECT_FALSE(enabled(d, "btnLock"));
    EXPECT_FALSE(enabled(d, "btnUnLock"));
    // Leaving the month field writes it with two digits.
    type(d, "htMon", QStringLiteral("7"));
    // setText alone does not emit editingFinished, so the signal is invoked to act as leaving the
    // field.
    QMetaObject::invokeMethod(d->findChild<QLineEdit*>(QStringLiteral("htMon")), "editingFinished");
    EXPECT_EQ(field(d, "htMon"), QStringLiteral("07"));
  });
  // The only box in this case is the nothing-to-close notice; no click reached a closing.
  EXPECT_EQ(seam.boxTexts(), QStringList({NothingToCloseText()}));
}

// September closed with nothing to carry (no customer rows, its stock sold
// out) has no month row; the window offers to reopen it all the same, for
// the stored closed month says it is closed.
TEST_F(ClosingWindowsTest, AMonthClosedWithoutMonthRowsCanBeReopened) {
  ExecOrThrow(QStringLiteral("DELETE FROM cust_base"));
  ExecOrThrow(QStringLiteral("DELETE FROM invn_base"));
  // Five sold in September against the five bought leaves no stock to carry, so closing September
  // writes no rows at all.
  costing_test::sold(QStringLiteral("A2"), QStringLiteral("P00001"), QStringLiteral("2026-09-20"),
                     5);
  ASSERT_TRUE(CloseMonths(QStringLiteral("2026-09"), QStringLiteral("2026-09")));
  ASSERT_EQ(CountRows(QStringLiteral("invn_base")) + CountRows(QStringLiteral("cust_base")), 0);
  seam.answer(vbYes);
  openModal(QStringLiteral("FrmTool_LockMon"), [&](QDialog* d) {
    // Closed through September, the window proposes October; October is not closed, so unlock
    // stays off until 9 is typed.
    EXPECT_EQ(field(d, "htMon"), QStringLiteral("10"));
    EXPECT_FALSE(enabled(d, "btnUnLock"));
    type(d, "htMon", QStringLiteral("9"));
    EXPECT_TRUE(enabled(d, "btnUnLock"));
    WindowDriver::shot(d, QStringLiteral("closing_reopen_without_rows"));
    WindowDriver::click(d, QStringLiteral("btnUnLock"));
    EXPECT_FALSE(enabled(d, "btnUnLock"));
    WindowDriver::click(d, QStringLiteral("btnClose"));
  });
  EXPECT_EQ(seam.boxTexts(),
            QStringList({ReopenQuestionText(QStringLiteral("2026-09")), ReopeningDoneText()}));
  EXPECT_EQ(g_sLockMon, QStringLiteral("000000"));
}

// A closing whose October fails keeps September closed and says so; the
// window stays open and its next closing goes on from October.
TEST_F(ClosingWindowsTest, AClosingThatFailsInALaterMonthGoesOnFromThereNextTime) {
  // The trigger refuses only rows dated 202611, which closing October writes as its carried stock,
  // so September closes and October fails with this message.
  ASSERT_TRUE(RefuseWritesWhere(QStringLiteral("invn_base"), QStringLiteral("INSERT"),
                                QStringLiteral("NEW.yyyymm = '202611'"),
                                QStringLiteral("10월 재고 저장 실패")));
  openModal(QStringLiteral("FrmTool_LockMon"), [&](QDialog* d) {
    EXPECT_EQ(field(d, "htMon"), QStringLiteral("09"));
    type(d, "htMon", QStringLiteral("10"));
    WindowDriver::click(d, QStringLiteral("btnLock"));
    // A failed closing keeps the window open and the closed month at the last month that
    // succeeded.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(g_sLockMon, QStringLiteral("202609"));
    db::Error error;
    // The server database names the table in DROP TRIGGER and the file database does not, so the
    // statement depends on where the tests run.
    ASSERT_TRUE(g_oMainConn->execScript(
        TestOnServer() ? QStringLiteral("DROP TRIGGER refuse_some_invn_base_insert ON invn_base")
                       : QStringLiteral("DROP TRIGGER refuse_some_invn_base_insert"),
        &error))
        << error.message.toStdString();
    // htMon still holds 10, so this second closing starts again at October.
    WindowDriver::click(d, QStringLiteral("btnLock"));
  });
  ASSERT_EQ(seam.boxes.size(), 3) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("10월 재고 저장 실패")));
  EXPECT_EQ(seam.boxes[1].text,
            PartlyClosedText(QStringLiteral("2026-09"), QStringLiteral("2026-09"),
                             QStringLiteral("2026-10"), false));
  EXPECT_EQ(seam.boxes[2].text, ClosingDoneText());
  EXPECT_EQ(g_sLockMon, QStringLiteral("202610"));
  // One carried row for the one product, written by the second try.
  EXPECT_EQ(CountRows(QStringLiteral("invn_base"), QStringLiteral("yyyymm = '202611'")), 1);
}

TEST_F(ClosingWindowsTest, TheRepairWindowLogsEachSideAndAsksForATick) {
  rules_test::addCustomer(QStringLiteral("C00001"), 1, 2, 2, 0, QStringLiteral("한빛상사"));
  // The stored base sale of 300 makes the first run log one balance repair for the customer, 0 ->
  // 300.
  ExecOrThrow(QStringLiteral("UPDATE customer SET cust_base_sale = 300"));
  std::unique_ptr<QWidget> w(CreateForm(QStringLiteral("FrmTool_Repair")));
  ASSERT_NE(w, nullptr);
  // Not modal: this window is shown and driven directly, with no callback.
  w->show();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("자료복구"));
  WindowDriver::click(w.get(), QStringLiteral("btnLock"));
  auto* log = w->findChild<QPlainTextEdit*>(QStringLiteral("txtLog"));
  EXPECT_EQ(log->toPlainText(), QStringLiteral("모든 미불자료가 정상입니다.\n"
                                               "잔액복구: 한빛상사 0 -> 300\n"));
  // The second run finds both sides in order, so the first run's repair was stored.
  WindowDriver::click(w.get(), QStringLiteral("btnLock"));
  EXPECT_EQ(log->toPlainText(), QStringLiteral("모든 미불자료가 정상입니다.\n"
                                               "모든 미수자료가 정상입니다.\n"));
  // With the first list entry unticked the run does nothing but show the box.
  w->findChild<QListWidget*>(QStringLiteral("List1"))->item(0)->setCheckState(Qt::Unchecked);
  WindowDriver::click(w.get(), QStringLiteral("btnLock"));
  EXPECT_EQ(seam.boxTexts(), QStringList({QStringLiteral("복구할 자료가 선택되지 않았습니다.")}));
}

TEST_F(ClosingWindowsTest, TheClearingWindowAsksThePasswordAndTheQuestionAndClosesAtTheThirdTry) {
  // The administrator password is stored as its hash, so a typed password only matches through the
  // same hashing.
  ExecOrThrow(QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE loginid = 'ADMIN'"),
              {HashPassword(QStringLiteral("it's me"))});
  seam.answer(vbNo);
  seam.answer(vbYes);
  openModal(QStringLiteral("FrmTool_ClearAll"), [&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("작업전표 삭제"));
    EXPECT_TRUE(d->findChild<QPlainTextEdit*>(QStringLiteral("txtLog"))
                    ->toPlainText()
                    .contains(QStringLiteral("    *작업전표 삭제란?")));
    // The quote doubled, as SQL escaping writes it, is refused: the password is compared as typed.
    type(d, "htPwd", QStringLiteral("it''s me"));
    WindowDriver::click(d, QStringLiteral("btnDelete"));
    type(d, "htPwd", QStringLiteral("it's me"));
    WindowDriver::click(d, QStringLiteral("btnDelete"));  // No
    // The No answer leaves the sale row in place.
    EXPECT_EQ(CountRows(QStringLiteral("sale")), 1);
    WindowDriver::click(d, QStringLiteral("btnDelete"));  // Yes
    // A finished clearing leaves the progress bar at its maximum.
    EXPECT_EQ(d->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(),
              d->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->maximum());
    // The window stays open after clearing and closes only on btnClose.
    EXPECT_TRUE(d->isVisible());
    WindowDriver::click(d, QStringLiteral("btnClose"));
  });
  EXPECT_EQ(seam.boxTexts(), QStringList({AdminPasswordWrongText(), ClearQuestionText(),
                                          ClearQuestionText(), ClearDoneText()}));
  EXPECT_EQ(CountRows(QStringLiteral("sale")) + CountRows(QStringLiteral("buy")), 0);

  // Not the administrator: refused whatever is typed, no try counted; then
  // three wrong passwords close the window.
  seam.boxes.clear();
  openModal(QStringLiteral("FrmTool_ClearAll"), [&](QDialog* d) {
    // Set inside the callback, after the window opened, so the user code is checked at each click.
    g_sUCode = QStringLiteral("01");
    type(d, "htPwd", QStringLiteral("it's me"));
    // Three refusals, and still two wrong passwords leave the window open, so refusals count no
    // tries.
    for (int i = 0; i < 3; ++i) WindowDriver::click(d, QStringLiteral("btnDelete"));
    g_sUCode = QStringLiteral("00");
    type(d, "htPwd", QStringLiteral("wrong"));
    WindowDriver::click(d, QStringLiteral("btnDelete"));
    WindowDriver::click(d, QStringLiteral("btnDelete"));
    EXPECT_TRUE(d->isVisible());
    // The third wrong password closes the window.
    WindowDriver::click(d, QStringLiteral("btnDelete"));
    EXPECT_FALSE(d->isVisible());
  });
  EXPECT_EQ(seam.boxTexts(), QStringList({AdminOnlyText(), AdminOnlyText(), AdminOnlyText(),
                                          AdminPasswordWrongText(), AdminPasswordWrongText(),
                                          AdminPasswordWrongText()}));
}

}  // namespace
