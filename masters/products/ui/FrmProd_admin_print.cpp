// The catalogue's printouts: the product list of a class or of every class,
// and the bill of materials of the chosen node, each laid out in a grid that
// is never shown.
#include <QTreeWidget>

#include "business/bom.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "masterdata/ui/MasterGrid.h"
#include "masters/products/catalogue.h"
#include "masters/products/ui/FrmProd_admin.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"

namespace {

constexpr int kBomColumns = 100;
const QString kConnector = QStringLiteral("―");

}  // namespace

void FrmProd_admin::designPrintGrids() {
  // Printed with all classes, each class's code and name stand once for its rows.
  DesignMasterGrid(
      *m_spPList,
      {{QStringLiteral("코드"), 5, ColumnKind::Text, 0, false, sheet::Merge::Always},
       {QStringLiteral("대분류명"), 12, ColumnKind::Text, 0, false, sheet::Merge::Restricted},
       {QStringLiteral("코드"), 7},
       {QStringLiteral("관리코드"), 8},
       {QStringLiteral("상품명"), 22},
       {QStringLiteral("규격"), 12},
       {QStringLiteral("매입가"), 9, ColumnKind::Decimal, g_nPriDec},
       {QStringLiteral("매출가"), 9, ColumnKind::Decimal, g_nPriDec},
       {QStringLiteral("적정보유량"), 9, ColumnKind::Decimal, g_nQntDec},
       {QStringLiteral("비고"), 16}});
  sheet::Sheet& bom = m_spBOM->sheet();
  bom.setHeaderRows(0);
  bom.setRowHeaderVisible(false);
  CommonSpreadDesign(*m_spBOM, true, true, false, false, false);
}

void FrmProd_admin::FillPrintList(const QString& classcode) {
  BusyCursor busy;
  FillMasterGrid(*m_spPList, Catalogue::PrintRows(classcode));
}

void FrmProd_admin::PrintList() {
  const int answer = MsgYesNoCancel(JoinLines(
      {QStringLiteral("해당 대분류만 인쇄하시겠습니까?"), QString(),
       QStringLiteral("[   예   ] : 선택된 대분류에 "
                      "속하는 품목만 인쇄"),
       QStringLiteral("[아니오] : 전체 품목 인쇄"), QStringLiteral("[ 취 소 ] : 인쇄취소")}));
  if (answer != vbYes && answer != vbNo) return;
  const bool oneClass = answer == vbYes;
  const QString className = oneClass ? GetCellText(*m_spCList, 2, -2) : QStringLiteral("전체상품");
  FillPrintList(oneClass ? currentClass() : QString());
  sheet::Sheet& s = m_spPList->sheet();
  s.setColumnHidden(1, oneClass);
  s.setColumnHidden(2, oneClass);
  SpreadPrinter::PrintSheet(*m_spPList, objectName(), QStringLiteral("품목 리스트"), g_sOName,
                            QStringLiteral("( ") + className + QStringLiteral(" )"),
                            oneClass ? 1 : 2, 0.3, 0.2, 0.5, 0.5);
}

void FrmProd_admin::PrintBom() {
  QTreeWidgetItem* node = m_tree->currentItem();
  if (!node) return;
  FillBomSheet(node, *m_spBOM);
  SpreadPrinter::PrintSheet(*m_spBOM, objectName() + QStringLiteral("_BOM"),
                            QStringLiteral("제품 구조 정보(BOM)"), g_sOName, QString(), 1, 0.5, 0.5,
                            0.5, 0.5);
}

void FrmProd_admin::FillBomSheet(QTreeWidgetItem* node, sheet::SpreadGrid& grid) {
  BusyCursor busy;
  sheet::Sheet& s = grid.sheet();
  s.setRows(0);
  s.setCols(kBomColumns);
  s.setRows(1);
  if (!node) return;
  {
    // One walk for the whole printout: a loop is told once.
    BomWalkGroup walks;
    const bool was = m_building;
    m_building = true;
    const bool root = node == rootNode();
    if (!root && node->childCount() == 0) LoadBomChildren(node, 1);
    s.setText(1, 1, node->text(0));
    if (node->childCount() > 0) {
      s.setText(1, 2, kConnector);
      layOutLevel(node, grid, 3, root ? 1 : 2);
    }
    m_building = was;
  }
  // Cut to what holds data, each column as wide as its widest text.
  s.setRows(s.lastDataRow());
  int lastCol = 1;
  for (int c = s.cols(); c > 1 && lastCol == 1; --c)
    for (int r = 1; r <= s.rows(); ++r)
      if (s.hasData(r, c)) {
        lastCol = c;
        break;
      }
  s.setCols(lastCol);
  for (int c = 1; c <= lastCol; ++c) grid.fitColumnWidth(c);
}

// The children of `parent` from column `col` on, `depth` levels below the
// printed product: each in the last row, its own components to the right of
// it in the same row, then a row of its own.
void FrmProd_admin::layOutLevel(QTreeWidgetItem* parent, sheet::SpreadGrid& grid, int col,
                                int depth) {
  if (depth > kBomMaxDepth || col + 1 > kBomColumns) {
    WarnBomDepth(BomWalk::Search);
    return;
  }
  sheet::Sheet& s = grid.sheet();
  for (int i = 0; i < parent->childCount(); ++i) {
    QTreeWidgetItem* child = parent->child(i);
    if (child->childCount() == 0) LoadBomChildren(child, depth);
    s.setText(s.rows(), col, child->text(0));
    if (child->childCount() > 0) {
      s.setText(s.rows(), col + 1, kConnector);
      layOutLevel(child, grid, col + 2, depth + 1);
    }
    s.setRows(s.rows() + 1);
  }
}
