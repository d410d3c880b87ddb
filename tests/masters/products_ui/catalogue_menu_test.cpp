/*
 * Drives the catalogue from the main window on the sample database, the way one person works
 * through it in a single test. SetUp opens the database and logs in as ADMIN before the main
 * window starts. Through then, the test queues a handler for each modal dialog it expects, in the
 * order the dialogs open. TearDown fails the test if any queued handler was never used. Before
 * each action that opens a dialog, the test queues that dialog's handler, which types into it and
 * closes it. Results are checked in the windows, the database and text read back from printed PDF
 * files.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "catalogue_fixture.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/login.h"
#include "core/session.h"
#include "core/text.h"
#include "main_window_start.h"
#include "masters/products/opening_stock.h"
#include "masters/products/ui/FrmInvnBase_spr.h"
#include "masters/products/ui/FrmMltyPrice.h"
#include "masters/products/ui/FrmPClsDC.h"
#include "masters/products/ui/FrmProd_admin.h"
#include "masters/products/ui/FrmProd_link.h"
#include "masters/products/ui/FrmProd_save.h"
#include "masters/products/ui/FrmQltyDC.h"
#include "modal_users.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "program_fixture.h"
#include "shell/frmMain.h"
#include "test_database.h"
#include "window_driver.h"

using namespace WindowDriver;

namespace {

// The sample database as shipped, the program's windows registered, the
// main window open for the administrator.
class CatalogueMenuTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    RegisterAppWindows();
    openReportDatabase();
    QuietStartSettings();
    // Set before the main window starts.
    ExecuteSQL(QStringLiteral("UPDATE office SET compname = '벨무어 상사' WHERE code = 1"));
    g_sLoginID = QStringLiteral("ADMIN");
    // The login must load before StartMainWindow, so the window starts as the administrator.
    ASSERT_TRUE(GetLoginUserInfo(g_sLoginID));
    main = StartMainWindow();
  }
  void TearDown() override {
    // The PDF output is a static setting, so it is cleared here and does not carry over to later
    // tests.
    SpreadPrinter::setPdfOutput(QString());
    // Each handler queued with then must have met its dialog; a leftover means an expected dialog
    // never opened.
    EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
    // main is a QPointer, so if the window is already gone this deletes a null pointer, which does
    // nothing.
    delete main.data();
    flushDeletes();
    ProgramFolderTest::TearDown();
  }
  template <typename Window>
  Window* fromMenu(const char* item, const char* window) {
    main->RunMenuCommand(QLatin1String(item));
    QApplication::processEvents();
    auto* w = FindForm<Window>(QLatin1String(window));
    EXPECT_NE(w, nullptr) << window;
    return w;
  }
  // Rows count from 1, so 0 means no row holds the text.
  static int rowOf(const sheet::SpreadGrid* grid, int col, const QString& text) {
    const sheet::Sheet& s = grid->sheet();
    for (int r = 1; r <= s.rows(); ++r)
      if (s.text(r, col) == text) return r;
    return 0;
  }
  // Matches by substring and returns the first product node under the root; component nodes are
  // not searched.
  static QTreeWidgetItem* classNode(FrmProd_admin* w, const QString& name) {
    QTreeWidgetItem* root = w->TreeView1()->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
      if (root->child(i)->text(0).contains(name)) return root->child(i);
    return nullptr;
  }
  // Only the products directly under the root, not their components.
  static QStringList classProducts(FrmProd_admin* w) {
    QStringList texts;
    QTreeWidgetItem* root = w->TreeView1()->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) texts << root->child(i)->text(0);
    return texts;
  }
  // A product typed into the editor and saved with F2.
  static void addInEditor(QDialog* d, const QString& name, int kind, const QString& buy,
                          const QString& sale) {
    // The editor stays open after F2, so repeated calls type one product after another into the
    // same dialog.
    auto* e = qobject_cast<FrmProd_save*>(d);
    ASSERT_NE(e, nullptr);
    // kind is the combo's index: 0, 1 or 2 in this test.
    e->cboPType()->setCurrentIndex(kind);
    type(d, kProdName, name);
    type(d, kProdBuyPrice, buy);
    type(d, kProdSalePrice, sale);
    press(d, Qt::Key_F2);
  }
  void then(ModalUsers::User user) { modal.then(std::move(user)); }

  ModalUsers modal;
  QPointer<frmMain> main;
};

// From the menu on the sample database: classes, products added one after
// another, their structure linked and copied, the unit cost rolled up, the
// lists printed, a product found in another class and one deleted, then
// the opening stock and a customer's rates.
TEST_F(CatalogueMenuTest, TheUsersPathFromTheMenu) {
  // Registered earlier in their own windows: a supplier, a customer, a material.
  ExecuteSQL(
      QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part)"
                     " VALUES ('000001', 1, '대한철강', '대한', 0),"
                     " ('000002', 1, '한빛상사', '한빛', 1)"));
  ExecuteSQL(QStringLiteral("INSERT INTO qlty (code, name) VALUES (2, '스텐')"));
  // These menu entries are enabled for the administrator.
  for (const char* item : {"mnuProduct", "mnuInvnBase", "mnuPCLSDC", "mnuQLTYDC"})
    EXPECT_TRUE(main->MenuAction(QLatin1String(item))->isEnabled()) << item;
  ASSERT_EQ(main->ToolbarAction(2)->text(), QStringLiteral("상품등록"));
  EXPECT_TRUE(main->ToolbarAction(2)->isEnabled());

  main->RunToolbarCommand(2);
  auto* w = FindForm<FrmProd_admin>(QStringLiteral("FrmProd_admin"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("품목 관리"));
  // No class yet: a product cannot be added.
  press(w, Qt::Key_F2);
  EXPECT_EQ(
      seam.boxTexts(),
      QStringList{QStringLiteral("등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요.")});
  typeIntoCell(w->spCList(), 1, 2, QStringLiteral("볼트류"));
  typeIntoCell(w->spCList(), 2, 2, QStringLiteral("너트류"));
  // Codes are given in the order the classes are typed.
  ASSERT_EQ(w->spCList()->sheet().text(1, 1), QStringLiteral("0001"));
  shot(w->parentWidget(), QStringLiteral("catalogue"));
  ASSERT_EQ(w->spCList()->sheet().text(2, 1), QStringLiteral("0002"));

  // The products of 볼트류, one after another; the supplier and material
  // of the first, its multiple price once saved.
  w->spCList()->setActiveCell(1, 2);
  then([](QDialog* d) {
    auto* e = qobject_cast<FrmProd_save*>(d);
    e->cboQlty()->selectCode(2);
    e->fbCust()->nameBox()->setFocus();
    typeText(e->fbCust()->nameBox(), QStringLiteral("대한"));
    QTest::keyClick(e->fbCust()->nameBox(), Qt::Key_Return);
    addInEditor(d, QStringLiteral("와셔"), 2, QStringLiteral("20"), QStringLiteral("30"));
    addInEditor(d, QStringLiteral("스텐 봉재"), 2, QStringLiteral("300"), QStringLiteral("0"));
    addInEditor(d, QStringLiteral("볼트 반조립"), 1, QStringLiteral("0"), QStringLiteral("0"));
    addInEditor(d, QStringLiteral("볼트 머리"), 1, QStringLiteral("0"), QStringLiteral("0"));
    addInEditor(d, QStringLiteral("육각볼트 세트"), 0, QStringLiteral("0"), QStringLiteral("2000"));
    addInEditor(d, QStringLiteral("육각볼트 대"), 0, QStringLiteral("0"), QStringLiteral("2500"));
    click(d, QStringLiteral("btnClose"));
  });
  // btnRecAdd opens the editor that the queued handler fills.
  click(w, QStringLiteral("btnRecAdd"));
  // Each new product is added last; listed again, by kind and name.
  EXPECT_EQ(classProducts(w),
            (QStringList{"000001 와셔", "000002 스텐 봉재", "000003 볼트 반조립",
                         "000004 볼트 머리", "000005 육각볼트 세트", "000006 육각볼트 대"}));
  // The classes by name now: 너트류, 볼트류.
  click(w, QStringLiteral("btnCRefresh"));
  const auto chooseClass = [w](const QString& name) {
    w->spCList()->setActiveCell(rowOf(w->spCList(), 2, name), 2);
  };
  chooseClass(QStringLiteral("볼트류"));
  // Re-listed by kind then by name: kind 0 first (대 before 세트), then 1, then 2.
  EXPECT_EQ(classProducts(w),
            (QStringList{"000006 육각볼트 대", "000005 육각볼트 세트", "000004 볼트 머리",
                         "000003 볼트 반조립", "000002 스텐 봉재", "000001 와셔"}));
  EXPECT_EQ(w->lblRecCount(0)->text(), QStringLiteral("6"));
  EXPECT_EQ(
      GetSQLValue(QStringLiteral("SELECT ccode FROM product_m WHERE code = '000001'")).toString(),
      QStringLiteral("000001"));
  w->TreeView1()->setCurrentItem(classNode(w, QStringLiteral("육각볼트 세트")));
  // Enter on the node opens the editor; its button opens the multiple-price dialog, handled by the
  // second handler.
  then([](QDialog* d) { click(d, QStringLiteral("cmdMultuCost(1)")); });
  then([](QDialog* d) {
    auto* m = qobject_cast<FrmMltyPrice*>(d);
    ASSERT_NE(m, nullptr);
    typeIntoCell(m->spList(), 1, 2, QStringLiteral("1800"));
  });
  QTest::keyClick(w->TreeView1(), Qt::Key_Return);
  EXPECT_EQ(CountRows(QStringLiteral("multy_price"), QStringLiteral("pcode = '000005'")), 1);

  // The structure: 볼트 반조립 takes half a 스텐 봉재; the set two of those
  // and four washers; 볼트 머리 holds 볼트 반조립, which may then not hold it.
  const auto linkFrom = [&](const QString& parent,
                            const QList<std::pair<QString, QString>>& quantities,
                            int decimals = -1) {
    w->TreeView1()->setCurrentItem(classNode(w, parent));
    then([quantities, decimals](QDialog* d) {
      auto* l = qobject_cast<FrmProd_link*>(d);
      ASSERT_NE(l, nullptr);
      if (decimals >= 0) l->cmbDecNum()->setCurrentIndex(decimals);
      for (const auto& [name, qnt] : quantities)
        typeIntoCell(l->spList(), rowOf(l->spList(), 3, name), 5, qnt);
      click(d, QStringLiteral("btnClose"));
    });
    press(w, Qt::Key_F6);
  };
  // Half a unit needs a decimal: "한자리(1.0)" first.
  linkFrom(QStringLiteral("볼트 반조립"), {{QStringLiteral("스텐 봉재"), QStringLiteral("0.5")}},
           1);
  linkFrom(QStringLiteral("볼트 머리"), {{QStringLiteral("볼트 반조립"), QStringLiteral("1")}});
  // Cleared so the count below holds only the refusal of the loop 볼트 머리 → 볼트 반조립 → 볼트 머리.
  seam.clear();
  linkFrom(QStringLiteral("볼트 반조립"), {{QStringLiteral("볼트 머리"), QStringLiteral("1")}});
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes.first().title, QStringLiteral("연결 불능"));
  linkFrom(QStringLiteral("육각볼트 세트"), {{QStringLiteral("볼트 반조립"), QStringLiteral("2")},
                                             {QStringLiteral("와셔"), QStringLiteral("4")}});
  // 생산원가: 2 × (0.5 × 300) + 4 × 20.
  EXPECT_EQ(w->spPInfo()->sheet().text(14, 2), QStringLiteral("380"));
  QTreeWidgetItem* set = classNode(w, QStringLiteral("육각볼트 세트"));
  ASSERT_EQ(set->childCount(), 2);
  // A component shows its quantity as [xN], and its own components hang one level lower.
  EXPECT_EQ(set->child(0)->text(0), QStringLiteral("000003 볼트 반조립 [x2]"));
  EXPECT_EQ(set->child(0)->child(0)->text(0), QStringLiteral("000002 스텐 봉재 [x0.5]"));

  // 육각볼트 대 takes the set's structure.
  w->TreeView1()->setCurrentItem(classNode(w, QStringLiteral("육각볼트 대")));
  seam.clear();
  then([this](QDialog* d) {
    // The name entered when the copy asks is the product whose links are taken.
    seam.answerInput(QStringLiteral("육각볼트 세트"));
    click(d, QStringLiteral("btnCopy"));
    click(d, QStringLiteral("btnClose"));
  });
  press(w, Qt::Key_F6);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("2건의 연결정보가 복사되었습니다.")});
  // The copied links give the same cost as the set's, 380.
  EXPECT_EQ(w->spPInfo()->sheet().text(14, 2), QStringLiteral("380"));

  // The product list of the class and of all, and the set's BOM, printed.
  g_sOName = QStringLiteral("벨무어 상사");
  const QString pdf = dir->filePath(QStringLiteral("print.pdf"));
  // Prints go to this file; printedText reads the text back.
  SpreadPrinter::setPdfOutput(pdf);
  seam.clear();
  seam.answer(vbYes);
  press(w, Qt::Key_F7);
  const QString classList = printedText(pdf);
  EXPECT_TRUE(classList.contains(QStringLiteral("품목리스트"))) << classList.toStdString();
  EXPECT_TRUE(classList.contains(QStringLiteral("(볼트류)")));
  // The check uses the name without its blank.
  EXPECT_TRUE(classList.contains(QStringLiteral("육각볼트세트")));
  w->TreeView1()->setCurrentItem(classNode(w, QStringLiteral("육각볼트 세트")));
  click(w, QStringLiteral("btnPrintBOM"));
  const QString bom = printedText(pdf);
  EXPECT_TRUE(bom.contains(QStringLiteral("제품구조정보(BOM)"))) << bom.toStdString();
  EXPECT_TRUE(bom.contains(QStringLiteral("000002스텐봉재[x0.5]")));

  // A product of 너트류 added there, and found from 볼트류 with the find box.
  chooseClass(QStringLiteral("너트류"));
  then([](QDialog* d) {
    addInEditor(d, QStringLiteral("육각너트"), 2, QStringLiteral("15"), QStringLiteral("25"));
    click(d, QStringLiteral("btnClose"));
  });
  // The new product gets the next code, 000007, after the six products of 볼트류.
  press(w, Qt::Key_F2);
  chooseClass(QStringLiteral("볼트류"));
  QLineEdit* find = w->fbProd()->nameBox();
  find->setFocus();
  typeText(find, QStringLiteral("육각너트"));
  QTest::keyClick(find, Qt::Key_Return);
  // Found from 볼트류, the find box switches to the product's class and selects it.
  EXPECT_EQ(w->currentClass(), QStringLiteral("0002"));
  EXPECT_EQ(w->currentProduct(), QStringLiteral("000007"));
  seam.clear();
  seam.answer(vbNo);
  press(w, Qt::Key_F7);
  const QString all = printedText(pdf);
  EXPECT_TRUE(all.contains(QStringLiteral("(전체상품)"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("육각너트")));
  EXPECT_TRUE(all.contains(QStringLiteral("와셔")));

  // The unused 육각볼트 대 deleted; the used 와셔 stays.
  chooseClass(QStringLiteral("볼트류"));
  w->TreeView1()->setCurrentItem(classNode(w, QStringLiteral("와셔")));
  w->TreeView1()->setFocus();
  seam.clear();
  seam.answer(vbYes);
  press(w, Qt::Key_F4);
  // 와셔 is a component of the set, so the delete is refused after the yes.
  EXPECT_EQ(seam.boxTexts().last(), QStringLiteral("해당 데이터가 「제품연결」에서 사용중이기 "
                                                   "때문에 삭제할 수 없습니다."));
  w->TreeView1()->setCurrentItem(classNode(w, QStringLiteral("육각볼트 대")));
  seam.answer(vbYes);
  press(w, Qt::Key_F4);
  EXPECT_EQ(classNode(w, QStringLiteral("육각볼트 대")), nullptr);
  // 육각볼트 대 is used by no other product; it goes together with the links it copied.
  EXPECT_EQ(CountRows(QStringLiteral("bomlist"), QStringLiteral("pcode = '000006'")), 0);

  // Opening stock from the catalogue: the quantity and price of 스텐 봉재.
  click(w, QStringLiteral("btnBaseInvn"));
  auto* stock = FindForm<FrmInvnBase_spr>(QStringLiteral("FrmInvnBase_spr"));
  ASSERT_NE(stock, nullptr);
  const int row = rowOf(stock->spList(), 2, QStringLiteral("스텐 봉재"));
  ASSERT_GT(row, 0);
  typeIntoCell(stock->spList(), row, OpeningStock::kQnt, QStringLiteral("40"));
  typeIntoCell(stock->spList(), row, OpeningStock::kPrice, QStringLiteral("280"));
  // The window is closed and deleted before it is reopened from the menu, so the values below come
  // from storage.
  stock->parentWidget()->close();
  flushDeletes();
  stock = fromMenu<FrmInvnBase_spr>("mnuInvnBase", "FrmInvnBase_spr");
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(gridRow(stock, rowOf(stock->spList(), 2, QStringLiteral("스텐 봉재"))).mid(4, 2),
            (QStringList{"40", "280"}));
  EXPECT_EQ(
      GetSQLValue(QStringLiteral("SELECT qnt FROM invn_real WHERE pcode = '000002'")).toDouble(),
      40);

  // The customer's rates by class and by material, there when reopened.
  for (int pass = 0; pass < 2; ++pass) {
    auto* classes = fromMenu<FrmPClsDC>("mnuPCLSDC", "FrmPClsDC");
    auto* materials = fromMenu<FrmQltyDC>("mnuQLTYDC", "FrmQltyDC");
    ASSERT_TRUE(classes && materials);
    // Both forms share DiscountRateForm, so one loop picks the customer in each.
    for (DiscountRateForm* rates :
         {static_cast<DiscountRateForm*>(classes), static_cast<DiscountRateForm*>(materials)}) {
      QLineEdit* box = rates->fbCust()->nameBox();
      box->setFocus();
      typeText(box, QStringLiteral("한빛"));
      QTest::keyClick(box, Qt::Key_Return);
      // The alias 한빛 finds customer 000002.
      ASSERT_EQ(rates->fbCust()->code(), QStringLiteral("000002"));
    }
    if (pass == 0) {
      // Row 1 is class 0001 in the one grid and material 2, 스텐, in the other.
      typeIntoCell(classes->spList(), 1, 3, QStringLiteral("5"));
      typeIntoCell(materials->spList(), 1, 3, QStringLiteral("1.1"));
    } else {
      EXPECT_EQ(gridRow(classes, 1), (QStringList{"0001", "볼트류", "5"}));
      EXPECT_EQ(gridRow(materials, 1), (QStringList{"2", "스텐", "1.1"}));
    }
    for (QWidget* window : {static_cast<QWidget*>(classes), static_cast<QWidget*>(materials)})
      window->parentWidget()->close();
    flushDeletes();
  }
}

}  // namespace
