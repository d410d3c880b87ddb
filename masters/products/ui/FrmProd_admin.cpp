#include "masters/products/ui/FrmProd_admin.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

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

constexpr int kWidth = 15300;  // twips
constexpr int kHeight = 9075;
constexpr int kMinSize = 4500;
constexpr int kStripHeight = 480;
constexpr int kHeadingHeight = 420;
constexpr int kMargin = 45;
constexpr int kButtonHeight = 375;
constexpr int kClassPaneWidth = 3300;
constexpr int kInfoPaneWidth = 4350;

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
    : FormBase(QString::fromLatin1(Catalogue::kFormName), parent),
      m_pnlTop(RaisedPanel(QStringLiteral("pnlTop"), this)),
      m_pnlBottom(RaisedPanel(QStringLiteral("pnlBottom"), this)),
      m_pnlList(RaisedPanel(QStringLiteral("pnlList"), this)),
      m_chkHidePrice(new QCheckBox(QStringLiteral("매입가 숨김(&B)"), m_pnlBottom)),
      m_fbProd(new ucFindBox(QStringLiteral("fbProd"), m_pnlBottom)),
      m_spCList(new sheet::SpreadGrid(m_pnlList)),
      m_tree(new QTreeWidget(m_pnlList)),
      m_spPInfo(new sheet::SpreadGrid(m_pnlList)),
      m_spPList(new sheet::SpreadGrid(this)),
      m_spBOM(new sheet::SpreadGrid(this)) {
  setWindowTitle(QStringLiteral("품목 관리"));
  setMinimumSize(TwipsToPx(kMinSize), TwipsToPx(kMinSize));
  resize(TwipsToPx(kWidth), TwipsToPx(kHeight));
  buildTop();
  buildHeadings();
  buildPanes();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(TwipsToPx(15));
  m_pnlTop->setFixedHeight(TwipsToPx(kStripHeight));
  m_pnlBottom->setFixedHeight(TwipsToPx(kHeadingHeight));
  layout->addWidget(m_pnlTop);
  layout->addWidget(m_pnlBottom);
  layout->addWidget(m_pnlList, 1);

  SetFormLook(this, true);
  designClassGrid();
  designTree();
  designInfoSheet();
  designPrintGrids();
  UpdateRecCount(true);
  connect(m_chkHidePrice, &QCheckBox::toggled, this, &FrmProd_admin::applyHiddenPrice);
  connect(m_chkHidePrice, &QCheckBox::clicked, this, [this](bool checked) {
    if (isVisible()) WriteSetting(Setting::HideBuyPrice, checked ? QStringLiteral("1") : "0");
  });
  m_chkHidePrice->setChecked(ReadSetting(Setting::HideBuyPrice) == QLatin1String("1"));
  applyHiddenPrice(m_chkHidePrice->isChecked());
  m_fbProd->setText(QString());
  installEventFilter(this);

  addKey(QKeySequence(Qt::Key_F2), &FrmProd_admin::AddProduct);
  addKey(QKeySequence(Qt::Key_F4), &FrmProd_admin::onF4);
  addKey(QKeySequence(Qt::Key_F6), &FrmProd_admin::LinkProduct);
  addKey(QKeySequence(Qt::Key_F7), &FrmProd_admin::PrintList);
  connect(FormKey(this, QKeySequence(Qt::Key_F3)), &QShortcut::activated, this,
          [this] { m_fbProd->nameBox()->setFocus(Qt::ShortcutFocusReason); });
}

void FrmProd_admin::buildTop() {
  QHBoxLayout* strip = StripRow(m_pnlTop);
  auto* count = new QFrame(m_pnlTop);
  count->setObjectName(QStringLiteral("pnlRecCount"));
  count->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  count->setFixedHeight(TwipsToPx(kButtonHeight));
  QHBoxLayout* countRow = StripRow(count, 60);
  countRow->addWidget(new QLabel(QStringLiteral("자료수:"), count));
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
  AddStripButtons(strip, m_pnlTop, this,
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
  button(QStringLiteral("btnLink"))->setEnabled(false);
  button(QStringLiteral("btnLinkDel"))->setEnabled(false);
}

void FrmProd_admin::buildHeadings() {
  QHBoxLayout* strip = StripRow(m_pnlBottom);
  strip->setContentsMargins(TwipsToPx(kMargin), TwipsToPx(15), TwipsToPx(kMargin), TwipsToPx(15));

  auto* classes = new QWidget(m_pnlBottom);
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

  auto* tree = new QWidget(m_pnlBottom);
  QHBoxLayout* treeRow = StripRow(tree, 0);
  treeRow->addWidget(heading(QStringLiteral("【 제품구조정보 】"), tree));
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
  m_fbProd->setParent(tree);
  m_fbProd->setFindType(FindProduct);
  m_fbProd->setCodeShow(false);
  m_fbProd->setAutoTab(false);
  m_fbProd->setImeMode(ImeHangul);
  m_fbProd->setFixedSize(TwipsToPx(2100), TwipsToPx(315));
  treeRow->addWidget(m_fbProd);
  connect(m_fbProd, &ucFindBox::KeyPress, this, [this](int& keyAscii) {
    if (keyAscii == 13 && !m_fbProd->code().isEmpty()) FindProdInTree();
  });

  auto* info = new QWidget(m_pnlBottom);
  info->setFixedWidth(TwipsToPx(kInfoPaneWidth));
  QHBoxLayout* infoRow = StripRow(info, 0);
  // The box hides the purchase price of the detail beside it.
  infoRow->addWidget(heading(QStringLiteral("【 제품상세정보 】"), info));
  infoRow->addStretch(1);
  m_chkHidePrice->setParent(info);
  m_chkHidePrice->setObjectName(QStringLiteral("chkHidePrice"));
  infoRow->addWidget(m_chkHidePrice);

  strip->addWidget(classes);
  strip->addWidget(tree, 1);
  strip->addWidget(info);
}

void FrmProd_admin::buildPanes() {
  QHBoxLayout* body = StripRow(m_pnlList);
  body->setContentsMargins(TwipsToPx(kMargin), TwipsToPx(kMargin), TwipsToPx(kMargin),
                           TwipsToPx(kMargin));
  m_spCList->setObjectName(QStringLiteral("spCList"));
  m_spCList->setFixedWidth(TwipsToPx(kClassPaneWidth));
  m_tree->setObjectName(QStringLiteral("TreeView1"));
  m_spPInfo->setObjectName(QStringLiteral("spPInfo"));
  m_spPInfo->setFixedWidth(TwipsToPx(kInfoPaneWidth));
  body->addWidget(m_spCList);
  body->addWidget(m_tree, 1);
  body->addWidget(m_spPInfo);
  // Filled for printing only.
  m_spPList->setObjectName(QStringLiteral("spPList"));
  m_spBOM->setObjectName(QStringLiteral("spBOM"));
  m_spPList->hide();
  m_spBOM->hide();
}

void FrmProd_admin::addKey(const QKeySequence& key, void (FrmProd_admin::*action)()) {
  connect(FormKey(this, key), &QShortcut::activated, this, action);
}

CommandButton* FrmProd_admin::button(const QString& name) const {
  return findChild<CommandButton*>(name);
}

void FrmProd_admin::onF4() {
  QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == m_spCList || m_spCList->isAncestorOf(focus)))
    DeleteClass();
  else
    DeleteProduct();
}

void FrmProd_admin::OpenBaseInvn() {
  if (!PassAuthority(QString::fromLatin1(OpeningStock::kFormName), QStringLiteral("기초재고 등록")))
    return;
  QWidget* form = FindForm(QString::fromLatin1(OpeningStock::kFormName));
  if (!form) form = CreateForm(QString::fromLatin1(OpeningStock::kFormName));
  if (form) ShowChildForm(form);
}

void FrmProd_admin::closeWindow() { CloseChildForm(this); }

void FrmProd_admin::focusInEvent(QFocusEvent* event) {
  FormBase::focusInEvent(event);
  // The window takes no keys itself: the main window gives it the focus as
  // it opens it, and the user types into the classes.
  m_spCList->setFocus(Qt::OtherFocusReason);
}

bool FrmProd_admin::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::Show && !m_opened) {
    m_opened = true;
    PlaceAtTopCentre(this);
    FillClassList();
    FillProdTree(currentClass());
  }
  if (watched == m_tree && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() == Qt::NoModifier) {
      EditProduct();
      return true;
    }
  }
  return FormBase::eventFilter(watched, event);
}
