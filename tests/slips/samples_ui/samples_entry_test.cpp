// Typing dispatches into the window: a new one stored as its product is given,
// every later cell written at once, stock following every commit.
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/DateRange.h"
#include "common/ui/forms.h"
#include "platform/ui/SpreadGrid.h"
#include "samples_window_fixture.h"

namespace {

using SamplesEntryTest = SamplesWindowTest;

TEST_F(SamplesEntryTest, DispatchesTypedWithTheKeyboardAreStoredAndListedAgain) {
  ASSERT_TRUE(openSamples());
  EXPECT_TRUE(main->MenuAction(QStringLiteral("mnuSampSale"))->isEnabled());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("샘플출고"));
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->y(), 0);
  // The current month, every type, the entry row of today with warehouse 1
  // and type 2, the cursor on its customer.
  auto* period = window->findChild<DateRange*>(QStringLiteral("hmDate"));
  EXPECT_EQ(period->startDate(), QStringLiteral("2026-12-01"));
  EXPECT_EQ(period->endDate(), QStringLiteral("2026-12-31"));
  auto* types = window->findChild<CodeCombo*>(QStringLiteral("cboSaleType"));
  EXPECT_EQ(types->currentText(), QStringLiteral("전체"));
  EXPECT_EQ(types->count(), 3);
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(row(1).mid(0, 5),
            (QStringList{QStringLiteral("2026-12-12"), QStringLiteral("1"),
                         QStringLiteral("기본창고"), QStringLiteral("2"), QStringLiteral("샘플")}));
  EXPECT_EQ(active(), std::make_pair(1, int(kSampCName)));
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});

  // Customer, Enter, product, Enter: stored with quantity 1 and the sale
  // base price; the cursor waits on its quantity.
  typeText(QStringLiteral("가나"));
  key(Qt::Key_Return);
  EXPECT_EQ(active(), std::make_pair(1, int(kSampPName)));
  typeText(QStringLiteral("볼펜"));
  key(Qt::Key_Return);
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(
      row(1),
      (QStringList{QStringLiteral("2026-12-12"), QStringLiteral("1"), QStringLiteral("기본창고"),
                   QStringLiteral("2"), QStringLiteral("샘플"), QStringLiteral("000001"),
                   QStringLiteral("가나상사"), QStringLiteral("P00001"), QStringLiteral("볼펜"),
                   QString(), QStringLiteral("1"), QStringLiteral("1500"), QString(),
                   QStringLiteral("261212000001")}));
  EXPECT_EQ(active(), std::make_pair(1, int(kSampQnt)));
  EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=-1"));

  // Quantity, Enter: written as its difference; the next product.
  typeText(QStringLiteral("3"));
  key(Qt::Key_Return);
  EXPECT_EQ(active(), std::make_pair(2, int(kSampPName)));
  EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=-3"));
  // The next dispatch keeps the customer, warehouse and type of the one above.
  typeText(QStringLiteral("복사"));
  key(Qt::Key_Return);
  EXPECT_EQ(active(), std::make_pair(2, int(kSampQnt)));
  typeText(QStringLiteral("2"));
  key(Qt::Key_Tab);
  typeText(QStringLiteral("1800"));
  key(Qt::Key_Tab);
  typeText(QStringLiteral("전시용 '견본'"));
  key(Qt::Key_Return);
  EXPECT_EQ(active(), std::make_pair(3, int(kSampPName)));

  EXPECT_EQ(stored(), (QStringList{QStringLiteral("2026-12-12|1|2|000001|P00001|볼펜||3|1500|"),
                                   QStringLiteral("2026-12-12|1|2|000001|P00002|복사지|10kg|2|1800|"
                                                  "전시용 '견본'")}));
  EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=-3 1/1/P00002=-2"));
  EXPECT_EQ(receivables(), QStringLiteral("0,5000"));
  EXPECT_EQ(value(QStringLiteral("SELECT charge FROM sale WHERE code = '261212000002'")),
            QStringLiteral("03"));
  EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();

  shot(main, QStringLiteral("samples_main"));
  shot(window, QStringLiteral("samples_window"));

  // Opened again: the same dispatches, then the entry row.
  const QStringList first = row(1), second = row(2);
  closeSamples();
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmSlip_samp")));
  ASSERT_TRUE(openSamples());
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(row(1), first);
  EXPECT_EQ(row(2), second);
  EXPECT_EQ(row(3)[kSampCode - 1], QString());
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
