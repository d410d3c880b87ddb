// The slip as its side shows it, the balances before and after it, and
// the details each settlement means asks for.
#include <QLabel>

#include "recv_windows_fixture.h"

namespace {

class SlipWindowTest : public RecvWindowsTest {};

TEST_F(SlipWindowTest, EachSideSpeaksOfItsOwnMoney) {
  const struct {
    int side;
    const char* title;
    const char* amount;
    const char* prev;
    const char* cur;
    const char* list;
    const char* date;
    const char* total;
  } sides[] = {
      {1, "입금전표 - 『등록』", "*입 금 액", "전 미 수:", "현 미 수:", "입금검색(&F)    ",
       "*입금일자", "입금합계:"},
      {0, "출금전표 - 『등록』", "*출 금 액", "전 미 불:", "현 미 불:", "출금검색(&F)    ",
       "*출금일자", "출금합계:"},
  };
  for (const auto& s : sides) {
    SCOPED_TRACE(s.side);
    FrmSlip_recv* w = openSlip(1, s.side);
    showSlip();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(s.title));
    EXPECT_EQ(caption(w, QStringLiteral("pnlLabel(5)")), QString::fromUtf8(s.amount));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("Label1(1)"))->text(), QString::fromUtf8(s.prev));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("Label1(2)"))->text(), QString::fromUtf8(s.cur));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("Label1(3)"))->text(), QString::fromUtf8(s.total));
    EXPECT_EQ(control<QPushButton>(w, QStringLiteral("btnListRecv"))->text(),
              QString::fromUtf8(s.list));
    EXPECT_EQ(caption(w, QStringLiteral("pnlLabel(0)")), QString::fromUtf8(s.date));
    EXPECT_EQ(w->hdField(0)->text(), QStringLiteral("2026-12-12"));
    EXPECT_EQ(balancesShown(w), (QStringList{"0 ", "0 ", "0 "}));
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("btnNewRecv"))->isEnabled());
    EXPECT_FALSE(w->chkContinueAdd()->isVisible());
    shot(w, QStringLiteral("slip_side%1_cash").arg(s.side));
    for (int type : {2, 5, 6}) {
      chooseMeans(w, type);
      shot(w, QStringLiteral("slip_side%1_type%2").arg(s.side).arg(type));
    }
    delete w;
  }
}

}  // namespace

namespace {

TEST_F(SlipWindowTest, TheBalanceBeforeAndAfterTheSlipAsItIsTyped) {
  exec(
      QStringLiteral("UPDATE customer SET curn_baln_sale = 50000, curn_baln_buy = 20000"
                     " WHERE code = '000001'"));
  FrmSlip_recv* w = openSlip(1, 1);
  showSlip();
  pickPartner(w, QStringLiteral("000001"));
  EXPECT_EQ(field(w, 2)->text(), QStringLiteral("30,000"));
  box(w, "chkSkipDC")->setChecked(false);
  type(w, 3, QStringLiteral("1000"));
  EXPECT_EQ(balancesShown(w), (QStringList{"30,000 ", "31,000 ", "-1,000 "}));
  // The payment side nets the other way.
  delete w;
  w = openSlip(1, 0);
  showSlip();
  pickPartner(w, QStringLiteral("000001"));
  EXPECT_EQ(balancesShown(w), (QStringList{"-30,000 ", "-30,000 ", "0 "}));
  delete w;

  // A partner given by the opener (the sales slip's customer) is offered
  // the same way, and the partner box leaves the tab order.
  w = openSlip(1, 1, QStringLiteral("000001"));
  EXPECT_EQ(cust(w)->text(), QStringLiteral("가나상사"));
  EXPECT_EQ(field(w, 2)->text(), QStringLiteral("30,000"));
  EXPECT_EQ(balancesShown(w), (QStringList{"30,000 ", "30,000 ", "0 "}));
  showSlip();
  EXPECT_FALSE(cust(w)->nameBox()->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(field(w, 2)->hasFocus());
}

TEST_F(SlipWindowTest, AStoredSlipIsInsideTheBalanceItShows) {
  // A receipt of 30,000 stored; what the partner owes now is 20,000.
  exec(QStringLiteral("UPDATE customer SET curn_baln_sale = 50000 WHERE code = '000001'"));
  exec(QStringLiteral("UPDATE customer SET charge = '00' WHERE code = '000001'"));
  RecvRow r = row("000001", 29000, 1000);
  r.bigo = QStringLiteral("오'닐 메모");
  const qint64 code = insert(1, r);
  FrmSlip_recv* w = openSlip(2, 1, QString::number(code));
  showSlip();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("입금전표 - 『수정』"));
  EXPECT_EQ(balancesShown(w), (QStringList{"50,000 ", "30,000 ", "20,000 "}));
  shot(w, QStringLiteral("slip_stored"));
  EXPECT_EQ(field(w, 13)->text(), QStringLiteral("오'닐 메모"));
  // The row's own staff user (none), not the partner's.
  EXPECT_EQ(control<ucFindBox>(w, QStringLiteral("fbUser"))->code(), QString());
  EXPECT_FALSE(combo(w, "cmbCashType")->isEnabled());
  EXPECT_FALSE(field(w, 6)->isEnabled());
  EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("btnNewRecv"))->isEnabled());
  type(w, 2, QStringLiteral("39000"));
  EXPECT_EQ(balancesShown(w), (QStringList{"50,000 ", "40,000 ", "10,000 "}));
  // A new slip from here starts empty, for the same side.
  click(w, QStringLiteral("btnNewRecv"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("입금전표 - 『등록』"));
  EXPECT_EQ(balancesShown(w), (QStringList{"0 ", "0 ", "0 "}));
  EXPECT_TRUE(combo(w, "cmbCashType")->isEnabled());
}

TEST_F(SlipWindowTest, ACardsFeeAndSettlementDayAreOfferedOnReceiptsOnly) {
  exec(
      QStringLiteral("INSERT INTO crcard (code, name, fee, setday) VALUES"
                     " (1, '비씨카드', 2.5, 3), (2, '현대카드', 1, 0)"));
  seam.clock = QDateTime(QDate(2026, 12, 9), QTime(10, 0));  // a Wednesday
  const auto leaveCard = [](FrmSlip_recv* w, int index) {
    CodeCombo* c = combo(w, "cmbCRCard");
    c->setFocus(Qt::TabFocusReason);
    c->hidePopup();
    c->setCurrentIndex(index);
    QTest::keyClick(c, Qt::Key_Tab);
  };
  FrmSlip_recv* w = openSlip(1, 1);
  showSlip();
  type(w, 2, QStringLiteral("10001"));
  chooseMeans(w, 5);
  leaveCard(w, combo(w, "cmbCRCard")->findText(QStringLiteral("비씨카드")));
  EXPECT_EQ(field(w, 4)->text(), QStringLiteral("250"));
  // Saturday, moved to the Monday.
  EXPECT_EQ(w->hdField(1)->text(), QStringLiteral("2026-12-14"));
  EXPECT_EQ(control<QLabel>(w, QStringLiteral("Label1(4)"))->text(), QStringLiteral("(2.5%)"));
  EXPECT_EQ(control<QLabel>(w, QStringLiteral("Label1(5)"))->text(), QStringLiteral("(3일후)"));
  // A later amount leaves the fee; leaving the card again computes it anew.
  type(w, 2, QStringLiteral("20000"));
  EXPECT_EQ(field(w, 4)->text(), QStringLiteral("250"));
  leaveCard(w, combo(w, "cmbCRCard")->findText(QStringLiteral("비씨카드")));
  EXPECT_EQ(field(w, 4)->text(), QStringLiteral("500"));
  // No settlement days: the date stays as it was.
  leaveCard(w, combo(w, "cmbCRCard")->findText(QStringLiteral("현대카드")));
  EXPECT_EQ(field(w, 4)->text(), QStringLiteral("200"));
  EXPECT_EQ(control<QLabel>(w, QStringLiteral("Label1(5)"))->text(), QString());
  EXPECT_EQ(w->hdField(1)->text(), QStringLiteral("2026-12-14"));
  delete w;

  w = openSlip(1, 0);
  showSlip();
  type(w, 2, QStringLiteral("10001"));
  chooseMeans(w, 5);
  leaveCard(w, combo(w, "cmbCRCard")->findText(QStringLiteral("비씨카드")));
  EXPECT_EQ(field(w, 4)->text(), QStringLiteral("0"));
  EXPECT_EQ(w->hdField(1)->text(), QString());
  EXPECT_FALSE(control<QLabel>(w, QStringLiteral("Label1(5)"))->isVisible());
}

TEST_F(SlipWindowTest, FixedMeansAndSkippedFieldsAreRememberedPerSide) {
  FrmSlip_recv* w = openSlip(1, 1);
  showSlip();
  // As designed: the discount is skipped, the amount is not.
  EXPECT_TRUE(box(w, "chkSkipDC")->isChecked());
  EXPECT_FALSE(field(w, 3)->focusPolicy() & Qt::TabFocus);
  chooseMeans(w, 5);
  box(w, "chkCashTypeFix")->click();
  box(w, "chkSkipAmt")->click();
  EXPECT_FALSE(combo(w, "cmbCashType")->isEnabled());
  // Tab from the means goes past the amount to the staff user.
  combo(w, "cmbCashType")->setEnabled(true);
  combo(w, "cmbCashType")->setFocus(Qt::TabFocusReason);
  combo(w, "cmbCashType")->hidePopup();
  QTest::keyClick(combo(w, "cmbCashType"), Qt::Key_Tab);
  EXPECT_TRUE(control<ucFindBox>(w, QStringLiteral("fbUser"))->nameBox()->hasFocus());
  delete w;

  const auto setting = [](const char* key) {
    return GetSetting(g_sAppName, QStringLiteral("Config"), QLatin1String(key),
                      QStringLiteral("-"));
  };
  EXPECT_EQ(setting("FrmSlip_recv1_CashTypeFix"), QStringLiteral("1"));
  EXPECT_EQ(setting("FrmSlip_recv1_CashTypeFixedItem"), QStringLiteral("5"));
  EXPECT_EQ(setting("FrmSlip_recv1_SkipAmt"), QStringLiteral("1"));
  EXPECT_EQ(setting("FrmSlip_recv0_CashTypeFix"), QStringLiteral("-"));

  // The next receipt starts fixed on card, amount skipped; payments not.
  w = openSlip(1, 1);
  EXPECT_EQ(combo(w, "cmbCashType")->code().toInt(), 5);
  EXPECT_FALSE(combo(w, "cmbCashType")->isEnabled());
  EXPECT_TRUE(box(w, "chkSkipAmt")->isChecked());
  EXPECT_FALSE(field(w, 2)->focusPolicy() & Qt::TabFocus);
  delete w;
  w = openSlip(1, 0);
  EXPECT_EQ(combo(w, "cmbCashType")->code().toInt(), 1);
  EXPECT_TRUE(combo(w, "cmbCashType")->isEnabled());
  EXPECT_FALSE(box(w, "chkSkipAmt")->isChecked());
  // Nothing is written while the window is set up unseen.
  EXPECT_EQ(setting("FrmSlip_recv0_SkipAmt"), QStringLiteral("-"));
  // Unticked again, the amount is back in the tab order and remembered.
  delete w;
  w = openSlip(1, 1);
  showSlip();
  box(w, "chkSkipAmt")->click();
  EXPECT_TRUE(field(w, 2)->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(setting("FrmSlip_recv1_SkipAmt"), QStringLiteral("0"));
}

}  // namespace
