/*
 * Tests the catalogue window's class grid. A name typed into the grid's bottom row becomes a new
 * class with the next four-digit code, stored in pclass at once. A refused name puts back both the
 * grid and the table. A new code follows the highest stored code. F4 deletes a class only when no
 * product, hidden or not, belongs to it. The fixture's two readers give grid and table as "code
 * name" strings, so both can be checked against the same lists.
 */
#include <QLabel>

#include "catalogue_fixture.h"
#include "core/messages.h"
#include "masterdata/master_store.h"
#include "platform/interaction.h"
#include "test_database.h"

namespace {

class CatalogueClassesTest : public CatalogueWindowsTest {
 protected:
  // Reads every grid row, including the blank entry row at the bottom, which comes out as a single
  // " ".
  static QStringList classRows(const FrmProd_admin* w) {
    QStringList rows;
    const sheet::Sheet& s = w->spCList()->sheet();
    for (int r = 1; r <= s.rows(); ++r) rows << s.text(r, 1) + QLatin1Char(' ') + s.text(r, 2);
    return rows;
  }
  // Comma-joined in code order, so the check does not depend on the grid's own order, which is by
  // name in the delete test.
  static QString stored() {
    return JoinRows(QStringLiteral("SELECT code || ' ' || name FROM pclass ORDER BY code"));
  }
};

TEST_F(CatalogueClassesTest, ClassesAreTypedIntoTheGridAndABadNameIsPutBack) {
  exec(QStringLiteral("DELETE FROM pclass"));
  FrmProd_admin* w = openCatalogue();
  // With no classes the grid still has one row, the blank row a new class is typed into.
  ASSERT_EQ(w->spCList()->sheet().rows(), 1);
  typeIntoCell(w->spCList(), 1, 2, QStringLiteral("볼트류"));
  typeIntoCell(w->spCList(), 2, 2, QStringLiteral("너트류"));
  // Each class typed into the bottom row opens a new blank row below it: two classes, three rows.
  EXPECT_EQ(classRows(w), (QStringList{"0001 볼트류", "0002 너트류", " "}));
  EXPECT_EQ(stored(), QStringLiteral("0001 볼트류,0002 너트류"));
  EXPECT_TRUE(seam.boxes.isEmpty());

  const QString rename = QStringLiteral("정말 수정하시겠습니까?\r\n이전 데이터: 볼트류");
  const struct {
    const char* what;
    int row;
    const char* typed;
    int answer;  // to the question before a stored name changes; 0 none asked
    QStringList told;
  } refusals[] = {
      {"a taken name for a new class",
       3,
       "너트류",
       0,
       {"『너트류』 - 는 이미 존재하는 이름입니다."}},
      {"a blank name", 1, "", vbYes, {rename, "대분류명은(는) 공백이 허용되지 않습니다."}},
      {"another class's name",
       1,
       "너트류",
       vbYes,
       {rename, "『너트류』 - 는 이미 존재하는 이름입니다."}},
      {"a change not meant", 1, "볼트/너트", vbNo, {rename}},
  };
  for (const auto& r : refusals) {
    seam.clear();
    // An answer is queued only where a question is expected; row 3 has no stored name, so a taken
    // name there is refused without the rename question.
    if (r.answer) seam.answer(r.answer);
    typeIntoCell(w->spCList(), r.row, 2, QString::fromUtf8(r.typed));
    EXPECT_EQ(seam.boxTexts(), r.told) << r.what;
    // After every refusal, including a plain vbNo, row 1 shows its stored name again.
    EXPECT_EQ(classRows(w), (QStringList{"0001 볼트류", "0002 너트류", " "})) << r.what;
    EXPECT_EQ(stored(), QStringLiteral("0001 볼트류,0002 너트류")) << r.what;
  }
  seam.clear();
  // The same change answered yes is stored, so the vbNo case above was refused only by its answer.
  seam.answer(vbYes);
  typeIntoCell(w->spCList(), 1, 2, QStringLiteral("볼트/너트"));
  EXPECT_EQ(stored(), QStringLiteral("0001 볼트/너트,0002 너트류"));
}

TEST_F(CatalogueClassesTest, ANewClassTakesTheCodeAfterTheHighest) {
  exec(QStringLiteral("DELETE FROM pclass"));
  // Codes 0001 to 0007 without 0004: six classes, and with the blank row seven rows.
  for (int i = 1; i <= 7; ++i)
    if (i != 4)
      exec(QStringLiteral("INSERT INTO pclass (code, name) VALUES (?, ?)"),
           {QStringLiteral("000%1").arg(i), QStringLiteral("분류%1").arg(i)});
  FrmProd_admin* w = openCatalogue();
  const int last = w->spCList()->sheet().rows();
  ASSERT_EQ(last, 7);
  typeIntoCell(w->spCList(), last, 2, QStringLiteral("새분류"));
  // The highest code plus one: 0008, not the gap 0004 nor the row count 0007.
  EXPECT_EQ(w->spCList()->sheet().text(last, 1), QStringLiteral("0008"));
  EXPECT_EQ(w->spCList()->sheet().rows(), 8);
}

TEST_F(CatalogueClassesTest, F4InTheClassGridDeletesOnlyAnEmptyClassWithItsRates) {
  // The hidden product belongs to 0001, the class refused at row 2.
  addProduct(QStringLiteral("000001"), QStringLiteral("숨긴볼트"));
  exec(QStringLiteral("UPDATE product_m SET hidden = 1 WHERE code = '000001'"));
  // One customer's rates for both classes; only the deleted class's rate may go.
  exec(
      QStringLiteral("INSERT INTO pclsdc (ccode, clscode, dcrate) VALUES ('S00001', '0002', 3),"
                     " ('S00001', '0001', 4)"));
  FrmProd_admin* w = openCatalogue();
  // Classes by name: 너트류 (0002) first.
  ASSERT_EQ(classRows(w), (QStringList{"0002 너트류", "0001 볼트류", " "}));
  // A class with a hidden product stays; nothing is asked about a product.
  w->spCList()->setFocus();
  w->spCList()->setActiveCell(2, 2);
  press(w, Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("선택된 대분류에 속하는 상품이 존재하므로 삭제할 수 "
                                       "없습니다.\r\n\r\n상품을 먼저 삭제해 주세요.")});
  EXPECT_EQ(count(QStringLiteral("product_m"), QStringLiteral("code = '000001'")), 1);

  seam.clear();
  w->spCList()->setActiveCell(1, 2);
  seam.answer(vbNo);
  press(w, Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(), QStringList{ReallyDeleteText()});
  // The question's default button is the second one, so Enter alone does not delete.
  EXPECT_EQ(seam.boxes.first().style & vbDefaultButton2, vbDefaultButton2);
  EXPECT_EQ(stored(), QStringLiteral("0001 볼트류,0002 너트류"));
  seam.answer(vbYes);
  press(w, Qt::Key_F4);
  EXPECT_EQ(classRows(w), (QStringList{"0001 볼트류", " "}));
  EXPECT_TRUE(seam.notices.contains(DeletedText()));
  // The 0002 rate went with its class; the 0001 rate stays.
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT clscode FROM pclsdc")), QStringLiteral("0001"));
  // The class now in the active row shows its products.
  EXPECT_EQ(w->currentClass(), QStringLiteral("0001"));
  // 0001's only product is hidden, so its count is 0.
  EXPECT_EQ(w->lblRecCount(0)->text(), QStringLiteral("0"));

  // The empty row holds no class.
  seam.clear();
  // Row 2 is now the blank row.
  w->spCList()->setActiveCell(2, 2);
  press(w, Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(), QStringList{SelectToDeleteText()});
}

}  // namespace
