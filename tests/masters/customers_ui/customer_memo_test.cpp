/*
 * Drives the per-customer memo window as a sales slip opens it. It checks loading, saving, the
 * lock while no customer is chosen, the prompt on closing with unsaved changes, and the search
 * across every customer's memo. The fixture seeds two customers, one with a one-line note and one
 * with a two-line note. openForSlip fills the customer box before Proc_Load reads that note. Each
 * save emits custMemoChanged, which a QSignalSpy records.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "business/ui/ucFindBox.h"
#include "core/app_events.h"
#include "cust_windows_fixture.h"
#include "masterdata/master_store.h"
#include "masters/customers/customer_memo.h"
#include "masters/customers/ui/FrmCust_memo.h"
#include "masters/customers/ui/FrmCust_memoFind.h"

namespace {

class CustomerMemoTest : public CustWindowsTest {
 protected:
  void SetUp() override {
    CustWindowsTest::SetUp();
    addCustomer({"C00001", "매출상사", kCustomer});
    addCustomer({"C00002", "두번째상사", kCustomer});
    exec(QStringLiteral("UPDATE customer SET note = '오후 배송' WHERE code = 'C00001'"));
    exec(QStringLiteral("UPDATE customer SET note = '현금만\n선불' WHERE code = 'C00002'"));
  }
  void TearDown() override {
    // A window with unsaved changes asks on close. Answering No lets it close without writing.
    if (memo) {
      if (memo->changed()) seam.answer(vbNo);
      memo->close();
    }
    CustWindowsTest::TearDown();
  }
  // What the sales slip's memo button does: a fresh window on the slip's
  // side and customer, loaded, shown.
  FrmCust_memo* openForSlip(const char* code, const char* name) {
    memo = new FrmCust_memo;
    memo->fbCust->setFilterVal(QStringLiteral("1"));
    memo->fbCust->setText(QString::fromUtf8(name));
    memo->fbCust->setCode(QLatin1String(code));
    // Loading must succeed, or the test runs against an empty memo.
    EXPECT_TRUE(memo->Proc_Load());
    showWindow(memo.data());
    return memo;
  }
  static QString stored(const char* code) {
    // Reads the stored note straight from the customer table.
    return value(QStringLiteral("SELECT note FROM customer WHERE code = ?"), {QLatin1String(code)})
        .toString();
  }

  QPointer<FrmCust_memo> memo;
};

TEST_F(CustomerMemoTest, TheSlipLoadsTheMemoAndHearsOfEverySave) {
  // Records every memo-change signal for the checks at the end.
  QSignalSpy told(&AppEvents::instance(), &AppEvents::custMemoChanged);
  FrmCust_memo* m = openForSlip("C00001", "매출상사");
  EXPECT_EQ(m->windowTitle(), QStringLiteral("거래처별 메모"));
  EXPECT_EQ(m->Text1->toPlainText(), QStringLiteral("오후 배송"));
  EXPECT_TRUE(CustomerMemo::exists(m->Text1->toPlainText()));
  EXPECT_FALSE(m->locked());
  EXPECT_FALSE(m->changed());

  m->Text1->setFocus();
  QTest::keyClick(m->Text1, Qt::Key_End);
  // The apostrophes check that quotes are stored as typed.
  typeText(m->Text1, QStringLiteral(", 'O'사"));
  EXPECT_TRUE(m->changed());
  press(m, Qt::Key_F2);
  EXPECT_EQ(stored("C00001"), QStringLiteral("오후 배송, 'O'사"));
  EXPECT_FALSE(m->changed());
  EXPECT_EQ(seam.notices, QStringList{SavedText()});

  // A memo of blanks is no memo.
  m->Text1->setPlainText(QStringLiteral("   \n  "));
  click(m, QStringLiteral("btnSave"));
  EXPECT_EQ(stored("C00001"), QString());
  ASSERT_EQ(told.size(), 2);
  // Each signal carries the code and whether a memo now exists: true after the first save, false
  // after the blank one.
  EXPECT_EQ(told.at(0), (QList<QVariant>{QStringLiteral("C00001"), true}));
  EXPECT_EQ(told.at(1), (QList<QVariant>{QStringLiteral("C00001"), false}));
}

TEST_F(CustomerMemoTest, WithoutACustomerTheMemoIsLockedAndNothingIsSaved) {
  FrmCust_memo* m = openForSlip("C00001", "매출상사");
  // The user edits the customer's name: the memo goes, locked.
  m->fbCust->nameBox()->setFocus();
  // Typing in the name box drops the chosen code, which clears the memo and locks it.
  typeText(m->fbCust->nameBox(), QStringLiteral("x"));
  EXPECT_TRUE(m->fbCust->code().isEmpty());
  EXPECT_TRUE(m->Text1->toPlainText().isEmpty());
  EXPECT_TRUE(m->locked());
  m->Text1->setFocus();
  // While locked, a key in the memo raises a box and inserts nothing.
  QTest::keyClick(m->Text1, Qt::Key_A);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("거래처를 먼저 입력하세요.")});
  EXPECT_TRUE(m->Text1->toPlainText().isEmpty());

  seam.clear();
  press(m, Qt::Key_F2);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("거래처가 선택되지 않았습니다.")});
  EXPECT_EQ(stored("C00001"), QStringLiteral("오후 배송"));

  // The name typed again and Enter: that customer's memo, ready to type.
  m->fbCust->nameBox()->selectAll();
  typeText(m->fbCust->nameBox(), QStringLiteral("두번째"));
  // Enter resolves the partial name to C00002, loads its two-line memo and moves focus to it.
  QTest::keyClick(m->fbCust->nameBox(), Qt::Key_Return);
  EXPECT_EQ(m->fbCust->code(), QStringLiteral("C00002"));
  EXPECT_EQ(m->Text1->toPlainText(), QStringLiteral("현금만\n선불"));
  EXPECT_FALSE(m->locked());
  EXPECT_TRUE(m->Text1->hasFocus());
}

TEST_F(CustomerMemoTest, ClosingWithChangesAsksAndNeverLosesTheMemo) {
  // Cancel keeps the window open and the note as it was. No closes without saving. Yes saves and
  // closes. Yes with the customer deleted fails to save and keeps the window open.
  const struct {
    const char* what;
    int answer;
    bool customerGone;
    bool closed;
    const char* stored;
  } cases[] = {
      {"cancel", vbCancel, false, false, "오후 배송"},
      {"no", vbNo, false, true, "오후 배송"},
      {"yes", vbYes, false, true, "새 메모"},
      {"yes, but the customer is gone", vbYes, true, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seam.clear();
    exec(QStringLiteral("UPDATE customer SET note = '오후 배송' WHERE code = 'C00001'"));
    FrmCust_memo* m = openForSlip("C00001", "매출상사");
    m->Text1->setPlainText(QStringLiteral("새 메모"));
    // Deleted after loading, so the save finds no customer row.
    if (c.customerGone) exec(QStringLiteral("DELETE FROM customer WHERE code = 'C00001'"));
    seam.answer(c.answer);
    m->close();
    EXPECT_EQ(seam.boxTexts().value(0),
              QStringLiteral("변경된 내용이 저장되지 않았습니다. 지금 저장하시겠습니까?"));
    // Closed means deleted or hidden.
    EXPECT_EQ(memo.isNull() || !memo->isVisible(), c.closed);
    if (!c.customerGone) {
      EXPECT_EQ(stored("C00001"), QString::fromUtf8(c.stored));
    } else {
      // The failed save keeps the memo unsaved: asked again on the next close.
      EXPECT_EQ(seam.notices, QStringList{SaveFailedText()});
      EXPECT_TRUE(memo->changed());
      // Restores the row so the next case finds its customer.
      addCustomer({"C00001", "매출상사", kCustomer});
    }
    flushDeletes();
    // Closes any window still open, answering No to its prompt.
    if (memo) {
      seam.answer(vbNo);
      memo->close();
      flushDeletes();
    }
  }
}

TEST_F(CustomerMemoTest, TheSearchFindsMemosOfEveryCustomerAndShowsTheOneChosen) {
  FrmCust_memo* m = openForSlip("C00001", "매출상사");
  // This unsaved change is later dropped when a search hit is chosen. No prompt is raised, and
  // changed() reads false afterwards.
  m->Text1->setPlainText(QStringLiteral("버려질 변경"));

  // The input "*" lists every customer that has a memo.
  seam.answerInput(QStringLiteral("*"));
  then([](QDialog* d) {
    auto* list = qobject_cast<FrmCust_memoFind*>(d);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("메모검색"));
    ASSERT_EQ(list->List1()->count(), 2);
    EXPECT_EQ(list->List1()->item(0)->text(),
              CustomerMemo::hitLine({QStringLiteral("C00002"), QStringLiteral("두번째상사"),
                                     QStringLiteral("현금만\n선불")}));
    EXPECT_EQ(list->List1()->currentRow(), 0);
    // Space picks the current row, C00002, and loads its memo into the window.
    QTest::keyClick(list->List1(), Qt::Key_Space);
  });
  press(m, Qt::Key_F5);
  EXPECT_EQ(seam.inputs.size(), 1);
  EXPECT_EQ(m->fbCust->code(), QStringLiteral("C00002"));
  EXPECT_EQ(m->fbCust->text(), QStringLiteral("두번째상사"));
  EXPECT_EQ(m->Text1->toPlainText(), QStringLiteral("현금만\n선불"));
  EXPECT_FALSE(m->changed());
  EXPECT_FALSE(m->locked());

  // Esc in the list changes nothing; words without a memo are told.
  seam.answerInput(QStringLiteral("배송"));
  // Esc closes the list without changing the chosen customer.
  then([](QDialog* d) { QTest::keyClick(d->findChild<QListWidget*>(), Qt::Key_Escape); });
  press(m, Qt::Key_F5);
  EXPECT_EQ(m->fbCust->code(), QStringLiteral("C00002"));
  // A word with no hit raises a box. Blank input and a cancelled input raise neither a box nor the
  // list.
  seam.answerInput(QStringLiteral("없는말"));
  press(m, Qt::Key_F5);
  seam.answerInput(QStringLiteral("  "));
  press(m, Qt::Key_F5);
  seam.answerInput(std::nullopt);
  press(m, Qt::Key_F5);
  // With every note cleared, "*" reports that no customer has a memo.
  exec(QStringLiteral("UPDATE customer SET note = ''"));
  seam.answerInput(QStringLiteral("*"));
  press(m, Qt::Key_F5);
  EXPECT_EQ(seam.boxTexts(),
            (QStringList{QStringLiteral("검색어에 해당하는 메모를 찾을 수 없습니다."),
                         QStringLiteral("메모가 기록된 거래처가 없습니다.")}));
  // Only the two searches that found memos opened the list.
  EXPECT_EQ(shown,
            (QStringList{QStringLiteral("FrmCust_memoFind"), QStringLiteral("FrmCust_memoFind")}));
}

}  // namespace
