/*
 * Tests the product editor run through MasterEditForm::RunEditor, in new mode with a preset class
 * and continued adding, or in edit mode for one code. Each save notifies the caller, which records
 * the mode, the formatted fields, the class and the VAT text. The tests count these records along
 * with the stored rows and the settings. Dialog handlers queued with then() run in order as each
 * modal window opens: first the editor, then any window it opens itself. The cases cover automatic
 * and typed codes, kept inputs, edit-only rules, refusals that must write nothing, the material
 * and multiple-price windows, stored window settings, and missing classes or price rows.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/session.h"
#include "masterdata/ui/frmCommSprEdit.h"
#include "masters/products/product_store.h"
#include "masters/products/ui/FrmMltyPrice.h"
#include "masters/products/ui/FrmProd_save.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "product_windows_fixture.h"

namespace {

class ProductEditorTest : public ProductWindowsTest {
 protected:
  // As the catalogue opens it: add in the chosen class with "계속 등록하기"
  // ticked, or edit a product.
  void openToAdd(const QString& classcode = QStringLiteral("0001")) {
    // Tests queue their then() handlers before this call and check results after it, so the call
    // returns only once the editor is closed.
    MasterEditForm::RunEditor(new FrmProd_save, MasterEditForm::kModeNew, &caller, QString(),
                              MasterEditForm::ContinueAdd::Ticked, &caller, QVariant(classcode));
  }
  void openToEdit(const QString& code) {
    MasterEditForm::RunEditor(new FrmProd_save, MasterEditForm::kModeEdit, &caller, code,
                              MasterEditForm::ContinueAdd::Hidden, &caller, QVariant(QString()));
  }
  static FrmProd_save* editor(QDialog* d) {
    // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that returns a
    // value.
    auto* e = qobject_cast<FrmProd_save*>(d);
    EXPECT_NE(e, nullptr);
    return e;
  }
  // Types the supplier's name into its find box and confirms it with Enter.
  static void confirmSupplier(FrmProd_save* e, const QString& typed) {
    // Only Enter confirms the typed name into a supplier code. A name left unconfirmed is refused
    // at save, as a later test shows.
    e->fbCust()->nameBox()->setFocus(Qt::TabFocusReason);
    e->fbCust()->nameBox()->clear();
    typeText(e->fbCust()->nameBox(), typed);
    QTest::keyClick(e->fbCust()->nameBox(), Qt::Key_Return);
  }
  // The material 스텐; its code.
  static qint64 addSteel() {
    // RETURNING gives the generated key, which the material combo is selected by.
    return GetSQLValue(QStringLiteral("INSERT INTO qlty (name) VALUES ('스텐') RETURNING code"))
        .toLongLong();
  }
  static QString setting(const char* key) {
    // "(none)" comes back only when the key was never stored.
    return GetSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(key),
                      QStringLiteral("(none)"));
  }
};

TEST_F(ProductEditorTest, TheCatalogueAddsProductsOneAfterAnotherWithAutoCodes) {
  const qint64 steel = addSteel();
  // A customer of the sales side only is no supplier.
  exec(
      QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part)"
                     " VALUES ('C00001', 1, '대한상사', '대한상사', 1)"));
  // The customer belongs to the sales side only, so confirming "대한" lands on the supplier S00001
  // and not on this customer.
  then([steel](QDialog* d) {
    FrmProd_save* e = editor(d);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("상품 - 『신규입력』"));
    EXPECT_EQ(e->cmbField()->code().toString(), QStringLiteral("0001"));
    // The multiple-price buttons stay disabled until the product exists.
    EXPECT_FALSE(e->cmdMultuCost(0)->isEnabled());
    EXPECT_FALSE(e->cmdMultuCost(1)->isEnabled());
    EXPECT_TRUE(e->chkAutoCode()->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), field(e, kProdBarcode));
    type(e, kProdName, QStringLiteral("육각볼트"));
    type(e, kProdNorm, QStringLiteral("M8x30"));
    type(e, kProdBuyPrice, QStringLiteral("1200"));
    type(e, kProdSalePrice, QStringLiteral("1850"));
    type(e, kProdUnit, QStringLiteral("EA"));
    e->cboPType()->setCurrentIndex(1);
    e->cboQlty()->selectCode(steel);
    confirmSupplier(e, QStringLiteral("대한"));
    EXPECT_EQ(e->fbCust()->code(), QStringLiteral("S00001"));
    EXPECT_EQ(e->fbCust()->text(), QStringLiteral("대한철강"));
    // With continued adding ticked, F2 saves and the editor stays open for the next product.
    press(e, Qt::Key_F2);
    // The next product starts empty but for class, kind, tax mode and material.
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(field(e, kProdName)->text(), QString());
    EXPECT_EQ(field(e, kProdBuyPrice)->text(), QStringLiteral("0"));
    EXPECT_EQ(e->fbCust()->text(), QString());
    EXPECT_EQ(e->cboPType()->currentIndex(), 1);
    EXPECT_EQ(e->cboQlty()->code().toLongLong(), steel);
    EXPECT_EQ(e->cmbField()->code().toString(), QStringLiteral("0001"));
    type(e, kProdName, QStringLiteral("평와셔"));
    press(e, Qt::Key_F2);
    click(e, QStringLiteral("btnClose"));
  });
  openToAdd();

  // Two saves give two notifications, with automatic codes 000001 then 000002 and prices formatted
  // with separators.
  ASSERT_EQ(caller.heard.size(), 2);
  const EditorCaller::Heard& first = caller.heard[0];
  EXPECT_EQ(first.mode, 1);
  EXPECT_EQ(first.fields, (QStringList{"000001", "", "육각볼트", "M8x30", "1,200", "1,850", "EA"}));
  EXPECT_EQ(first.classCode, QStringLiteral("0001"));
  EXPECT_EQ(first.className, QStringLiteral("볼트류"));
  EXPECT_EQ(first.vat, QStringLiteral("1 과세"));
  EXPECT_EQ(first.kind, 1);
  EXPECT_EQ(caller.heard[1].fields.at(0), QStringLiteral("000002"));
  EXPECT_EQ(seam.notices, (QStringList{SavedText(), SavedText()}));
  // The first product stores supplier, material and kind. The second was saved with no supplier.
  EXPECT_EQ(text(QStringLiteral("SELECT ccode || '/' || qcode || '/' || ptype FROM product_m"
                                " WHERE code = '000001'")),
            QStringLiteral("S00001/%1/1").arg(steel));
  EXPECT_EQ(text(QStringLiteral("SELECT ccode FROM product_m WHERE code = '000002'")), QString());
  // Saving creates live stock rows for the new product, six of them here.
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("pcode = '000002'")), 6);
}

TEST_F(ProductEditorTest, KeepingTheInputsAfterASaveEmptiesOnlyTheCode) {
  // With automatic codes stored as off, the code field is editable and takes the first focus.
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("NewProd_AutoCode"),
              QStringLiteral("0"));
  then([this](QDialog* d) {
    FrmProd_save* e = editor(d);
    EXPECT_FALSE(e->chkAutoCode()->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), field(e, kProdCode));
    e->chkKeepData()->setChecked(true);
    type(e, kProdCode, QStringLiteral("ab"));
    // Leaving the code field upper-cases it and pads the number, so "ab" becomes "AB0001".
    type(e, kProdName, QStringLiteral("앵커"));  // leaving the code completes it
    EXPECT_EQ(field(e, kProdCode)->text(), QStringLiteral("AB0001"));
    type(e, kProdSalePrice, QStringLiteral("500"));
    confirmSupplier(e, QStringLiteral("대한"));
    press(e, Qt::Key_F2);
    EXPECT_EQ(field(e, kProdCode)->text(), QString());
    EXPECT_EQ(field(e, kProdName)->text(), QStringLiteral("앵커"));
    EXPECT_EQ(field(e, kProdSalePrice)->text(), QStringLiteral("500"));
    EXPECT_EQ(e->fbCust()->text(), QString());  // the supplier is not kept
    // The same name and norm again: asked, and kept on Yes.
    type(e, kProdCode, QStringLiteral("ab0001"));
    // Typing the taken code again raises the taken-code box and holds the focus on the code field.
    type(e, kProdNorm, QString());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), field(e, kProdCode));  // a taken code keeps the focus
    EXPECT_EQ(seam.boxTexts().last(), QStringLiteral("『AB0001』는 이미 존재하는 코드입니다."));
    type(e, kProdCode, QStringLiteral("ab0002"));
    // Yes answers the question about repeating the same name and norm, so the second product is
    // saved.
    seam.answer(vbYes);
    press(e, Qt::Key_F2);
    click(e, QStringLiteral("btnClose"));
  });
  openToAdd();
  // The window leaves the automatic-code setting as it was, since the user never clicked that box.
  EXPECT_EQ(setting("NewProd_AutoCode"), QStringLiteral("0"));
  EXPECT_EQ(count(QStringLiteral("product_m"), QStringLiteral("name = '앵커'")), 2);
  // Each of the two products has two price rows with sale price 500, one per place.
  EXPECT_EQ(count(QStringLiteral("product_d"),
                  QStringLiteral("pcode IN ('AB0001', 'AB0002') AND saleprice = 500")),
            4);
  EXPECT_EQ(caller.heard.size(), 2);
}

TEST_F(ProductEditorTest, AChangeShowsTheProductAndNeverItsCodeAsChangeable) {
  addProduct(QStringLiteral("000001"), QStringLiteral("육각볼트"), QStringLiteral("M8"));
  exec(
      QStringLiteral("UPDATE product_m SET ccode = 'S00001', bigo = '메모', taxmode = 0"
                     " WHERE code = '000001'"));
  then([this](QDialog* d) {
    FrmProd_save* e = editor(d);
    // In edit mode the product's stored values are shown, with the price formatted and the VAT as
    // "0 면세".
    EXPECT_EQ(e->windowTitle(), QStringLiteral("상품 - 『수정』"));
    EXPECT_EQ(field(e, kProdName)->text(), QStringLiteral("육각볼트"));
    EXPECT_EQ(field(e, kProdBuyPrice)->text(), QStringLiteral("1,000"));
    EXPECT_EQ(field(e, kProdMemo)->text(), QStringLiteral("메모"));
    EXPECT_EQ(e->fbCust()->text(), QStringLiteral("대한철강"));
    EXPECT_EQ(e->fbCust()->code(), QStringLiteral("S00001"));
    EXPECT_EQ(e->cmbVatType()->currentText(), QStringLiteral("0 면세"));
    EXPECT_FALSE(e->chkAutoCode()->isEnabled());
    EXPECT_TRUE(e->cmdMultuCost(0)->isEnabled());
    // The kind combo is taken out of the tab chain while editing.
    EXPECT_FALSE(e->cboPType()->focusPolicy() & Qt::TabFocus);
    field(e, kProdCode)->setFocus();
    QTest::keyClick(field(e, kProdCode), 'X');
    // A key typed into the code field is refused with a box, and the code is unchanged.
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("코드는 수정할 수 없습니다.")});
    EXPECT_EQ(field(e, kProdCode)->text(), QStringLiteral("000001"));
    type(e, kProdSalePrice, QStringLiteral("2500"));
    press(e, Qt::Key_F2);
    // In edit mode a save closes the editor.
    EXPECT_FALSE(e->isVisible());  // a change closes the editor
  });
  openToEdit(QStringLiteral("000001"));
  ASSERT_EQ(caller.heard.size(), 1);
  EXPECT_EQ(caller.heard[0].mode, 2);
  EXPECT_EQ(caller.heard[0].vat, QStringLiteral("0 면세"));
  // The new sale price lands only on place 1, and place 2 keeps its 1500.
  EXPECT_EQ(
      text(QStringLiteral("SELECT saleprice FROM product_d WHERE pcode = '000001' AND ocode = 1")),
      QStringLiteral("2500"));
  EXPECT_EQ(
      text(QStringLiteral("SELECT saleprice FROM product_d WHERE pcode = '000001' AND ocode = 2")),
      QStringLiteral("1500"));
}

TEST_F(ProductEditorTest, RefusalsInTheWindowWriteNothingAndKeepItOpen) {
  then([this](QDialog* d) {
    FrmProd_save* e = editor(d);
    // The auto code locks the code field.
    field(e, kProdCode)->setFocus();
    // With the automatic code ticked, any key in the code field is refused.
    QTest::keyClick(field(e, kProdCode), '1');
    EXPECT_EQ(seam.boxTexts().last(),
              QStringLiteral("자동에 체크된 경우 코드는 입력할 수 없습니다."));
    type(e, kProdName, QStringLiteral("볼트"));
    // A supplier typed and not confirmed.
    e->fbCust()->nameBox()->setFocus();
    // The supplier name is typed but never confirmed with Enter, so the save stops and moves focus
    // into the find box.
    typeText(e->fbCust()->nameBox(), QStringLiteral("모름"));
    press(e, Qt::Key_F2);
    EXPECT_EQ(seam.boxTexts().last(),
              QStringLiteral("주매입처 입력후 엔터를 치지 않아 코드를 알수 없습니다.\r\n"
                             "주매입처에서 엔터를 치세요."));
    EXPECT_TRUE(e->fbCust()->isAncestorOf(QApplication::focusWidget()));
    // No name.
    e->fbCust()->setText(QString());
    // An empty name is refused, and focus goes to the name field.
    type(e, kProdName, QString());
    press(e, Qt::Key_F2);
    EXPECT_EQ(seam.boxTexts().last(), QStringLiteral("[상품명]은(는) 필수 입력 사항입니다."));
    EXPECT_EQ(QApplication::focusWidget(), field(e, kProdName));
    EXPECT_TRUE(e->isVisible());
    // No transaction is left open after any of the refusals.
    EXPECT_EQ(txLevel(), 0);
  });
  openToAdd();
  // Nothing was written: only the seed row is in the table, with no notifications and no notices.
  EXPECT_EQ(count(QStringLiteral("product_m")), 1);  // "000000" alone
  EXPECT_TRUE(caller.heard.isEmpty());
  EXPECT_TRUE(seam.notices.isEmpty());
}

TEST_F(ProductEditorTest, ANewMaterialComesFromTheMaterialButton) {
  const qint64 steel = addSteel();
  then([steel](QDialog* d) {
    FrmProd_save* e = editor(d);
    // The second then() handles the material window that btnQlty opens from inside the editor.
    e->cboQlty()->selectCode(steel);
    click(e, QStringLiteral("btnQlty"));
    // When the material window closes, the combo holds the new material and keeps the selection
    // made before.
    EXPECT_NE(e->cboQlty()->findText(QStringLiteral("알루미늄")), -1);
    EXPECT_EQ(e->cboQlty()->code().toLongLong(), steel);  // still the one chosen
  });
  then([](QDialog* d) {
    auto* materials = qobject_cast<frmCommSprEdit*>(d);
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(materials->windowTitle(), QStringLiteral("재질관리"));
    sheet::SpreadGrid* grid = materials->grid();
    grid->setFocus();
    grid->setActiveCell(grid->sheet().rows(), 1);
    // Hangul cannot be sent as key codes, so each character is delivered as an input-method commit
    // to the cell editor, or to the grid when no editor is open.
    for (const QChar c : QStringLiteral("알루미늄")) {
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QApplication::sendEvent(grid->editorWidget() ? grid->editorWidget() : grid, &commit);
    }
    QTest::keyClick(grid->editorWidget() ? grid->editorWidget() : grid, Qt::Key_Return);
  });
  openToAdd();
  EXPECT_EQ(count(QStringLiteral("qlty"), QStringLiteral("name = '알루미늄'")), 1);
}

TEST_F(ProductEditorTest, TheWindowsSettingsTakeEffectAtLoadAndAreWrittenOnlyByTheUser) {
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("HideBuyPrice"),
              QStringLiteral("1"));
  exec(QStringLiteral("UPDATE options SET optvalue = '1' WHERE optname = 'prod_IME'"));
  addProduct(QStringLiteral("000001"), QStringLiteral("볼트"));
  then([this](QDialog* d) {
    FrmProd_save* e = editor(d);
    // The hidden buy price and the stored input-mode option both take effect while the window
    // loads.
    EXPECT_TRUE(e->chkHidePrice()->isChecked());
    EXPECT_EQ(field(e, kProdBuyPrice)->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(e->optIME(1)->isChecked());
    EXPECT_EQ(field(e, kProdName)->imeMode(), ImeAlpha);
    // Nothing stored for the skip boxes: the barcode is typed, the
    // management code is not.
    EXPECT_TRUE(field(e, kProdBarcode)->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(field(e, kProdCode2)->focusPolicy() & Qt::TabFocus);
    // Loading writes no settings. Only the clicks below change them.
    EXPECT_EQ(setting("Product_SkipCode"), QStringLiteral("(none)"));
    EXPECT_EQ(setting("HideBuyPrice"), QStringLiteral("1"));
    // Each click takes effect at once: the price is unmasked, the input mode switches, and the
    // barcode leaves the tab chain.
    QTest::mouseClick(e->chkHidePrice(), Qt::LeftButton);
    EXPECT_EQ(field(e, kProdBuyPrice)->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(e->optIME(0), Qt::LeftButton);
    EXPECT_EQ(field(e, kProdName)->imeMode(), ImeHangul);
    QTest::mouseClick(e->chkSkipCode2(0), Qt::LeftButton);
    EXPECT_FALSE(field(e, kProdBarcode)->focusPolicy() & Qt::TabFocus);
    // The masked price is saved as it is.
    press(e, Qt::Key_F2);
  });
  openToEdit(QStringLiteral("000001"));
  // The three clicks are written back as settings and as the option after the save.
  EXPECT_EQ(setting("HideBuyPrice"), QStringLiteral("0"));
  EXPECT_EQ(setting("Product_SkipBarCode"), QStringLiteral("1"));
  EXPECT_EQ(text(QStringLiteral("SELECT optvalue FROM options WHERE optname = 'prod_IME'")),
            QStringLiteral("0"));
  // The masked buy price is saved unchanged at 1000.
  EXPECT_EQ(
      text(QStringLiteral("SELECT buyprice FROM product_d WHERE pcode = '000001' AND ocode = 1")),
      QStringLiteral("1000"));
}

TEST_F(ProductEditorTest, WithoutClassesTheEditorSaysSoAndRefusesTheSave) {
  // With every class deleted, loading raises a box, and saving then fails because the class is
  // required.
  exec(QStringLiteral("DELETE FROM pclass"));
  then([](QDialog* d) {
    FrmProd_save* e = editor(d);
    type(e, kProdName, QStringLiteral("볼트"));
    press(e, Qt::Key_F2);
  });
  MasterEditForm::RunEditor(new FrmProd_save, MasterEditForm::kModeNew, &caller, QString(),
                            MasterEditForm::ContinueAdd::Hidden, &caller, QVariant(QString()));
  EXPECT_EQ(
      seam.boxTexts(),
      (QStringList{QStringLiteral("등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요."),
                   QStringLiteral("[대분류]은(는) 필수 입력 사항입니다.")}));
  // The failed save leaves only the seed product.
  EXPECT_EQ(count(QStringLiteral("product_m")), 1);
}

TEST_F(ProductEditorTest, TheMultiplePricesOpenForTheSavedProductAndSide) {
  addProduct(QStringLiteral("000001"), QStringLiteral("육각볼트"), QStringLiteral("M8"));
  then([](QDialog* d) {
    FrmProd_save* e = editor(d);
    // The first click opens the purchase-side prices, which the second then() handles. The help
    // button then shows a single box.
    click(e, QStringLiteral("cmdMultuCost(0)"));
    click(e, QStringLiteral("cmdMultyCostHelp(1)"));
  });
  then([](QDialog* d) {
    auto* prices = qobject_cast<FrmMltyPrice*>(d);
    ASSERT_NE(prices, nullptr);
    EXPECT_EQ(prices->windowTitle(), QStringLiteral("다중단가"));
    EXPECT_EQ(prices->productCode(), QStringLiteral("000001"));
    EXPECT_EQ(prices->txtinput()->text(), QStringLiteral("육각볼트(M8)"));
    // The prices window gets the saved code, the name with its norm, and side 0 from button 0.
    EXPECT_EQ(prices->side(), 0);
  });
  openToEdit(QStringLiteral("000001"));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.startsWith(QStringLiteral("\r\n                       다중단가란?")));
  EXPECT_TRUE(
      seam.boxes[0].text.contains(QStringLiteral("매출단가번호를 지정하면 매출전표처리시")));
}

TEST_F(ProductEditorTest, AProductWithoutAPriceRowHereOpensEmpty) {
  addProduct(QStringLiteral("000001"), QStringLiteral("육각볼트"));
  // The session is switched to place 2, and that place's price rows are deleted.
  g_iOCode = 2;
  exec(QStringLiteral("DELETE FROM product_d WHERE ocode = 2"));
  then([](QDialog* d) {
    FrmProd_save* e = editor(d);
    // With no price row for the current place, the editor opens with empty name and code fields.
    EXPECT_EQ(field(e, kProdName)->text(), QString());
    EXPECT_EQ(field(e, kProdCode)->text(), QString());
  });
  openToEdit(QStringLiteral("000001"));
}

}  // namespace
