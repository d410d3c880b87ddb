/*
 * Builds the catalogue window. The constructor lays out the top button strip, the three headings
 * and the three panes, then styles the window, designs each grid, loads the hide-price setting and
 * restores the layout. The class grid, tree and detail sheet sit side by side in pnlList, while
 * spPList and spBOM stay hidden. The class list and product tree are filled in firstShown, not in
 * the constructor. F4 chooses between deleting a class and deleting a product by keyboard focus,
 * and eventFilter turns Enter in the tree into an edit.
 */
#include "masters/products/ui/FrmProd_admin.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "business/product_types.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/rights.h"
#include "core/settings_table.h"
#include "masters/products/catalogue.h"
#include "masters/products/opening_stock.h"
#include "masters/products/ui/bom_pictures.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// Sizes are in twips. The two pane widths are shared by the headings and the panes, so each
// heading sits exactly over its pane.
constexpr int kHeadingHeight = 420;  // twips
constexpr int kAdminMargin = 45;
constexpr int kButtonHeight = 375;
constexpr int kClassPaneWidth = 3300;
constexpr int kInfoPaneWidth = 4350;

// Takes the label's own font in bold, coloured a fixed blue.
QLabel* heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  label->setStyleSheet(QStringLiteral("color: rgb(0, 64, 128);"));
  return label;
}

}  // namespace

FrmProd_admin::FrmProd_admin(QWidget* parent)
    : GridWindow({.name = QString::fromLatin1(Catalogue::kFormName),
                  .caption = QStringLiteral("품목 관리"),
                  .heightTwips = 9075,
                  .bottom = Bottom::UnderTop,
                  .bottomTwips = kHeadingHeight,
                  .gapTwips = 15,
                  .layout = Layout::None,
                  .gridMenu = false},
                 parent),
      m_chkHidePrice(new QCheckBox(QStringLiteral("매입가 숨김(&B)"), pnlBottom())),
      m_fbProd(new ucFindBox(QStringLiteral("fbProd"), pnlBottom())),
      m_spCList(new sheet::SpreadGrid(pnlList())),
      m_tree(new QTreeWidget(pnlList())),
      m_spPInfo(new sheet::SpreadGrid(pnlList())),
      m_spPList(new sheet::SpreadGrid(this)),
      m_spBOM(new sheet::SpreadGrid(this)) {
  // The widgets are built into their strips first, then styled by SetFormLook, then the grids are
  // designed.
  buildTop();
  buildHeadings();
  buildPanes();

  SetFormLook(this, true);
  designClassGrid();
  designTree();
  designInfoSheet();
  designPrintGrids();
  UpdateRecCount(true);
  // toggled applies the hiding on every change, including the setChecked below. clicked writes the
  // setting only for a user's click while the window shows.
  connect(m_chkHidePrice, &QCheckBox::toggled, this, &FrmProd_admin::applyHiddenPrice);
  connect(m_chkHidePrice, &QCheckBox::clicked, this, [this](bool checked) {
    if (isVisible()) WriteSetting(Setting::HideBuyPrice, checked ? QStringLiteral("1") : "0");
  });
  // applyHiddenPrice is called again after setChecked because toggled fires only on a change of
  // state, so a box that stays unchecked would otherwise never be applied.
  m_chkHidePrice->setChecked(ReadSetting(Setting::HideBuyPrice) == QLatin1String("1"));
  applyHiddenPrice(m_chkHidePrice->isChecked());
  m_fbProd->setText(QString());
  restoreLayout();

  addKey(QKeySequence(Qt::Key_F2), [this] { AddProduct(); });
  addKey(QKeySequence(Qt::Key_F4), [this] { onF4(); });
  addKey(QKeySequence(Qt::Key_F6), [this] { LinkProduct(); });
  addKey(QKeySequence(Qt::Key_F7), [this] { PrintList(); });
  // F3 puts the cursor in the find box's name field.
  addKey(QKeySequence(Qt::Key_F3),
         [this] { m_fbProd->nameBox()->setFocus(Qt::ShortcutFocusReason); });
}

void FrmProd_admin::buildTop() {
  QHBoxLayout* strip = StripRow(pnlTop());
  auto* count = new QFrame(pnlTop());
  count->setObjectName(QStringLiteral("pnlRecCount"));
  count->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  count->setFixedHeight(TwipsToPx(kButtonHeight));
  QHBoxLayout* countRow = StripRow(count, 60);
  countRow->addWidget(new QLabel(QStringLiteral("자료수:"), count));
  // Two counts shown as index 0, then "/", then index 1.
  for (int i = 0; i < 2; ++i) {
    m_lblRecCount[i] = new QLabel(QStringLiteral("0"), count);
    m_lblRecCount[i]->setObjectName(QStringLiteral("lblRecCount(%1)").arg(i));
    m_lblRecCount[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblRecCount[i]->setMinimumWidth(TwipsToPx(450));
    countRow->addWidget(m_lblRecCount[i]);
    if (i == 0) countRow->addWidget(new QLabel(QStringLiteral("/"), count));
  }
  strip->addWidget(count);
  strip->addStretch(1);
  AddStripButtons(strip, pnlTop(), this,
                  {{"btnLink", "연결 F6  ", &FrmProd_admin::LinkProduct},
                   {"btnLinkDel", "연결해제", &FrmProd_admin::UnlinkAll},
                   {"btnRecAdd", "추가 F2  ", &FrmProd_admin::AddProduct},
                   {"btnRecEdit", "수정 &E   ", &FrmProd_admin::EditProduct},
                   {"btnProdDel", "삭제 F4  ", &FrmProd_admin::DeleteProduct},
                   {"btnBaseInvn", "기초재고", &FrmProd_admin::OpenBaseInvn},
                   {"btnPrint", "인쇄 F7  ", &FrmProd_admin::PrintList},
                   {"btnPrintBOM", "BOM", &FrmProd_admin::PrintBom},
                   {"btnClose", "닫기 &C   ", &FrmProd_admin::closeWindow}});
  button(QStringLiteral("btnProdDel"))->setForeColor(Qt::red);
  button(QStringLiteral("btnPrintBOM"))->setIcon(BomPictures::printIcon());
  // Link and unlink start disabled.
  button(QStringLiteral("btnLink"))->setEnabled(false);
  button(QStringLiteral("btnLinkDel"))->setEnabled(false);
}

void FrmProd_admin::buildHeadings() {
  QHBoxLayout* strip = StripRow(pnlBottom());
  strip->setContentsMargins(TwipsToPx(kAdminMargin), TwipsToPx(15), TwipsToPx(kAdminMargin),
                            TwipsToPx(15));

  auto* classes = new QWidget(pnlBottom());
  classes->setFixedWidth(TwipsToPx(kClassPaneWidth));
  QHBoxLayout* classRow = StripRow(classes, 0);
  classRow->addWidget(heading(QStringLiteral("【 대분류 목록 】"), classes));
  classRow->addStretch(1);
  auto* refresh = new QToolButton(classes);
  refresh->setObjectName(QStringLiteral("btnCRefresh"));
  refresh->setIcon(BomPictures::refreshIcon());
  refresh->setToolTip(QStringLiteral("대분류 새로고침"));
  refresh->setFixedSize(TwipsToPx(kButtonHeight), TwipsToPx(kButtonHeight));
  classRow->addWidget(refresh);
  CommandButton* del =
      StripButton(QStringLiteral("btnPClsDel"), QStringLiteral("삭제 F4"), classes, 900);
  del->setToolTip(QStringLiteral("대분류 삭제"));
  del->setForeColor(Qt::red);
  classRow->addWidget(del);
  connect(refresh, &QToolButton::clicked, this, &FrmProd_admin::RefreshClasses);
  connect(del, &QPushButton::clicked, this, &FrmProd_admin::DeleteClass);

  auto* tree = new QWidget(pnlBottom());
  QHBoxLayout* treeRow = StripRow(tree, 0);
  treeRow->addWidget(heading(QStringLiteral("【 제품구조정보 】"), tree));
  // The three pictures in the order finished, semi-finished, raw. Index i picks both the picture
  // and GetPTypeName(i), so the two lists must stay in the same order.
  const int pictures[] = {BomPictures::kFinished, BomPictures::kSemiFinished,
                          BomPictures::kRawMaterial};
  for (int i = 0; i < 3; ++i) {
    auto* picture = new QLabel(tree);
    picture->setObjectName(QStringLiteral("imgProductType(%1)").arg(i));
    picture->setPixmap(BomPictures::icon(pictures[i]).pixmap(16, 16));
    treeRow->addWidget(picture);
    treeRow->addWidget(new QLabel(GetPTypeName(i), tree));
  }
  treeRow->addStretch(1);
  treeRow->addWidget(new QLabel(QStringLiteral("검색(F3):"), tree));
  // The find box was created in pnlBottom and moves into the tree heading's row.
  m_fbProd->setParent(tree);
  m_fbProd->setFindType(FindProduct);
  m_fbProd->setCodeShow(false);
  m_fbProd->setAutoTab(false);
  m_fbProd->setImeMode(ImeHangul);
  m_fbProd->setFixedSize(TwipsToPx(2100), TwipsToPx(315));
  treeRow->addWidget(m_fbProd);
  connect(m_fbProd, &ucFindBox::KeyPress, this, [this](int& keyAscii) {
    // Enter searches the tree only once the box holds a chosen product code.
    if (keyAscii == 13 && !m_fbProd->code().isEmpty()) FindProdInTree();
  });

  auto* info = new QWidget(pnlBottom());
  info->setFixedWidth(TwipsToPx(kInfoPaneWidth));
  QHBoxLayout* infoRow = StripRow(info, 0);
  // The box hides the purchase price of the detail beside it.
  infoRow->addWidget(heading(QStringLiteral("【 제품상세정보 】"), info));
  infoRow->addStretch(1);
  // The box is created in pnlBottom and moves into the detail heading's row.
  m_chkHidePrice->setParent(info);
  m_chkHidePrice->setObjectName(QStringLiteral("chkHidePrice"));
  infoRow->addWidget(m_chkHidePrice);

  strip->addWidget(classes);
  // Only the tree heading stretches, matching the tree pane that lies between the two fixed-width
  // panes.
  strip->addWidget(tree, 1);
  strip->addWidget(info);
}

void FrmProd_admin::buildPanes() {
  QHBoxLayout* body = StripRow(pnlList());
  body->setContentsMargins(TwipsToPx(kAdminMargin), TwipsToPx(kAdminMargin),
                           TwipsToPx(kAdminMargin), TwipsToPx(kAdminMargin));
  m_spCList->setObjectName(QStringLiteral("spCList"));
  m_spCList->setFixedWidth(TwipsToPx(kClassPaneWidth));
  m_tree->setObjectName(QStringLiteral("TreeView1"));
  m_spPInfo->setObjectName(QStringLiteral("spPInfo"));
  m_spPInfo->setFixedWidth(TwipsToPx(kInfoPaneWidth));
  body->addWidget(m_spCList);
  // Stretch 1 gives all spare width to the tree, while the class and detail panes keep the widths
  // of their headings.
  body->addWidget(m_tree, 1);
  body->addWidget(m_spPInfo);
  // Filled for printing only.
  m_spPList->setObjectName(QStringLiteral("spPList"));
  m_spBOM->setObjectName(QStringLiteral("spBOM"));
  // Parented to the window rather than pnlList, and hidden, so they never take space in the panes.
  m_spPList->hide();
  m_spBOM->hide();
}

void FrmProd_admin::onF4() {
  QWidget* focus = QApplication::focusWidget();
  // The class grid counts as focused when it or any widget inside it, such as its cell editor, has
  // focus. Any other focus, or none, deletes a product.
  if (focus && (focus == m_spCList || m_spCList->isAncestorOf(focus)))
    DeleteClass();
  else
    DeleteProduct();
}

void FrmProd_admin::OpenBaseInvn() {
  // Without the right, nothing opens.
  if (!PassAuthority(QString::fromLatin1(OpeningStock::kFormName), QStringLiteral("기초재고 등록")))
    return;
  // An open form is reused and a new one is created only when none is found. If creation fails,
  // nothing is shown.
  QWidget* form = FindForm(QString::fromLatin1(OpeningStock::kFormName));
  if (!form) form = CreateForm(QString::fromLatin1(OpeningStock::kFormName));
  if (form) ShowChildForm(form);
}

void FrmProd_admin::focusWindow() {
  // The main window gives the window the focus as it opens it, and the
  // user types into the classes.
  m_spCList->setFocus(Qt::OtherFocusReason);
}

void FrmProd_admin::firstShown() {
  // The classes come first, because the tree is filled for the class that the freshly filled class
  // grid reports.
  FillClassList();
  FillProdTree(currentClass());
}

bool FrmProd_admin::eventFilter(QObject* watched, QEvent* event) {
  // Only a plain Return or Enter in the tree is taken and stopped; every other event goes on to
  // GridWindow.
  if (watched == m_tree && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() == Qt::NoModifier) {
      EditProduct();
      return true;
    }
  }
  return GridWindow::eventFilter(watched, event);
}
