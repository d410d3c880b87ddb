// The purchase-and-sale summary and book as the user lists them: each
// against its golden file, the drill-down from the summary into the book
// and back, the rights they are opened with, the receivables' button.
#include <QAbstractButton>
#include <QTest>
#include <functional>

#include "business/ui/ucFindBox.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "golden_csv.h"
#include "ledgers_fixture.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ledgers/salebuy.h"

namespace {

const QString kBook = QStringLiteral("FrmRPT_salebuy_dtl");
const QString kSummary = QStringLiteral("FrmRPT_salebuy_sum");

class SaleBuyReportTest : public LedgersWindowTest {
 protected:
  // The filters as the windows open with them.
  void defaults() {
    choose(SaleBuy::kCustomerBox, QString(), QString());
    tick(SaleBuy::kWithVat, true);
    tick(SaleBuy::kBothSidesOnly, false);
  }
  static QString setting(const char* key) {
    return GetSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(key));
  }
  ReportForm* shown(const QString& form) const { return FindForm<ReportForm>(form); }
  void doubleClick(int row, int col) {
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(row, col).center());
  }
};

TEST_F(SaleBuyReportTest, EachWindowAndFilterListsAsTheGoldenFilesHoldThem) {
  struct Case {
    const char* name;
    QString start;
    std::function<void()> set;
  };
  const std::pair<const char*, std::vector<Case>> windows[] = {
      {"mnuBuySaleSum",
       {{"December, with VAT", kDec1, [] {}},
        {"December, without VAT", kDec1, [this] { tick(SaleBuy::kWithVat, false); }},
        {"customers of both sides only", kDec1, [this] { tick(SaleBuy::kBothSidesOnly, true); }},
        {"a supplier chosen: both sides only does not hold", kDec1,
         [this] {
           tick(SaleBuy::kBothSidesOnly, true);
           choose(SaleBuy::kCustomerBox, QStringLiteral("000003"), QStringLiteral("마바유통"));
         }},
        {"a customer of another place chosen", kDec1,
         [this] {
           choose(SaleBuy::kCustomerBox, QStringLiteral("000005"), QStringLiteral("자차물산"));
         }},
        {"from the 10th", QStringLiteral("2026-12-10"), [] {}}}},
      {"mnuBusiLedger",
       {{"December, with VAT", kDec1, [] {}},
        {"December, without VAT", kDec1, [this] { tick(SaleBuy::kWithVat, false); }},
        {"one customer alone", kDec1,
         [this] {
           choose(SaleBuy::kCustomerBox, QStringLiteral("000002"), QStringLiteral("다라상회"));
         }},
        {"both sides only, a customer of one side chosen", kDec1,
         [this] {
           tick(SaleBuy::kBothSidesOnly, true);
           choose(SaleBuy::kCustomerBox, QStringLiteral("000001"), QStringLiteral("가나상사"));
         }},
        {"from the 10th", QStringLiteral("2026-12-10"), [] {}}}},
  };
  for (const auto& [item, cases] : windows) {
    ASSERT_TRUE(openMenu(QLatin1String(item)));
    QString text;
    for (const Case& c : cases) {
      defaults();
      c.set();
      query(c.start, kDec31);
      text += QStringLiteral("# ") + QString::fromUtf8(c.name) + QLatin1Char('\n') +
              SheetCsv(grid()->sheet());
      WindowDriver::shot(window->parentWidget(),
                         QStringLiteral("%1_%2").arg(QLatin1String(item)).arg(&c - cases.data()));
    }
    const QString file = QLatin1String(item) == QLatin1String("mnuBuySaleSum")
                             ? QStringLiteral("salebuy_summary.csv")
                             : QStringLiteral("salebuy_book.csv");
    EXPECT_TRUE(MatchesGolden(QStringLiteral(LEDGERS_GOLDEN_DIR "/") + file, text));
  }
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// A double click on a customer of the summary opens the book on that
// customer and the summary's period, even where the book's own
// "동시거래처만" would show nothing of a customer of one side; the box's
// remembered choice stays. "집계화면" goes back.
TEST_F(SaleBuyReportTest, ADoubleClickOpensTheBookOfThatCustomerAndPeriod) {
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("매입매출장_동시거래처만"),
              QStringLiteral("1"));
  ASSERT_TRUE(openMenu(QStringLiteral("mnuBuySaleSum")));
  query(kDec1, QStringLiteral("2026-12-20"));
  // Changed after the listing: the book takes the period of the rows.
  window->hmDate()->setStartDate(QStringLiteral("2026-11-01"));
  const int gana = rowOf(RowKind::Detail, QStringLiteral("000001"));
  ASSERT_GT(gana, 0);
  doubleClick(gana, SaleBuy::kSumName);

  ReportForm* book = shown(kBook);
  ASSERT_TRUE(book);
  EXPECT_TRUE(book->isVisible());
  EXPECT_EQ(book->findBox(SaleBuy::kCustomerBox)->code(), QStringLiteral("000001"));
  EXPECT_EQ(book->findBox(SaleBuy::kCustomerBox)->text(), QStringLiteral("가나상사"));
  EXPECT_EQ(book->hmDate()->startDate(), kDec1);
  EXPECT_EQ(book->hmDate()->endDate(), QStringLiteral("2026-12-20"));
  EXPECT_FALSE(book->optionButton(SaleBuy::kBothSidesOnly)->isChecked());
  EXPECT_EQ(setting("매입매출장_동시거래처만"), QStringLiteral("1"));
  const sheet::Sheet& rows = book->spList()->sheet();
  ASSERT_GT(rows.rows(), 1);
  EXPECT_EQ(rows.text(1, SaleBuy::kBookDate), QStringLiteral("[전기이월]"));
  EXPECT_EQ(rows.value(1, SaleBuy::kBookReceivable), 56000);
  EXPECT_EQ(rows.value(book->rowsOf(RowKind::Total).first(), SaleBuy::kBookReceivable), 73190);
  WindowDriver::shot(book->parentWidget(), QStringLiteral("book_after_drilldown"));

  // "집계화면" brings the summary forward as it stood.
  const int listed = grid()->sheet().rows();
  WindowDriver::click(book, QStringLiteral("btnCallSum"));
  EXPECT_EQ(ActiveForm(), window.data());
  EXPECT_EQ(grid()->sheet().rows(), listed);

  // On the total row the button shows the book and hands it nothing.
  clickCell(window->rowsOf(RowKind::Total).first(), SaleBuy::kSumName);
  book->findBox(SaleBuy::kCustomerBox)->setText(QString());
  click(QStringLiteral("btnCallSum"));
  EXPECT_EQ(ActiveForm(), book);
  EXPECT_TRUE(book->findBox(SaleBuy::kCustomerBox)->text().isEmpty());
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// The windows open each other only for a user with the right to the one
// opened, as the menu would.
TEST_F(SaleBuyReportTest, TheWindowsOpenEachOtherOnlyWithTheRightToTheOtherOne) {
  ASSERT_TRUE(openMenu(QStringLiteral("mnuBuySaleSum")));
  query(kDec1, kDec31);
  exec(
      "INSERT INTO local_user (code, loginid, loginpwd, name, ocode)"
      " VALUES ('05', 'LEE', '', '이사원', 1);");
  g_sUCode = QStringLiteral("05");
  seam.clear();
  doubleClick(1, SaleBuy::kSumName);
  EXPECT_FALSE(IsFormLoaded(kBook));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("해당메뉴 사용권한이 없습니다.")});

  exec(
      "INSERT INTO priv_menu (menuid, ucode)"
      " SELECT menuid, '05' FROM app_menu WHERE menuname = 'FRMRPT_SALEBUY_DTL';");
  doubleClick(1, SaleBuy::kSumName);
  ReportForm* book = shown(kBook);
  ASSERT_TRUE(book);
  seam.clear();
  CloseChildForm(window);
  WindowDriver::flushDeletes();
  WindowDriver::click(book, QStringLiteral("btnCallSum"));
  EXPECT_FALSE(IsFormLoaded(kSummary));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("해당메뉴 사용권한이 없습니다.")});
}

TEST_F(SaleBuyReportTest, TheReceivablesButtonOpensTheBookAsItStands) {
  ASSERT_TRUE(openMenu(QStringLiteral("mnuNonDeposite")));
  click(QStringLiteral("btnCallBothB"));
  ReportForm* book = shown(kBook);
  ASSERT_TRUE(book);
  EXPECT_EQ(ActiveForm(), book);
  EXPECT_EQ(book->spList()->sheet().rows(), 0);  // nothing is handed over, nothing listed
}

}  // namespace
