/*
 * Checks BomLinks, the bill-of-materials links kept in bomlist. Candidates lists a parent's
 * possible components, linked ones first with their quantity. SetQuantity adds, changes, or, after
 * a question, removes a link, and refuses a link that would close a loop. CopyLinks replaces a
 * product's links with another product's links, and refuses a copy from itself or a copy that
 * would loop. links() renders every link as "parent>component:qnt", so each test compares the
 * whole table before and after. link() writes rows straight into bomlist and bypasses every check.
 */
#include "masters/products/bom_links.h"

#include "business/bom.h"
#include "core/text.h"
#include "platform/interaction.h"
#include "product_fixture.h"
#include "test_database.h"

namespace {

class BomLinksTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    addProduct(QStringLiteral("F00001"), QStringLiteral("완제품"), QString(), 0);
    addProduct(QStringLiteral("S00001"), QStringLiteral("반제품A"), QString(), 1);
    addProduct(QStringLiteral("S00002"), QStringLiteral("반제품B"), QString(), 1, "0002");
    addProduct(QStringLiteral("R00001"), QStringLiteral("원료 가"), QStringLiteral("1T"), 2);
    addProduct(QStringLiteral("R00002"), QStringLiteral("원료 나"), QString(), 2);
    addProduct(QStringLiteral("R00003"), QStringLiteral("Steel"), QString(), 2, "0002");
  }
  // The whole link table as one text, in BomLinksText's "parent>component:qnt" form.
  static QString links() { return BomLinksText(); }
  static void link(const QString& parent, const QString& component, double qnt) {
    exec("INSERT INTO bomlist (pcode, pscode, qnt) VALUES (?, ?, ?)", {parent, component, qnt});
  }
  // Lists the candidate codes, adding ":qnt" only when the candidate is already linked under this
  // parent.
  static QStringList listed(const QString& parent, const QString& filter = QString()) {
    QStringList rows;
    for (const auto& c : BomLinks::Candidates(parent, filter))
      rows << c.code + (c.qnt ? QLatin1Char(':') + QString::number(*c.qnt) : QString());
    return rows;
  }
};

// F00001 is not offered because it is finished, and S00001 is not offered to itself.
TEST_F(BomLinksTest, CandidatesAreTheOtherSemiFinishedAndRawProductsLinkedFirst) {
  link(QStringLiteral("S00001"), QStringLiteral("R00002"), 2);
  link(QStringLiteral("S00002"), QStringLiteral("R00001"), 9);  // another parent's link
  // The linked R00002 comes first, then the rest by name. R00001's link belongs to S00002, so it
  // is listed without a quantity.
  EXPECT_EQ(listed(QStringLiteral("S00001")),
            (QStringList{"R00002:2", "R00003", "S00002", "R00001"}));
  // By name, whatever its case; the typed quote is only a character.
  EXPECT_EQ(listed(QStringLiteral("S00001"), QStringLiteral("원료")),
            (QStringList{"R00002:2", "R00001"}));
  // Matches "Steel" whatever the case, from the finished product's list.
  EXPECT_EQ(listed(QStringLiteral("F00001"), QStringLiteral("STEEL")), QStringList{"R00003"});
  // Matches nothing: the quotes in the filter are searched as plain characters.
  EXPECT_TRUE(listed(QStringLiteral("F00001"), QStringLiteral("x' OR 'a'='a")).isEmpty());
}

TEST_F(BomLinksTest, AQuantityLinksChangesOrUnlinksAsTyped) {
  const QString parent = QStringLiteral("F00001");
  const struct {
    const char* what;
    const char* component;
    double qnt;
    int answer;  // to "연결을 해제합니까?"; 0 none asked
    bool written;
    const char* links;
    QStringList told;
  } steps[] = {
      {"a new link", "R00001", 2.5, 0, true, "F00001>R00001:2.5", {}},
      {"changed", "R00001", -3, 0, true, "F00001>R00001:-3", {}},
      {"kept on No", "R00001", 0, vbNo, false, "F00001>R00001:-3", {"연결을 해제합니까?"}},
      {"removed on Yes", "R00001", 0, vbYes, true, "", {"연결을 해제합니까?"}},
      {"not linked",
       "R00002",
       0,
       vbYes,
       false,
       "",
       {"연결을 해제합니까?",
        "연결 해제를 하는 도중 자료를 찾을 수 없거나, 오류가 발생하였습니다."}},
  };
  // The steps run in order on the same link, so each step starts from the previous step's result.
  for (const auto& s : steps) {
    seam.clear();
    // Queues the reply to the question asked next; a step with 0 asks nothing.
    if (s.answer) seam.answer(s.answer);
    // A negative quantity is written as it stands, and 0 asks before unlinking.
    EXPECT_EQ(BomLinks::SetQuantity(parent, QString::fromLatin1(s.component), s.qnt), s.written)
        << s.what;
    EXPECT_EQ(links(), QString::fromLatin1(s.links)) << s.what;
    EXPECT_EQ(seam.boxTexts(), s.told) << s.what;
    EXPECT_EQ(txLevel(), 0) << s.what;
  }
  ASSERT_FALSE(seam.boxes.isEmpty());
  EXPECT_EQ(seam.boxes.first().title, QStringLiteral("연결해제"));
  // The question's default button is the second one.
  EXPECT_EQ(seam.boxes.first().style & vbDefaultButton2, vbDefaultButton2);
}

// Each refused link would put a product under one of its own components.
TEST_F(BomLinksTest, ALinkThatWouldCloseALoopIsRefused) {
  // S00001 → S00002 → R00001; F00001 → S00001
  link(QStringLiteral("S00001"), QStringLiteral("S00002"), 1);
  link(QStringLiteral("S00002"), QStringLiteral("R00001"), 1);
  const QString before = links();
  const QString told = QStringLiteral(
      "이미 선택한 부품의 연결정보에 해당 제품이 포함되어 있습니다.\r\n이는 "
      "무한루프(반복) 상황이 되므로, 연결처리 될수 없습니다.");
  // S00001 already holds S00002, and S00002 holds R00001. Linking any of these upward would close
  // the chain.
  for (const auto& [parent, component] :
       {std::pair{"S00002", "S00001"}, std::pair{"R00001", "S00001"},
        std::pair{"R00001", "S00002"}}) {
    seam.clear();
    EXPECT_FALSE(
        BomLinks::SetQuantity(QString::fromLatin1(parent), QString::fromLatin1(component), 1))
        << parent << "<" << component;
    EXPECT_EQ(seam.boxTexts(), QStringList{told});
    EXPECT_EQ(seam.boxes.first().title, QStringLiteral("연결 불능"));
    // A refusal leaves every link as it was.
    EXPECT_EQ(links(), before);
  }
  // Above it, the same product links.
  EXPECT_TRUE(BomLinks::SetQuantity(QStringLiteral("F00001"), QStringLiteral("S00001"), 1));
}

// A copy removes the product's old links before adding the source's links.
TEST_F(BomLinksTest, ACopyReplacesTheLinksUnlessItWouldLoopOrIsTheProductItself) {
  link(QStringLiteral("S00001"), QStringLiteral("R00001"), 2);
  link(QStringLiteral("S00001"), QStringLiteral("R00002"), 0.5);
  link(QStringLiteral("F00001"), QStringLiteral("R00003"), 7);
  // This link makes F00001 a component of S00002, so copying S00002's links into F00001 would
  // loop.
  link(QStringLiteral("S00002"), QStringLiteral("F00001"), 1);  // F00001 lies below S00002

  seam.clear();
  // Returns the number of links copied, 2, and reports that count. F00001's link to R00003 is
  // gone.
  EXPECT_EQ(BomLinks::CopyLinks(QStringLiteral("F00001"), QStringLiteral("S00001")), 2);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("2건의 연결정보가 복사되었습니다.")});
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT pscode FROM bomlist WHERE pcode = 'F00001' ORDER BY "
                                    "pscode")),
            QStringLiteral("R00001,R00002"));

  const QString before = links();
  const struct {
    const char* source;
    const char* told;
  } refusals[] = {
      {"F00001", "현재 제품 자신의 연결정보는 복사할 수 없습니다. 다른 제품을 선택하세요."},
      {"S00002",
       "선택한 제품의 연결정보에 현재 제품이 포함되어 있습니다.\r\n이는 무한루프(반복) 상황이 "
       "되므로, 연결정보를 복사할 수 없습니다."},
  };
  for (const auto& r : refusals) {
    seam.clear();
    // A refused copy returns -1 and changes nothing.
    EXPECT_EQ(BomLinks::CopyLinks(QStringLiteral("F00001"), QString::fromLatin1(r.source)), -1);
    EXPECT_EQ(seam.boxTexts(), QStringList{QString::fromUtf8(r.told)}) << r.source;
    EXPECT_EQ(links(), before) << r.source;
    EXPECT_EQ(txLevel(), 0);
  }
  // A source without components leaves the product without.
  seam.clear();
  // Copying from R00003, which has no components, returns 0 and still clears F00001's links.
  EXPECT_EQ(BomLinks::CopyLinks(QStringLiteral("F00001"), QStringLiteral("R00003")), 0);
  EXPECT_EQ(count(QStringLiteral("bomlist"), QStringLiteral("pcode = 'F00001'")), 0);
}

// When the insert fails, the removal of the old links is undone as well.
TEST_F(BomLinksTest, AFailedCopyWritesNothing) {
  link(QStringLiteral("S00001"), QStringLiteral("R00001"), 2);
  link(QStringLiteral("F00001"), QStringLiteral("R00003"), 7);
  // From here on, every INSERT into bomlist fails.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("bomlist"), QStringLiteral("INSERT")));
  const QString before = links();
  EXPECT_EQ(BomLinks::CopyLinks(QStringLiteral("F00001"), QStringLiteral("S00001")), -1);
  EXPECT_EQ(links(), before);
  ASSERT_EQ(seam.boxes.size(), 1);
  // The error box names the failing step.
  EXPECT_TRUE(seam.boxes.first().text.contains(QStringLiteral("btnCopy_Click")));
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
