// The catalogue's commands on products: the editor opened to add and change
// (and its callback), the delete, the component editor and the unlinking,
// and the search of a product in the tree.
#include <QLineEdit>
#include <QTreeWidget>

#include "business/ui/ucFindBox.h"
#include "common/numbers.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/TextField.h"
#include "core/messages.h"
#include "masters/products/catalogue.h"
#include "masters/products/ui/FrmProd_admin.h"
#include "masters/products/ui/FrmProd_link.h"
#include "masters/products/ui/FrmProd_save.h"
#include "masters/products/ui/bom_pictures.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// Shared by LinkProduct and UnlinkAll for the case where no product detail is shown, that is,
// while m_curProduct is empty.
QString noProductText() { return QStringLiteral("품목 정보를 찾을 수 없습니다."); }

}  // namespace

void FrmProd_admin::AddProduct() {
  // A class grid holding only its row for a new class, with no class code active, means no class
  // exists yet, so the user is sent to the class grid instead of the editor.
  if (m_spCList->sheet().rows() <= 1 && currentClass().isEmpty()) {
    MsgInfo(ProductStore::NoClassText());
    m_spCList->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The editor opens in new mode with continued adding ticked, is placed by the bottom panel, and
  // gets the code of the class shown as its extra value.
  MasterEditForm::RunEditor(new FrmProd_save, MasterEditForm::kModeNew, this, QString(),
                            MasterEditForm::ContinueAdd::Ticked, pnlBottom(),
                            QVariant(currentClass()));
  m_tree->setFocus(Qt::OtherFocusReason);
}

void FrmProd_admin::EditProduct() {
  // m_curProduct is filled only by ShowProdInfo for a product it found, so it stays empty while
  // the root or an unknown component is chosen.
  if (m_curProduct.isEmpty()) {
    MsgInfo(QStringLiteral("먼저 수정할 자료를 선택하세요."));
  } else {
    MasterEditForm::RunEditor(new FrmProd_save, MasterEditForm::kModeEdit, this, m_curProduct,
                              MasterEditForm::ContinueAdd::Hidden, pnlTop(), QVariant(QString()));
  }
  m_tree->setFocus(Qt::OtherFocusReason);
}

void FrmProd_admin::DeleteProduct() {
  if (m_curProduct.isEmpty()) {
    MsgInfo(QStringLiteral("먼저 삭제할 자료를 선택하세요."));
  } else if (MsgYesNo(ReallyDeleteText(), QString(), true) == vbYes &&
             Catalogue::DeleteProduct(m_curProduct)) {
    // The tree chooses the next node, which is clicked.
    delete m_tree->currentItem();
    // Both the class count and the total are read from the catalogue again, since both lose the
    // product.
    UpdateRecCount(true);
  }
  m_tree->setFocus(Qt::OtherFocusReason);
}

// Brings the tree in line with a product saved in FrmProd_save. eUpdateMode tells an added product
// (any mode but kModeEdit) from a changed one, and the class chosen in the editor's combo decides
// whether the product still belongs in the tree shown.
void FrmProd_admin::SyncUpdateProd(QWidget* Frm, int eUpdateMode) {
  auto* editor = qobject_cast<FrmProd_save*>(Frm);
  if (!editor) return;
  QTreeWidgetItem* selected = m_tree->currentItem();
  QTreeWidgetItem* root = rootNode();
  // A class product hangs directly under the root; deeper nodes are components that stand in
  // another product's structure.
  const bool classProduct = selected && selected->parent() == root;
  const bool changed = eUpdateMode == MasterEditForm::kModeEdit;
  if (editor->cmbField()->code().toString() != currentClass()) {
    // Saved into another class: it leaves this one. A component of another
    // class stays where it stands in the structure.
    if (!changed) {
      UpdateRecCount(true);
      return;
    }
    // Here the selection is the root, a component or null: a component is only renamed, the root
    // keeps its text, and NodeClick refreshes the detail (it returns at once on null).
    if (!classProduct) {
      if (selected && selected != root)
        selected->setText(0, Catalogue::ProductNodeText(editor->htField(kProdCode)->text(),
                                                        editor->htField(kProdName)->text(),
                                                        editor->htField(kProdNorm)->text()));
      NodeClick(selected);
      return;
    }
    // A class product moved to another class leaves the tree; only the class count is read again,
    // since the total stays the same.
    delete selected;
    UpdateRecCount(false);
    return;
  }
  const QString code = editor->htField(kProdCode)->text();
  const QString text = Catalogue::ProductNodeText(code, editor->htField(kProdName)->text(),
                                                  editor->htField(kProdNorm)->text());
  const int picture = BomPictures::ofType(editor->cboPType()->currentIndex());
  QTreeWidgetItem* node = selected;
  if (!changed) {
    // The flag keeps setCurrentItem from running NodeClick through currentItemChanged, so the new
    // node is clicked only once, at the end.
    m_building = true;
    node = addNode(root, code, text, picture);
    m_tree->setCurrentItem(node);
    m_building = false;
    UpdateRecCount(true);
  } else if (node && node != root) {
    node->setText(0, text);
    // The picture is kept in the data role as well as the icon, since LoadBomChildren reads it to
    // stop at raw materials.
    node->setData(0, Qt::UserRole + 1, picture);
    node->setIcon(0, BomPictures::icon(picture));
  }
  NodeClick(node);
}

void FrmProd_admin::LinkProduct() {
  if (m_curProduct.isEmpty()) {
    MsgInfo(noProductText());
    return;
  }
  {
    const sheet::Sheet& info = m_spPInfo->sheet();
    FrmProd_link editor(this);
    // Rows 3 and 4 of the detail sheet hold the product's name and specification, which make up
    // the dialog's caption.
    editor.InitForm(m_curProduct, AppendParen(info.text(3, 2), info.text(4, 2)));
    PositionFormAt(&editor, pnlTop(), 2, 3);
    ShowModal(&editor);
  }
  // The structure below is read again, and the cost with it.
  QTreeWidgetItem* node = m_tree->currentItem();
  // With its children gone, NodeClick finds the node empty and loads its whole structure again
  // from the catalogue.
  removeChildren(node);
  NodeClick(node);
}

void FrmProd_admin::UnlinkAll() {
  QTreeWidgetItem* node = m_tree->currentItem();
  if (m_curProduct.isEmpty()) {
    MsgInfo(noProductText());
  } else if (!node || node->childCount() == 0) {
    MsgInfo(QStringLiteral("하위에 연결된 품목이 존재하지 않습니다."));
  } else if (MsgYesNo(QStringLiteral("선택한 제품의 하위 모든 품목의 연결을 해제합니까?"),
                      QStringLiteral("연결해제"), false) == vbYes &&
             Catalogue::UnlinkAll(m_curProduct) > 0) {
    removeChildren(node);
    // Without its components the product costs its purchase price now.
    NodeClick(node);
  }
}

void FrmProd_admin::FindProdInTree() {
  const QString code = m_fbProd->code();
  const QString classcode = Catalogue::ProductClassOf(code);
  if (classcode != currentClass()) {
    const sheet::Sheet& s = m_spCList->sheet();
    int found = 0;
    // The last row of the class grid is the empty row for a new class, so the loop stops before
    // it; an empty class code skips the search and ends in the message.
    for (int r = 1; r < s.rows() && !classcode.isEmpty(); ++r)
      if (s.text(r, 1) == classcode) {
        found = r;
        break;
      }
    if (found == 0) {
      MsgInfo(QStringLiteral("코드에 해당하는 대분류를 찾을 수 없습니다.\r\n코드: ") + classcode);
      return;
    }
    // Moving to the class's row shows its products.
    m_spCList->setActiveCell(found, 2);
  }
  const QString failed =
      QStringLiteral("현재 위치 이후에서 검색어에 해당하는 품목명을 찾을 수 없습니다.");
  const QString title = QStringLiteral("검색실패");
  QTreeWidgetItem* selected = m_tree->currentItem();
  // Sequence numbers follow creation order, not the display: with the root 1 and class products 2
  // to 4, components loaded under product 2 get 5 and up, so a search from product 2 meets product
  // 3 before them.
  QTreeWidgetItem* node = findNodeAfter(selected ? nodeSeq(selected) : 0, code);
  // Only a search that started below the root can have missed nodes; the root has sequence 1, so
  // starting over means searching after it.
  if (!node && selected && selected != rootNode()) {
    if (MsgYesNo(failed + QStringLiteral("\r\nROOT(처음)부터 다시 찾아 보시겠습니까?"), title,
                 false) != vbYes) {
      m_fbProd->nameBox()->setFocus(Qt::OtherFocusReason);
      return;
    }
    node = findNodeAfter(1, code);
  }
  if (!node) {
    MsgInfo(failed, title);
    m_fbProd->nameBox()->setFocus(Qt::OtherFocusReason);
    return;
  }
  // m_building is false here, so the change of current item runs NodeClick and shows the found
  // product's detail.
  m_tree->setCurrentItem(node);
  m_tree->scrollToItem(node);
}
