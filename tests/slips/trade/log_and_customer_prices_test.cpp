/*
 * Tests the sale edit log and the per-customer special prices and discounts. LogTest edits lines
 * through the fixture's state, add, change and changeProduct helpers and reads sale_log back as
 * text, so each case compares whole rows. SpecialsTest does the same for special_price and
 * special_dc. Writes run inside a DbTransaction that is committed, and the special-discount test
 * scripts the fixture's message-box answers to drive the question asked.
 */
#include <functional>

#include "core/user_action.h"
#include "platform/interaction.h"
#include "slip_fixture.h"
#include "slips/trade/customer_prices.h"
#include "slips/trade/slip_log.h"
#include "test_database.h"

using namespace slip;

namespace {

class LogTest : public SlipTest {
 protected:
  // Rows are ordered by logno, then part, so a change's before and after rows appear next to each
  // other.
  static QString logRows() {
    return JoinRows(
        QStringLiteral("SELECT CAST(logno AS TEXT) || '/' || CAST(part AS TEXT) || ' ' || saleno"
                       " || ' ' || CAST(ocode AS TEXT) || ' ' || ccode || ' ' || pcode || ' '"
                       " || dealdate || ' ' || logtime || ' ' || regucode FROM sale_log"
                       " ORDER BY logno, part"),
        {}, QStringLiteral("; "));
  }
  static QString logNumbers() {
    return JoinRows(QStringLiteral("SELECT qnt FROM sale_log ORDER BY logno, part"), {},
                    QStringLiteral(","));
  }
};

// Which changes leave log rows, and what the rows hold.
TEST_F(LogTest, EditLogTable) {
  struct Case {
    const char* name;
    int side;
    int editLog;
    int col;
    QString text;
    bool newestRow;
    double startQnt;  // the stored line's quantity before the change
    QString rows;     // log rows, "" none
  } cases[] = {
      {"a quantity change", 1, 1, kColQnt, "12", false, 10,
       "1/0 261212000001 1 C1 P1 2026-12-12 2612121030 03; "
       "1/1 261212000001 1 C1 P1 2026-12-12 2612121030 03"},
      {"a change of the day", 1, 1, kColDay, "15", false, 10,
       "1/0 261212000001 1 C1 P1 2026-12-12 2612121030 03; "
       "1/1 261212000001 1 C1 P1 2026-12-15 2612121030 03"},
      {"the first quantity of the newest line", 1, 1, kColQnt, "4", true, 0, ""},
      {"the first quantity of an older line", 1, 1, kColQnt, "4", false, 0,
       "1/0 261212000001 1 C1 P1 2026-12-12 2612121030 03; "
       "1/1 261212000001 1 C1 P1 2026-12-12 2612121030 03"},
      {"a later quantity of the newest line", 1, 1, kColQnt, "4", true, 10,
       "1/0 261212000001 1 C1 P1 2026-12-12 2612121030 03; "
       "1/1 261212000001 1 C1 P1 2026-12-12 2612121030 03"},
      {"a purchase line", 0, 1, kColQnt, "12", false, 10, ""},
      {"the log off", 1, 0, kColQnt, "12", false, 10, ""},
  };
  // User 00 enters the line and user 03 changes it, and both logged rows carry 03 as regucode. A
  // change logs part 0 (before) and part 1 (after), except for the first quantity of the newest
  // row, a purchase line, or editLog 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrade();
    g_sUCode = QStringLiteral("00");
    SlipState st = state(c.side);
    SlipLine line = add(st);
    line = *change(st, line, kColQnt, QString::number(c.startQnt)).shown;
    // Another user changes the line entered by the administrator.
    g_sUCode = QStringLiteral("03");
    st.settings.editLog = c.editLog;
    ASSERT_TRUE(change(st, line, c.col, c.text, c.newestRow).saved);
    EXPECT_EQ(logRows(), QString(c.rows));
  }
  // Before and after: the stored and the recomputed amounts.
  clearTrade();
  SlipState st = state();
  st.settings.editLog = 1;
  g_sUCode = QStringLiteral("00");
  SlipLine line = add(st);
  // The first quantity of the newest row leaves no log. The later changes to 12 and to price 900
  // each log two rows under their own logno, 1 then 2. Totals are quantity × price plus tax: 10 ×
  // 1000 gives 11000, 12 × 1000 gives 13200, and 12 × 900 gives 11880.
  line = *change(st, line, kColQnt, QStringLiteral("10"), true).shown;
  EXPECT_EQ(rows(QStringLiteral("sale_log")), 0);
  line = *change(st, line, kColQnt, QStringLiteral("12")).shown;
  change(st, line, kColPrice, QStringLiteral("900"));
  EXPECT_EQ(logNumbers(), QStringLiteral("10,12,12,12"));
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT total FROM sale_log ORDER BY logno, part")),
            QStringLiteral("11000,13200,13200,11880"));
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT logno FROM sale_log ORDER BY logno, part")),
            QStringLiteral("1,1,2,2"));
}

// The log's two rows of a change are the line as stored before it and as
// stored after it, whatever the change computes (differences added, values
// set, the amounts worked out again, another product priced).
TEST_F(LogTest, TheRowsOfAChangeAreTheStoredLineBeforeAndAfterIt) {
  // The logged columns of a row, as this engine writes them as text.
  const QString columns = QStringLiteral(
      "CAST(scode AS TEXT) || ' ' || ccode || ' ' || pcode || ' ' || CAST(qnt AS TEXT) || ' '"
      " || CAST(price AS TEXT) || ' ' || CAST(amount AS TEXT) || ' ' || CAST(tax AS TEXT)"
      " || ' ' || CAST(dc AS TEXT) || ' ' || CAST(total AS TEXT) || ' ' || dealdate");
  // Both lambdas render the same columns, so a stored row and a logged row compare as equal
  // strings.
  const auto stored = [&](const QString& code) {
    return JoinRows(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM sale WHERE code = ?"), {code});
  };
  const auto logged = [&](int part) {
    return JoinRows(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM sale_log WHERE part = ?"),
        {part});
  };
  const struct {
    const char* name;
    int col;  // 0: the product changed to P2
    const char* text;
  } cases[] = {
      {"a quantity", kColQnt, "7"},      {"a price", kColPrice, "1234"},
      {"an amount", kColAmount, "5000"}, {"a tax", kColTax, "321"},
      {"a discount", kColDC, "250"},     {"a day", kColDay, "15"},
      {"another product", 0, "P2"},
  };
  // EXPECT_NE first proves that each change alters the stored line. Without it, an unchanged line
  // would pass both before and after checks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrade();
    SlipState st = state();
    SlipLine line = add(st);
    line = *change(st, line, kColQnt, QStringLiteral("10"), true).shown;
    st.settings.editLog = 1;
    const QString before = stored(line.code);
    const LineSaveResult r = c.col == 0 ? changeProduct(st, line, QString::fromUtf8(c.text))
                                        : change(st, line, c.col, QString::fromUtf8(c.text));
    ASSERT_TRUE(r.saved);
    EXPECT_NE(stored(line.code), before);
    EXPECT_EQ(logged(kLogBefore), before);
    EXPECT_EQ(logged(kLogAfter), stored(line.code));
  }
}

TEST_F(LogTest, ADeletionLogsTheStoredLineOnly) {
  const SlipLine line = add(state());
  RunUserAction(QStringLiteral("RecDelete"), QStringLiteral("FrmSlip_sale"), [&] {
    DbTransaction tx(DbTransaction::Failure::Throw);
    // For an existing line, logging a deletion gives logno 1. A code with no line gives logno 0
    // and adds no row, so the one row read back has part 2.
    EXPECT_EQ(WriteSaleLog(line.code, kLogDeleted).logno, 1);
    EXPECT_EQ(WriteSaleLog(QStringLiteral("NOSUCHLINE"), kLogDeleted).logno, 0);
    tx.commit();
  });
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT part FROM sale_log")), QStringLiteral("2"));
}

class SpecialsTest : public SlipTest {
 protected:
  static QString specials(const char* table) {
    return JoinRows(QStringLiteral("SELECT ccode || ' ' || pcode || ' ' || CAST(part AS TEXT)"
                                   " || ' ' || sdate FROM %1 ORDER BY part, sdate")
                        .arg(QLatin1String(table)),
                    {}, QStringLiteral("; "));
  }
};

TEST_F(SpecialsTest, ASpecialValueKeptTwiceIsOneRowPerSide) {
  for (const char* table : {"special_price", "special_dc"}) {
    SCOPED_TRACE(table);
    const auto keep = [&](const char* date, double amount, int side) {
      DbTransaction tx(DbTransaction::Failure::Throw);
      if (QLatin1String(table) == QLatin1String("special_price"))
        SaveSpecPrice(QLatin1String(date), amount, QStringLiteral("P1"), QStringLiteral("C1"),
                      side);
      else
        SaveSpecDC(QLatin1String(date), amount, QStringLiteral("P1"), QStringLiteral("C1"), side);
      tx.commit();
    };
    // Two saves on side 1 and one on side 0 leave one row per side. Side 1 keeps the later date
    // and its 950, so a save for the same customer, product and side replaces the earlier row.
    keep("2026-12-01", 900, 1);
    keep("2026-12-05", 950, 1);
    keep("2026-12-06", 650, 0);
    EXPECT_EQ(specials(table), QStringLiteral("C1 P1 0 2026-12-06; C1 P1 1 2026-12-05"));
    EXPECT_EQ(
        number(QStringLiteral("SELECT amount FROM %1 WHERE part = 1").arg(QLatin1String(table))),
        950);
  }
}

TEST_F(SpecialsTest, TheSpecialDiscountIsOfferedWhileInUse) {
  const QString question = QStringLiteral(
      "특별DC 관리 품목입니다.\r\n특별DC【 1,200 】을 적용하시겠습니까?\r\n\r\n"
      "※특별DC해제는 [특별DC 리스트]에서 [삭제]를 하시면 됩니다.");
  ExecOrThrow(
      QStringLiteral("INSERT INTO special_dc (sdate, amount, pcode, ccode, part)"
                     " VALUES ('2026-12-01', 1200, 'P1', 'C1', 1),"
                     " ('2026-12-01', 0, 'P2', 'C1', 1)"));
  // Switched off: nothing read, nothing asked.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("special_dc"), QStringLiteral("UPDATE")));
  // With 0 as the fourth argument, 0 is returned and no box is shown.
  EXPECT_EQ(GetSpecDC(QStringLiteral("C1"), QStringLiteral("P1"), 1, 0), 0);
  EXPECT_TRUE(seam.boxes.isEmpty());
  // A stored 0 and another side are never offered.
  EXPECT_EQ(GetSpecDC(QStringLiteral("C1"), QStringLiteral("P2"), 1, 1), 0);
  EXPECT_EQ(GetSpecDC(QStringLiteral("C1"), QStringLiteral("P1"), 0, 1), 0);
  EXPECT_TRUE(seam.boxes.isEmpty());
  // Declined for this line only: offered again next time.
  seam.answer(vbNo);
  EXPECT_EQ(GetSpecDC(QStringLiteral("C1"), QStringLiteral("P1"), 1, 1), 0);
  seam.answer(vbYes);
  EXPECT_EQ(GetSpecDC(QStringLiteral("C1"), QStringLiteral("P1"), 1, 1), 1200);
  EXPECT_EQ(seam.boxTexts(), (QStringList{question, question}));
}

TEST_F(SpecialsTest, ABasePriceIsWrittenBackForItsSideAndPlaceOnly) {
  // P1 has two product_d rows, and only the lower-ocode row changes. Side 1 sets saleprice and
  // side 0 sets buyprice.
  rules_test::setPrices(QStringLiteral("P1"), 2, 700, 1000);
  {
    DbTransaction tx(DbTransaction::Failure::Throw);
    UpdateBasePrice(1250, QStringLiteral("P1"), 1);
    UpdateBasePrice(720, QStringLiteral("P1"), 0);
    // A product without its price row here is left alone.
    UpdateBasePrice(5, QStringLiteral("NOPRODUCT"), 1);
    tx.commit();
  }
  Recordset rs;
  ASSERT_EQ(OpenRecordset(rs, QStringLiteral("SELECT ocode, buyprice, saleprice FROM product_d"
                                             " WHERE pcode = 'P1' ORDER BY ocode")),
            2);
  EXPECT_EQ(rs.number(1), 720);
  EXPECT_EQ(rs.number(2), 1250);
  rs.moveNext();
  EXPECT_EQ(rs.number(1), 700);
  EXPECT_EQ(rs.number(2), 1000);
}

}  // namespace
