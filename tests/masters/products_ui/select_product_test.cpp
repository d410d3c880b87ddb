/*
 * Tests product lookup through SelectProduct and the FrmProd_sel picker against four products the
 * fixture adds. The cases cover one match taken with no window, several matches offered in the
 * picker, and no match answered by a message box or the FrmProd_sel registration editor. A
 * ucFindBox is also shown handing its filter on to the picker. Each lambda given to then acts on
 * the next dialog the code opens. seam.answer sets the reply to the next message box. shown and
 * seam.boxes record which windows and boxes appeared.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "masters/products/product_store.h"
#include "masters/products/ui/FrmProd_save.h"
#include "masters/products/ui/FrmProd_sel.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "product_windows_fixture.h"

namespace {

class SelectProductTest : public ProductWindowsTest {
 protected:
  void SetUp() override {
    ProductWindowsTest::SetUp();
    // Two products share the name 육각볼트 and differ only in norm, so a search on 육각 finds two.
    // 000004 is added with 2 in the last argument where the others have 0, which lets the type
    // filters below tell it apart.
    addProduct(QStringLiteral("000001"), QStringLiteral("육각볼트"), QStringLiteral("M8"), 0);
    addProduct(QStringLiteral("000002"), QStringLiteral("육각볼트"), QStringLiteral("M10"), 0);
    addProduct(QStringLiteral("000003"), QStringLiteral("접시볼트"), QString(), 0);
    addProduct(QStringLiteral("000004"), QStringLiteral("볼트 원재료"), QString(), 2);
  }
  // What SelectProduct gives back: the code through its out argument, the text as its return
  // value.
  struct Answer {
    QString code;
    QString text;
  };
  Answer select(const char* word, bool offerNew, bool raw = false,
                const QString& options = QString()) {
    // The code starts as "old" so a test can see SelectProduct overwrite it, for example with an
    // empty string when nothing is chosen.
    Answer a{QStringLiteral("old"), QString()};
    // raw picks the text's form: name(norm) when false, the product's fields joined by kNul when
    // true.
    a.text = SelectProduct(QString::fromUtf8(word), a.code, nullptr, 2, offerNew, raw, options);
    return a;
  }
};

// With one match the result comes straight back, with no picker and no message box. A raw answer
// holds every field, and the word B000002 finds 000002 through its third field.
TEST_F(SelectProductTest, OneMatchIsTakenWithoutAWindow) {
  const struct {
    const char* word;
    bool raw;
    const char* code;
    QString text;
  } cases[] = {
      {"접시", false, "000003", QStringLiteral("접시볼트")},  // no norm: no parentheses
      {"M10", false, "000002", QStringLiteral("육각볼트(M10)")},
      {"B000002", true, "000002",
       QStringList{"육각볼트", "M10", "B000002", "1500", "EA"}.join(kNul)},
  };
  for (const auto& c : cases) {
    const Answer a = select(c.word, false, c.raw);
    EXPECT_EQ(a.code, QLatin1String(c.code)) << c.word;
    EXPECT_EQ(a.text, c.text) << c.word;
  }
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// One product is settled without the picker's window; what the slip takes
// is what the window's Result would have held.
TEST_F(SelectProductTest, TheOneMatchFoundWithoutTheWindowIsTheWindowsResult) {
  // product_d holds two rows for each product here, so the update reports 2.
  ASSERT_EQ(ExecuteSQL(QStringLiteral("UPDATE product_d SET saleprice = 1234567.5 WHERE pcode = ?"),
                       {QStringLiteral("000003")}),
            2);
  // Each product's stock in warehouse 1 is its own: the one product found
  // brings the stock the search read there.
  ASSERT_GT(ExecuteSQL(QStringLiteral("UPDATE invn_real SET qnt = 10.25 + CAST(pcode AS INTEGER)"
                                      " WHERE scode = 1 AND ocode = 1")),
            0);
  // With these options the search reads stock from warehouse 1 (scode 1, ocode 1). Empty options
  // read none.
  const QString inStock = QStringLiteral("1") + kNul + kNul + QStringLiteral("1");
  const struct {
    const char* word;
    QString options;
    int found;
  } cases[] = {
      {"접시", QString(), 1}, {"접시", inStock, 1}, {"B000002", QString(), 1},  {"m10", inStock, 1},
      {"육각", QString(), 2}, {"볼트", inStock, 2}, {"없는상품", QString(), 0},
  };
  for (const auto& c : cases) {
    const QString word = QString::fromUtf8(c.word);
    FrmProd_sel picker;
    // The picker lists every match, while FindWithoutWindow counts only up to 2, enough to tell
    // one from several. For example, 육각 lists 2 and gives found 2, and 없는상품 lists 0 and gives 0.
    const int listed = picker.FindRecords(word, c.options);
    // Cleared so the check below shows FindWithoutWindow itself sets the remembered row to 1.
    FrmProd_sel::s_rememberedProductRow = 0;
    const auto match = FrmProd_sel::FindWithoutWindow(word, c.options);
    ASSERT_TRUE(match.has_value()) << c.word;
    EXPECT_EQ(match->found, c.found) << c.word;
    EXPECT_EQ(std::min(listed, 2), c.found) << c.word;
    if (c.found != 1) continue;
    EXPECT_EQ(match->result, picker.Result()) << c.word;
    EXPECT_EQ(FrmProd_sel::s_rememberedProductRow, 1);
    // Without a warehouse the search reads no stock.
    if (c.options.isEmpty()) {
      EXPECT_FALSE(match->stock.has_value()) << c.word;
      continue;
    }
    // The result's first kNul field is the product code.
    const QString code = match->result.section(kNul, 0, 0);
    ASSERT_TRUE(match->stock.has_value()) << c.word;
    EXPECT_EQ(*match->stock,
              GetSQLValue(QStringLiteral("SELECT qnt FROM invn_real"
                                         " WHERE ocode = 1 AND scode = 1 AND pcode = ?"),
                          {code})
                  .toDouble())
        << c.word;
    // Each stock was set to 10.25 plus the code, so 000003 reads 13.25.
    EXPECT_EQ(*match->stock, 10.25 + code.toInt()) << c.word;
    // SelectProduct hands the same stock to its caller.
    std::optional<double> stock;
    QString taken;
    // With raw true the out argument gets the code, and the last argument receives the stock.
    SelectProduct(word, taken, nullptr, 2, false, true, c.options, nullptr, &stock);
    EXPECT_EQ(taken, code) << c.word;
    EXPECT_EQ(stock, match->stock) << c.word;
  }
  // An empty word lists a class: that takes the window.
  EXPECT_FALSE(FrmProd_sel::FindWithoutWindow(QString(), QString()).has_value());
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Row 2 holds 000001 because M10 sorts before M8 as text. Return takes the active row.
TEST_F(SelectProductTest, SeveralAreOfferedInThePicker) {
  then([](QDialog* d) {
    auto* picker = qobject_cast<FrmProd_sel*>(d);
    ASSERT_NE(picker, nullptr);
    picker->spPList()->setFocus();
    picker->spPList()->setActiveCell(2, kPickName);
    press(picker, Qt::Key_Return);
  });
  Answer a = select("육각", false);
  EXPECT_EQ(a.code, QStringLiteral("000001"));  // M10 sorts before M8
  EXPECT_EQ(a.text, QStringLiteral("육각볼트(M8)"));

  // offerNew plays no part when several are found: the picker opens again and closing it yields
  // empty code and text.
  then([](QDialog*) {});  // closed without a choice
  a = select("볼트", true);
  EXPECT_EQ(a.code, QString());
  EXPECT_EQ(a.text, QString());
  EXPECT_EQ(shown, (QStringList{"FrmProd_sel", "FrmProd_sel"}));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Without offerNew a miss only shows a message. With offerNew the box asks Yes/No/Cancel.
TEST_F(SelectProductTest, NoneFoundIsToldOrOfferedForRegistration) {
  Answer a = select("없는것", false);
  EXPECT_EQ(a.code, QString());
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("검색한 상품이(가) 등록되어 있지 않습니다.")});
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("상품 검색"));

  // No: the word is kept as an unregistered item.
  seam.clear();
  seam.answer(vbNo);
  a = select("없는것", true);
  EXPECT_EQ(a.code, QStringLiteral("000000"));
  EXPECT_EQ(a.text, QStringLiteral("없는것") + kNul);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(
      QStringLiteral("검색한 상품이 등록되어 있지 않습니다.\r\n신규 등록하겠습니까?")));
  // Cancel: nothing.
  seam.answer(vbCancel);
  a = select("없는것", true);
  EXPECT_EQ(a.code, QString());
  EXPECT_EQ(a.text, QString());
  // Yes, the editor closed without a save: nothing.
  seam.answer(vbYes);
  then([](QDialog*) {});
  a = select("없는것", true);
  EXPECT_EQ(a.code, QString());
  // Five rows means no product was added: the four from SetUp plus the 000000 row.
  EXPECT_EQ(count(QStringLiteral("product_m")), 5);

  // Yes and saved: the new product, with every field of its AddedRec.
  seam.answer(vbYes);
  // Yes opens the editor with the word as the name, and F2 saves. The new code follows 000004.
  then([](QDialog* d) {
    auto* e = qobject_cast<FrmProd_save*>(d);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("상품 - 『신규입력』"));
    EXPECT_EQ(field(e, kProdName)->text(), QStringLiteral("새볼트"));
    EXPECT_TRUE(e->cmbField()->focusPolicy() & Qt::TabFocus);  // no class from the caller
    EXPECT_FALSE(e->chkContinueAdd()->isVisible());
    type(e, kProdNorm, QStringLiteral("M6"));
    type(e, kProdSalePrice, QStringLiteral("800"));
    press(e, Qt::Key_F2);
  });
  a = select("새볼트", true, false);
  EXPECT_EQ(a.code, QStringLiteral("000005"));
  // After a save the text is the editor's added record joined by kNul, even with raw false.
  EXPECT_EQ(a.text, QStringList({"새볼트", "M6", "", "800", ""}).join(kNul));
  EXPECT_EQ(count(QStringLiteral("product_d"), QStringLiteral("pcode = '000005'")), 2);

  // Nothing at all for an empty word.
  exec(QStringLiteral("DELETE FROM product_m WHERE code <> '000000'"));
  seam.clear();
  select("", false);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("등록된 상품이(가) 없습니다.")});
}

// The find box's filter reaches the picker as its options. A fourth field of 1 gives typeMask 1
// and lists three rows, leaving out 000004.
TEST_F(SelectProductTest, AProductFindBoxHandsItsFilterToThePicker) {
  ucFindBox box(QStringLiteral("fbProd"), nullptr);
  box.setFindType(FindProduct);
  // Finished products only: the raw material no longer competes.
  box.setFilterVal(QStringList{"0", "", "1", "1", "0"}.join(kNul));
  box.show();
  QApplication::setActiveWindow(&box);
  box.nameBox()->setFocus();
  typeText(box.nameBox(), QStringLiteral("볼트"));
  then([](QDialog* d) {
    auto* picker = qobject_cast<FrmProd_sel*>(d);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->spPList()->sheet().rows(), 3);
    EXPECT_EQ(picker->options().typeMask, 1);
    picker->spPList()->setFocus();
    picker->spPList()->setActiveCell(3, kPickName);
    press(picker, Qt::Key_Return);
  });
  QTest::keyClick(box.nameBox(), Qt::Key_Return);
  EXPECT_EQ(box.code(), QStringLiteral("000003"));
  EXPECT_EQ(box.text(), QStringLiteral("접시볼트"));

  box.setText(QStringLiteral("원재료"));
  // A fourth field of 4 lets only 000004 match "원재료", so its answer comes without a picker
  // handler.
  box.setFilterVal(QStringList{"0", "", "1", "4", "0"}.join(kNul));
  QTest::keyClick(box.nameBox(), Qt::Key_Return);
  EXPECT_EQ(box.code(), QStringLiteral("000004"));
  EXPECT_EQ(box.text(), QStringLiteral("볼트 원재료"));
}

}  // namespace
