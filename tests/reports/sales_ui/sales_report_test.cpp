// The six analysis reports as the user lists them, each grouping of both
// sides against its golden file, and the filters of the report by date.
#include <QAbstractButton>
#include <functional>

#include "golden_csv.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/sales/sales_query.h"
#include "sales_fixture.h"

// Inside the reports' own namespace: their column and control names read
// unqualified, as in the reports.
namespace Sales {
namespace {

// The using declarations make choose and clickOption public, so the table lambdas, which receive a
// SalesReportTest pointer, can call them.
class SalesReportTest : public SalesWindowTest {
 public:
  // For the tables' own steps.
  using SalesWindowTest::choose;
  using SalesWindowTest::clickOption;

 protected:
  // The data rows as "day|customer|quantity|amount|discount|total".
  QStringList dateLines() const {
    QStringList lines;
    // Only Detail rows are read, so subtotal and total rows never enter the comparison. The column
    // constants are 1-based and row()'s list is 0-based, hence the - 1.
    for (int r : window->rowsOf(RowKind::Detail)) {
      const QStringList c = row(r);
      lines << QStringList{c[kDateDay - 1],    c[kDateCustCode - 1], c[kDateQnt - 1],
                           c[kDateAmount - 1], c[kDateDc - 1],       c[kDateTotal - 1]}
                   .join(QLatin1Char('|'));
    }
    return lines;
  }
};

TEST_F(SalesReportTest, EachGroupingOfBothSidesListsAsItsGoldenFileHoldsIt) {
  // An extra listing runs on grouping 0 only, after the options are reset and the grouping is
  // chosen, so its step overrides them.
  struct Extra {
    const char* name;
    std::function<void(SalesReportTest*)> set;
  };
  const struct {
    const char* report;
    int groupings;
    std::vector<Extra> extras;  // more listings of grouping 0
  } reports[] = {
      {"date",
       3,
       {{"반품제외", [](SalesReportTest* t) { t->clickOption(kFilter, 1); }},
        {"반품만 보기", [](SalesReportTest* t) { t->clickOption(kFilter, 2); }}}},
      {"cust", 4, {{"코드순", [](SalesReportTest* t) { t->clickOption(kSort, 1); }}}},
      {"prod", 4, {{"코드순", [](SalesReportTest* t) { t->clickOption(kSort, 1); }}}},
      {"chrg", 5, {}},
      {"month",
       4,
       {{"수량", [](SalesReportTest* t) { t->clickOption(kAmtType, 1); }},
        {"코드순", [](SalesReportTest* t) { t->clickOption(kSort, 1); }}}},
      {"pcls", 1, {{"코드순", [](SalesReportTest* t) { t->clickOption(kSort, 1); }}}},
  };
  // For each report and grouping, both sides are listed into one text, sales (1) first, then
  // purchases (0). That text is compared with one golden file named report_grouping.csv, e.g.
  // cust_2.csv.
  for (const auto& r : reports) {
    const QString report = QLatin1String(r.report);
    for (int grouping = 0; grouping < r.groupings; ++grouping) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(report).arg(grouping).toStdString());
      QString text;
      for (int side : {1, 0}) {
        ASSERT_TRUE(openReport(report, side));
        // The plain listing comes first and has an empty name, so its section header ends in a
        // space after the title.
        std::vector<Extra> listings{{"", [](SalesReportTest*) {}}};
        if (grouping == 0) listings.insert(listings.end(), r.extras.begin(), r.extras.end());
        for (const Extra& listing : listings) {
          // Every option group the window has goes back to its first button before each listing,
          // since a choice stays in place between listings. pcls has no grouping option, so
          // kSumType is not clicked there.
          for (const QString& option : {kSort, kAmtType, kFilter})
            if (window->optionButton(option)) clickOption(option, 0);
          if (report != QLatin1String("pcls")) clickOption(kSumType, grouping);
          listing.set(this);
          query(kStart, kEnd);
          text += QStringLiteral("# %1 %2\n")
                      .arg(window->windowTitle(), QString::fromUtf8(listing.name)) +
                  SheetCsv(grid()->sheet());
          // The screenshot name joins report, side, grouping and extra, e.g. date_1_0반품제외.
          WindowDriver::shot(window->parentWidget(), QStringLiteral("%1_%2_%3%4")
                                                         .arg(report)
                                                         .arg(side)
                                                         .arg(grouping)
                                                         .arg(QString::fromUtf8(listing.name)));
        }
      }
      EXPECT_TRUE(MatchesGolden(
          QStringLiteral(SALES_GOLDEN_DIR "/%1_%2.csv").arg(report).arg(grouping), text));
    }
  }
  // No message box may appear across all the listings of every report.
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SalesReportTest, TheReportByDateFiltersAsItsControlsSay) {
  // The expected lines come from the fixture's sales, e.g. gana4 is 4 × 1500 = 6000 with 100
  // discount, giving 6500.
  const QString gana1 = QStringLiteral("2025-12-30|000001|10|10000|0|11000");
  const QString gana2 = QStringLiteral("2025-12-30|000001|5|1000|0|1100");
  const QString gana3 = QStringLiteral("2025-12-30|000001|2|1000|0|1100");
  const QString gana4 = QStringLiteral("2026-01-05|000001|4|6000|100|6500");
  const QString ganaReturn = QStringLiteral("2026-01-05|000001|-1|-1500|0|-1650");
  const QString dara1 = QStringLiteral("2026-01-05|000002|3|3000|50|3250");
  const QString dara2 = QStringLiteral("2026-01-15|000002|3|600|0|660");
  const QString daraReturn = QStringLiteral("2026-01-20|000002|-2|-3000|100|-3400");
  // 가나's line written at place 2 still lists by its customer's place 1. 자차's place-2 line appears
  // only when that customer is chosen. The sample of 2026-01-10 (tcode 2) and the line of 999999
  // appear in no case here.
  const QString ganaElsewhere = QStringLiteral("2026-01-25|000001|1|1000|0|1100");
  const QString saa = QStringLiteral("2026-01-28|000005|2|2000|0|2200");
  // With returns alone, quantity, amount and total appear with their sign turned while the
  // discount keeps its stored value, e.g. -3400 shows as 3400 with discount 100.
  const struct {
    const char* what;
    QString start, end;
    std::function<void(SalesReportTest*)> set;
    QStringList lines;
  } cases[] = {
      {"everything of the customers of the place",
       kStart,
       kEnd,
       [](SalesReportTest*) {},
       {gana1, gana2, gana3, gana4, ganaReturn, dara1, dara2, daraReturn, ganaElsewhere, saa}},
      {"a customer of another place",
       kStart,
       kEnd,
       [](SalesReportTest* t) {
         // Choosing a customer of place 2 lists its line even though the session is at place 1.
         t->choose(kCustomerBox, QStringLiteral("000004"), QStringLiteral("자차물산"));
       },
       {QStringLiteral("2026-01-12|000004|2|3000|0|3300")}},
      {"the customers of a person in charge",
       kStart,
       kEnd,
       [](SalesReportTest* t) {
         // 000004 also has person 03 but stays out, being of place 2. 000001's lines all list,
         // including the one written at place 2.
         t->choose(kUserBox, QStringLiteral("03"), QStringLiteral("김담당"));
       },
       {gana1, gana2, gana3, gana4, ganaReturn, ganaElsewhere}},
      {"a product",
       kStart,
       kEnd,
       [](SalesReportTest* t) {
         // Only three lines carry product 100002 among the listed sales: gana4, its return and
         // 다라's return.
         t->choose(kProductBox, QStringLiteral("100002"), QStringLiteral("공책"));
       },
       {gana4, ganaReturn, daraReturn}},
      {"both ends of the period",
       QStringLiteral("2025-12-30"),
       QStringLiteral("2026-01-05"),
       [](SalesReportTest*) {},
       {gana1, gana2, gana3, gana4, ganaReturn, dara1}},
      {"without returns",
       kStart,
       kEnd,
       [](SalesReportTest* t) { t->clickOption(kFilter, 1); },
       {gana1, gana2, gana3, gana4, dara1, dara2, ganaElsewhere, saa}},
      {"returns alone, turned positive but the discount",
       kStart,
       kEnd,
       [](SalesReportTest* t) { t->clickOption(kFilter, 2); },
       {QStringLiteral("2026-01-05|000001|1|1500|0|1650"),
        QStringLiteral("2026-01-20|000002|2|3000|100|3400")}},
  };
  // Each case opens the sales date report through its menu and sets only its own filter before the
  // query.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(openReport(QStringLiteral("date"), 1));
    c.set(this);
    query(c.start, c.end);
    // The lines are compared as an ordered list, so the report's row order counts.
    EXPECT_EQ(dateLines(), c.lines);
  }
}

}  // namespace
}  // namespace Sales
