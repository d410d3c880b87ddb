/*
 * Runs the product picker on top of MasterPickForm. A class list on the left drives the product
 * grid on the right; with "전체보기" ticked, the class list is hidden and products of every class are
 * listed. FindRecords reads the options, sizes the columns, fills the classes and then the
 * products, and returns the row count, or -1 after a read failure. FindWithoutWindow runs the same
 * search without a window to tell one match from none or several. Static remembered rows, set when
 * a choice is accepted, reopen the next picker at the same class and product. m_filling keeps
 * programmatic class moves from relisting products, and SyncUpdateProd copies the editor's saved
 * product into the grid.
 */
#include "masters/products/ui/FrmProd_sel.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

#include "common/find_fields.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/HCLimit.h"
#include "common/ui/TextField.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/list_read.h"
#include "common/ui/spread_helpers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "masterdata/ui/FrmFindFldList.h"
#include "masters/products/ui/FrmProd_save.h"
#include "platform/sheet_number.h"
#include "platform/ui/SpreadGrid.h"

using sheet::Range;
using sheet::rgb;
using sheet::SpreadGrid;

// Shared by every picker: set on acceptance and read by the next listing. A product row past the
// end (set after marking) makes the next list start at row 1.
int FrmProd_sel::s_rememberedProductRow = 0;
int FrmProd_sel::s_rememberedClassRow = 0;

namespace {

constexpr int kPickerMargin = 45;  // twips
constexpr sheet::Rgb kFocusedRow = rgb(254, 254, 186);
constexpr sheet::Rgb kUnfocusedRow = rgb(224, 255, 224);
// When the stock or price-change column is shown, the name and norm each give up this room.
constexpr double kStockRoom = 4;  // characters the stock and price-change columns take

QList<MasterColumn> productColumns() {
  const auto decimal = [](const char* header, double width, int decimals, bool hidden = false) {
    return MasterColumn{QString::fromUtf8(header), width, ColumnKind::Decimal, decimals, hidden};
  };
  // Column 4 absorbs what the mark column takes: 26.5 less the kind, plus the mark.
  return {
      {QStringLiteral("선택"), 4, ColumnKind::Mark, 0, true},
      {QStringLiteral("구분"), 6, ColumnKind::Text, 0, false, sheet::Merge::Always},
      {QStringLiteral("코드"), 7},
      {QStringLiteral("상품명"), 26.5 - 6 + 4, ColumnKind::Text, 0, false, sheet::Merge::Always},
      {QStringLiteral("규격"), 22.5},
      {QStringLiteral("단위"), 4},
      {QStringLiteral("세액"), 5.25},
      decimal("매입가", 10, g_nPriDec),
      decimal("매출가", 10, g_nPriDec),
      decimal("현재고", 9, g_nQntDec, true),
      decimal("매입변동", 7.87, g_nPriDec, true),
      {QStringLiteral("대분류명"), 25.5, ColumnKind::Text, 0, true},
      {QStringLiteral("바코드"), 10, ColumnKind::Text, 0, true}};
}

// Result: the code, name, norm, barcode, sale price and unit of a row.
QList<int> resultColumns() {
  return {kPickCode, kPickName, kPickNorm, kPickBarcode, kPickSale, kPickUnit};
}

// The selection colour tells the focused grid from the unfocused one.
void setRowColors(SpreadGrid& grid, bool focused) {
  grid.sheet().setSelectionColor(focused ? kFocusedRow : kUnfocusedRow);
}

}  // namespace

FrmProd_sel::FrmProd_sel(QWidget* parent)
    : MasterPickForm(
          {.name = QLatin1String(kProductPickerForm),
           .caption = QStringLiteral("상품 검색"),
           .clientWidth = 15000,
           .clientHeight = 7620,
           .columns = productColumns(),
           .codeCol = kPickCode,
           .numericCode = false,
           .resultColumns = resultColumns(),
           .markCol = kPickMark,
           .rowsSeparator = QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|"),
           .wrapRows = true,
           .searchFields = ProductPickerFields(),
           .editor = EditorOf<FrmProd_save>()},
          parent),
      m_spCList(new SpreadGrid(pnlList())),
      m_chkAllPList(new QCheckBox(QStringLiteral("전체보기(&L)"), this)),
      m_chkHidePrice(new QCheckBox(QStringLiteral("매입가 숨김"), this)),
      m_lblCountRec(new QLabel(QStringLiteral("000"), this)) {
  spList()->setObjectName(QStringLiteral("spPList"));
  m_spCList->setObjectName(QStringLiteral("spCList"));
  m_chkAllPList->setObjectName(QStringLiteral("chkAllPList"));
  m_chkHidePrice->setObjectName(QStringLiteral("chkHidePrice"));
  m_lblCountRec->setObjectName(QStringLiteral("lblCountRec"));
  auto* countLabel = new QLabel(QStringLiteral("선택수:"), this);
  countLabel->setObjectName(QStringLiteral("Label2"));
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_chkAllPList, m_chkHidePrice, countLabel, m_lblCountRec})
    addTopControl(w, StripPlace::BeforeButtons);
  // The picker offers no record deletion.
  button(QStringLiteral("btnRecDel"))->hide();

  // The state of each use; the remembered rows outlive it.
  m_chkHidePrice->setChecked(ReadSetting(Setting::HideBuyPrice) == QLatin1String("1"));
  // Read once per picker. A value of 1 switches on the last-dealt highlight and the price-change
  // marks respectively.
  m_lastDealSwitch = ReadSettingNumber(Setting::PreProduct);
  m_priceChangeSwitch = ReadSettingNumber(Setting::PreBPrice);
  designGrids();
  applyHiddenPrice(m_chkHidePrice->isChecked());

  connect(m_chkAllPList, &QCheckBox::toggled, this, [this] { applyAllList(); });
  connect(m_chkHidePrice, &QCheckBox::toggled, this, [this](bool on) {
    if (isVisible()) WriteSetting(Setting::HideBuyPrice, on ? QStringLiteral("1") : QString("0"));
    applyHiddenPrice(on);
  });

  SpreadGrid* products = spList();
  connect(&m_spCList->sheet(), &sheet::Sheet::activeCellChanged, this,
          [this](int row, int) { onClassRowEntered(row); });
  // Enter or Right in the class list moves to the products, but only when there are any. The key
  // is consumed either way.
  connect(m_spCList, &SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    if ((e.key == Qt::Key_Return || e.key == Qt::Key_Enter || e.key == Qt::Key_Right) &&
        e.mods == Qt::NoModifier) {
      e.consumed = true;
      if (spList()->sheet().rows() > 0) spList()->setFocus(Qt::OtherFocusReason);
    }
  });
  connect(products, &SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    // Left returns to the classes only when they are shown. With marking on it does so only from
    // the mark column, so Left still moves between cells elsewhere.
    if (e.key != Qt::Key_Left || e.mods != Qt::NoModifier || m_spCList->isHidden()) return;
    if (!m_options.multiSelect || spList()->activeCol() == kPickMark) {
      e.consumed = true;
      m_spCList->setFocus(Qt::OtherFocusReason);
    }
  });
  // A double click marks its row before choosing, so that it is among the
  // marked rows chosen (the picker's own double click only chooses).
  disconnect(products, &SpreadGrid::doubleClicked, this, nullptr);
  connect(products, &SpreadGrid::doubleClicked, this, [this](int row, int col) {
    // Row 0 is the header.
    if (row < 1) return;
    // Outside the mark column, the row's mark is flipped before choosing.
    if (col != kPickMark) toggleRowMark(row);
    ChooseRecord();
  });
  connect(products, &SpreadGrid::buttonClicked, this, [this](int row, int col) {
    if (col == kPickMark) onMarkClicked(row);
  });
  // Dragging over rows with marking on flips every row in the range, in either direction. It then
  // clears the block and leaves the cursor at the block's end.
  connect(products, &SpreadGrid::blockSelected, this, [this](int, int row1, int col2, int row2) {
    if (!m_options.multiSelect) return;
    for (int r = qMin(row1, row2); r <= qMax(row1, row2); ++r) toggleRowMark(r);
    spList()->clearBlock();
    spList()->setActiveCell(row2, col2);
  });
  connect(products, &SpreadGrid::focusChanged, this, [this](bool focused) {
    // Several products are marked cell by cell; otherwise whole rows.
    if (m_options.multiSelect)
      spList()->setSelectMode(focused ? SpreadGrid::Select::Cell : SpreadGrid::Select::Row);
    else
      setRowColors(*spList(), focused);
  });
  connect(m_spCList, &SpreadGrid::focusChanged, this,
          [this](bool focused) { setRowColors(*m_spCList, focused); });
  // Example: with any row marked among 10, the product row is stored as 11, which the next listing
  // finds out of range and so starts at row 1.
  connect(this, &QDialog::accepted, this, [this] {
    bool anyMarked = false;
    if (m_options.multiSelect)
      for (int r = 1; r <= spList()->sheet().rows() && !anyMarked; ++r)
        anyMarked = spList()->sheet().isChecked(r, kPickMark);
    // Only the first marked row found ends the scan; the count of marks does not matter.
    s_rememberedProductRow = anyMarked ? spList()->sheet().rows() + 1 : spList()->activeRow();
    s_rememberedClassRow = m_spCList->activeRow();
  });
}

void FrmProd_sel::designGrids() {
  DesignMasterGrid(*m_spCList, {{QStringLiteral("코드"), 4}, {QStringLiteral("대분류명"), 19.37}});
  m_spCList->setWrapRows(true);
  setRowColors(*m_spCList, false);
  SpreadGrid& products = *spList();
  SpreadDesignList(products, kPickMark, true);
  setRowColors(products, false);
  products.setSelectMode(SpreadGrid::Select::Row);
  products.setBlockSelection(false);
}

void FrmProd_sel::layoutList() {
  const int m = TwipsToPx(kPickerMargin);
  const int height = pnlList()->height() - 2 * m;
  const int classWidth = m_spCList->pixelsForChars(4 + 19.37 + 3) + 24;
  m_spCList->setGeometry(m, m, classWidth, height);
  // All classes: the products take the class list's place.
  const int left = m_chkAllPList->isChecked() ? m : m + classWidth + TwipsToPx(30);
  spList()->setGeometry(left, m, pnlList()->width() - left - m, height);
  m_spCList->setVisible(!m_chkAllPList->isChecked());
}

// Returns whether the read succeeded; after a failure the class grid is filled with no rows.
// m_filling keeps the move to row 1 from listing products, and m_listedClassRow records that row
// so entering it again is ignored.
bool FrmProd_sel::Refresh_SheetC() {
  BusyCursor busy;
  GridRows classes;
  const bool read = ReadOrShowError([&] { classes = ProductClassRows(); },
                                    QStringLiteral("Refresh_SheetC"), this);
  m_filling = true;
  FillMasterGrid(*m_spCList, classes);
  if (m_spCList->sheet().rows() > 0) m_spCList->setActiveCell(1, 2);
  m_listedClassRow = m_spCList->activeRow();
  m_filling = false;
  return read;
}

QString FrmProd_sel::activeClassCode() const {
  // With no classes, an empty code is returned.
  if (m_spCList->sheet().rows() == 0) return QString();
  return GetCellText(*m_spCList, 1, -2);
}

int FrmProd_sel::FindRecords(const QString& sFWord, const QString& param) {
  // The options persist between calls; an empty param keeps the previous ones.
  if (!param.isEmpty()) m_options = ProdFindOptions::read(param, m_options);
  SpreadGrid& products = *spList();
  sheet::Sheet& s = products.sheet();
  setMarking(m_options.multiSelect);
  if (m_options.multiSelect) showColumnTakingRoom(kPickMark);
  products.setBlockSelection(m_options.multiSelect);
  txtinput()->setText(sFWord);
  // Example: the name column shrinks from 24.5 to 20.5 characters and the norm from 22.5 to 18.5.
  // With the price-change column shown as well, they become 16.5 and 14.5.
  if (m_options.warehouse > 0) {
    widenName(-kStockRoom);
    s.setColumnWidth(kPickNorm, s.columnWidth(kPickNorm) - kStockRoom);
    s.setColumnHidden(kPickStock, false);
  }
  // The price-change column appears only for a typed word, with its switch on and on a side other
  // than 2.
  if (!sFWord.isEmpty() && m_priceChangeSwitch != 0 && m_options.side != 2) {
    widenName(-kStockRoom);
    s.setColumnWidth(kPickNorm, s.columnWidth(kPickNorm) - kStockRoom);
    s.setColumnHidden(kPickChange, false);
  }
  // After a failed read the caller has had the one box: nothing is listed
  // again (a second box) and nothing is offered.
  setReadFailed(!Refresh_SheetC());
  if (readFailed()) return -1;
  if (!sFWord.isEmpty()) {
    // A word is searched in every class.
    if (m_chkAllPList->isChecked())
      applyAllList();
    else
      m_chkAllPList->setChecked(true);
  } else {
    // Without a word, the remembered class is restored under m_filling, so the move does not list
    // products before the explicit listing below.
    const int remembered = s_rememberedClassRow;
    if (remembered > 0 && remembered <= m_spCList->sheet().rows()) {
      m_filling = true;
      m_spCList->setActiveCell(remembered, 2);
      m_listedClassRow = remembered;
      m_filling = false;
    }
    Refresh_SheetP(activeClassCode());
    // A class with one product or none switches to all classes.
    if (!readFailed() && s.rows() <= 1) m_chkAllPList->setChecked(true);
  }
  if (readFailed()) return -1;
  const int found = s.rows();
  // A single match becomes the result at once and is remembered as row 1.
  if (found == 1) {
    setResult(resultOf(1));
    s_rememberedProductRow = 1;
  }
  // With several rows, the product grid leaves the tab order.
  if (found > 1) products.setTabStop(false);
  return found;
}

std::optional<FrmProd_sel::Match> FrmProd_sel::FindWithoutWindow(const QString& sFWord,
                                                                 const QString& param) {
  // Returns nothing for an empty word. After a read failure it returns found = -1, with the error
  // already shown; otherwise it returns the row count.
  if (sFWord.isEmpty()) return std::nullopt;
  const ProdFindOptions options = ProdFindOptions::read(param);
  FindFieldList fields;
  SetUpSelector(fields, QLatin1String(kProductPickerForm), ProductPickerFields());
  // Two rows tell one match from several.
  RowLimit two;
  two.setCheckLimit(1);
  two.setCountText(QStringLiteral("2"));
  GridRows rows;
  std::vector<double> stocks;
  try {
    rows = ProductPickRows({.warehouse = options.warehouse, .typeMask = options.typeMask}, fields,
                           sFWord, two, &stocks);
  } catch (const DbFailureShown&) {
    return Match{.found = -1, .result = QString()};
  }
  Match match{.found = int(rows.size()), .result = QString()};
  if (match.found != 1) return match;
  // The record as the grid's cells give it: a number column answers with
  // its number's text.
  const QList<MasterColumn> columns = productColumns();
  const QStringList& found = rows.at(0);
  QStringList texts;
  // Columns are numbered from 1 and the row's values from 0, hence c - 1.
  for (int c : resultColumns()) {
    const ColumnKind kind = columns.at(c - 1).kind;
    const QString value = found.value(c - 1);
    const bool number =
        kind == ColumnKind::Integer || kind == ColumnKind::Amount || kind == ColumnKind::Decimal;
    texts << (number ? sheet::numberCellText(value) : value);
  }
  // The fields are joined by a NUL character, in the order of resultColumns.
  match.result = texts.join(QChar(0));
  // The stock is reported only when a warehouse was asked for.
  if (options.warehouse > 0 && !stocks.empty()) match.stock = stocks.front();
  s_rememberedProductRow = 1;
  return match;
}

void FrmProd_sel::Refresh_Sheet() { Refresh_SheetP(activeClassCode()); }

void FrmProd_sel::Refresh_SheetP(const QString& classcode) {
  BusyCursor busy;
  SpreadGrid& products = *spList();
  // With all classes shown, the class code is left empty.
  const ProductPick pick{.classcode = m_chkAllPList->isChecked() ? QString() : classcode,
                         .warehouse = m_options.warehouse,
                         .typeMask = m_options.typeMask};
  const QString word = txtinput()->text();
  GridRows listed;
  setReadFailed(!ReadOrShowError(
      [&] { listed = ProductPickRows(pick, fieldSelector()->fields(), word, LimitOf(hclimit())); },
      QStringLiteral("Refresh_SheetP"), this));
  FillMasterGrid(products, listed);
  const int rows = products.sheet().rows();
  if (rows > 0) {
    const int remembered = s_rememberedProductRow;
    // The remembered product row is used if it still exists; otherwise row 1, at the code column.
    products.setActiveCell(remembered >= 1 && remembered <= rows ? remembered : 1, kPickCode);
  }
  if (rows > 0 && !word.isEmpty() && m_options.side == 1) {
    // The marks read row by row: a failure is told once and the products
    // stay listed without the rest of them.
    ReadOrShowError(
        [&] {
          if (m_priceChangeSwitch == 1) MarkPrePrice();
          if (m_lastDealSwitch == 1 && !m_options.customer.isEmpty()) MarkPreProduct(word);
        },
        QStringLiteral("Refresh_SheetP"), this);
  }
  // Relisting drops every mark, so the count starts again at 0.
  m_markCount = 0;
  m_lblCountRec->setText(QStringLiteral("0"));
}

// A rising purchase price is written in blue and a falling one in red. A zero or missing change
// leaves the cell untouched.
void FrmProd_sel::MarkPrePrice() {
  sheet::Sheet& s = spList()->sheet();
  for (int r = 1; r <= s.rows(); ++r) {
    const std::optional<double> change = PurchasePriceChange(s.text(r, kPickCode));
    if (!change || *change == 0) continue;
    s.setForeColor(Range::cell(r, kPickChange), *change > 0 ? rgb(0, 0, 255) : rgb(255, 0, 0));
    s.setValue(r, kPickChange, *change);
  }
}

// The first row holding the product last dealt with the customer is shown red and bold, and the
// cursor moves to it. An empty answer leaves the list as it is.
void FrmProd_sel::MarkPreProduct(const QString& word) {
  const QString pcode = LastDealtProduct(m_options.customer, word);
  if (pcode.isEmpty()) return;
  sheet::Sheet& s = spList()->sheet();
  for (int r = 1; r <= s.rows(); ++r) {
    if (s.text(r, kPickCode) != pcode) continue;
    s.setForeColor(Range::row(r), rgb(255, 0, 0));
    s.setBold(Range::row(r), true);
    spList()->setActiveCell(r, kPickName);
    return;
  }
}

void FrmProd_sel::applyAllList() {
  const bool all = m_chkAllPList->isChecked();
  // Both grids are hidden while they are laid out again, and the class column shows only in the
  // all-classes view. The products are then listed anew.
  m_spCList->hide();
  spList()->hide();
  spList()->sheet().setColumnHidden(kPickClass, !all);
  layoutList();
  spList()->show();
  Refresh_SheetP(activeClassCode());
  // Focus moves only when there are rows and the picker is visible.
  if (spList()->sheet().rows() > 0 && isVisible()) spList()->setFocus(Qt::OtherFocusReason);
}

void FrmProd_sel::widenName(double byChars) {
  sheet::Sheet& s = spList()->sheet();
  s.setColumnWidth(kPickName, s.columnWidth(kPickName) + byChars);
}

void FrmProd_sel::showColumnTakingRoom(int col) {
  sheet::Sheet& s = spList()->sheet();
  // Only a hidden column is shown, so a second call does not shrink the name column twice.
  if (!s.isColumnHidden(col)) return;
  s.setColumnHidden(col, false);
  widenName(-s.columnWidth(col));
}

void FrmProd_sel::applyHiddenPrice(bool hidden) {
  sheet::Sheet& s = spList()->sheet();
  // Acts only on a real change. Example: hiding a 10-character price column widens the name column
  // by 10, and showing it takes the 10 back.
  if (s.isColumnHidden(kPickBuy) == hidden) return;
  sheet::Sheet::UpdateBlocker batch(s);
  s.setColumnHidden(kPickBuy, hidden);
  widenName(hidden ? s.columnWidth(kPickBuy) : -s.columnWidth(kPickBuy));
}

void FrmProd_sel::toggleRowMark(int row) {
  sheet::Sheet& s = spList()->sheet();
  // Rows outside the grid are ignored. An empty text unchecks the mark and "1" checks it.
  if (row < 1 || row > s.rows()) return;
  s.setText(row, kPickMark, s.isChecked(row, kPickMark) ? QString() : QStringLiteral("1"));
}

// Runs after the click has changed the mark. The count goes up or down by one, and the row is
// painted in the focused colour or white.
void FrmProd_sel::onMarkClicked(int row) {
  sheet::Sheet& s = spList()->sheet();
  const bool marked = s.isChecked(row, kPickMark);
  m_markCount += marked ? 1 : -1;
  m_lblCountRec->setText(QString::number(m_markCount));
  s.setBackColor(Range::row(row), marked ? kFocusedRow : rgb(255, 255, 255));
}

void FrmProd_sel::onClassRowEntered(int row) {
  // Ignored while filling, on the header row, and for the class row already listed.
  if (m_filling || row < 1 || row == m_listedClassRow) return;
  m_listedClassRow = row;
  Refresh_SheetP(activeClassCode());
}

bool FrmProd_sel::mayAdd() {
  // Adding needs a class, because a new product takes the active class as its preset.
  if (m_spCList->sheet().rows() > 0) return true;
  MsgInfo(ProductStore::NoClassText());
  m_spCList->setFocus(Qt::OtherFocusReason);
  return false;
}

QVariant FrmProd_sel::editorPreset(int mode) const {
  // A new product gets the active class, which the editor's afterFormMode selects; an edit gets no
  // preset.
  return mode == MasterEditForm::kModeNew ? QVariant(activeClassCode()) : QVariant(QString());
}

void FrmProd_sel::SyncUpdateProd(QWidget* Frm, int eUpdateMode) {
  const auto* editor = qobject_cast<const FrmProd_save*>(Frm);
  if (!editor) return;
  SpreadGrid& products = *spList();
  sheet::Sheet& s = products.sheet();
  // The product belongs in this listing when all classes are shown or its class is the one listed.
  const bool shown =
      m_chkAllPList->isChecked() || editor->cmbField()->code().toString() == activeClassCode();
  if (!shown) {
    // A changed product now belongs to another class.
    if (eUpdateMode == MasterEditForm::kModeEdit && s.rows() > 0)
      DeleteGridRow(products, -2, false, true);
    return;
  }
  // A new product is appended as a new last row, while an edit rewrites the active row.
  if (eUpdateMode == MasterEditForm::kModeNew) s.setRows(s.rows() + 1);
  const int row = eUpdateMode == MasterEditForm::kModeNew ? s.rows() : products.activeRow();
  if (row < 1 || row > s.rows()) return;
  const std::pair<int, QString> cells[] = {{kPickCode, editor->htField(kProdCode)->text()},
                                           {kPickName, editor->htField(kProdName)->text()},
                                           {kPickNorm, editor->htField(kProdNorm)->text()},
                                           {kPickUnit, editor->htField(kProdUnit)->text()},
                                           {kPickTax, editor->cmbVatType()->currentText().mid(2)},
                                           {kPickBuy, editor->htField(kProdBuyPrice)->text()},
                                           {kPickSale, editor->htField(kProdSalePrice)->text()},
                                           {kPickStock, QStringLiteral("0")},
                                           {kPickClass, editor->className()},
                                           {kPickBarcode, editor->htField(kProdBarcode)->text()}};
  for (const auto& [col, text] : cells) s.setText(row, col, text);
  // The cursor stays in its column, or goes to the code column when none is active.
  products.setActiveCell(row, products.activeCol() > 0 ? products.activeCol() : kPickCode);
}

void FrmProd_sel::focusOnActivation() {
  MasterPickForm::focusOnActivation();
  // The class list takes focus after the base class only when it is shown and holds more than one
  // class.
  if (!m_spCList->isHidden() && m_spCList->sheet().rows() > 1)
    m_spCList->setFocus(Qt::OtherFocusReason);
}
