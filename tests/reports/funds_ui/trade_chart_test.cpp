// The trade analysis chart as the user lists it: every grouping of both
// measures against the golden file, the person filter at the session's
// place, and the red bars that follow their rows' sums through a sort.
#include <QAbstractButton>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <cmath>

#include "business/ui/ucFindBox.h"
#include "funds_fixture.h"
#include "golden_csv.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/funds/trade_chart.h"

namespace Funds {
namespace {

class TradeChartTest : public FundsWindowTest {
 protected:
  void SetUp() override {
    FundsWindowTest::SetUp();
    exec(
        "INSERT INTO local_user (code, loginid, loginpwd, name, ocode) VALUES"
        " ('03', 'KIM', '', '김담당', 1);"
        "UPDATE customer SET charge = '03' WHERE code IN ('000002', '000009');"
        "INSERT INTO customer (code, ocode, compname, compalias, part, charge) VALUES"
        " ('000003', 1, '사아식품', '사아', 1, '99');"
        "INSERT INTO product_m (code, name, norm, unit) VALUES ('100001', '연필', 'HB', '자루'),"
        " ('100002', '공책', '', '권');"
        "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
        " amount, tax, dc, total, tcode) VALUES"
        " ('261201000001', 1, '000002', 1, '100001', '연필', 'HB', 10, 1000, '2026-12-01',"
        " 10000, 1000, 0, 11000, 1),"
        " ('261201000002', 1, '000003', 1, '100002', '공책', '', 5, 1000, '2026-12-01',"
        " 5000, 500, 0, 5500, 1),"
        " ('261207000001', 1, '000002', 1, '100002', '공책', '', 2, 1000, '2026-12-07',"
        " 2000, 200, 0, 2200, 1),"
        " ('261210000001', 2, '000009', 1, '100001', '연필', 'HB', 1, 1000, '2026-12-10',"
        " 1000, 100, 0, 1100, 1),"
        " ('261210000002', 1, '000002', 1, '100001', '연필', 'HB', 100, 0, '2026-12-10',"
        " 0, 0, 0, 0, 2),"
        " ('261211000001', 1, '000002', 1, '100001', '연필', 'HB', -3, 1000, '2026-12-11',"
        " -3000, -300, 0, -3300, 1);");
  }
  ReportForm* openChart() {
    return openFromMenu(QStringLiteral("mnuGraph"), QStringLiteral("FrmRPT_graph"));
  }
  void click(const QString& option, int index) {
    QTest::mouseClick(window->optionButton(option, index), Qt::LeftButton);
  }
  // The red run of each row's bar, in pixels, in grid order.
  QList<int> bars() const {
    const QImage image = grid()->viewport()->grab().toImage();
    QList<int> widths;
    for (int r = 1; r <= rows(); ++r) {
      const QRect cell = grid()->cellRect(r, kChartBar);
      int red = 0;
      for (int x = cell.left(); x <= cell.right(); ++x)
        if (image.pixelColor(x, cell.center().y()) == QColor(255, 0, 0)) ++red;
      widths << red;
    }
    return widths;
  }
  QList<double> sums() const {
    QList<double> values;
    for (int r = 1; r <= rows(); ++r) values << grid()->sheet().value(r, kChartSum);
    return values;
  }
};

TEST_F(TradeChartTest, EveryGroupingOfBothMeasuresListsAsTheGoldenFileHoldsIt) {
  ASSERT_TRUE(openChart());
  EXPECT_EQ(window->hmDate()->startDate(), QStringLiteral("2026-01-01"));
  EXPECT_FALSE(window->button(QStringLiteral("btnPrint")));
  EXPECT_FALSE(window->button(QStringLiteral("btnExcel")));
  window->hmDate()->setStartDate(QStringLiteral("2026-12-01"));
  window->hmDate()->setEndDate(QStringLiteral("2026-12-31"));
  QString text;
  for (int measure : {1, 0}) {
    click(kChartMeasure, measure);
    for (int grouping = 0; grouping < 8; ++grouping) {
      click(kChartGrouping, grouping);
      text += QStringLiteral("# %1 %2\n").arg(measure).arg(grouping) + SheetCsv(grid()->sheet());
      WindowDriver::shot(window->parentWidget(),
                         QStringLiteral("graph_%1_%2").arg(measure).arg(grouping));
    }
  }
  EXPECT_TRUE(MatchesGolden(QStringLiteral(FUNDS_GOLDEN_DIR "/graph.csv"), text));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// A person's customers are those of the session's place: 자차 at place 2
// in the same person's charge stays out.
TEST_F(TradeChartTest, APersonCountsTheCustomersOfThePlaceInTheirCharge) {
  ASSERT_TRUE(openChart());
  click(kChartGrouping, 5);
  ucFindBox* person = window->findBox(kChartPerson);
  person->setText(QStringLiteral("김담당"));
  person->setCode(QStringLiteral("03"));
  query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
  EXPECT_EQ(column(kChartLabel2), QStringLiteral("다라"));
  EXPECT_EQ(sums(), QList<double>{9900});
}

// A customer without a person in charge (가나) and one whose person is no
// staff user (사아, "99") count under one "미지정", as the sales reports
// by person show them.
TEST_F(TradeChartTest, CustomersWithoutAValidPersonCountUnderOneUnassignedRow) {
  exec(
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, dc, total, tcode) VALUES"
      " ('261205000001', 1, '000001', 1, '100001', '연필', 'HB', 2, 1000, '2026-12-05',"
      " 2000, 200, 0, 2200, 1);");
  ASSERT_TRUE(openChart());
  click(kChartGrouping, 7);
  query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
  EXPECT_EQ(column(kChartLabel), QStringLiteral("/03"));
  EXPECT_EQ(column(kChartLabel2), QStringLiteral("미지정/김담당"));
  EXPECT_EQ(sums(), (QList<double>{7700, 9900}));
}

TEST_F(TradeChartTest, EachBarIsItsRowsSumScaledToTheLargestAndFollowsItsRowThroughASort) {
  ASSERT_TRUE(openChart());
  click(kChartGrouping, 0);
  query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
  // By day: 16 500, 2 200 and -3 300 (no bar).
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    const QList<double> values = sums();
    const QList<int> widths = bars();
    ASSERT_EQ(values.size(), 3);
    const int full = grid()->cellRect(1, kChartBar).width();
    for (int i = 0; i < values.size(); ++i) {
      const int expected = values[i] > 0 ? int(std::lround(values[i] / 16500 * full)) : 0;
      EXPECT_NEAR(widths[i], expected, 1) << values[i];
    }
    // A click on the sum's header sorts; the bars go with their rows.
    QHeaderView* header = grid()->findChild<QHeaderView*>();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(kChartSum - 1) + 5, 5));
    EXPECT_NE(sums(), values);
  }
}

}  // namespace
}  // namespace Funds
