#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/ui/TextField.h"
#include "masters/customers/ui/FrmCust_sel.h"
#include "platform/interaction.h"
#include "slip_window_fixture.h"
#include "tools/ui/FrmSeeIDStanbyList.h"
#include "tools/ui/standby_calls.h"

using namespace slip;

namespace {

int StandbyListCount() { return StandbyListWindow()->Queue()->rowCount(); }

class SlipCustomerTest : public SlipWindowTest {
 protected:
  void SetUp() override {
    SlipWindowTest::SetUp();
    StandbyListWindow()->Queue()->clear();
    // Two lines of the 12th, one of the 15th, one of November; a receipt.
    st = state();
    twelfth1 = add(st).code;
    twelfth2 = add(st, QStringLiteral("P2")).code;
    fifteenth = add(st, QStringLiteral("P1"), QStringLiteral("15")).code;
    SlipState november = st;
    november.month = QStringLiteral("2026-11");
    add(november, QStringLiteral("P1"), QStringLiteral("30"));
    ExecOrThrow(
        QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type)"
                       " VALUES (1, '2026-12-12', 'C1', 1000, 100, 1)"));
    ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale - 1100"));
  }
  // The panel as the user sees it: a value on a panel not shown is none.
  static QStringList panel(FrmSlip_sale* slip) {
    QStringList seen;
    for (int i = 0; i <= 5; ++i) {
      const QString name = QStringLiteral("pnlInfo(%1)").arg(i);
      auto* info = slip->findChild<QWidget*>(name);
      seen << (info && info->isVisibleTo(slip) ? caption(slip, name) : QStringLiteral("<hidden>"));
    }
    return seen << slip->findChild<TextField*>(QStringLiteral("txtInput(5)"))->text()
                << slip->findChild<TextField*>(QStringLiteral("txtInput(2)"))->text()
                << findBox(slip, "fbUser")->text();
  }
  // The totals the rows show, the entry row's last.
  static QStringList totals(FrmSlip_sale* slip) {
    const sheet::Sheet& s = grid(slip)->sheet();
    QStringList shown;
    for (int r = 1; r <= s.rows(); ++r) shown << s.displayText(r, kColTotal);
    return shown;
  }

  SlipState st;
  QString twelfth1, twelfth2, fifteenth;
};

// A customer chosen by name lists its lines of the day, then of the month,
// with the entry row, the panel, the day's sums and the balance.
TEST_F(SlipCustomerTest, ACustomerChosenByNameListsTheDayOrTheMonth) {
  ExecOrThrow(
      QStringLiteral("UPDATE customer SET hpno = '010-2222-3333', charge = '00',"
                     " sale_dc = 5, salestop = 2, limitbaln = 500000"));
  FrmSlip_sale* slip = open(1);
  chooseCustomer(slip, QStringLiteral("한빛"));
  EXPECT_EQ(findBox(slip, "fbCust")->code(), QStringLiteral("C1"));
  EXPECT_EQ(listed(slip), (QStringList{twelfth1, twelfth2, QStringLiteral("entry 12")}));
  EXPECT_EQ(panel(slip),
            (QStringList{QStringLiteral("김대표"), QStringLiteral("02-555-0101"),
                         QStringLiteral("010-2222-3333"), QStringLiteral("별도"),
                         // the trade stop and the credit limit, as stored
                         QStringLiteral("2"), QStringLiteral("500000"), QStringLiteral("5"),
                         QStringLiteral("기본단가"), QStringLiteral("관리자")}));
  // The 12th: 1,000 + 2,000 supply, 300 VAT, the receipt's 100 discount.
  EXPECT_EQ(sum(slip, 3, 1), QStringLiteral("3,000"));
  EXPECT_EQ(sum(slip, 5, 1), QStringLiteral("300"));
  EXPECT_EQ(sum(slip, 7, 1), QStringLiteral("100"));
  EXPECT_EQ(sum(slip, 3, 2), QStringLiteral("3,300"));
  EXPECT_EQ(sum(slip, 5, 2), QStringLiteral("1,000"));
  // All four lines (5,500) less the receipt with its discount.
  EXPECT_EQ(sum(slip, 7, 2), QStringLiteral("4,400"));
  // The entry row stands ready in the product column, without a total
  // (not a "0") until a product is in it.
  EXPECT_EQ(grid(slip)->activeRow(), 3);
  EXPECT_EQ(grid(slip)->activeCol(), kColPName);
  EXPECT_EQ(totals(slip), (QStringList{"1,100", "2,200", ""}));
  shot(slip, QStringLiteral("sales_day"));

  slip->findChild<QRadioButton*>(QStringLiteral("optListDay(1)"))->click();
  EXPECT_EQ(listed(slip), (QStringList{twelfth1, twelfth2, fifteenth, QStringLiteral("entry 12")}));
  EXPECT_EQ(totals(slip).last(), QString());
  EXPECT_EQ(ReadSetting(Setting::SlipListMonth), QStringLiteral("1"));
  shot(slip, QStringLiteral("sales_month"));

  // The listing mode stays for the next opening; another text drops the customer.
  slip = open(1);
  EXPECT_TRUE(slip->findChild<QRadioButton*>(QStringLiteral("optListDay(1)"))->isChecked());
  chooseCustomer(slip, QStringLiteral("한빛"));
  EXPECT_EQ(listed(slip).size(), 4);
  QTest::keyClick(findBox(slip, "fbCust")->nameBox(), Qt::Key_Backspace);
  EXPECT_EQ(grid(slip)->sheet().rows(), 0);
  EXPECT_EQ(caption(slip, QStringLiteral("pnlInfo(1)")), QString());
}

TEST_F(SlipCustomerTest, TheHiddenSumsStayHidden) {
  FrmSlip_sale* slip = open(1);
  slip->findChild<QCheckBox*>(QStringLiteral("chkHideSum"))->click();
  EXPECT_EQ(ReadSetting(Setting::SlipHideSum), QStringLiteral("1"));
  chooseCustomer(slip, QStringLiteral("한빛"));
  EXPECT_EQ(sum(slip, 3, 1), QString());
  EXPECT_EQ(sum(slip, 7, 2), QString());
  slip->findChild<QCheckBox*>(QStringLiteral("chkHideSum"))->click();
  EXPECT_EQ(sum(slip, 3, 1), QStringLiteral("3,000"));
  EXPECT_EQ(sum(slip, 7, 2), QStringLiteral("4,400"));
}

// Several customers match: the picker is offered and the one chosen listed.
TEST_F(SlipCustomerTest, ACustomerChosenInThePicker) {
  rules_test::addCustomer(QStringLiteral("C2"), 1, 1, 1, 2, QStringLiteral("한빛유통"));
  FrmSlip_sale* slip = open(1);
  then([](QDialog* d) {
    auto* picker = qobject_cast<FrmCust_sel*>(d);
    ASSERT_TRUE(picker);
    picker->spList()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(picker->spList()->viewport(), Qt::Key_Down);
    QTest::keyClick(picker->spList()->viewport(), Qt::Key_Return);
  });
  chooseCustomer(slip, QStringLiteral("한빛"));
  EXPECT_EQ(findBox(slip, "fbCust")->code(), QStringLiteral("C2"));
  EXPECT_EQ(listed(slip), QStringList{QStringLiteral("entry 12")});
  EXPECT_EQ(caption(slip, QStringLiteral("pnlInfo(3)")), QStringLiteral("포함"));
  EXPECT_EQ(slip->findChild<TextField*>(QStringLiteral("txtInput(2)"))->text(),
            QStringLiteral("2번단가"));
  // Its empty day is the slip being started: nothing is said of it.
  EXPECT_EQ(seam.notices, QStringList());
}

// A supplier or customer found and chosen, with no lines on the day: the
// entry row stands ready and nothing says "검색된 결과가 없습니다.", which
// would read as the supplier not found. A listing the user asks for (the
// refresh button) still says so.
TEST_F(SlipCustomerTest, AChosenPartnerWithoutLinesStartsANewSlipSilently) {
  rules_test::addCustomer(QStringLiteral("C4"), 1, 1, 2, 0, QStringLiteral("대한유통"));
  const struct {
    const char* what;
    int side;
    const char* word;
    const char* code;
  } cases[] = {
      {"a supplier on the purchase slip", 0, "한빛", "C1"},
      {"a customer on the sales slip", 1, "대한", "C4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FrmSlip_sale* slip = open(c.side);
    seam.clear();
    chooseCustomer(slip, QString::fromUtf8(c.word));
    EXPECT_EQ(findBox(slip, "fbCust")->code(), QString::fromUtf8(c.code));
    EXPECT_EQ(listed(slip), QStringList{QStringLiteral("entry 12")});
    EXPECT_EQ(seam.notices, QStringList());
    EXPECT_TRUE(seam.boxes.isEmpty());
    slip->findChild<QPushButton*>(QStringLiteral("btnRefresh"))->click();
    EXPECT_EQ(seam.notices, QStringList{NoSearchResultText()});
  }
}

// A caller's number is taken while the customer box has the focus; a call
// arriving elsewhere waits until it has.
TEST_F(SlipCustomerTest, ACallersNumberTakenInTheCustomerBox) {
  FrmSlip_sale* slip = open(1);
  QLineEdit* box = findBox(slip, "fbCust")->nameBox();
  box->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  main->ProcessCallerID(QStringLiteral("025550101"));
  QCoreApplication::processEvents();
  EXPECT_EQ(findBox(slip, "fbCust")->code(), QStringLiteral("C1"));
  EXPECT_EQ(listed(slip).size(), 3);

  // Elsewhere: the call waits on the stand-by list.
  grid(slip)->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  findBox(slip, "fbCust")->setText(QString());
  main->ProcessCallerID(QStringLiteral("025550101"));
  EXPECT_EQ(findBox(slip, "fbCust")->code(), QString());
  EXPECT_EQ(StandbyListCount(), 1);
  box->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(findBox(slip, "fbCust")->code(), QStringLiteral("C1"));
  EXPECT_EQ(StandbyListCount(), 0);
  // No waiting call: nothing is taken.
  EXPECT_FALSE(slip->InputFromSeeID(QString()));
}

// A trade-stopped customer: refused, or for the administrator allowed by
// the setting with a notice.
TEST_F(SlipCustomerTest, TradeStopTable) {
  ExecOrThrow(QStringLiteral("UPDATE customer SET salestop = 1"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO local_user (code, loginid, name, ocode)"
                     " VALUES ('03', 'STAFF03', '직원', 1)"));
  const QString refused = QStringLiteral("한빛상사는『거래중지』업체입니다.");
  const QString allowed =
      QStringLiteral("한빛상사는『거래중지』업체지만\r\n환경설정에 의해 관리자는 처리가능합니다.");
  struct Case {
    const char* user;
    int allow;
    QString box;
    int rows;
  } cases[] = {
      {"03", 0, refused, 0},
      {"03", 1, refused, 0},
      {"00", 0, refused, 0},
      {"00", 1, allowed, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.user)).arg(c.allow).toStdString());
    FrmSlip_sale* slip = open(1);
    slip->setProperty("m_iAllowTStop", c.allow);
    g_sUCode = QLatin1String(c.user);
    seam.clear();
    chooseCustomer(slip, QStringLiteral("한빛"));
    g_sUCode = QStringLiteral("00");
    EXPECT_EQ(seam.boxTexts(), QStringList{c.box});
    EXPECT_EQ(grid(slip)->sheet().rows(), c.rows);
    EXPECT_EQ(findBox(slip, "fbCust")->text().isEmpty(), c.rows == 0);
  }
}

// The person in charge chosen in the slip becomes the customer's.
TEST_F(SlipCustomerTest, ThePersonInChargeIsChanged) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO local_user (code, loginid, name, ocode)"
                     " VALUES ('03', 'STAFF03', '박직원', 1)"));
  FrmSlip_sale* slip = open(1);
  chooseCustomer(slip, QStringLiteral("한빛"));
  QLineEdit* user = findBox(slip, "fbUser")->nameBox();
  const auto chooseUser = [&] {
    user->setFocus(Qt::MouseFocusReason);
    user->clear();
    typeText(user, QStringLiteral("박직원"));
    QTest::keyClick(user, Qt::Key_Return);
  };
  const QString question =
      QStringLiteral("【한빛상사】에 대한 담당자를【박직원】로 변경하시겠습니까?");
  seam.clear();
  seam.answer(vbNo);
  chooseUser();
  EXPECT_EQ(seam.boxTexts(), QStringList{question});
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT charge FROM customer")).toString(), QString());
  seam.clear();
  seam.answer(vbYes);
  chooseUser();
  EXPECT_EQ(seam.boxes.value(0).title, QStringLiteral("담당자 변경"));
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT charge FROM customer")).toString(),
            QStringLiteral("03"));
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("담당자가 변경되었습니다.")});
  // The lines keep who entered them.
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT MIN(charge) FROM sale")).toString(),
            QStringLiteral("00"));
}

}  // namespace
