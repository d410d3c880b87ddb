#pragma once

#include "common/ui/GridWindow.h"

class CellCommit;
class CommandButton;
class QCheckBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class ucFindBox;

namespace sheet {
class SpreadGrid;
}

// The product catalogue "품목 관리", a child window of the main window in
// three panes: the product classes (spCList: a name typed into the last,
// empty row adds a class, a changed name renames it), the products of the
// chosen class as the roots of their bill-of-materials trees (TreeView1:
// finished, semi-finished, then raw materials, each product's components
// below it with their quantities), and the detail of the product chosen in
// the tree with its unit cost (spPInfo).
//
// From here products are added (F2, "계속 등록하기" ticked, the class
// chosen), changed (Enter in the tree) and deleted (F4), linked to their
// components (F6, the component editor) or unlinked, found in any class
// with the find box (F3), listed on paper (F7, a class or all) and printed
// as a bill of materials ("BOM"); "기초재고" opens the opening stock. F4 in
// the class grid deletes the class. A structure is walked at most 20
// levels deep: a loop in older data is told once and ends there.
//
// The product editor reports each save through SyncUpdateProd. The window
// keeps no layout file.
class FrmProd_admin : public GridWindow {
  Q_OBJECT

 public:
  explicit FrmProd_admin(QWidget* parent = nullptr);

  // The product editor's callback: 1 added, 2 changed.
  Q_INVOKABLE void SyncUpdateProd(QWidget* Frm, int eUpdateMode);
  // The next node key of a product: "R" + code + " " + the running number.
  QString GetSeqNodeKey(const QString& pcode);

  // ---- classes --------------------------------------------------------------
  void FillClassList();
  QString currentClass() const;
  void DeleteClass();     // btnPClsDel, F4 in the class grid
  void RefreshClasses();  // btnCRefresh
  // ---- products -------------------------------------------------------------
  void FillProdTree(const QString& classcode);
  void ShowProdInfo(const QString& code);
  void ClearProdInfo();
  QString currentProduct() const { return m_curProduct; }
  void AddProduct();     // btnRecAdd, F2
  void EditProduct();    // btnRecEdit, Enter in the tree
  void DeleteProduct();  // btnProdDel, F4 elsewhere
  void LinkProduct();    // btnLink, F6
  void UnlinkAll();      // btnLinkDel
  void FindProdInTree();
  void UpdateRecCount(bool bTotal, const QString& classcode = QString());
  void OpenBaseInvn();  // btnBaseInvn
  // ---- printing -------------------------------------------------------------
  void PrintList();  // btnPrint, F7
  void PrintBom();   // btnPrintBOM
  // Lays the structure below `node` out in `grid` as the BOM print shows it.
  void FillBomSheet(QTreeWidgetItem* node, sheet::SpreadGrid& grid);

  sheet::SpreadGrid* spCList() const { return m_spCList; }
  sheet::SpreadGrid* spPInfo() const { return m_spPInfo; }
  sheet::SpreadGrid* spPList() const { return m_spPList; }
  sheet::SpreadGrid* spBOM() const { return m_spBOM; }
  QTreeWidget* TreeView1() const { return m_tree; }
  ucFindBox* fbProd() const { return m_fbProd; }
  QCheckBox* chkHidePrice() const { return m_chkHidePrice; }
  QLabel* lblRecCount(int index) const { return m_lblRecCount[index]; }

  // The product code of a node (the six characters after "R" in its key).
  static QString GetNodeCode(const QTreeWidgetItem* node);
  static int nodePicture(const QTreeWidgetItem* node);
  // The running number of a node's key: the order in which nodes were added.
  static int nodeSeq(const QTreeWidgetItem* node);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void firstShown() override;
  void focusWindow() override;

 private:
  // FrmProd_admin.cpp
  void buildTop();
  void buildHeadings();
  void buildPanes();
  void onF4();
  // FrmProd_admin_classes.cpp
  void designClassGrid();
  bool writeClassCell(int row, int col);
  void onClassCellChanged(int row);
  // FrmProd_admin_tree.cpp
  void designTree();
  void designInfoSheet();
  QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& pcode, const QString& text,
                           int picture);
  void LoadBomChildren(QTreeWidgetItem* node, int depth);
  void NodeClick(QTreeWidgetItem* node);
  void removeChildren(QTreeWidgetItem* node);
  QTreeWidgetItem* rootNode() const;
  QTreeWidgetItem* findNodeAfter(int seq, const QString& code) const;
  void applyHiddenPrice(bool hidden);
  // FrmProd_admin_print.cpp
  void designPrintGrids();
  void FillPrintList(const QString& classcode);
  void layOutLevel(QTreeWidgetItem* parent, sheet::SpreadGrid& grid, int col, int depth);

  QLabel* m_lblRecCount[2]{};
  QCheckBox* m_chkHidePrice;
  ucFindBox* m_fbProd;
  sheet::SpreadGrid* m_spCList;
  QTreeWidget* m_tree;
  sheet::SpreadGrid* m_spPInfo;
  sheet::SpreadGrid* m_spPList;
  sheet::SpreadGrid* m_spBOM;
  CellCommit* m_classCommit = nullptr;
  bool m_building = false;  // the tree or the class grid is being filled
  int m_classRow = 0;       // the class row the tree shows
  int m_nodeCounter = 0;
  QString m_rootKey;
  QString m_curProduct;
};
