/*
 * Tests CustomerStore's save, load, code forming and small helpers over the sample database. save
 * checks the required fields, equal names, taken order IDs and taken codes before any transaction
 * opens, showing one box and naming a field to focus when it refuses. A saved new customer gets
 * its customer row plus cust_base rows for the opening month and for each month already kept, all
 * in one transaction. An edit moves the current balances and every balance row by the difference
 * between the new opening balances and those stored, not those loaded.
 */
#include <QChar>

#include "cust_fixture.h"
#include "masterdata/in_use.h"
#include "masterdata/master_store.h"
#include "platform/interaction.h"

namespace {

// Every text field holds a quote and Hangul; the numbers are numbers.
CustomerRecord filledCustomer(const QString& tag) {
  CustomerRecord c;
  // Every text field but the code gets its own column name, a quote, the tag and Hangul, so a
  // column saved into another's place fails the round trip; amounts and numbers are set below.
  for (const EditorField& f : CustomerStore::fields())
    if (f.input != FieldInput::Amount && f.input != FieldInput::Number && f.index != kCustCode)
      c[f.index] = QStringLiteral("%1'%2 홍").arg(QLatin1String(f.column), tag);
  // The order ID is given in lower case with a quote, so the test sees save upper-case it to
  // "ORD'NEW".
  c[kCustLogin] = QStringLiteral("ord'") + tag.toUpper();
  c[kCustDiscount] = QStringLiteral("7");
  c[kCustLimit] = QStringLiteral("50000");
  c[kCustBaseBuy] = QStringLiteral("100");
  c[kCustBaseSale] = QStringLiteral("1000");
  // These values are members rather than indexed fields, so they are compared one by one after
  // load.
  c.part = kBothSides;
  c.taxmode = 2;
  c.multypriceno = 3;
  c.salestop = 2;
  c.charge = QStringLiteral("00");
  c.opendate = QStringLiteral("2020-03-15");
  c.closedate = QStringLiteral("2029-12-31");
  return c;
}

// Company and short name are the same text; part defaults to kCustomer, and -1 stands for no trade
// side in the refusal cases.
CustomerRecord named(const char* name, int part = kCustomer) {
  CustomerRecord c;
  c[kCustName] = QString::fromUtf8(name);
  c[kCustAlias] = QString::fromUtf8(name);
  c.part = part;
  return c;
}

class CustomerStoreTest : public CustTest {};

TEST_F(CustomerStoreTest, ANewCustomerAndItsChangeRoundTripWithTheirBalanceRows) {
  // Two months are kept already (by another customer): a new customer
  // carries its opening balances into both.
  addCustomer({"C00001", "기존"});
  addBase("C00001", "000000", 0, 0);
  addBase("C00001", "202610", 5, 5);
  addBase("C00001", "202611", 5, 5);
  // The current place is 1, which the new customer's ocode takes, as checked below.
  g_iOCode = 1;

  CustomerRecord added = filledCustomer(QStringLiteral("new"));
  const SaveResult created = CustomerStore::save(added, kModeNew, true);
  ASSERT_TRUE(created.ok);
  // With an empty prefix only six-digit numeric codes count, so C00001 leaves 000001 free.
  EXPECT_EQ(added[kCustCode], QStringLiteral("000001"));
  // addedRec joins the code and the company name with a NUL character.
  EXPECT_EQ(created.addedRec, QStringLiteral("000001") + QChar(0) + added[kCustName]);
  EXPECT_EQ(added[kCustLogin], QStringLiteral("ORD'NEW"));  // order IDs are kept in capitals
  // The current balances start equal to the opening balances, 100 payable and 1000 receivable.
  EXPECT_EQ(added[kCustBalnBuy], QStringLiteral("100"));
  EXPECT_EQ(added[kCustBalnSale], QStringLiteral("1000"));
  // One row per month found in cust_base (000000, 202610, 202611, all kept by C00001), each
  // holding the new opening balances.
  EXPECT_EQ(baseRows(QStringLiteral("000001")),
            (QStringList{QStringLiteral("000000 100 1000"), QStringLiteral("202610 100 1000"),
                         QStringLiteral("202611 100 1000")}));
  EXPECT_EQ(value(QStringLiteral("SELECT regdate FROM customer WHERE code = '000001'")).toString(),
            Seam().today().toString(Qt::ISODate));
  EXPECT_EQ(value(QStringLiteral("SELECT ocode FROM customer WHERE code = '000001'")).toInt(), 1);

  CustomerRecord loaded;
  ASSERT_TRUE(CustomerStore::load(QStringLiteral("000001"), loaded));
  for (int i = 0; i < kCustFieldCount; ++i) EXPECT_EQ(loaded[i], added[i]) << i;
  EXPECT_EQ(loaded.part, kBothSides);
  EXPECT_EQ(loaded.taxmode, 2);
  EXPECT_EQ(loaded.multypriceno, 3);
  EXPECT_EQ(loaded.salestop, 2);
  EXPECT_EQ(loaded.charge, QStringLiteral("00"));
  EXPECT_EQ(loaded.opendate, QStringLiteral("2020-03-15"));
  EXPECT_EQ(loaded.closedate, QStringLiteral("2029-12-31"));

  CustomerRecord changed = filledCustomer(QStringLiteral("edit"));
  changed[kCustCode] = QStringLiteral("000001");
  changed.part = kSupplier;
  changed.taxmode = 0;
  changed.multypriceno = 0;
  changed.salestop = 1;
  // Clearing charge and opendate shows an edit stores them empty instead of keeping the old
  // values.
  changed.charge.clear();
  changed.opendate.clear();
  ASSERT_TRUE(CustomerStore::save(changed, kModeEdit, true).ok);
  CustomerRecord reloaded;
  ASSERT_TRUE(CustomerStore::load(QStringLiteral("000001"), reloaded));
  for (int i = 0; i < kCustFieldCount; ++i) EXPECT_EQ(reloaded[i], changed[i]) << i;
  EXPECT_EQ(reloaded.part, kSupplier);
  EXPECT_EQ(reloaded.salestop, 1);
  EXPECT_TRUE(reloaded.charge.isEmpty());
  EXPECT_TRUE(reloaded.opendate.isEmpty());
  EXPECT_EQ(value(QStringLiteral("SELECT regdate FROM customer WHERE code = '000001'")).toString(),
            Seam().today().toString(Qt::ISODate));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(CustomerStoreTest, ANewCustomerWithoutKeptMonthsGetsItsOpeningRowOnly) {
  CustomerRecord c = named("단골");
  c[kCustBaseSale] = QStringLiteral("1000");
  ASSERT_TRUE(CustomerStore::save(c, kModeNew, true).ok);
  EXPECT_EQ(baseRows(c[kCustCode]), QStringList{QStringLiteral("000000 0 1000")});
  EXPECT_EQ(number(QStringLiteral("curn_baln_sale"), c[kCustCode]), 1000);
}

TEST_F(CustomerStoreTest, OpeningBalanceChangesMoveTheCurrentBalanceAndEveryBalanceRowAlike) {
  const struct {
    const char* what;
    double oldBuy, oldSale, newBuy, newSale;
  } cases[] = {
      {"payable 100 to 150", 100, 0, 150, 0},
      {"receivable 1000 to 0", 0, 1000, 0, 0},
      {"unchanged", 100, 1000, 100, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec(QStringLiteral("DELETE FROM customer"));
    exec(QStringLiteral("DELETE FROM cust_base"));
    addCustomer({"C00001", "거래처", kBothSides});
    // The trade since the opening: 30 bought and 300 sold.
    exec(QStringLiteral("UPDATE customer SET cust_base_buy = ?, cust_base_sale = ?,"
                        " curn_baln_buy = ?, curn_baln_sale = ? WHERE code = 'C00001'"),
         {c.oldBuy, c.oldSale, c.oldBuy + 30, c.oldSale + 300});
    addBase("C00001", "000000", c.oldBuy, c.oldSale);
    addBase("C00001", "202611", c.oldBuy + 10, c.oldSale + 100);

    CustomerRecord edited;
    ASSERT_TRUE(CustomerStore::load(QStringLiteral("C00001"), edited));
    edited[kCustTel] = QStringLiteral("02-123-4567");
    edited[kCustBaseBuy] = QString::number(c.newBuy);
    edited[kCustBaseSale] = QString::number(c.newSale);
    ASSERT_TRUE(CustomerStore::save(edited, kModeEdit, true).ok);

    // For "payable 100 to 150": dBuy is 50, the current payable goes 130 → 180, the 202611 row 110
    // → 160 and the opening row becomes 150; the receivable, with dSale 0, stays 1300 and 1100.
    const double dBuy = c.newBuy - c.oldBuy, dSale = c.newSale - c.oldSale;
    EXPECT_EQ(number(QStringLiteral("curn_baln_buy"), QStringLiteral("C00001")),
              c.oldBuy + 30 + dBuy);
    EXPECT_EQ(number(QStringLiteral("curn_baln_sale"), QStringLiteral("C00001")),
              c.oldSale + 300 + dSale);
    EXPECT_EQ(baseRows(QStringLiteral("C00001")),
              (QStringList{QStringLiteral("000000 %1 %2").arg(c.newBuy).arg(c.newSale),
                           QStringLiteral("202611 %1 %2")
                               .arg(c.oldBuy + 10 + dBuy)
                               .arg(c.oldSale + 100 + dSale)}));
    // The fields the list reads after the save hold the stored balances.
    EXPECT_EQ(edited[kCustBalnBuy], QString::number(c.oldBuy + 30 + dBuy));
    EXPECT_EQ(edited[kCustBalnSale], QString::number(c.oldSale + 300 + dSale));
  }
}

TEST_F(CustomerStoreTest, AChangeMovesTheRowsAgainstWhatIsStoredNotWhatWasLoaded) {
  addCustomer({"C00001", "거래처", kSupplier});
  exec(QStringLiteral("UPDATE customer SET cust_base_buy = 100, curn_baln_buy = 100"));
  addBase("C00001", "000000", 100, 0);
  addBase("C00001", "202611", 100, 0);
  CustomerRecord here, there;
  ASSERT_TRUE(CustomerStore::load(QStringLiteral("C00001"), here));
  ASSERT_TRUE(CustomerStore::load(QStringLiteral("C00001"), there));
  // Another workstation raises the payable to 200 first; this one then
  // saves 150, loaded when it was 100.
  there[kCustBaseBuy] = QStringLiteral("200");
  ASSERT_TRUE(CustomerStore::save(there, kModeEdit, true).ok);
  here[kCustBaseBuy] = QStringLiteral("150");
  ASSERT_TRUE(CustomerStore::save(here, kModeEdit, true).ok);
  // Both saves take the difference from the stored opening balance: the second sees 200 → 150, so
  // −50 takes the current balance from 200 to 150; had it used the loaded 100, +50 would give 250.
  EXPECT_EQ(number(QStringLiteral("cust_base_buy"), QStringLiteral("C00001")), 150);
  EXPECT_EQ(number(QStringLiteral("curn_baln_buy"), QStringLiteral("C00001")), 150);
  EXPECT_EQ(baseRows(QStringLiteral("C00001")),
            (QStringList{QStringLiteral("000000 150 0"), QStringLiteral("202611 150 0")}));
}

TEST_F(CustomerStoreTest, RefusedSavesWriteNothingAndLeaveNoTransaction) {
  addCustomer({"C00001", "동명상사"});
  exec(QStringLiteral("UPDATE customer SET loginid = 'TAKEN' WHERE code = 'C00001'"));
  const struct {
    const char* what;
    CustomerRecord record;
    EditorMode mode;
    bool autoCode;
    int answer;  // to the question about an equal name; 0 none asked
    const char* box;
    int focus;
  } cases[] = {
      {"no trade side", named("새상사", -1), kModeNew, true, 0,
       "[거래구분]은(는) 필수 입력 사항입니다.", kCustPartInput},
      {"no company name", named(""), kModeNew, true, 0, "[상호명]은(는) 필수 입력 사항입니다.",
       kCustName},
      {"no short name",
       [] {
         // Only the short name is empty, so the check on it is reached after the company name
         // passes.
         CustomerRecord c = named("새상사");
         c[kCustAlias].clear();
         return c;
       }(),
       kModeNew, true, 0, "[약칭]은(는) 필수 입력 사항입니다.", kCustAlias},
      {"no typed code", named("새상사"), kModeNew, false, 0, "[코드]은(는) 필수 입력 사항입니다.",
       kCustCode},
      {"equal name, No", named("동명상사"), kModeNew, true, vbNo,
       "『동명상사』는 이미 등록된 상호명입니다.\r\n\r\n그래도, 등록하시겠습니까?", -1},
      {"order ID taken",
       [] {
         CustomerRecord c = named("새상사");
         c[kCustLogin] = QStringLiteral("taken");
         return c;
       }(),
       kModeNew, true, 0, "주문ID『TAKEN』은(는) 이미 존재합니다.", kCustLogin},
      {"typed code taken",
       [] {
         CustomerRecord c = named("새상사");
         // The typed code is taken in lower case; the message names C00001, so it is upper-cased
         // before the check.
         c[kCustCode] = QStringLiteral("c00001");
         return c;
       }(),
       kModeNew, false, 0, "『C00001』는 이미 존재하는 코드입니다.", kCustCode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seam.clear();
    // The answer is queued for the equal-name question; cases with 0 expect no question.
    if (c.answer) seam.answer(c.answer);
    int openAtBox = -1;
    // Each box records the transaction depth when it shows; openAtBox 0 proves every refusal is
    // shown before a transaction opens.
    seam.onBox = [&](const ScriptedSeam::Box&) { openAtBox = txLevel(); };
    CustomerRecord record = c.record;
    const SaveResult result = CustomerStore::save(record, c.mode, c.autoCode);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.focusField, c.focus);
    ASSERT_FALSE(seam.boxes.isEmpty());
    EXPECT_EQ(seam.boxes.last().text, QString::fromUtf8(c.box));
    EXPECT_EQ(openAtBox, 0);
    EXPECT_EQ(count(QStringLiteral("customer")), 1);
    // No cust_base row exists before or after, so a refused save writes no balance rows.
    EXPECT_EQ(count(QStringLiteral("cust_base")), 0);
    EXPECT_EQ(txLevel(), 0);
  }
}

TEST_F(CustomerStoreTest, AnEqualNameAnsweredYesIsSaved) {
  addCustomer({"C00001", "동명상사"});
  seam.answer(vbYes);  // the company name
  seam.answer(vbYes);  // the short name
  CustomerRecord c = named("동명상사");
  ASSERT_TRUE(CustomerStore::save(c, kModeNew, true).ok);
  // One question is asked per equal field, company name first and short name second, and both Yes
  // answers let the save go on.
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes.at(0).title, QStringLiteral("동일 상호명 발견"));
  EXPECT_EQ(seam.boxes.at(1).title, QStringLiteral("동일 약칭 발견"));
  EXPECT_EQ(count(QStringLiteral("customer")), 2);
}

TEST_F(CustomerStoreTest, WithoutAFreeCodeTheSaveStopsAfterTheMessage) {
  // 999999 is the highest six-digit code, so with an empty prefix no next number can be formed.
  addCustomer({"999999", "마지막"});
  CustomerRecord c = named("새상사");
  EXPECT_FALSE(CustomerStore::save(c, kModeNew, true).ok);
  EXPECT_EQ(
      seam.boxTexts(),
      QStringList{QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.")});
  EXPECT_EQ(count(QStringLiteral("customer")), 1);
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(CustomerStoreTest, AFailingBalanceRowLeavesNoCustomer) {
  // With the column renamed the balance row cannot be written, and the count of 0 shows the
  // customer row written in the same save is not kept either.
  exec(QStringLiteral("ALTER TABLE cust_base RENAME COLUMN baln_sale TO baln_other"));
  CustomerRecord c = named("새상사");
  EXPECT_FALSE(CustomerStore::save(c, kModeNew, true).ok);
  EXPECT_EQ(seam.boxes.size(), 1);  // the one error box
  EXPECT_EQ(count(QStringLiteral("customer")), 0);
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(CustomerStoreTest, CodesAreFormedFromTheTypedPrefix) {
  const struct {
    QStringList codes;
    const char* typed;
    const char* next;
  } cases[] = {
      {{}, "", "000001"},
      {{"000001", "000005", "AB0003", "12345"}, "", "000006"},
      {{"AB0003", "AB12", "ABX001"}, "ab", "AB0004"},
      {{"AB0003"}, "XY", "XY0001"},
      {{"000009"}, "00", "000010"},
  };
  // Empty prefix: 000005 gives 000006, with AB0003 and the five-digit 12345 ignored; "ab" is
  // upper-cased and only AB plus four digits counts, so AB12 and ABX001 are skipped and AB0003
  // gives AB0004; "00" with 000009 gives 000010.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    exec(QStringLiteral("DELETE FROM customer"));
    for (const QString& code : c.codes) addCustomer({qPrintable(code), "x"});
    QString typed = QString::fromUtf8(c.typed);
    // codeOnLeave writes the formed code back into typed and returns true.
    EXPECT_TRUE(CustomerStore::codeOnLeave(typed));
    EXPECT_EQ(typed, QString::fromUtf8(c.next));
  }
  addCustomer({"AB0003", "x"});
  QString taken = QStringLiteral("ab0003");
  // A typed full code that exists is refused, and the message gives it in capitals.
  EXPECT_FALSE(CustomerStore::codeOnLeave(taken));
  EXPECT_EQ(seam.boxes.last().text, CodeExistsText(QStringLiteral("AB0003")));
}

TEST_F(CustomerStoreTest, CompanyTypeMarksLeaveTheShortName) {
  const std::pair<const char*, const char*> cases[] = {
      {"(주)한빛상사", "한빛상사"}, {"한빛(유)상사", "한빛상사"}, {"한빛㈜상사㈜", "한빛상사"},
      {"(주)(유)㈜", ""},           {"( 주)한빛", "( 주)한빛"},   {"한빛상사", "한빛상사"},
  };
  // "(주)", "(유)" and "㈜" are removed wherever and however often they appear, and a name of marks
  // alone leaves nothing; "( 주)" with a space is not a mark.
  for (const auto& [name, alias] : cases)
    EXPECT_EQ(CustomerStore::StripCompType(QString::fromUtf8(name)), QString::fromUtf8(alias));
}

TEST_F(CustomerStoreTest, TheTradeSideDecidesWhichOpeningBalanceIsTyped) {
  const struct {
    int part;
    bool payable, receivable;
  } cases[] = {{kSupplier, true, false},
               {kCustomer, false, true},
               {kBothSides, true, true},
               {-1, false, false}};
  // -1, no trade side, enables neither opening balance input.
  for (const auto& c : cases) {
    const CustomerStore::OpeningInputs inputs = CustomerStore::OpeningInputsOf(c.part);
    EXPECT_EQ(inputs.payable, c.payable) << c.part;
    EXPECT_EQ(inputs.receivable, c.receivable) << c.part;
  }
}

TEST_F(CustomerStoreTest, TheTradeStopBoxesGiveOneCode) {
  const struct {
    bool stopped, lifted;
    int code;
  } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 1}};
  for (const auto& c : cases) {
    // When both boxes are ticked the stop wins with code 1; each code is then saved and read back
    // from the salestop column.
    EXPECT_EQ(CustomerStore::TradeStopCode(c.stopped, c.lifted), c.code);
    CustomerRecord r = named("정지");
    r.salestop = c.code;
    exec(QStringLiteral("DELETE FROM customer"));
    ASSERT_TRUE(CustomerStore::save(r, kModeNew, true).ok);
    EXPECT_EQ(value(QStringLiteral("SELECT salestop FROM customer")).toInt(), c.code);
  }
}

TEST_F(CustomerStoreTest, PriceLevelsReachTheHighestMultiplePrice) {
  // With no multy_price rows the list holds the base price and five numbered levels.
  EXPECT_EQ(CustomerStore::FillMultyPriceCombo().texts(),
            (QStringList{QStringLiteral("기본단가"), QStringLiteral("1번 단가"),
                         QStringLiteral("2번 단가"), QStringLiteral("3번 단가"),
                         QStringLiteral("4번 단가"), QStringLiteral("5번 단가")}));
  // A price with pseq 7 extends the list to level 7, eight items in all, and the selection stays
  // on the base price.
  exec(QStringLiteral("INSERT INTO multy_price (ocode, pcode, pseq, part) VALUES (1, 'P', 7, 1)"));
  const LookupList levels = CustomerStore::FillMultyPriceCombo();
  EXPECT_EQ(levels.count(), 8);
  EXPECT_EQ(levels.items.last().text, QStringLiteral("7번 단가"));
  EXPECT_EQ(levels.selected, 0);
}

}  // namespace
