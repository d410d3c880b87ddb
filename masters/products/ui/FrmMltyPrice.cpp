/*
 * Runs the multiple-price dialog for one product and one trade side. The radio pair picks the
 * side, the text field picks the product, and Refresh_Sheet reloads the grid from MultiPrices for
 * that pair. A LineGrid sends each committed cell to writeCell, which either inserts the entry row
 * on its first commit or updates one column of a stored row by its hidden key; AddNewRow seeds
 * each new entry row. While m_pcode is empty the grid has no rows and writeCell stores nothing.
 * CalcResultPrice prices the active row against m_basePurchase, which ShowBasePrice sets.
 */
#include "masters/products/ui/FrmMltyPrice.h"

#include <QLabel>
#include <QRadioButton>
#include <QShortcut>

#include "business/prices.h"
#include "common/numbers.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/line_grid.h"
#include "common/ui/main_services.h"
#include "common/ui/spread_helpers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "masterdata/master_store.h"
#include "masters/products/multi_prices.h"
#include "masters/products/ui/price_text.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

using sheet::SpreadGrid;

namespace {

// Column numbers start at 1. kPriceKey holds the stored row's code and stays empty on the entry
// row until it is inserted.
enum PriceColumn { kPriceSeq = 1, kPriceAmount = 2, kPriceType = 3, kPriceMemo = 4, kPriceKey = 5 };

// The code of a type cell: its first character; anything else counts as 0.
int typeOf(const QString& item) {
  const int code = item.isEmpty() ? 0 : item.at(0).digitValue();
  return code >= MultiPrices::kDirect && code <= MultiPrices::kBuyPercent ? code : 0;
}

// The type number indexes PriceTypeItems; a number with no item gives an empty string from
// value().
QString typeItem(int type) { return MultiPrices::PriceTypeItems().value(type); }

}  // namespace

FrmMltyPrice::FrmMltyPrice(QWidget* parent)
    : DialogBase(QString::fromLatin1(MultiPrices::kFormName), parent),
      m_lblProduct(FieldCaptionPanel(QStringLiteral("상 품 명"), this, {60, 60, 870, 315}, 0,
                                     Qt::AlignCenter)),
      m_txtinput(new TextField(QStringLiteral("txtinput"), this)),
      m_lblGeneralPrice(new QLabel(this)),
      m_lblResult(new QLabel(QStringLiteral("0"), this)),
      m_btnClose(new CommandButton(QStringLiteral("btnClose"), CloseCaption(), this, 4185, 3345)),
      m_spList(new SpreadGrid(this)) {
  setWindowTitle(QStringLiteral("다중단가"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsToPx(5400), TwipsToPx(3780));

  // place converts all four values from twips to pixels; the height defaults to one line of 315
  // twips.
  auto place = [](QWidget* w, int left, int top, int width, int height = 315) {
    w->setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
  };
  place(m_txtinput, 960, 60, 2640);
  m_txtinput->setImeMode(ImeHangul);
  // side 0 is the purchase option and side 1 the sale option; side() reads them back the same way.
  for (int side = 0; side < 2; ++side) {
    auto* option =
        new QRadioButton(side == 0 ? QStringLiteral("매입") : QStringLiteral("매출"), this);
    option->setObjectName(QStringLiteral("Option1(%1)").arg(side));
    place(option, 3690 + side * 840, 60, 800);
    m_Option1[size_t(side)] = option;
    // Only the option being turned on acts, so one switch relabels and reloads once, not twice.
    // The reload is skipped while the dialog is hidden, because InitForm reloads after setting the
    // side.
    connect(option, &QRadioButton::toggled, this, [this, side](bool on) {
      if (!on) return;
      m_spList->sheet().setHeaderText(
          kPriceAmount, side == 0 ? QStringLiteral("매입단가") : QStringLiteral("매출단가"));
      if (isVisible()) Refresh_Sheet();
    });
  }
  auto* baseLabel = new QLabel(QStringLiteral("기본단가:"), this);
  baseLabel->setObjectName(QStringLiteral("Label1"));
  place(baseLabel, 60, 435, 780);
  m_lblGeneralPrice->setObjectName(QStringLiteral("lblGeneralPrice"));
  place(m_lblGeneralPrice, 840, 435, 2400);
  auto* resultLabel = new QLabel(QStringLiteral("계산결과:"), this);
  resultLabel->setObjectName(QStringLiteral("Label2"));
  place(resultLabel, 3300, 435, 780);
  m_lblResult->setObjectName(QStringLiteral("lblResult"));
  m_lblResult->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  place(m_lblResult, 4080, 435, 1200);
  m_spList->setObjectName(QStringLiteral("spList"));
  place(m_spList, 60, 810, 5280, 2430);
  auto* note = new QLabel(QStringLiteral("삭제: F4 (※마지막 줄만 삭제가능)"), this);
  note->setObjectName(QStringLiteral("Label3"));
  place(note, 60, 3375, 3900);
  // The dialog starts on the sale side. Its handler runs now, while the dialog is hidden, so only
  // the header changes.
  m_Option1[1]->setChecked(true);

  SetFormLook(this, true);
  // Every cell written at once; the last row takes the next price number.
  m_lines = new LineGrid(
      *m_spList,
      {.columns = {{.col = kPriceSeq,
                    .header = QStringLiteral("순번"),
                    .width = 4.25,
                    .grey = true,
                    .commit = CommitRule::None},
                   {.col = kPriceAmount,
                    .header = QStringLiteral("매출단가"),
                    .width = 12,
                    .kind = sheet::CellKind::Number,
                    .decimals = g_nPriDec},
                   {.col = kPriceType,
                    .header = QStringLiteral("적용방식"),
                    .width = 10,
                    .kind = sheet::CellKind::Combo,
                    .items = MultiPrices::PriceTypeItems()},
                   {.col = kPriceMemo, .header = QStringLiteral("메모"), .width = 15.25},
                   {.col = kPriceKey,
                    .header = QStringLiteral("key"),
                    .width = 5.75,
                    .locked = true,
                    .hidden = true,
                    .commit = CommitRule::None}},
       .entryRow = true,
       .keyCol = kPriceKey,
       .commit =
           [this](const LineEdit& edit) {
             // A false write restores the cell's earlier value.
             return writeCell(edit.row, edit.col) ? CommitOutcome::Stands : CommitOutcome::Restore;
           },
       .newEntry = [this](int row) { AddNewRow(row); }},
      this);
  m_spList->sheet().setRowHeaderVisible(false);
  // The result label follows the active row and is recalculated only when the row differs from
  // m_resultRow, the row already shown.
  connect(&m_spList->sheet(), &sheet::Sheet::activeCellChanged, this, [this](int row, int) {
    if (row != m_resultRow) CalcResultPrice(row);
  });
  connect(m_spList, &SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    // Only a plain F4 is taken and marked consumed.
    if (e.key != Qt::Key_F4 || e.mods != Qt::NoModifier) return;
    e.consumed = true;
    DeleteLastPrice();
  });
  // Typing into the name drops the current product, so the grid does not keep showing the old
  // product's prices under a new name.
  connect(m_txtinput, &TextField::Change, this, [this] {
    if (!m_pcode.isEmpty()) ClearProduct();
  });
  // Leaving the box empty also clears the product.
  connect(m_txtinput, &TextField::Validate, this, [this](int, bool&) {
    if (m_txtinput->text().isEmpty() && !m_pcode.isEmpty()) ClearProduct();
  });
  // Enter (13) searches only while no product is chosen; setting keyAscii to 0 swallows the key.
  connect(m_txtinput, &TextField::KeyPress, this, [this](int, int& keyAscii) {
    if (keyAscii != 13 || !m_pcode.isEmpty()) return;
    keyAscii = 0;
    findProduct();
  });
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Any state other than the purchase option being checked counts as the sale side.
int FrmMltyPrice::side() const { return m_Option1[0]->isChecked() ? 0 : 1; }

void FrmMltyPrice::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  // Focus goes to the grid only when a product is loaded; otherwise it stays where the name can be
  // typed.
  if (!m_pcode.isEmpty()) m_spList->setFocus(Qt::OtherFocusReason);
}

// A bsnsMode of 0 picks the purchase side; any other value picks the sale side.
void FrmMltyPrice::InitForm(const QString& pcode, const QString& pname, int bsnsMode) {
  m_txtinput->setText(pname);
  m_pcode = pcode;
  m_Option1[size_t(bsnsMode == 0 ? 0 : 1)]->setChecked(true);
  ShowBasePrice();
  Refresh_Sheet();
}

void FrmMltyPrice::ShowBasePrice() {
  // Reset first, so an empty product or a failed read leaves results calculated against 0.
  m_basePurchase = 0;
  if (m_pcode.isEmpty()) {
    m_lblGeneralPrice->clear();
    return;
  }
  try {
    double sale = 0;
    // The purchase price is returned and the sale price comes back through the pointer. The 2 is
    // passed as it stands.
    m_basePurchase = GetBasePrice(m_pcode, 2, &sale);
    m_lblGeneralPrice->setText(QStringLiteral("매입 ") + PriceText(m_basePurchase) +
                               QStringLiteral("  매출 ") + PriceText(sale));
  } catch (const DbException& e) {
    // On a database error the label keeps its previous text and m_basePurchase stays 0.
    ShowFormError(e.info(), QStringLiteral("ShowBasePrice"), objectName());
  }
}

void FrmMltyPrice::Refresh_Sheet() {
  sheet::Sheet& s = m_spList->sheet();
  // m_resultRow is reset so the next active-cell change recalculates, even on the same row number.
  m_resultRow = 0;
  if (m_pcode.isEmpty()) {
    s.setRows(0);
    return;
  }
  const QList<MultiPrices::Row> rows = MultiPrices::list(m_pcode, side());
  // Each stored row fills its key, number, amount, type item and memo. The number is shown as
  // stored, not renumbered.
  m_lines->load(int(rows.size()), [&](int r, int i) {
    const MultiPrices::Row& row = rows.at(i);
    s.setText(r, kPriceKey, QString::number(row.code));
    s.setText(r, kPriceSeq, QString::number(row.pseq));
    s.setValue(r, kPriceAmount, row.price);
    s.setText(r, kPriceType, typeItem(row.pricetype));
    s.setText(r, kPriceMemo, row.memo);
  });
  // The cursor goes to the amount cell of row s.rows(), ready for a new price.
  m_spList->setActiveCell(s.rows(), kPriceAmount);
  if (isVisible()) m_spList->setFocus(Qt::OtherFocusReason);
}

void FrmMltyPrice::AddNewRow(int row) {
  sheet::Sheet& s = m_spList->sheet();
  // The price number is the row number itself. For example, row 4 gets number 4, which matches the
  // next number only while deletions come from the end, as DeleteLastPrice enforces.
  s.setText(row, kPriceSeq, QString::number(row));
  s.setValue(row, kPriceAmount, 0);
  // The type starts as the last type chosen, which writeCell records whenever the type column
  // changes.
  s.setText(row, kPriceType, typeItem(MultiPrices::LastPriceType()));
}

void FrmMltyPrice::ClearProduct() {
  m_pcode.clear();
  ShowBasePrice();
  Refresh_Sheet();
  m_lblResult->setText(QStringLiteral("0"));
}

bool FrmMltyPrice::writeCell(int row, int col) {
  sheet::Sheet& s = m_spList->sheet();
  // With no product, or in the number or key column, the commit stands with nothing written.
  if (m_pcode.isEmpty() || col == kPriceSeq || col == kPriceKey) return true;
  const int type = typeOf(s.text(row, kPriceType));
  // The last type is remembered even if the write below fails.
  if (col == kPriceType && type != MultiPrices::LastPriceType())
    MultiPrices::SetLastPriceType(type);
  bool written = false;
  if (m_lines->isEntry(row)) {
    // Whichever cell of the entry row comes first inserts it.
    const MultiPrices::Row entry{0, int(s.value(row, kPriceSeq)), s.value(row, kPriceAmount), type,
                                 s.text(row, kPriceMemo)};
    // insert returns the new code, above 0 on success. Storing it in the hidden key makes later
    // edits of this row update it instead of inserting again, and appendEntryRow opens the next
    // entry row.
    const qint64 code = MultiPrices::insert(m_pcode, side(), entry);
    written = code > 0;
    if (written) {
      s.setText(row, kPriceKey, QString::number(code));
      m_lines->appendEntryRow();
    }
  } else {
    const qint64 key = qint64(s.value(row, kPriceKey));
    // A stored row without a key refuses the edit, so the cell is restored.
    if (key == 0) return false;
    switch (col) {
      case kPriceAmount:
        written = MultiPrices::update(key, MultiPrices::Column::Price, s.value(row, kPriceAmount));
        break;
      case kPriceType:
        written = MultiPrices::update(key, MultiPrices::Column::PriceType, type);
        break;
      case kPriceMemo:
        written = MultiPrices::update(key, MultiPrices::Column::Memo, s.text(row, kPriceMemo));
        break;
      // Any other column has nothing to store and counts as written.
      default:
        written = true;
        break;
    }
  }
  // Only a write on the last row refreshes the result label. For example, with s.rows() at 4, only
  // an edit on row 3 recalculates.
  if (written && s.rows() == row + 1) CalcResultPrice(row);
  return written;
}

void FrmMltyPrice::CalcResultPrice(int row) {
  const sheet::Sheet& s = m_spList->sheet();
  if (row < 1 || row >= s.rows()) return;  // the entry row keeps the label as it is
  // m_resultRow records the row shown, so the active-cell handler skips it. EffectivePrice applies
  // the row's type to its amount, with the base purchase price as reference.
  m_resultRow = row;
  m_lblResult->setText(PriceText(MultiPrices::EffectivePrice(
      typeOf(s.text(row, kPriceType)), s.value(row, kPriceAmount), m_basePurchase)));
}

void FrmMltyPrice::DeleteLastPrice() {
  const sheet::Sheet& s = m_spList->sheet();
  const int row = m_spList->activeRow();
  // There must be at least two rows, and the active row must be s.rows() - 1. For example, with
  // s.rows() at 4 only row 3 can be deleted.
  if (s.rows() < 2 || row != s.rows() - 1) {
    MsgInfo(QStringLiteral("입력된 마지막 자료만 삭제 가능합니다."));
    return;
  }
  // Any answer other than yes stops here.
  if (MsgYesNo(ReallyDeleteText(), QStringLiteral("다중단가"), false) != vbYes) return;
  const int removed = MultiPrices::remove(qint64(s.value(row, kPriceKey)));
  // A positive count reports the deletion and reloads. A count of 0 warns that nothing was
  // deleted, and a negative count does nothing more here.
  if (removed > 0) {
    MyFloatMsg(DeletedText(), 500, 1);
    Refresh_Sheet();
  } else if (removed == 0) {
    MsgWarn(CannotDeleteText());
  }
}

void FrmMltyPrice::findProduct() {
  QString code;
  // SelectProduct fills code and returns the name to show. An empty code means nothing was picked,
  // and the current product stays.
  const QString answer =
      SelectProduct(m_txtinput->text(), code, MainPickerAnchor(this), 2, false, false, QString());
  if (code.isEmpty()) return;
  m_txtinput->setText(answer);
  m_pcode = code;
  ShowBasePrice();
  Refresh_Sheet();
}
