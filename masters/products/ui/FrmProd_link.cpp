/*
 * A modal dialog for the components of one product: it lists candidate products, filtered by the
 * search text, with the quantity each is used in the product, and a quantity typed into a row is
 * written as a link at once. InitForm has to run first, since it sets the product code every query
 * uses and fills the list. The chosen number of decimals for quantities is stored as a setting and
 * applied to the quantity column again, and the links of another product can be copied in, after
 * which the list is read again.
 */
#include "masters/products/ui/FrmProd_link.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QShortcut>

#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_look.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "masterdata/ui/MasterGrid.h"
#include "masters/products/bom_links.h"
#include "masters/products/product_lists.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

enum LinkColumn { kLinkCode = 1, kLinkClass = 2, kLinkName = 3, kLinkNorm = 4, kLinkQnt = 5 };

// The dialog's fixed size in twips; the list panel takes what the top panel and a 15-twip gap
// leave: 7785 - 510 - 15 = 7260.
constexpr int kLinkWidth = 9345;  // twips, fixed
constexpr int kLinkHeight = 7785;
constexpr int kTopHeight = 510;
// One combo item per number of decimals, 0 to 3, so the item index is the number of decimals.
constexpr int kDecimalItems = 4;

// Positions and sizes are given in twips and turned into pixels; a control is 315 twips high
// unless told otherwise.
void place(QWidget* w, int left, int top, int width, int height = 315) {
  w->setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

}  // namespace

FrmProd_link::FrmProd_link(QWidget* parent)
    : DialogBase(QString::fromLatin1(BomLinks::kFormName), parent),
      m_pnlTop(new QFrame(this)),
      m_pnlList(new QFrame(this)),
      m_txtinput(new TextField(QStringLiteral("txtinput"), m_pnlTop)),
      m_cmbDecNum(new QComboBox(m_pnlTop)),
      m_btnCopy(new CommandButton(QStringLiteral("btnCopy"), QStringLiteral("연결정보 복사"),
                                  m_pnlTop, 6480, 75, 1425)),
      m_btnClose(
          new CommandButton(QStringLiteral("btnClose"), CloseCaption(), m_pnlTop, 7995, 75, 1125)),
      m_spList(new sheet::SpreadGrid(m_pnlList)) {
  setWindowTitle(QStringLiteral("제품 연결"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsToPx(kLinkWidth), TwipsToPx(kLinkHeight));

  m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
  m_pnlTop->setFrameStyle(QFrame::Panel | QFrame::Raised);
  place(m_pnlTop, 0, 0, kLinkWidth, kTopHeight);
  auto* findLabel = new QLabel(QStringLiteral("검색(F3):"), m_pnlTop);
  place(findLabel, 90, 105, 900);
  place(m_txtinput, 960, 105, 2100);
  m_txtinput->setImeMode(ImeHangul);
  m_txtinput->setSelectOnFocus(true);
  auto* decimalsLabel = new QLabel(QStringLiteral("소요수량 소수점:"), m_pnlTop);
  place(decimalsLabel, 3150, 105, 1380);
  m_cmbDecNum->setObjectName(QStringLiteral("cmbDecNum"));
  place(m_cmbDecNum, 4530, 90, 1860, 345);
  m_cmbDecNum->addItems({QStringLiteral("적용안함(정수)"), QStringLiteral("한자리(1.0)"),
                         QStringLiteral("두자리(1.00)"), QStringLiteral("세자리(1.000)")});
  // A stored number of decimals outside the combo's items falls back to whole numbers.
  m_cmbDecNum->setCurrentIndex(g_nBomQntDec >= 0 && g_nBomQntDec < kDecimalItems ? g_nBomQntDec
                                                                                 : 0);

  m_pnlList->setObjectName(QStringLiteral("pnlList"));
  m_pnlList->setFrameStyle(QFrame::Panel | QFrame::Raised);
  place(m_pnlList, 0, kTopHeight + 15, kLinkWidth, kLinkHeight - kTopHeight - 15);
  auto* hint = new QLabel(
      QStringLiteral("- 연결할 품목에 소요수량을 입력하세요.  0을 입력시 연결이 끊어집니다."),
      m_pnlList);
  hint->setObjectName(QStringLiteral("Label1"));
  hint->setStyleSheet(QStringLiteral("color: rgb(0, 64, 128);"));
  place(hint, 90, 60, kLinkWidth - 180, 285);
  m_spList->setObjectName(QStringLiteral("spList"));
  // The grid starts 375 twips down the list panel, below the hint, and ends 60 twips above its
  // bottom: 7260 - 435 = 6825 twips high.
  place(m_spList, 60, 375, kLinkWidth - 150, kLinkHeight - kTopHeight - 15 - 435);

  SetFormLook(this, true);
  InitSheet();

  // Enter in the search field reloads the candidates and moves to the list only when it has rows.
  OnEnterKey(*m_txtinput, this, [this] {
    Refresh_Sheet();
    if (m_spList->sheet().rows() > 0) m_spList->setFocus(Qt::OtherFocusReason);
  });
  // Connected after the index was set above, so the initial choice writes no setting.
  connect(m_cmbDecNum, &QComboBox::currentIndexChanged, this, &FrmProd_link::decimalsChosen);
  connect(m_btnCopy, &QPushButton::clicked, this, &FrmProd_link::CopyLinks);
  // Closing accepts the dialog; quantities were already written row by row.
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
  auto* find = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(find, &QShortcut::activated, this,
          [this] { m_txtinput->setFocus(Qt::ShortcutFocusReason); });
}

// Builds five columns through LineGrid: the code column is hidden, class names always merge and
// product names merge restricted, and only the quantity column is left unlocked, as a number with
// g_nBomQntDec decimals.
void FrmProd_link::InitSheet() {
  // Only the quantity is typed, and written at once.
  const auto shown = [](int col, const char* header, double width,
                        sheet::Merge merge = sheet::Merge::None) {
    return LineColumn{.col = col,
                      .header = QString::fromUtf8(header),
                      .width = width,
                      .locked = true,
                      .merge = merge,
                      .commit = CommitRule::None};
  };
  LineColumn code = shown(kLinkCode, "코드", 7);
  code.hidden = true;
  new LineGrid(*m_spList,
               {.columns = {code,
                            shown(kLinkClass, "대분류", 12, sheet::Merge::Always),
                            shown(kLinkName, "품목명", 24, sheet::Merge::Restricted),
                            shown(kLinkNorm, "규격", 15),
                            {.col = kLinkQnt,
                             .header = QStringLiteral("소요수량"),
                             .width = 10,
                             .kind = sheet::CellKind::Number,
                             .decimals = g_nBomQntDec}},
                .commit =
                    [this](const LineEdit& edit) {
                      // A failed write restores the cell's earlier value; a successful one lets
                      // the typed quantity stand.
                      return writeQuantity(edit.row) ? CommitOutcome::Stands
                                                     : CommitOutcome::Restore;
                    }},
               this);
  m_spList->sheet().setRowHeaderWidth(3);
}

void FrmProd_link::InitForm(const QString& code, const QString& caption) {
  m_code = code;
  // The code is set before the list is filled, since every candidate query is made for it.
  setWindowTitle(windowTitle() + QStringLiteral(" [") + caption + QLatin1Char(']'));
  Refresh_Sheet();
}

void FrmProd_link::Refresh_Sheet() {
  BusyCursor busy;
  sheet::Sheet& s = m_spList->sheet();
  // Candidates come for m_code, filtered by the search text; a product not yet linked has no
  // quantity, and its cell stays empty.
  const QList<BomLinks::Candidate> rows = BomLinks::Candidates(m_code, m_txtinput->text());
  {
    sheet::Sheet::UpdateBlocker batch(s);
    s.setRows(0);
    s.setRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
      const BomLinks::Candidate& c = rows.at(r);
      s.setText(r + 1, kLinkCode, c.code);
      s.setText(r + 1, kLinkClass, c.className);
      s.setText(r + 1, kLinkName, c.name);
      s.setText(r + 1, kLinkNorm, c.norm);
      if (c.qnt) s.setValue(r + 1, kLinkQnt, *c.qnt);
    }
  }
  // The message is shown only on a visible dialog, so the first fill from InitForm, before the
  // dialog opens, stays silent.
  if (!rows.isEmpty())
    m_spList->setActiveCell(1, kLinkQnt);
  else if (isVisible())
    MyFloatMsg(NoSearchResultText(), 500, 1);
}

bool FrmProd_link::writeQuantity(int row) {
  // With no product set there is nothing to link to, and the typed value stands.
  if (m_code.isEmpty()) return true;
  const sheet::Sheet& s = m_spList->sheet();
  // An emptied cell removes the link as 0 does.
  return BomLinks::SetQuantity(m_code, s.text(row, kLinkCode), s.value(row, kLinkQnt));
}

void FrmProd_link::decimalsChosen(int index) {
  // A change before the dialog is shown, or with no item chosen, is ignored.
  if (!isVisible() || index < 0) return;
  // If the setting cannot be written, the column keeps its format.
  if (!WriteSetting(Setting::BomQntDec, QString::number(index))) return;
  // The column is typed again and the list reloaded so stored quantities show with the new number
  // of decimals.
  SetNumberCellType(*m_spList, kLinkQnt, g_nBomQntDec);
  Refresh_Sheet();
  if (m_spList->sheet().rows() > 0) m_spList->setFocus(Qt::OtherFocusReason);
}

void FrmProd_link::CopyLinks() {
  // The prompt starts with "*", which stands for any product and becomes an empty search word;
  // cancelling or clearing the prompt copies nothing.
  QString word = QStringLiteral("*");
  if (!Seam().inputBox(BomLinks::CopyPrompt(), g_sAppName, &word) || word.isEmpty()) return;
  if (word == QLatin1String("*")) word.clear();
  ProdFindOptions options;
  options.typeMask = 3;  // finished and semi-finished: raw materials have no links
  QString source;
  SelectProduct(word, source, m_pnlTop, 2, false, false, options.text());
  // With no product picked in the selection, the links stay as they are.
  if (source.isEmpty()) return;
  // A negative result from the copy leaves the list as it is; zero or more copied links reload it.
  if (BomLinks::CopyLinks(m_code, source) >= 0) Refresh_Sheet();
}
