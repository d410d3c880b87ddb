/*
 * Checks the lists that fill the program's combo boxes and the lookups that give a name for a
 * code. Fixed lists are built without a database. Table-backed lists and lookups read rows seeded
 * by LookupsDbTest, and each LookupList's texts, codes, selected index and list size are compared.
 * The last test drops tables to see which lookups report an error in a message box and which throw
 * DbException to the caller.
 */
#include <gtest/gtest.h>

#include "business/lookups.h"
#include "core/database.h"
#include "core/session.h"
#include "program_fixture.h"

namespace {

// Collects the item codes in list order, so a comparison checks both the codes and their order.
QVariantList codesOf(const LookupList& list) {
  QVariantList codes;
  for (const auto& item : list.items) codes << item.code;
  return codes;
}

// Runs on the seam alone, with no program folder or database, for the fixed lists that need none.
class LookupsTest : public SeamTest {};

TEST_F(LookupsTest, FixedFillersListTheirCodeSetsInTheirOrder) {
  // With the all entry, 전체 comes first with a null code. The other codes follow in list order 1,
  // 2, 5, 6, 3, 4 rather than in code order, and index 0 is selected.
  const LookupList pay = FillPayTypeCombo(true);
  EXPECT_EQ(pay.texts(),
            (QStringList{QStringLiteral("전체"), QStringLiteral("현금"), QStringLiteral("어음"),
                         QStringLiteral("카드"), QStringLiteral("통장"), QStringLiteral("당좌"),
                         QStringLiteral("가계")}));
  EXPECT_EQ(codesOf(pay), (QVariantList{QVariant(), 1, 2, 5, 6, 3, 4}));
  EXPECT_EQ(pay.selected, 0);

  EXPECT_EQ(codesOf(FillBillTypeCombo(false)), (QVariantList{1, 2, 3}));
  EXPECT_EQ(FillBillTypeCombo(true).texts().first(), QStringLiteral("전체"));
  // The customer-type list's all entry is an empty text rather than 전체.
  EXPECT_EQ(FillCustTypeCombo(true).texts(),
            (QStringList{QString(), QStringLiteral("매입처"), QStringLiteral("매출처"),
                         QStringLiteral("매입.매출처")}));
  EXPECT_EQ(FillVATModeCombo(false).texts(),
            (QStringList{QStringLiteral("0 계산안함"), QStringLiteral("1 부가세포함"),
                         QStringLiteral("2 부가세별도")}));
}

TEST_F(LookupsTest, SelectionsFollowTheGivenIndexOrCode) {
  // The argument selects by index: 2 selects index 2, while 4 gives −1.
  const LookupList modes = FillMatchModeCombo(2);
  EXPECT_EQ(modes.texts().at(3), QStringLiteral("=  : 검색어와 일치"));
  EXPECT_EQ(modes.selected, 2);
  EXPECT_EQ(modes.listWidth, 2500);
  EXPECT_EQ(modes.listHeight, 2000);
  EXPECT_EQ(FillMatchModeCombo(4).selected, -1);

  // Traced through the cases: a method of −1 selects index 0, and 7 selects −1. Periods 9 and 4
  // select −1, while 3 selects index 3 of the four periods.
  const struct {
    int method, period, methodSelected, periodSelected;
  } cases[] = {{-1, 1, 0, 1}, {7, 9, -1, -1}, {2, 3, 2, 3}, {0, 4, 0, -1}};
  for (const auto& c : cases) {
    const CostMethodLists lists = FillCostMethodCombo(c.method, c.period);
    EXPECT_EQ(lists.method.selected, c.methodSelected) << c.method;
    EXPECT_EQ(lists.period.selected, c.periodSelected) << c.period;
  }
  EXPECT_EQ(FillCostMethodCombo(0, 0).period.texts(),
            (QStringList{QStringLiteral("당일 평균"), QStringLiteral("당월 평균"),
                         QStringLiteral("두달 평균"), QStringLiteral("당해 평균")}));
}

TEST_F(LookupsTest, CodeNamesOfTheFixedSets) {
  // Codes 0 and 7 have no name, and 3 and 5 are 당좌 and 카드, so the names do not follow the list
  // order above; 9 also gives empty.
  const char* pay[] = {"", "현금", "어음", "당좌", "가계", "카드", "통장", ""};
  for (int code = 0; code <= 7; ++code)
    EXPECT_EQ(GetPayTypeName(code), QString::fromUtf8(pay[code])) << code;
  EXPECT_EQ(GetPayTypeName(9), QString());
  EXPECT_EQ(GetVATModeName(0), QStringLiteral("면세"));
  EXPECT_EQ(GetVATModeName(2), QStringLiteral("별도"));
  EXPECT_EQ(GetVATModeName(3), QString());
  EXPECT_EQ(GetDelTypeName(4), QStringLiteral("연기"));
  // Delivery types out of range, above or below, both give 오류 rather than empty.
  EXPECT_EQ(GetDelTypeName(9), QStringLiteral("오류"));
  EXPECT_EQ(GetDelTypeName(-1), QStringLiteral("오류"));
}

class LookupsDbTest : public ProgramFolderTest {
 protected:
  // Seeds names whose order by name differs from their order by code. It also adds hidden rows and
  // another place's rows that lists must leave out, plus product names with an apostrophe and
  // equal names under different norms.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    const char* script = R"(
      INSERT INTO office (code, compname) VALUES (2, '가나상사'), (3, '하나지점');
      INSERT INTO storehouse (code, name) VALUES (2, '가창고'), (3, '하창고');
      INSERT INTO saletype (code, name) VALUES (2, '샘플'), (3, '견본');
      INSERT INTO qlty (code, name) VALUES (2, '(기본)');
      INSERT INTO pclass (code, name) VALUES ('0001', '나사류'), ('0002', '가공품');
      INSERT INTO crcard (code, name, hidden) VALUES (1, '비씨', 0), (2, '국민', 1), (3, '삼성', 0);
      INSERT INTO bankbook (code, ocode, bkname, number, name, hidden) VALUES
        (1, 1, '신한', '110-2', '운영', 0), (2, 1, '신한', '110-1', '급여', 0),
        (3, 1, '국민', '9', '숨김', 1), (4, 2, '농협', '7', '지점', 0);
      INSERT INTO delcar (code, ocode, carno) VALUES (7, 1, '서울12가3456');
      INSERT INTO customer (code, ocode, compname, compalias, part) VALUES ('000001', 1, '한빛상사', '한빛', 1);
      INSERT INTO product_m (code, name, norm) VALUES ('000001', 'Bolt', 'M8'), ('000002', 'O''Ring', ''),
        ('000003', 'Bolt', 'M10');
      INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, dealdate)
        VALUES ('261201000001', 1, '000001', 1, '000001', 'Bolt', 'M8', '2026-12-01');
      INSERT INTO buy (code, ocode, ccode, scode, pcode, pname, pnorm, dealdate)
        VALUES ('261201000001', 1, '000001', 1, '000002', 'O''Ring', '', '2026-12-01');
    )";
    db::Error err;
    ASSERT_TRUE(g_oMainConn->execScript(QString::fromUtf8(script), &err))
        << err.message.toStdString();
  }
};

TEST_F(LookupsDbTest, OfficesAreOrderedByNameWithTheSessionsPlaceSelected) {
  // Offices sort by name, and the office not written by this script is listed among the seeded
  // ones. Selected index 2 is the session's place counted after 전체; a place with no office, 9,
  // selects −1.
  const LookupList offices = FillOfficeCombo(true);
  EXPECT_EQ(offices.texts(),
            (QStringList{QStringLiteral("전체"), QStringLiteral("가나상사"),
                         QStringLiteral("다스트로Soft(본사)"), QStringLiteral("하나지점")}));
  EXPECT_EQ(offices.selected, 2);
  EXPECT_EQ(offices.listHeight, 5000);
  g_iOCode = 9;
  EXPECT_EQ(FillOfficeCombo(false).selected, -1);
}

TEST_F(LookupsDbTest, AWarehouseCodeNobodyHasSelectsTheFirstItem) {
  // Warehouses sort by name, 가창고, 기본창고, 하창고 after 전체, so code 3 sits at index 3. An unknown code
  // selects index 0 with or without 전체, and the width is the 4000 passed in.
  EXPECT_EQ(FillSHouseCombo(true, 3, 4000).selected, 3);
  EXPECT_EQ(FillSHouseCombo(true, 99, 4000).selected, 0);
  const LookupList plain = FillSHouseCombo(false, 99, 4000);
  EXPECT_EQ(plain.selected, 0);
  EXPECT_EQ(plain.items.at(0).text, QStringLiteral("가창고"));
  EXPECT_EQ(plain.listWidth, 4000);
  EXPECT_EQ(plain.listHeight, 3440);
}

TEST_F(LookupsDbTest, TableFillersListWhatTheyShouldInTheirOrder) {
  // 견본 (code 3) comes before 샘플 (code 2) because the list sorts by name.
  const LookupList types = FillSaleTypeCombo(true, 1);
  EXPECT_EQ(types.texts(),
            (QStringList{QStringLiteral("전체"), QStringLiteral("견본"), QStringLiteral("샘플")}));
  EXPECT_EQ(types.selected, 1);
  // Every material row, the codes 0 and 1 too; equal names by code.
  const LookupList materials = FillQltyCombo(5);
  EXPECT_EQ(materials.texts(), (QStringList{QStringLiteral("(기본)"), QStringLiteral("(기본)"),
                                            QStringLiteral("(없음)")}));
  EXPECT_EQ(codesOf(materials), (QVariantList{1, 2, 0}));
  EXPECT_EQ(materials.selected, -1);

  // Hidden card 2 and hidden account 3 are left out, as is place 2's account 4. Accounts read as
  // bkname, name and then the number in parentheses.
  EXPECT_EQ(FillCRCardCombo(false, 0).texts(),
            (QStringList{QStringLiteral("비씨"), QStringLiteral("삼성")}));
  EXPECT_EQ(FillBankBookCombo(false, 0).texts(),
            (QStringList{QStringLiteral("신한 급여(110-1)"), QStringLiteral("신한 운영(110-2)")}));
  const LookupList classes = FillPClassCombo(true, 2);
  EXPECT_EQ(classes.texts(), (QStringList{QStringLiteral("전체"), QStringLiteral("가공품"),
                                          QStringLiteral("나사류")}));
  // Classes sort by name, so code 0001 (나사류) sits at index 2, after 가공품.
  EXPECT_EQ(classes.items.at(2).code, QVariant(QStringLiteral("0001")));
  EXPECT_EQ(classes.selected, 2);
}

TEST_F(LookupsDbTest, NameLookupsReadOneNameOrGiveEmpty) {
  // 관리자, 기본창고 and 일반매출 come from rows this script does not write. '7 OR 1=1' finds no car, so the
  // code is matched as a value and not read as SQL. Unknown codes give an empty name.
  EXPECT_EQ(GetName_User(QStringLiteral("00")), QStringLiteral("관리자"));
  EXPECT_EQ(GetName_User(QStringLiteral("99")), QString());
  EXPECT_EQ(GetCarNo(QStringLiteral("7")), QStringLiteral("서울12가3456"));
  EXPECT_EQ(GetCarNo(QStringLiteral("7 OR 1=1")), QString());
  EXPECT_EQ(GetName_Cust(QStringLiteral("000001")), QStringLiteral("한빛상사"));
  EXPECT_EQ(GetName_SHouse(1), QStringLiteral("기본창고"));
  EXPECT_EQ(GetName_SaleType(1), QStringLiteral("일반매출"));
  EXPECT_EQ(GetName_SaleType(42), QString());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(LookupsDbTest, ProductNamesCarryTheirNormOnlyWhenThereIsOne) {
  // The norm is appended in parentheses only when it is asked for and is not empty.
  EXPECT_EQ(GetName_Prod(QStringLiteral("000001"), true), QStringLiteral("Bolt(M8)"));
  EXPECT_EQ(GetName_Prod(QStringLiteral("000001"), false), QStringLiteral("Bolt"));
  EXPECT_EQ(GetName_Prod(QStringLiteral("000002"), true), QStringLiteral("O'Ring"));
  EXPECT_EQ(GetName_Prod(QStringLiteral("999999"), true), QString());

  QString name = QStringLiteral("unchanged");
  // The first argument picks the table: 1 reads the sale line, whose product is Bolt M8, and 0
  // reads the buy line with the same code, whose product is O'Ring. A missing line empties the
  // name, while 2 leaves it untouched.
  GetPnameInSale(1, QStringLiteral("261201000001"), name);
  EXPECT_EQ(name, QStringLiteral("Bolt(M8)"));
  GetPnameInSale(0, QStringLiteral("261201000001"), name);
  EXPECT_EQ(name, QStringLiteral("O'Ring"));
  GetPnameInSale(0, QStringLiteral("nosuchline00"), name);
  EXPECT_EQ(name, QString());
  name = QStringLiteral("unchanged");
  GetPnameInSale(2, QStringLiteral("261201000001"), name);
  EXPECT_EQ(name, QStringLiteral("unchanged"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(LookupsDbTest, AProductCodeIsFoundByItsWholeNameAndNorm) {
  // Name and norm must match whole, without regard to case. No match, including a partial name or
  // an empty norm where none is stored, gives 000000.
  EXPECT_EQ(GetPCodeByName(QStringLiteral("Bolt"), QStringLiteral("M10")),
            QStringLiteral("000003"));
  EXPECT_EQ(GetPCodeByName(QStringLiteral("bolt"), QStringLiteral("m8")), QStringLiteral("000001"));
  EXPECT_EQ(GetPCodeByName(QStringLiteral("O'Ring"), QString()), QStringLiteral("000002"));
  EXPECT_EQ(GetPCodeByName(QStringLiteral("Bolt"), QString()), QStringLiteral("000000"));
  EXPECT_EQ(GetPCodeByName(QStringLiteral("Bol"), QStringLiteral("M8")), QStringLiteral("000000"));
  // Of several products of one name and norm, the lowest code.
  ExecuteSQL(
      QStringLiteral("INSERT INTO product_m (code, name, norm) VALUES ('000009', 'BOLT',"
                     " 'm8'), ('000005', 'bolt', 'M8')"));
  // 000009 and 000005 differ from 000001 only in case, yet 000001 still wins as the lowest code;
  // once it is deleted, 000005 wins over 000009.
  EXPECT_EQ(GetPCodeByName(QStringLiteral("Bolt"), QStringLiteral("M8")), QStringLiteral("000001"));
  ExecuteSQL(QStringLiteral("DELETE FROM product_m WHERE code = '000001'"));
  EXPECT_EQ(GetPCodeByName(QStringLiteral("Bolt"), QStringLiteral("M8")), QStringLiteral("000005"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(LookupsDbTest, ErrorsOfTheProductLookupsShowTheStandardBox) {
  // With product_m and sale dropped, GetName_Prod and GetPCodeByName return empty rather than
  // 000000, and GetPnameInSale keeps the name. Each of the three raises one box whose text names
  // its procedure.
  g_oMainConn->execScript(QStringLiteral("DROP TABLE product_m; DROP TABLE sale"), nullptr);
  EXPECT_EQ(GetName_Prod(QStringLiteral("000001"), true), QString());
  EXPECT_EQ(GetPCodeByName(QStringLiteral("Bolt"), QStringLiteral("M8")), QString());
  QString name = QStringLiteral("kept");
  GetPnameInSale(1, QStringLiteral("261201000001"), name);
  EXPECT_EQ(name, QStringLiteral("kept"));
  ASSERT_EQ(seam.boxes.size(), 3);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Error 3011 (")));
  EXPECT_TRUE(seam.boxes[0].text.endsWith(
      QStringLiteral(") in procedure GetName_Prod of Module modMain_SQL")));
  EXPECT_TRUE(seam.boxes[1].text.endsWith(
      QStringLiteral("in procedure GetPCodeByName of Module modMain_SQL")));
  EXPECT_TRUE(seam.boxes[2].text.endsWith(
      QStringLiteral("in procedure GetPnameInSale of Module modMain_SQL")));

  // The other lookups leave their errors to the caller.
  g_oMainConn->execScript(QStringLiteral("DROP TABLE local_user"), nullptr);
  // Unlike those three, GetName_User lets its error escape as DbException.
  EXPECT_THROW(GetName_User(QStringLiteral("00")), DbException);
}

}  // namespace
