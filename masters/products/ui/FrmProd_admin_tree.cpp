// The tree of the catalogue and the detail sheet: the products of the class
// under "BOM ROOT", each product's components loaded below it at its first
// click, and the detail of the product clicked with its unit cost.
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "business/bom.h"
#include "business/product_types.h"
#include "common/numbers.h"
#include "common/ui/CommandButton.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "masters/products/catalogue.h"
#include "masters/products/ui/FrmProd_admin.h"
#include "masters/products/ui/bom_pictures.h"
#include "masters/products/ui/price_text.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// The key role holds "R", the product code and the node's sequence number with a space before it,
// e.g. "R000123 7"; GetNodeCode and nodeSeq take it apart.
constexpr int kKeyRole = Qt::UserRole;
// The picture role keeps the BomPictures value the node's icon was made from.
constexpr int kPictureRole = Qt::UserRole + 1;

// The rows of the detail sheet.
enum InfoRow {
  // Rows count from 1 in the order of kCaptions; kInfoRows, equal to kMaterial, is the 15 rows the
  // sheet is given.
  kType = 1,
  kCode,
  kName,
  kNorm,
  kBarcode,
  kCode2,
  kBuy,
  kSale,
  kTax,
  kSafe,
  kUnit,
  kPack,
  kMemo,
  kCost,
  kMaterial,
  kInfoRows = kMaterial
};

// One caption per InfoRow, read with the row number minus one.
const char* const kCaptions[] = {"구    분", "코    드", "상 품 명", "규    격", "바 코 드",
                                 "관리코드", "매 입 가", "매 출 가", "부 가 세", "적정수량",
                                 "단    위", "내품수량", "비    고", "생산원가", "재    질"};

}  // namespace

// ---- set-up -------------------------------------------------------------------

void FrmProd_admin::designTree() {
  m_tree->setHeaderHidden(true);
  m_tree->setColumnCount(1);
  m_tree->setRootIsDecorated(true);
  m_tree->setExpandsOnDoubleClick(false);
  m_tree->setIconSize(QSize(16, 16));
  m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_tree->header()->setStretchLastSection(false);
  // The chosen node stays marked while the focus is elsewhere.
  QPalette palette = m_tree->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  m_tree->setPalette(palette);
  m_tree->installEventFilter(this);
  // A change of the current node made while m_building is set shows no detail.
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
    if (!m_building) NodeClick(node);
  });
  // Walking up from the current node catches a descendant at any depth; a collapsed node that is
  // itself current leaves the selection alone.
  connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
    // The selection hidden below the collapsed node moves up to it.
    for (QTreeWidgetItem* n = m_tree->currentItem(); n; n = n->parent())
      if (n->parent() == node) {
        m_tree->setCurrentItem(node);
        return;
      }
  });
}

void FrmProd_admin::designInfoSheet() {
  sheet::SpreadGrid& grid = *m_spPInfo;
  sheet::Sheet& s = grid.sheet();
  s.setCols(3);
  s.setHeaderRows(0);
  s.setRowHeaderVisible(false);
  s.setColumnWidth(1, 8.5);
  s.setColumnWidth(2, 29);
  s.setColumnWidth(3, 5);
  // The hidden third column holds the raw numbers of the product type and the tax mode, which
  // NodeClick reads back.
  s.setColumnHidden(3, true);
  CommonSpreadDesign(grid, true, true, false, false, false);
  s.setRows(kInfoRows);
  s.setBackColor(sheet::Range::column(1), sheet::rgb(224, 224, 224));
  s.setForeColor(sheet::Range::column(1), sheet::rgb(3, 55, 6));
  for (int r = 1; r <= kInfoRows; ++r) s.setText(r, 1, QString::fromUtf8(kCaptions[r - 1]));
  // A sheet to read, not to work in: no cell stands out.
  grid.setActiveCell(0, 0);
  grid.setTabStop(false);
}

// Hides or shows the purchase price row and the production cost row together.
void FrmProd_admin::applyHiddenPrice(bool hidden) {
  sheet::Sheet& s = m_spPInfo->sheet();
  s.setRowHidden(kBuy, hidden);
  s.setRowHidden(kCost, hidden);
}

// ---- nodes --------------------------------------------------------------------

QString FrmProd_admin::GetSeqNodeKey(const QString& pcode) {
  // The counter is raised before use, so after FillProdTree resets it the root gets 1 and later
  // nodes 2, 3 and on; no key repeats within one fill.
  return QLatin1Char('R') + pcode + QLatin1Char(' ') + QString::number(++m_nodeCounter);
}

QString FrmProd_admin::GetNodeCode(const QTreeWidgetItem* node) {
  // The code is the six characters after the leading R, so "R000123 7" gives "000123"; null gives
  // an empty code.
  return node ? node->data(0, kKeyRole).toString().mid(1, 6) : QString();
}

int FrmProd_admin::nodeSeq(const QTreeWidgetItem* node) {
  // The number after the first space, 7 for "R000123 7"; null gives 0, which every node's sequence
  // exceeds.
  return node ? node->data(0, kKeyRole).toString().section(QLatin1Char(' '), 1).toInt() : 0;
}

int FrmProd_admin::nodePicture(const QTreeWidgetItem* node) {
  return node ? node->data(0, kPictureRole).toInt() : 0;
}

QTreeWidgetItem* FrmProd_admin::addNode(QTreeWidgetItem* parent, const QString& pcode,
                                        const QString& text, int picture) {
  auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
  node->setData(0, kKeyRole, GetSeqNodeKey(pcode));
  node->setData(0, kPictureRole, picture);
  node->setText(0, text);
  node->setIcon(0, BomPictures::icon(picture));
  return node;
}

QTreeWidgetItem* FrmProd_admin::rootNode() const { return m_tree->topLevelItem(0); }

void FrmProd_admin::removeChildren(QTreeWidgetItem* node) {
  if (!node) return;
  // The flag is raised while children are deleted so that losing a current node below does not
  // click another node; the earlier value is put back for callers that had set it already.
  const bool was = m_building;
  m_building = true;
  qDeleteAll(node->takeChildren());
  m_building = was;
}

QTreeWidgetItem* FrmProd_admin::findNodeAfter(int seq, const QString& code) const {
  QTreeWidgetItem* found = nullptr;
  // Scans the whole tree and keeps the smallest sequence above seq that has the code, that is, the
  // next match in creation order; null when there is none.
  for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
    const int n = nodeSeq(*it);
    if (n > seq && GetNodeCode(*it) == code && (!found || n < nodeSeq(found))) found = *it;
  }
  return found;
}

// ---- filling ------------------------------------------------------------------

void FrmProd_admin::FillProdTree(const QString& classcode) {
  BusyCursor busy;
  m_building = true;
  m_tree->clear();
  ClearProdInfo();
  // Numbering restarts with each fill, so the root is sequence 1, the start FindProdInTree
  // searches from when it begins again.
  m_nodeCounter = 0;
  button(QStringLiteral("btnLink"))->setEnabled(false);
  button(QStringLiteral("btnLinkDel"))->setEnabled(false);
  QTreeWidgetItem* root =
      addNode(nullptr, QStringLiteral("000000"), QStringLiteral("BOM ROOT"), BomPictures::kRoot);
  // NodeClick tells the root from products by this key.
  m_rootKey = root->data(0, kKeyRole).toString();
  if (!classcode.isEmpty()) {
    const QList<Catalogue::TreeProduct> products = Catalogue::ClassProducts(classcode);
    // The empty-result message appears only on a form that is shown.
    if (products.isEmpty() && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
    for (const Catalogue::TreeProduct& p : products)
      addNode(root, p.code, Catalogue::ProductNodeText(p.code, p.name, p.norm),
              BomPictures::ofType(p.ptype));
  }
  // Only the class count is read; a fill leaves the total unchanged.
  UpdateRecCount(false, classcode);
  // Made current while m_building is set, so no detail is shown; ClearProdInfo above has already
  // emptied it.
  m_tree->setCurrentItem(root);
  root->setExpanded(true);
  m_building = false;
}

void FrmProd_admin::LoadBomChildren(QTreeWidgetItem* node, int depth) {
  // Raw materials are the leaves of every structure.
  if (!node || nodePicture(node) == BomPictures::kRawMaterial) return;
  const QString code = GetNodeCode(node);
  // A node whose key yields an empty code gets no components.
  if (code.isEmpty()) return;
  // Every component is loaded at once, down the whole structure, so this limit is what stops a
  // structure that contains itself from recursing without end.
  if (depth > kBomMaxDepth) {
    WarnBomDepth(BomWalk::Search);
    return;
  }
  for (const Catalogue::Component& line : Catalogue::Components(code)) {
    QTreeWidgetItem* child =
        addNode(node, line.code, line.nodeText(),
                line.known ? BomPictures::ofType(line.ptype) : BomPictures::kRawMaterial);
    LoadBomChildren(child, depth + 1);
  }
}

void FrmProd_admin::NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  CommandButton* link = button(QStringLiteral("btnLink"));
  CommandButton* unlink = button(QStringLiteral("btnLinkDel"));
  // Compared by key, with m_rootKey holding the root's key from FillProdTree.
  if (node->data(0, kKeyRole).toString() == m_rootKey) {
    ClearProdInfo();
    link->setEnabled(false);
    unlink->setEnabled(false);
    return;
  }
  {
    // A structure with a loop is told once for the click.
    BomWalkGroup walks;
    // Components are loaded only for a childless node, so a product that truly has none is asked
    // again at each click.
    if (node->childCount() == 0) {
      const bool was = m_building;
      m_building = true;
      LoadBomChildren(node, 1);
      m_building = was;
    }
    ShowProdInfo(GetNodeCode(node));
  }
  const bool product = !m_curProduct.isEmpty();
  // Type numbers of 2 and up, read from the hidden column, cannot take components, so both buttons
  // stay off for them.
  const bool raw = m_spPInfo->sheet().value(kType, 3) >= 2;
  link->setEnabled(product && !raw);
  // Unlinking also needs components under the node.
  unlink->setEnabled(product && !raw && node->childCount() > 0);
}

void FrmProd_admin::ClearProdInfo() {
  m_curProduct.clear();
  sheet::Sheet& s = m_spPInfo->sheet();
  s.clear(sheet::Range::block(2, 1, 3, s.rows()), sheet::Clear::Text);
}

void FrmProd_admin::ShowProdInfo(const QString& code) {
  ClearProdInfo();
  const std::optional<Catalogue::ProductInfo> found = Catalogue::ProductDetail(code);
  // An unknown code leaves the detail cleared and m_curProduct empty.
  if (!found) return;
  const Catalogue::ProductInfo& p = *found;
  double cost = 0;
  // A database error while the cost is worked out is reported, and the detail is still filled with
  // a cost of 0.
  try {
    cost = Catalogue::UnitCost(p);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("ShowProdInfo"), objectName());
  }
  sheet::Sheet& s = m_spPInfo->sheet();
  const std::pair<int, QString> values[] = {
      {kType, GetPTypeName(p.ptype)},
      {kCode, p.code},
      {kName, p.name},
      {kNorm, p.norm},
      {kBarcode, p.barcode},
      {kCode2, p.code2},
      {kBuy, PriceText(p.buyprice)},
      {kSale, PriceText(p.saleprice)},
      {kTax, p.taxmode == 0 ? QStringLiteral("면세") : QStringLiteral("과세")},
      {kSafe, PriceText(p.safeqnt)},
      {kUnit, p.unit},
      {kPack, FormatNum(p.packqnt, 0, true, true)},
      {kMemo, p.memo},
      {kCost, PriceText(cost)},
      {kMaterial, p.material}};
  // Column 2 holds the text of each row; the hidden column 3 gets the raw type and tax numbers
  // below.
  for (const auto& [r, text] : values) s.setText(r, 2, text);
  s.setText(kType, 3, QString::number(p.ptype));
  s.setText(kTax, 3, QString::number(p.taxmode));
  // Set last, so m_curProduct names a product only once its detail is shown.
  m_curProduct = p.code;
}

void FrmProd_admin::UpdateRecCount(bool bTotal, const QString& classcode) {
  // An empty classcode means the class active in the class grid; the total in the second label is
  // read only when bTotal is set.
  m_lblRecCount[0]->setText(QString::number(
      Catalogue::ClassProductCount(classcode.isEmpty() ? currentClass() : classcode)));
  if (bTotal) m_lblRecCount[1]->setText(QString::number(Catalogue::ProductCount()));
}
