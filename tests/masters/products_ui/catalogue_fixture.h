#pragma once

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "masters/products/ui/FrmProd_admin.h"
#include "platform/ui/SpreadGrid.h"
#include "product_windows_fixture.h"

// Types into a cell and ends the typing with Enter, as a person does: a
// grid always in edit mode has its editor open, another starts the edit with
// the first character typed. Empty text clears the cell.
inline void typeIntoCell(sheet::SpreadGrid* grid, int row, int col, const QString& text) {
  grid->setFocus(Qt::OtherFocusReason);
  grid->setActiveCell(row, col);
  QWidget* editor = grid->editorWidget();
  QString rest = text;
  if (!editor) {
    ASSERT_FALSE(text.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), text.at(0).toLatin1());
    rest = text.mid(1);
    editor = grid->editorWidget();
    ASSERT_NE(editor, nullptr);
  } else {
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
  }
  WindowDriver::typeText(editor, rest);
  QTest::keyClick(editor, Qt::Key_Return);
}

// The catalogue's windows as a person uses them: the catalogue shown on
// its own, cells typed into, the tree read as its texts.
class CatalogueWindowsTest : public ProductWindowsTest {
 protected:
  void TearDown() override {
    catalogue.reset();
    ProductWindowsTest::TearDown();
  }
  FrmProd_admin* openCatalogue() {
    catalogue = std::make_unique<FrmProd_admin>();
    catalogue->show();
    QApplication::setActiveWindow(catalogue.get());
    QApplication::processEvents();
    return catalogue.get();
  }
  static void link(const QString& parent, const QString& component, double qnt) {
    exec(QStringLiteral("INSERT INTO bomlist (pcode, pscode, qnt) VALUES (?, ?, ?)"),
         {parent, component, qnt});
  }
  // Every node below the root, indented by two blanks a level.
  static QStringList treeTexts(const FrmProd_admin* window) {
    QStringList texts;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* node, int level) {
      texts << QString(2 * level, QLatin1Char(' ')) + node->text(0);
      for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), level + 1);
    };
    QTreeWidgetItem* root = window->TreeView1()->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) walk(root->child(i), 0);
    return texts;
  }
  // The node of a product of the class, else the first node of the
  // product anywhere in the tree.
  static QTreeWidgetItem* node(const FrmProd_admin* window, const QString& code) {
    QTreeWidgetItem* root = window->TreeView1()->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
      if (FrmProd_admin::GetNodeCode(root->child(i)) == code) return root->child(i);
    const auto found =
        window->TreeView1()->findItems(code, Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  // The node showing exactly this text.
  static QTreeWidgetItem* nodeText(const FrmProd_admin* window, const QString& text) {
    const auto found = window->TreeView1()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  static QString info(const FrmProd_admin* window, int row) {
    return window->spPInfo()->sheet().text(row, 2);
  }
  std::unique_ptr<FrmProd_admin> catalogue;
};
