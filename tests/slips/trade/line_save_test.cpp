/*
 * Exercises the saving of trade slip lines through the SlipTest helpers: adding a line, committing
 * a changed cell, changing a line's product, and listing the day's lines, then checking the stored
 * row, the receivable or payable, the stock, the log rows and the question boxes shown. rowOf and
 * shownOf turn a stored row and a shown line into one pipe-joined text, so a whole line is
 * compared at once. The table-driven tests clear the trade data and the tables and globals that
 * cases change before each case, so one case's rows cannot reach the next. Replies for question
 * boxes are queued on seam before a save, and seam records each box shown, so a test can require
 * that every queued answer was asked for and that nothing more was asked.
 */
#include <functional>

#include "business/prices.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "platform/interaction.h"
#include "slip_fixture.h"
#include "slips/trade/slip_list.h"

using namespace slip;

namespace {

// What a line's row holds, as one text for comparisons.
QString rowOf(const QString& table, const QString& code) {
  // The table name is put into the text with arg while the code is bound as a parameter, so one
  // query serves both the sale and the buy table.
  Recordset rs;
  OpenRecordset(rs,
                QStringLiteral("SELECT code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price,"
                               " amount, tax, dc, total, dealdate, charge, regucode, boxqnt,"
                               " piceqnt, delcarcode, cartage, tcode, deallistno, taxlistno"
                               " FROM %1 WHERE code = ?")
                    .arg(table),
                {code});
  QStringList cells;
  // A missing row gives an empty text, which then fails against any expected row instead of
  // throwing.
  if (rs.atEnd()) return QString();
  // NullToStr turns empty cells into empty text, which is why expected rows end in "1||": tcode 1,
  // then an empty deallistno and taxlistno.
  for (int c = 0; c < rs.fieldCount(); ++c) cells << NullToStr(rs.value(c));
  return cells.join(QLatin1Char('|'));
}

// The cells of a line the grid shows from the database.
QString shownOf(const SlipLine& l) {
  // Uses total() rather than a stored column, so two lines match only if their computed totals
  // agree as well.
  return QStringList{l.code,
                     l.day,
                     l.pcode,
                     l.pname,
                     l.pnorm,
                     QString::number(l.qnt),
                     QString::number(l.price),
                     QString::number(l.amount),
                     QString::number(l.tax),
                     QString::number(l.dc),
                     QString::number(l.total()),
                     QString::number(l.scode),
                     l.unit}
      .join(QLatin1Char('|'));
}

// Adds nothing to SlipTest; it exists so these tests get their own fixture name.
class LineSaveTest : public SlipTest {};

// The first line's code is the date 261212 followed by the serial 000001; the second line of that
// day takes 000002.
TEST_F(LineSaveTest, SavedLinesComeBackAsTheDatabaseHoldsThemWithPostingsAndLog) {
  SlipState st = state();
  const SlipLine first = add(st);
  EXPECT_EQ(first.code, QStringLiteral("261212000001"));
  EXPECT_EQ(rowOf(QStringLiteral("sale"), first.code),
            QStringLiteral("261212000001|1|C1|1|P1|볼펜|0.5mm|1|1000|1000|100|0|1100|2026-12-12|00|"
                           "00|0|0|0|0|1||"));
  // 1,000 supply plus 100 VAT gives the 1,100 posted to the customer, and one piece sold takes
  // P1's stock to -1.
  EXPECT_EQ(receivable(), 1100);
  EXPECT_EQ(stock(QStringLiteral("P1")), -1);
  EXPECT_EQ(number(QStringLiteral("SELECT cost FROM sale")), 0);

  // A second line of the day takes the next serial; a purchase line its own.
  const SlipLine second = add(st, QStringLiteral("P2"));
  EXPECT_EQ(second.code, QStringLiteral("261212000002"));
  // Side 0 is the purchase side and the third argument sets the day, so the line goes to the buy
  // table dated 2026-12-03 with a serial of its own for that day.
  const SlipLine bought = add(state(0), QStringLiteral("P2"), QStringLiteral("03"));
  EXPECT_EQ(bought.code, QStringLiteral("261203000001"));
  EXPECT_EQ(rowOf(QStringLiteral("buy"), bought.code),
            QStringLiteral("261203000001|1|C1|1|P2|공책|A4|1|1500|1500|150|0|1650|2026-12-03|00|"
                           "00|0|0|0|0|1||"));
  EXPECT_EQ(payable(), 1650);
  // P2 was sold once (the second line) and bought once, so its stock is back to zero.
  EXPECT_EQ(stock(QStringLiteral("P2")), 0);  // one sold, one bought

  // A change of the first line's quantity, logged.
  st.settings.editLog = 1;
  // With the edit log on, the quantity change from 1 to 12 writes two sale_log rows; the
  // receivable becomes 13,200 for this line plus 2,200 for the P2 line.
  const LineSaveResult changed = change(st, first, kColQnt, QStringLiteral("12"));
  ASSERT_TRUE(changed.saved);
  EXPECT_EQ(receivable(), 13200 + 2200);
  EXPECT_EQ(stock(QStringLiteral("P1")), -12);
  EXPECT_EQ(rows(QStringLiteral("sale_log")), 2);

  // The listing shows every line as the save left it.
  ListRequest day{
      1, QStringLiteral("C1"), QStringLiteral("2026-12"), QStringLiteral("12"), false, QString()};
  // Only the two sales lines come back; the purchase line sits in the buy table.
  const std::vector<SlipLine> listed = ListSlipLines(day);
  ASSERT_EQ(listed.size(), 2u);
  // The listed first row must equal the line the change returned, so the grid shows the same
  // values after a reload as right after the save.
  EXPECT_EQ(shownOf(listed[0]), shownOf(*changed.shown));
  EXPECT_EQ(shownOf(listed[0]),
            QStringLiteral("261212000001|12|P1|볼펜|0.5mm|12|1000|12000|1200|0|13200|1|EA"));
  EXPECT_EQ(shownOf(listed[1]), shownOf(second));
}

// A new line's quantity, price and discount, from the settings and the
// customer's and product's special values; the questions answered as given.
TEST_F(LineSaveTest, NewLinesTable) {
  // P3 is the product used by the material factor cases, which look up qltydc with qcode 1.
  rules_test::addProduct(QStringLiteral("P3"), QStringLiteral("장갑"), QString(), 1, QString(), 1);
  rules_test::setPrices(QStringLiteral("P3"), 1, 600, 1000);
  // Stores a special price or discount for C1 starting 2026-11-01; side defaults to 1, the sales
  // side.
  const auto special = [](const char* table, const char* pcode, double amount, int side = 1) {
    ExecOrThrow(QStringLiteral("INSERT INTO %1 (sdate, amount, pcode, ccode, part)"
                               " VALUES ('2026-11-01', ?, ?, 'C1', ?)")
                    .arg(QLatin1String(table)),
                {amount, QLatin1String(pcode), side});
  };
  // Turns the PreProduct setting on and stores an earlier sale of P1, so a new line takes that
  // earlier quantity instead of 1.
  const auto lastSold = [](double qnt) {
    WriteSetting(Setting::PreProduct, QStringLiteral("1"));
    ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, dealdate)"
                               " VALUES ('261101000001', 2, 'C1', 1, 'P1', ?, '2026-11-01')"),
                {qnt});
  };
  // A special price of P2 (base price 2,000) with prices typed as percents.
  const auto percentPrice = [&](double amount) {
    // Captures amount by value because the returned setup runs after percentPrice has returned; it
    // stores P2's special price, turns percent entry on and makes the line P2.
    return [&, amount](SlipState& s, SlipLine& l) {
      special("special_price", "P2", amount);
      s.settings.inputTypePri = 1;
      l = entry(QStringLiteral("P2"));
    };
  };
  // answers are queued replies to the question boxes, in order; boxes and pieces are the counts
  // the row stores, zero when boxes are off.
  struct Case {
    const char* name;
    std::function<void(SlipState&, SlipLine&)> setup;
    std::vector<int> answers;
    double qnt, price, supply, vat, dc;
    double boxes = 0, pieces = 0;
    int side = 1;
  } cases[] = {
      {"the defaults", {}, {}, 1, 1000, 1000, 100, 0},
      {"edit log on",
       [](SlipState& s, SlipLine&) { s.settings.editLog = 1; },
       {},
       0,
       1000,
       0,
       0,
       0},
      {"boxes of 12",
       [](SlipState&, SlipLine& l) {
         // With boxes on and 12 to a box, the new line starts at one box, that is quantity 12
         // stored as 1 box and 0 pieces.
         g_nBoxUse = 1;
         l.pack = 12;
       },
       {},
       12,
       1000,
       12000,
       1200,
       0,
       1,
       0},
      {"last quantity 30 in boxes of 12",
       [&](SlipState&, SlipLine& l) {
         // 30 pieces in boxes of 12 are stored as 2 boxes and 6 pieces, since 2 × 12 + 6 = 30.
         lastSold(30);
         g_nBoxUse = 1;
         l.pack = 12;
       },
       {},
       30,
       1000,
       30000,
       3000,
       0,
       2,
       6},
      {"last quantity 3 counted in pieces",
       [&](SlipState&, SlipLine&) { lastSold(3); },
       {},
       3,
       1000,
       3000,
       300,
       0},
      {"special price 95 read as a percent of 2,000",
       percentPrice(95),
       {vbYes},
       1,
       1900,
       1900,
       190,
       0},
      {"special price 150 kept as an amount",
       percentPrice(150),
       {vbYes, vbYes},
       1,
       150,
       150,
       15,
       0},
      {"special price 150 read as a percent",
       percentPrice(150),
       {vbYes, vbNo},
       1,
       3000,
       3000,
       300,
       0},
      {"special price declined: base price and the standing discount",
       [&](SlipState& s, SlipLine&) {
         // One vbNo declines the special price of 900, so the base price of 1,000 stays and the
         // standing rate gives a discount of 10 % of 1,000, that is 100.
         special("special_price", "P1", 900);
         s.standingRate = 10;
       },
       {vbNo},
       1,
       1000,
       1000,
       100,
       100},
      {"special price taken: no automatic discount",
       [&](SlipState& s, SlipLine&) {
         special("special_price", "P1", 900);
         s.standingRate = 10;
       },
       {vbYes},
       1,
       900,
       900,
       90,
       0},
      {"standing rate 10 in the discount column",
       [&](SlipState& s, SlipLine&) {
         // With quantity 3 the standing rate of 10 % puts 300 into the discount column, off a
         // supply of 3,000.
         lastSold(3);
         s.standingRate = 10;
       },
       {},
       3,
       1000,
       3000,
       300,
       300},
      {"standing rate 10 off the price",
       [&](SlipState& s, SlipLine&) {
         // With typeBatchDC on, the same rate comes off the price instead: 900 a piece, 2,700
         // supply, and no discount column.
         lastSold(3);
         s.standingRate = 10;
         s.settings.typeBatchDC = 1;
       },
       {},
       3,
       900,
       2700,
       270,
       0},
      {"class rate 15",
       [&](SlipState&, SlipLine&) {
         // C1's rate of 15 for class K1 gives a discount of 150 on 1,000.
         ExecOrThrow(QStringLiteral("UPDATE product_m SET classcode = 'K1' WHERE code = 'P1'"));
         ExecOrThrow(
             QStringLiteral("INSERT INTO pclsdc (ccode, clscode, dcrate) VALUES ('C1', 'K1', 15)"));
       },
       {},
       1,
       1000,
       1000,
       100,
       150},
      {"material factor 0.95 in the discount column",
       [&](SlipState&, SlipLine& l) {
         // A factor of 0.95 leaves 5 %, so 50 of P3's 1,000 goes into the discount column.
         ExecOrThrow(
             QStringLiteral("INSERT INTO qltydc (ccode, qcode, dcrate) VALUES ('C1', 1, 0.95)"));
         l = entry(QStringLiteral("P3"));
       },
       {},
       1,
       1000,
       1000,
       100,
       50},
      {"material factor 0.95 off the price",
       [&](SlipState& s, SlipLine& l) {
         // With typeBatchDC on, the factor is applied to the price itself: 1,000 × 0.95 = 950.
         ExecOrThrow(
             QStringLiteral("INSERT INTO qltydc (ccode, qcode, dcrate) VALUES ('C1', 1, 0.95)"));
         s.settings.typeBatchDC = 1;
         l = entry(QStringLiteral("P3"));
       },
       {},
       1,
       950,
       950,
       95,
       0},
      {"special discount 5 read as a percent",
       [&](SlipState& s, SlipLine&) {
         // In percent entry, 5 is read as 5 % of 1,000, giving 50; the standing rate of 10 is not
         // applied on top.
         special("special_dc", "P1", 5);
         s.settings.inputTypeDC = 1;
         s.standingRate = 10;
       },
       {vbYes},
       1,
       1000,
       1000,
       100,
       50},
      {"special discount 200 kept as an amount",
       [&](SlipState& s, SlipLine&) {
         // A special discount of 200 in percent entry brings a second question; two vbYes keep it
         // as an amount of 200.
         special("special_dc", "P1", 200);
         s.settings.inputTypeDC = 1;
       },
       {vbYes, vbYes},
       1,
       1000,
       1000,
       100,
       200},
      {"special discount declined: the standing discount",
       [&](SlipState& s, SlipLine&) {
         // Declining the special discount falls back to the standing rate: 10 % of 1,000 is 100.
         special("special_dc", "P1", 200);
         s.standingRate = 10;
       },
       {vbNo},
       1,
       1000,
       1000,
       100,
       100},
      {"special values switched off",
       [&](SlipState& s, SlipLine&) {
         // Both special values are stored but both settings are off, so no question is asked and
         // the base price stands.
         special("special_dc", "P1", 200);
         special("special_price", "P1", 900);
         s.settings.useSpecDC = 0;
         s.settings.useSpecPri = 0;
       },
       {},
       1,
       1000,
       1000,
       100,
       0},
      {"multiple price 2",
       [&](SlipState& s, SlipLine&) {
         // The slip's price number 2 and the customer's both point at the multiple price row of
         // 880.
         ExecOrThrow(QStringLiteral("UPDATE customer SET multypriceno = 2"));
         ExecOrThrow(
             QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price,"
                            " pricetype) VALUES (1, 1, 'P1', 2, 880, 0)"));
         s.priceNo = 2;
       },
       {},
       1,
       880,
       880,
       88,
       0},
      {"VAT included by the customer",
       [](SlipState&, SlipLine&) {
         // With taxmode 1 the 1,000 already includes VAT and is split into 909 supply and 91 VAT.
         ExecOrThrow(QStringLiteral("UPDATE customer SET taxmode = 1 WHERE code = 'C1'"));
       },
       {},
       1,
       1000,
       909,
       91,
       0},
      {"a tax-free product",
       [](SlipState&, SlipLine&) {
         // A product with taxmode 0 carries no VAT, so the posting is the bare 1,000.
         ExecOrThrow(QStringLiteral("UPDATE product_m SET taxmode = 0 WHERE code = 'P1'"));
       },
       {},
       1,
       1000,
       1000,
       0,
       0},
      {"a purchase line never gets the standing discount",
       [&](SlipState& s, SlipLine&) { s.standingRate = 10; },
       {},
       1,
       700,
       700,
       70,
       0,
       0,
       0,
       0},
  };
  // Each case starts from the same rows: no class, material or multiple price rows, customer
  // taxmode 2, product taxmode 1 and PreProduct off, as "the defaults" case expects.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrade();
    for (const char* sql : {"DELETE FROM pclsdc", "DELETE FROM qltydc", "DELETE FROM multy_price",
                            "UPDATE customer SET multypriceno = 0, taxmode = 2",
                            "UPDATE product_m SET classcode = '', taxmode = 1"})
      ExecOrThrow(QString::fromLatin1(sql));
    WriteSetting(Setting::PreProduct, QStringLiteral("0"));
    // g_nBoxUse is global, so a box case would otherwise leave boxes on for the cases after it.
    g_nBoxUse = 0;
    seam.clear();
    SlipState st = state(c.side);
    SlipLine line = entry();
    if (c.setup) c.setup(st, line);
    // Answers must be queued before the save, which consumes them as its questions come up.
    for (int a : c.answers) seam.answer(a);
    const LineSaveResult r = SaveLine(st, line, SaveMode::NewLine);
    ASSERT_TRUE(r.saved);
    // One box per queued answer: every question asked was answered and nothing else was asked.
    EXPECT_EQ(seam.boxes.size(), c.answers.size()) << seam.boxTexts().join('\n').toStdString();
    const SlipLine& s = *r.shown;
    EXPECT_EQ(s.qnt, c.qnt);
    EXPECT_EQ(s.price, c.price);
    EXPECT_EQ(s.amount, c.supply);
    EXPECT_EQ(s.tax, c.vat);
    EXPECT_EQ(s.dc, c.dc);
    EXPECT_EQ(s.storedBoxes, c.boxes);
    EXPECT_EQ(s.storedPieces, c.pieces);
    // The postings follow what was stored.
    const double total = c.supply + c.vat - c.dc;
    // The posting is supply plus VAT minus discount, for example 3,000 + 300 - 300 = 3,000 for the
    // standing rate case.
    EXPECT_EQ(c.side == 1 ? receivable() : payable(), total);
    // A sale takes the quantity out of stock and a purchase adds it.
    EXPECT_EQ(stock(line.pcode), c.side == 1 ? -c.qnt : c.qnt);
  }
}

// A line is priced from the one read of its facts: the special price, the
// base prices and the multiple price come out as GetSpecialPrice and
// GetUnitPrice give them on the same rows, with the same questions, for a
// new line and for a stored line whose product changes to P1 (700 / 1,000).
TEST_F(LineSaveTest, ALinesPriceIsWhatThePriceFunctionsGive) {
  // Stores a special price of P1 for C1 on the given side, which defaults to sales.
  const auto special = [](double amount, int side = 1) {
    ExecOrThrow(QStringLiteral("INSERT INTO special_price (sdate, amount, pcode, ccode, part)"
                               " VALUES ('2026-11-01', ?, 'P1', 'C1', ?)"),
                {amount, side});
  };
  // The customer's price number 2 on the slip and in its row, and P1's
  // multiple price of that number.
  const auto multiple = [](double price, int type, int ocode = 1, int side = 1, int pseq = 2) {
    // Returns a setup that sets price number 2 on the slip and on the customer and stores P1's
    // multiple price of that number; ocode, side and pseq can differ, to show that a row for
    // another place, side or number is not used.
    return [=](SlipState& s) {
      s.priceNo = 2;
      ExecOrThrow(QStringLiteral("UPDATE customer SET multypriceno = 2"));
      ExecOrThrow(QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price,"
                                 " pricetype) VALUES (?, ?, 'P1', ?, ?, ?)"),
                  {ocode, side, pseq, price, type});
    };
  };
  // Removing P1's product_d rows leaves it with no base prices at all.
  const auto noBasePrice = [] {
    ExecOrThrow(QStringLiteral("DELETE FROM product_d WHERE pcode = 'P1'"));
  };
  struct Case {
    const char* name;
    std::function<void(SlipState&)> setup;
    std::vector<int> answers;
    double price;
    double dc = 0;
    int side = 1;
  } cases[] = {
      {"the sales base price", {}, {}, 1000},
      {"the purchase base price", {}, {}, 700, 0, 0},
      {"special price taken", [&](SlipState&) { special(900); }, {vbYes}, 900},
      {"special price declined", [&](SlipState&) { special(900); }, {vbNo}, 1000},
      {"special price declined: the standing discount",
       [&](SlipState& s) {
         special(900);
         s.standingRate = 10;
       },
       {vbNo},
       1000,
       100},
      {"special price taken: no standing discount",
       [&](SlipState& s) {
         special(900);
         s.standingRate = 10;
       },
       {vbYes},
       900},
      {"a purchase special price", [&](SlipState&) { special(650, 0); }, {vbYes}, 650, 0, 0},
      {"the other side's special price is not offered",
       [&](SlipState&) { special(650, 0); },
       {},
       1000},
      {"a stored special price of 0 is not offered", [&](SlipState&) { special(0); }, {}, 1000},
      {"special prices not in use",
       [&](SlipState& s) {
         special(900);
         s.settings.useSpecPri = 0;
       },
       {},
       1000},
      {"percent mode: 95 is 95 % of the base price",
       [&](SlipState& s) {
         special(95);
         s.settings.inputTypePri = 1;
       },
       {vbYes},
       950},
      {"percent mode: 150 taken as an amount",
       [&](SlipState& s) {
         special(150);
         s.settings.inputTypePri = 1;
       },
       {vbYes, vbYes},
       150},
      {"percent mode without a base price",
       [&](SlipState& s) {
         special(95);
         s.settings.inputTypePri = 1;
         noBasePrice();
       },
       {vbYes},
       0},
      {"multiple price type 0", multiple(880, 0), {}, 880},
      {"multiple price type 1 on the purchase price", multiple(50, 1), {}, 750},
      {"multiple price type 2, a percent of the purchase price", multiple(120, 2), {}, 840},
      {"type 2 at whole won, rounded to tens",
       [&](SlipState& s) {
         multiple(133, 2)(s);
         g_nWonRound = 1;
       },
       {},
       930},
      {"type 2 raised to tens",
       [&](SlipState& s) {
         multiple(133, 2)(s);
         g_nWonRound = 2;
       },
       {},
       940},
      {"type 1 without a base price",
       [&](SlipState& s) {
         multiple(50, 1)(s);
         noBasePrice();
       },
       {},
       50},
      {"type 2 without a base price: no price at all",
       [&](SlipState& s) {
         multiple(120, 2)(s);
         noBasePrice();
       },
       {},
       0},
      {"an unknown type: the base price", multiple(880, 3), {}, 1000},
      {"a purchase multiple price", multiple(600, 0, 1, 0), {}, 600, 0, 0},
      {"the sales multiple price is not the purchase one", multiple(880, 0), {}, 700, 0, 0},
      {"the multiple price of another place", multiple(880, 0, 2), {}, 1000},
      {"the multiple price of another number", multiple(880, 0, 1, 1, 3), {}, 1000},
      {"the slip without a price number",
       [&](SlipState& s) {
         multiple(880, 0)(s);
         s.priceNo = 0;
       },
       {},
       1000},
      {"the customer without a price number",
       [&](SlipState& s) {
         multiple(880, 0)(s);
         ExecOrThrow(QStringLiteral("UPDATE customer SET multypriceno = 0"));
       },
       {},
       1000},
      {"special price declined: the multiple price",
       [&](SlipState& s) {
         special(900);
         multiple(880, 0)(s);
       },
       {vbNo},
       880},
      {"special price taken over the multiple price",
       [&](SlipState& s) {
         special(900);
         multiple(880, 0)(s);
       },
       {vbYes},
       900},
      {"a product without a base price", [&](SlipState&) { noBasePrice(); }, {}, 0},
  };
  // P1 is priced at 700 to buy and 1,000 to sell, the base of the worked numbers below;
  // g_nWonRound is reset since two cases change it.
  const auto reset = [] {
    clearTrade();
    for (const char* sql : {"DELETE FROM multy_price", "UPDATE customer SET multypriceno = 0"})
      ExecOrThrow(QString::fromLatin1(sql));
    rules_test::setPrices(QStringLiteral("P1"), 1, 700, 1000);
    g_nWonRound = 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The price functions on the same rows, with the same answers.
    reset();
    SlipState st = state(c.side);
    if (c.setup) c.setup(st);
    seam.clear();
    for (int a : c.answers) seam.answer(a);
    // The special price is asked first, when special prices are in use; only a result of 0 falls
    // through to the unit price.
    double before =
        st.settings.useSpecPri == 1 ? GetSpecialPrice(st.ccode, QStringLiteral("P1"), st.side) : 0;
    if (before == 0) before = GetUnitPrice(QStringLiteral("P1"), st.side, st.ccode, st.priceNo);
    // The question texts the price functions showed; the save must show the same ones first.
    const QStringList asked = seam.boxTexts();
    seam.boxAnswers.clear();  // the percent question's answer, which they do not ask
    // In percent mode the special price is the percent, and a further question follows.
    if (st.settings.inputTypePri == 0) {
      // Type 1 adds 50 to the purchase price, 750; type 2 at 120 % gives 840.
      EXPECT_EQ(before, c.price);
    }

    // Each case runs twice: as a new line and as a stored P2 line whose product changes to P1.
    for (const bool productChange : {false, true}) {
      SCOPED_TRACE(productChange ? "a product changed" : "a new line");
      reset();
      SlipState s = state(c.side);
      // The P2 line is stored before the case's setup, so the special and multiple prices only
      // apply to the product change.
      const SlipLine stored = productChange ? add(s, QStringLiteral("P2")) : SlipLine{};
      if (c.setup) c.setup(s);
      seam.clear();
      for (int a : c.answers) seam.answer(a);
      const LineSaveResult r = productChange ? changeProduct(s, stored, QStringLiteral("P1"))
                                             : SaveLine(s, entry(), SaveMode::NewLine);
      ASSERT_TRUE(r.saved);
      EXPECT_EQ(r.shown->price, c.price);
      EXPECT_EQ(r.shown->dc, c.dc);
      // The save must ask the same questions, in the same order, before any further one.
      EXPECT_EQ(seam.boxTexts().mid(0, asked.size()), asked);
      // In percent mode the total count includes the percent question that the price functions do
      // not ask.
      EXPECT_EQ(seam.boxes.size(), c.answers.size()) << seam.boxTexts().join('\n').toStdString();
    }
  }
}

// A committed cell of a stored sales line of 10 at 1,000 (VAT added): the
// columns written as differences, the postings of the differences.
TEST_F(LineSaveTest, StoredLineChangesTable) {
  // Each case starts from a sales line of 10 at 1,000, that is 10,000 supply, 1,000 VAT and 11,000
  // receivable.
  struct Case {
    const char* name;
    int col;
    QString text;
    // qnt, price, amount, tax, dc, total of the stored row afterwards
    double qnt, price, amount, tax, dc, total;
    double balance;  // the receivable afterwards (11,000 before)
    double stockP1, stockP2;
    QString day = QStringLiteral("12");
    QString norm = QStringLiteral("0.5mm");
    int side = 1;
  } cases[] = {
      {"quantity 10 to 12", kColQnt, "12", 12, 1000, 12000, 1200, 0, 13200, 13200, -12, 0},
      {"price 1,000 to 1,100", kColPrice, "1100", 10, 1100, 11000, 1100, 0, 12100, 12100, -10, 0},
      {"supply amount alone", kColAmount, "9000", 10, 1000, 9000, 1000, 0, 10000, 10000, -10, 0},
      {"VAT alone", kColTax, "900", 10, 1000, 10000, 900, 0, 10900, 10900, -10, 0},
      {"discount alone", kColDC, "500", 10, 1000, 10000, 1000, 500, 10500, 10500, -10, 0},
      {"another day: the date only", kColDay, "15", 10, 1000, 10000, 1000, 0, 11000, 11000, -10, 0,
       QStringLiteral("15")},
      {"the norm only", kColNorm, "1.0mm", 10, 1000, 10000, 1000, 0, 11000, 11000, -10, 0,
       QStringLiteral("12"), QStringLiteral("1.0mm")},
      {"a purchase quantity 10 to 12", kColQnt, "12", 12, 700, 8400, 840, 0, 9240, 9240, 12, 0,
       QStringLiteral("12"), QStringLiteral("0.5mm"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrade();
    SlipState st = state(c.side);
    // The fresh line is changed to quantity 10 first, so each case's change is made on a line
    // already stored once.
    const SlipLine fresh = add(st);
    const LineSaveResult ten = change(st, fresh, kColQnt, QStringLiteral("10"));
    ASSERT_TRUE(ten.saved);
    const LineSaveResult r = change(st, *ten.shown, c.col, c.text);
    ASSERT_TRUE(r.saved);
    // SlipTable gives the sale or buy table for the side; the query has no WHERE since the test
    // stores exactly one line.
    const QString table = SlipTable(c.side);
    Recordset rs;
    OpenRecordset(rs,
                  QStringLiteral("SELECT qnt, price, amount, tax, dc, total, dealdate, pnorm, code"
                                 " FROM %1")
                      .arg(table));
    ASSERT_FALSE(rs.atEnd());
    EXPECT_EQ(rs.number(0), c.qnt);
    EXPECT_EQ(rs.number(1), c.price);
    // A changed supply amount alone leaves VAT as stored: 9,000 + 1,000 = 10,000, and the same
    // holds for VAT or discount alone.
    EXPECT_EQ(rs.number(2), c.amount);
    EXPECT_EQ(rs.number(3), c.tax);
    EXPECT_EQ(rs.number(4), c.dc);
    EXPECT_EQ(rs.number(5), c.total);
    EXPECT_EQ(rs.text(6), QStringLiteral("2026-12-") + c.day);
    EXPECT_EQ(rs.text(7), c.norm);
    // The code stays the line's, whatever changed.
    EXPECT_EQ(rs.text(8), fresh.code);
    // The purchase case: 12 at 700 is 8,400 plus 840 VAT, 9,240 payable, and stock rises to +12.
    EXPECT_EQ(c.side == 1 ? receivable() : payable(), c.balance);
    EXPECT_EQ(stock(QStringLiteral("P1")), c.stockP1);
    // The row shows what the database holds.
    EXPECT_EQ(r.shown->qnt, c.qnt);
    EXPECT_EQ(r.shown->total(), c.total);
  }
}

TEST_F(LineSaveTest, AnotherProductMovesTheStockFromTheOldToTheNew) {
  // Runs for the sales side and the purchase side.
  for (int side : {1, 0}) {
    SCOPED_TRACE(side);
    clearTrade();
    const SlipState st = state(side);
    const LineSaveResult five = change(st, add(st), kColQnt, QStringLiteral("5"));
    const LineSaveResult r = changeProduct(st, *five.shown, QStringLiteral("P2"));
    ASSERT_TRUE(r.saved);
    // P2's base price is 2,000 to sell and 1,500 to buy.
    const double price = side == 1 ? 2000 : 1500;
    EXPECT_EQ(r.shown->pcode, QStringLiteral("P2"));
    EXPECT_EQ(r.shown->pname, QStringLiteral("공책"));
    EXPECT_EQ(r.shown->pnorm, QStringLiteral("A4"));
    EXPECT_EQ(r.shown->price, price);
    EXPECT_EQ(r.shown->amount, 5 * price);
    // Five at 2,000 is 10,000 plus 1,000 VAT, 11,000, that is 5.5 × the price.
    EXPECT_EQ(r.shown->total(), 5.5 * price);
    EXPECT_EQ(side == 1 ? receivable() : payable(), 5.5 * price);
    const double sign = side == 1 ? -1 : 1;
    // The old product's five pieces are put back, so P1 returns to zero while P2 moves by five in
    // the side's direction.
    EXPECT_EQ(stock(QStringLiteral("P1")), 0);
    EXPECT_EQ(stock(QStringLiteral("P2")), sign * 5);
  }
}

// A stored line of another business place posts its stock to its own place.
TEST_F(LineSaveTest, AStoredLineOfAnotherPlacePostsToItsOwnPlace) {
  // Place 2 must exist before a line can be stored under it.
  ExecOrThrow(QStringLiteral("INSERT INTO office (code, compname) VALUES (2, '지점')"));
  // g_iOCode is global; it is set to 2 only while the line is added and set back to 1 before the
  // change.
  g_iOCode = 2;
  const SlipLine line = add(state());
  g_iOCode = 1;
  ASSERT_TRUE(change(state(), line, kColQnt, QStringLiteral("4")).saved);
  // The change from 1 to 4 is posted with the line's place 2, and place 1 gets no invn_real row at
  // all.
  EXPECT_EQ(stock(QStringLiteral("P1"), 1, 2), -4);
  EXPECT_EQ(rows(QStringLiteral("invn_real"), QStringLiteral("ocode = 1")), 0);
}

// The discount after a quantity or price change of a sales line: the
// special discount (as a new line reads it) or the automatic one, never a
// typed one.
TEST_F(LineSaveTest, TheDiscountFollowsAQuantityOrPriceChange) {
  // answers are those queued for the quantity change; dc is the discount stored afterwards.
  struct Case {
    const char* name;
    double specialDC;
    int inputTypeDC;
    double standingRate;
    std::vector<int> answers;  // after the change
    double dc;
  } cases[] = {
      {"special discount 5 read as a percent again", 5, 1, 0, {vbYes}, 600},
      {"special discount 200 asked about again, kept as an amount", 200, 1, 0, {vbYes, vbYes}, 200},
      {"special discount as an amount", 5, 0, 0, {vbYes}, 5},
      {"standing rate 10", 0, 0, 10, {}, 1200},
      {"neither: a typed discount goes", 0, 0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrade();
    SlipState st = state();
    st.standingRate = c.standingRate;
    st.settings.inputTypeDC = c.inputTypeDC;
    SlipLine line = add(st);
    // A discount typed into the stored line, then the special one kept.
    line = *change(st, line, kColDC, QStringLiteral("77")).shown;
    // The special discount is stored only after the typed one, so the quantity change is what
    // reads it.
    if (c.specialDC != 0)
      ExecOrThrow(QStringLiteral("INSERT INTO special_dc (sdate, amount, pcode, ccode, part)"
                                 " VALUES ('2026-12-01', ?, 'P1', 'C1', 1)"),
                  {c.specialDC});
    seam.clear();
    for (int a : c.answers) seam.answer(a);
    const LineSaveResult r = change(st, line, kColQnt, QStringLiteral("12"));
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(seam.boxes.size(), c.answers.size());
    EXPECT_EQ(number(QStringLiteral("SELECT dc FROM sale")), c.dc);
    // 13,200 is the line before any discount, so total and receivable drop by exactly the new
    // discount.
    EXPECT_EQ(number(QStringLiteral("SELECT total FROM sale")), 13200 - c.dc);
    EXPECT_EQ(receivable(), 13200 - c.dc);
  }
}

// A product change reads a special price kept in percent mode as a percent.
TEST_F(LineSaveTest, AProductChangeReadsAPercentSpecialPriceAsANewLineDoes) {
  SlipState st = state();
  // Percent entry is on when the P1 line is added; P1 has no special price, so adding asks
  // nothing.
  st.settings.inputTypePri = 1;
  const SlipLine line = add(st);
  ExecOrThrow(
      QStringLiteral("INSERT INTO special_price (sdate, amount, pcode, ccode, part)"
                     " VALUES ('2026-12-01', 95, 'P2', 'C1', 1)"));
  // One vbYes answers the single question about P2's special price, which is then read as 95 %.
  seam.answer(vbYes);
  const LineSaveResult r = changeProduct(st, line, QStringLiteral("P2"));
  ASSERT_TRUE(r.saved);
  // 95 % of P2's 2,000 is 1,900, and 1,900 plus 190 VAT is the 2,090 receivable.
  EXPECT_EQ(number(QStringLiteral("SELECT price FROM sale")), 1900);
  EXPECT_EQ(receivable(), 2090);
}

}  // namespace
