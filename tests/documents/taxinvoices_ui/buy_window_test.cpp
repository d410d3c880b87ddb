#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "app/windows.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TickList.h"
#include "common/ui/form_preset.h"
#include "common/ui/forms.h"
#include "core/session.h"
#include "documents/taxinvoices/ui/FrmTax_buy.h"
#include "main_window_start.h"
#include "print_qstring.h"
#include "test_database.h"

namespace {

// The purchase invoice window as the menu opens it, with the May purchase
// lines of two suppliers.
class BuyWindowTest : public MenuWindowTest<FrmTax_buy> {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    RegisterAppWindows();
    for (const auto& [code, name] : {std::pair{"C1", "가나상사"}, std::pair{"C2", "다라유통"}})
      ExecOrThrow(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part)"
                                 " VALUES (?, 1, ?, ?, 0)"),
                  {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(name)});
    ExecOrThrow(
        QStringLiteral("INSERT INTO product_m (code, name, norm, unit)"
                       " VALUES ('P1', '볼트', 'M8', 'EA')"));
    addBuy("A1", "C1", "2026-05-02", 2, 1000);
    addBuy("A2", "C1", "2026-05-09", 3, 1000);
    addBuy("B1", "C2", "2026-05-02", 4, 500);
    seam.clock = QDateTime(QDate(2026, 6, 10), QTime(10, 0));
  }

  static void addBuy(const char* code, const char* ccode, const char* date, double qnt,
                     double price) {
    ExecOrThrow(QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, pname, pnorm,"
                               " qnt, price, amount, tax, total, dealdate)"
                               " VALUES (?, 1, ?, 1, 'P1', '볼트', 'M8', ?, ?, ?, ?, ?, ?)"),
                {QString::fromUtf8(code), QString::fromUtf8(ccode), qnt, price, qnt * price,
                 qnt * price / 10, qnt * price * 1.1, QString::fromUtf8(date)});
  }
  static QString links() {
    return JoinRows(QStringLiteral("SELECT code || ':' || taxlistno FROM buy ORDER BY code"));
  }
  static int invoices() { return CountRows(QStringLiteral("taxlist_m")); }

  FrmTax_buy* openBuy() {
    return openFromMenu(QStringLiteral("mnuBuyTax"), QStringLiteral("FrmTax_buy"));
  }
  void setPeriod(const char* from, const char* to) {
    auto* period = window->findChild<QObject*>(QStringLiteral("hmDate"));
    period->setProperty("StartDate", QString::fromUtf8(from));
    period->setProperty("EndDate", QString::fromUtf8(to));
  }
  QString field(const char* name) const {
    return window->findChild<QObject*>(QLatin1String(name))->property("text").toString();
  }
  void tickAll() { QTest::mouseClick(window->ticks()->allBox(), Qt::LeftButton); }
};

// From the menu: May's taxable lines with the proposed serial; F2 records
// one invoice per supplier and shows them in 처리내역, where F2 (its button
// disabled) records nothing and says nothing; one ticked line of the
// two-line invoice deletes it whole after the question, and its lines are
// back in the unissued list.
TEST_F(BuyWindowTest, RecordListAndDeleteWholeInvoices) {
  ASSERT_TRUE(openBuy());
  setPeriod("2026-05-01", "2026-05-31");
  click(QStringLiteral("btnQuery"));
  EXPECT_EQ(rows(), 5);  // three lines, C1's subtotal, the total
  EXPECT_EQ(field("htTaxSn"), "000001");
  EXPECT_EQ(row(1).mid(1, 6),
            (QStringList{"C1 가나상사", "미발행", "미발행", "2026-05-02", "볼트(M8)", "EA"}));
  WindowDriver::shot(window, QStringLiteral("FrmTax_buy"));

  window->findChild<QObject*>(QStringLiteral("hdDate"))->setProperty("Text", "2026-06-05");
  tickAll();
  key(Qt::Key_F2);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
  // 처리내역 of May: the invoices bear June's issue date.
  EXPECT_EQ(seam.notices,
            (QStringList{"계산서 처리가 완료되었습니다.", "검색된 결과가 없습니다."}));
  EXPECT_EQ(links(), "A1:260502000001,A2:260502000001,B1:260502000002");
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT code || ' ' || issuedate FROM taxlist_m"
                                    " WHERE taxsn = 2 AND bookno = 0 AND issueno = 0")),
            "260502000002 2026-06-05");
  EXPECT_EQ(field("htTaxSn"), "000002");
  ASSERT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("chkRePrn"))->isChecked());
  EXPECT_FALSE(window->button(QStringLiteral("btnRecAdd"))->isEnabled());

  // 처리내역 lists by issue date.
  setPeriod("2026-06-01", "2026-06-30");
  click(QStringLiteral("btnQuery"));
  EXPECT_EQ(rows(), 5);  // three lines, the two-line invoice's subtotal, the total
  WindowDriver::shot(window, QStringLiteral("FrmTax_buy_issued"));

  seam.clear();
  tickAll();
  key(Qt::Key_F2);
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_TRUE(seam.notices.isEmpty());
  EXPECT_EQ(invoices(), 2);

  tickAll();  // off again
  window->ticks()->setTicked(1, true);
  seam.answer(vbYes);
  key(Qt::Key_F4);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith("선택된 발행내역 자료를 삭제하시겠습니까?"));
  EXPECT_EQ(links(), "A1:,A2:,B1:260502000002");
  EXPECT_EQ(invoices(), 1);
  EXPECT_EQ(CountRows(QStringLiteral("taxlist_d")), 1);
}

// Nothing ticked, or a deletion answered No: a message or nothing, and
// nothing written.
TEST_F(BuyWindowTest, RefusalsWriteNothing) {
  ASSERT_TRUE(openBuy());
  setPeriod("2026-05-01", "2026-05-31");
  click(QStringLiteral("btnQuery"));
  click(QStringLiteral("btnRecAdd"));
  EXPECT_EQ(seam.boxTexts(), QStringList{"계산서 처리할 자료가 선택되지 않았습니다."});
  EXPECT_EQ(invoices(), 0);

  tickAll();
  seam.clear();
  window->findChild<QObject*>(QStringLiteral("htTaxSn"))->setProperty("text", "");
  click(QStringLiteral("btnRecAdd"));
  EXPECT_EQ(seam.boxTexts(), QStringList{"일련번호를 입력하세요."});
  EXPECT_EQ(invoices(), 0);

  window->findChild<QObject*>(QStringLiteral("htTaxSn"))->setProperty("text", "000005");
  click(QStringLiteral("btnRecAdd"));
  EXPECT_EQ(invoices(), 2);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT taxsn FROM taxlist_m ORDER BY taxsn")), "5,6");

  setPeriod("2026-06-01", "2026-06-30");
  click(QStringLiteral("btnQuery"));
  seam.clear();
  tickAll();
  seam.answer(vbNo);
  click(QStringLiteral("btnRecDel"));
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(invoices(), 2);
  EXPECT_TRUE(seam.notices.isEmpty());
}

// Opened as the purchase slip editor opens it (F11): the slip's day and
// supplier in the automatic mode; it lists that supplier's lines of the day, ticks
// them and records them once the user agrees.
TEST_F(BuyWindowTest, TheSlipEditorsOpenerRecordsAfterTheQuestion) {
  startMain();
  QWidget* form = ReopenForm(QStringLiteral("FrmTax_buy"));
  ASSERT_TRUE(form);
  window = qobject_cast<FrmTax_buy*>(form);
  ASSERT_TRUE(window->takePreset(
      {.customer = FormPreset::Customer{QStringLiteral("가나상사"), QStringLiteral("C1")},
       .period = std::make_pair(QStringLiteral("2026-05-02"), QStringLiteral("2026-05-02")),
       .automatic = true}));
  seam.answer(vbYes);
  ShowChildForm(form);
  QCoreApplication::processEvents();
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, "선택된 자료를 계산서처리 하시겠습니까?");
  EXPECT_EQ(links(), "A1:260502000001,A2:,B1:");
}

}  // namespace
