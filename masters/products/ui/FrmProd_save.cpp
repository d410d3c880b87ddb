/*
 * Builds and runs the product editor on top of MasterEditForm. The constructor lays out the
 * labelled text fields, combos, check boxes, radio buttons and price buttons on twip rows. It then
 * fills the lists and applies the stored settings before loading the form. DispRec reads one
 * ProductRecord into the inputs and remembers the shown name and norm; SaveRec gathers the inputs
 * back into a record and hands it to ProductStore::save with that remembered pair. Four user
 * settings (hidden purchase price, name input mode and the two skip boxes) are read once by
 * loadSettings and written back only on toggles while the form is visible. afterFormMode,
 * focusFirstField and ClearFields decide tab stops and focus for each mode.
 */
#include "masters/products/ui/FrmProd_save.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "business/lookups.h"
#include "business/product_types.h"
#include "business/ui/ucFindBox.h"
#include "common/numbers.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/settings_table.h"
#include "masters/products/ui/FrmMltyPrice.h"
#include "masters/products/ui/FrmQltyDC.h"

namespace {

// Label and field columns, in twips.
constexpr int kLeft = 90;
constexpr int kLabel = 1150;
// A field starts 30 twips after its label: 90 + 1150 + 30 = 1270.
constexpr int kField = kLeft + kLabel + 30;
constexpr int kRightLabel = 4500;
// The right-hand column works the same way: 4500 + 1150 + 30 = 5680.
constexpr int kRightField = kRightLabel + kLabel + 30;
// A full-width field ends at 8310 twips, so it is 8310 − 1270 = 7040 wide.
constexpr int kFullWidth = 8310 - kField;
constexpr int kNumberWidth = 1500;
constexpr int kFieldHeight = 315;
// Top of each row. Most rows are 375 apart (135, 510, 885, …); the last two sit at 3900 and 4260.
constexpr int kProdRow[] = {135, 510, 885, 1260, 1635, 2010, 2385, 2760, 3135, 3510, 3900, 4260};

// Side 0 is the purchase side and any other value the sale side. It is used in the multi-price
// tooltips and help.
QString sideWord(int side) { return side == 0 ? QStringLiteral("매입") : QStringLiteral("매출"); }

}  // namespace

FrmProd_save::FrmProd_save(QWidget* parent)
    : MasterEditForm(
          {.name = QString::fromLatin1(ProductStore::kFormName),
           .designCaption = QStringLiteral("품목 추가, 수정"),
           .entity = QStringLiteral("상품"),
           .callback = QStringLiteral("SyncUpdateProd"),
           .clientWidth = 8400,
           .clientHeight = 5250,
           .codeField = kProdCode,
           .nameField = kProdName,
           .paramField = kProdName,
           .autoCodeName = QStringLiteral("NewProd"),
           .autoCodeLockedText = QStringLiteral("자동에 체크된 경우 코드는 입력할 수 없습니다.")},
          parent),
      m_cboPType(new CodeCombo(QStringLiteral("cboPType"), this)),
      m_cmbField(new CodeCombo(QStringLiteral("cmbField"), this)),
      m_cmbVatType(new CodeCombo(QStringLiteral("cmbVatType"), this)),
      m_cboQlty(new CodeCombo(QStringLiteral("cboQlty"), this)),
      m_btnQlty(new CommandButton(QStringLiteral("btnQlty"), QStringLiteral("..."), this, 0, 0)),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), this)),
      m_chkNoInvn(new QCheckBox(QStringLiteral("비재고(&M)"), this)),
      m_chkKeepData(new QCheckBox(QStringLiteral("저장후 입력내용 유지(&K)"), this)),
      m_chkHidePrice(new QCheckBox(QStringLiteral("매입가 숨김(&B)"), this)) {
  // The fields are created here by addFields, so the htField calls below rely on this running
  // first.
  buildInputs();
  applyFieldRules(ProductStore::fields());
  // Barcodes, management codes and units are typed in Latin letters.
  for (int index : {kProdBarcode, kProdCode2, kProdUnit}) htField(index)->setImeMode(ImeAlpha);

  // Loading, in the order the settings and lists take effect.
  m_cboPType->setCurrentIndex(0);
  m_cboQlty->fill(FillQltyCombo(0));
  // An empty material list selects nothing (-1) instead of a row that does not exist.
  m_cboQlty->setCurrentIndex(m_cboQlty->count() > 0 ? 0 : -1);
  m_fbCust->setText(QString());
  m_fbCust->setFindType(FindCustomer);
  m_fbCust->setFilterVal(QStringLiteral("0"));
  // The toggled handlers write settings only when the form is visible, so applying the settings
  // here does not write them back.
  loadSettings();
  m_cmbField->fill(FillPClassCombo(false, 0));
  // With no classes the user is told at once, but the form still opens.
  if (m_cmbField->count() == 0) MsgInfo(ProductStore::NoClassText());
  // Index 1 is the item coded 1 ("1 과세"), so a new product starts taxable.
  m_cmbVatType->setCurrentIndex(1);
  loadForm();
}

void FrmProd_save::buildInputs() {
  auto label = [this](int index, const QString& caption, int left, int top) {
    FieldCaptionPanel(caption, this, {left, top, kLabel, kFieldHeight}, index);
  };
  auto place = [](QWidget* w, int left, int top, int width, int height = kFieldHeight) {
    w->setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
  };
  auto box = [this](QCheckBox* b, const QString& name) {
    b->setObjectName(name);
    b->resize(b->sizeHint().width(), TwipsToPx(kFieldHeight));
  };

  addFields({{kProdCode, 0, QStringLiteral("*코    드"), kLeft, kProdRow[0], kLabel, 1000}});
  // Kinds 0 to 2 are added in order, so a combo index equals the kind. DispRec and SaveRec rely on
  // this.
  for (int ptype = 0; ptype <= 2; ++ptype) m_cboPType->addCodeItem(GetPTypeName(ptype), ptype);
  m_cboPType->setDropOnFocus(true);
  place(m_cboPType, kRightField, kProdRow[0], 1500);
  addInput(m_cboPType, OnClear::Keep);

  addFields({{kProdBarcode, 1, QStringLiteral(" 바코드No"), kLeft, kProdRow[1], kLabel, 2400}});
  // Box [0] sits right of the barcode field and box [1] right of the management code. A ticked box
  // drops its field from the tab order through applySkip.
  for (int i = 0; i < 2; ++i) {
    m_chkSkipCode2[size_t(i)] = new QCheckBox(QStringLiteral("무시"), this);
    box(m_chkSkipCode2[size_t(i)], QStringLiteral("chkSkipCode2(%1)").arg(i));
  }
  // Placed 60 twips past the barcode field: 1270 + 2400 + 60 = 3730.
  m_chkSkipCode2[0]->move(TwipsToPx(kField + 2400 + 60), TwipsToPx(kProdRow[1]));
  addInput(m_chkSkipCode2[0], OnClear::Keep);
  addFields({{kProdCode2, 8, QStringLiteral(" 관리코드"), kRightLabel, kProdRow[1], kLabel, 1700}});
  m_chkSkipCode2[1]->move(TwipsToPx(kRightField + 1700 + 60), TwipsToPx(kProdRow[1]));
  addInput(m_chkSkipCode2[1], OnClear::Keep);

  addFields({{kProdName, 2, QStringLiteral("*상 품 명"), kLeft, kProdRow[2], kLabel, kFullWidth},
             {kProdNorm, 3, QStringLiteral(" 규    격"), kLeft, kProdRow[3], kLabel, kFullWidth}});

  label(4, QStringLiteral("*대 분 류"), kLeft, kProdRow[4]);
  place(m_cmbField, kField, kProdRow[4], 3100);
  addInput(m_cmbField, OnClear::Keep);
  label(15, QStringLiteral(" 부 가 세"), kRightLabel, kProdRow[4]);
  m_cmbVatType->addCodeItem(QStringLiteral("0 면세"), 0);
  m_cmbVatType->addCodeItem(QStringLiteral("1 과세"), 1);
  place(m_cmbVatType, kRightField, kProdRow[4], 1500);
  addInput(m_cmbVatType, OnClear::Keep);

  // The multi-price buttons sit 60 twips right of the price fields (1270 + 1500 + 60 = 2830), and
  // each help button sits 1030 further on.
  constexpr int kPriceButton = kField + kNumberWidth + 60;
  addFields(
      {{kProdBuyPrice, 5, QStringLiteral(" 매 입 가"), kLeft, kProdRow[5], kLabel, kNumberWidth},
       {kProdUnit, 7, QStringLiteral(" 단    위"), kRightLabel, kProdRow[5], kLabel, 1500},
       {kProdSalePrice, 6, QStringLiteral(" 매 출 가"), kLeft, kProdRow[6], kLabel, kNumberWidth},
       {kProdSafeQnt, 8, QStringLiteral(" 적정보유량"), kRightLabel, kProdRow[6], kLabel,
        kNumberWidth},
       {kProdPackQnt, 9, QStringLiteral(" 내품수량"), kLeft, kProdRow[7], kLabel, kNumberWidth}});
  // Side 0 goes on the purchase-price row (kProdRow[5]) and side 1 on the sale-price row
  // (kProdRow[6]). Each lambda captures its side.
  for (int side = 0; side < 2; ++side) {
    auto* multi =
        new CommandButton(QStringLiteral("cmdMultuCost(%1)").arg(side), QStringLiteral("다중단가"),
                          this, kPriceButton, kProdRow[5 + side], 1000, kFieldHeight);
    multi->setToolTip(sideWord(side) + QStringLiteral(" 다중단가"));
    connect(multi, &QPushButton::clicked, this, [this, side] { openMultiPrices(side); });
    auto* help = new CommandButton(QStringLiteral("cmdMultyCostHelp(%1)").arg(side),
                                   QStringLiteral("?"), this, kPriceButton + 1030,
                                   kProdRow[5 + side], kFieldHeight, kFieldHeight);
    connect(help, &QPushButton::clicked, this, [this, side] { showMultiPriceHelp(side); });
    m_cmdMultuCost[size_t(side)] = multi;
    m_cmdMultyCostHelp[size_t(side)] = help;
  }

  label(10, QStringLiteral(" 재    질"), kRightLabel, kProdRow[7]);
  place(m_cboQlty, kRightField, kProdRow[7], 2200);
  addInput(m_cboQlty, OnClear::Keep);
  // The button sits 30 twips past the 2200-wide combo.
  place(m_btnQlty, kRightField + 2230, kProdRow[7], kFieldHeight);
  m_btnQlty->setToolTip(QStringLiteral("재질관리"));
  connect(m_btnQlty, &QPushButton::clicked, this, &FrmProd_save::editMaterials);

  label(11, QStringLiteral(" 주매입처"), kLeft, kProdRow[8]);
  place(m_fbCust, kField, kProdRow[8], 3100);
  addInput(m_fbCust);
  box(m_chkNoInvn, QStringLiteral("chkNoInvn"));
  m_chkNoInvn->move(TwipsToPx(kRightField), TwipsToPx(kProdRow[8]));
  addInput(m_chkNoInvn, OnClear::Keep);

  addFields({{kProdMemo, 12, QStringLiteral(" 비    고"), kLeft, kProdRow[9], kLabel, kFullWidth}});

  auto* imeLabel = new QLabel(QStringLiteral("상품명 입력모드:"), this);
  imeLabel->setObjectName(QStringLiteral("lblIME"));
  imeLabel->setGeometry(TwipsToPx(kLeft), TwipsToPx(kProdRow[10]), imeLabel->sizeHint().width(),
                        TwipsToPx(kFieldHeight));
  // The options flow left to right after the caption, each one 90 twips past the previous one's
  // width.
  int left = TwipsToPx(kLeft) + imeLabel->width() + TwipsToPx(90);
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(i == 0 ? QStringLiteral("한글") : QStringLiteral("영문"), this);
    option->setObjectName(QStringLiteral("optIME(%1)").arg(i));
    option->setGeometry(left, TwipsToPx(kProdRow[10]), option->sizeHint().width(),
                        TwipsToPx(kFieldHeight));
    left += option->width() + TwipsToPx(90);
    m_optIME[size_t(i)] = option;
    // Only the option being turned on acts. The stored value is its index, 0 for Hangul and 1 for
    // Latin input.
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      if (isVisible()) WriteSetting(Setting::ProdIME, QString::number(i));
      applyNameInput(i);
    });
  }
  box(m_chkKeepData, QStringLiteral("chkKeepData"));
  m_chkKeepData->move(TwipsToPx(kRightLabel), TwipsToPx(kProdRow[10]));
  box(m_chkHidePrice, QStringLiteral("chkHidePrice"));
  m_chkHidePrice->move(TwipsToPx(kRightLabel), TwipsToPx(kProdRow[11]));

  connect(m_chkHidePrice, &QCheckBox::toggled, this, [this](bool on) {
    if (isVisible()) WriteSetting(Setting::HideBuyPrice, on ? QStringLiteral("1") : QString("0"));
    applyHiddenPrice(on);
  });
  // Box 0 writes the barcode skip setting and box 1 the management-code one.
  for (int i = 0; i < 2; ++i)
    connect(m_chkSkipCode2[size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
      if (isVisible())
        WriteSetting(i == 0 ? Setting::ProductSkipBarCode : Setting::ProductSkipCode,
                     on ? QStringLiteral("1") : QString("0"));
      applySkip(i, on);
    });
}

void FrmProd_save::loadSettings() {
  // Set at load: each takes effect, none is written back.
  m_chkHidePrice->setChecked(ReadSetting(Setting::HideBuyPrice) == QLatin1String("1"));
  // Applied explicitly as well, because setChecked emits toggled only when the state changes. A
  // box that stays unchecked would otherwise never apply its state.
  applyHiddenPrice(m_chkHidePrice->isChecked());
  // Any stored value other than 1 falls back to Hangul input (0).
  const int ime = ReadSettingNumber(Setting::ProdIME) == 1 ? 1 : 0;
  m_optIME[size_t(ime)]->setChecked(true);
  applyNameInput(ime);
  const Setting skips[] = {Setting::ProductSkipBarCode, Setting::ProductSkipCode};
  for (int i = 0; i < 2; ++i) {
    m_chkSkipCode2[size_t(i)]->setChecked(ReadSettingNumber(skips[i]) == 1);
    applySkip(i, m_chkSkipCode2[size_t(i)]->isChecked());
  }
}

void FrmProd_save::setTabStop(QWidget* input, bool on) {
  // Off keeps the input reachable by click but not by Tab.
  input->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void FrmProd_save::applyNameInput(int index) {
  for (int field : {kProdName, kProdNorm})
    htField(field)->setImeMode(index == 1 ? ImeAlpha : ImeHangul);
}

void FrmProd_save::applyHiddenPrice(bool hidden) {
  // The price is only masked: what is saved stays the same.
  htField(kProdBuyPrice)->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

void FrmProd_save::applySkip(int index, bool skip) {
  // Index 0 is the barcode field and 1 the management code.
  setTabStop(htField(index == 0 ? kProdBarcode : kProdCode2), !skip);
}

QString FrmProd_save::className() const { return m_cmbField->currentText(); }

void FrmProd_save::afterFormMode(int mode, const QVariant& preset) {
  // Multi prices can only be recorded for a saved product, so their buttons work only in edit
  // mode.
  for (CommandButton* button : m_cmdMultuCost) button->setEnabled(mode == kModeEdit);
  if (mode == kModeNew) {
    const QString classcode = preset.toString();
    // A class passed by the opener is selected, and the combo then stays out of the tab order.
    if (!classcode.isEmpty()) m_cmbField->selectCode(classcode);
    // Without a class from the opener the user chooses one in passing.
    setTabStop(m_cmbField, classcode.isEmpty());
  } else if (mode == kModeEdit) {
    setTabStop(m_cboPType, false);  // still changeable with the mouse
    setTabStop(m_cmbField, true);
  }
}

// Returns false when the product is not found or the read fails, in which case the error is shown.
// A class missing from the list is reported, but the record is still shown.
bool FrmProd_save::DispRec(const QString& code) {
  try {
    ProductRecord record;
    if (!ProductStore::load(code, record)) return false;
    if (m_cmbField->selectCode(record.classcode) < 0) MsgInfo(ProductStore::ClassGoneText());
    // The index equals the kind and, two lines on, the tax mode, as the combo items are added in
    // code order.
    m_cboPType->setCurrentIndex(record.ptype);
    showRecord(ProductStore::fields(), record);
    m_cmbVatType->setCurrentIndex(record.taxmode);
    if (!record.supplier.isEmpty()) m_fbCust->FindName(record.supplier);
    m_chkNoInvn->setChecked(!record.stockManaged);
    m_cboQlty->selectCode(record.qcode);
    // The name and norm as displayed are kept and passed to ProductStore::save on the next save.
    m_shown = {fieldText(kProdName), fieldText(kProdNorm)};
    return true;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispRec"), objectName());
    return false;
  }
}

MasterEditForm::Saved FrmProd_save::SaveRec(bool autoCode) {
  auto record = fieldRecord<ProductRecord>();
  record.classcode = m_cmbField->code().toString();
  // qMax turns a missing selection (-1) into 0.
  record.ptype = qMax(0, m_cboPType->currentIndex());
  record.taxmode = qMax(0, m_cmbVatType->currentIndex());
  record.stockManaged = !m_chkNoInvn->isChecked();
  record.supplier = m_fbCust->code();
  record.supplierText = m_fbCust->text();
  // -1 stands for "no material chosen".
  record.qcode = m_cboQlty->code().isValid() ? m_cboQlty->code().toLongLong() : -1;
  const SaveResult result = ProductStore::save(record, EditorMode(mode()), autoCode, m_shown);
  if (result.ok) showRecord(ProductStore::fields(), record);
  return {result.ok, result.focusField, result.addedRec};
}

bool FrmProd_save::codeOnLeave(QString& typedCode) { return ProductStore::codeOnLeave(typedCode); }

QWidget* FrmProd_save::focusTarget(int field) const {
  if (field == kProdClass) return m_cmbField;
  if (field == kProdSupplier) return m_fbCust;
  return MasterEditForm::focusTarget(field);
}

// With the code locked, focus goes to the barcode when it is in the tab order and visible, else to
// the name.
void FrmProd_save::focusFirstField() {
  TextField* target = htField(kProdCode);
  if (codeLocked()) {
    TextField* barcode = htField(kProdBarcode);
    // A skipped barcode has ClickFocus, which lacks the Tab bit.
    const bool barcodeInTabs = barcode->focusPolicy() & Qt::TabFocus;
    target = barcodeInTabs && barcode->isVisible() ? barcode : htField(kProdName);
  }
  if (target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
}

void FrmProd_save::ClearFields() {
  if (m_chkKeepData->isChecked()) {
    htField(kProdCode)->clear();
  } else {
    for (const EditorField& f : ProductStore::fields()) htField(f.index)->clearField();
  }
  m_fbCust->setText(QString());
  // The remembered shown name and norm are emptied so that the next save does not compare against
  // the previous product.
  m_shown = {};
  // Focus moves only when the form is visible, so clearing it while hidden leaves focus alone.
  if (isVisible()) focusFirstField();
}

// The chosen material survives the edit. The list is refilled, falls back to its first entry (or
// none), and the earlier code is selected again.
void FrmProd_save::editMaterials() {
  const QVariant chosen = m_cboQlty->code();
  EditMaterialList(this);
  m_cboQlty->fill(FillQltyCombo(0));
  m_cboQlty->setCurrentIndex(m_cboQlty->count() > 0 ? 0 : -1);
  if (chosen.isValid()) m_cboQlty->selectCode(chosen);
}

// The multi-price editor runs modally for the current code, labelled "name(norm)", on the given
// side.
void FrmProd_save::openMultiPrices(int side) {
  FrmMltyPrice prices(this);
  prices.InitForm(fieldText(kProdCode), AppendParen(fieldText(kProdName), fieldText(kProdNorm)),
                  side);
  ShowModal(&prices);
}

void FrmProd_save::showMultiPriceHelp(int side) {
  // The same help text serves both sides; only the side word differs.
  const QString s = sideWord(side);
  MsgInfo(JoinLines(
      {QString(), QStringLiteral("                       다중단가란?"), QString(),
       QStringLiteral(" 상품의 ") + s + QStringLiteral("단가를 여러개 등록하고, 거래처마다"),
       s + QStringLiteral("단가번호를 지정하면 ") + s + QStringLiteral("전표처리시 지정된"),
       QStringLiteral("단가가 자동으로 입력됩니다."), QString(),
       QStringLiteral(" 예를 들어 어떤 상품의 2번 ") + s + QStringLiteral("단가를 수정하면"),
       QStringLiteral("2번 단가가 적용된 모든 거래처의 해당 상품 ") + s,
       QStringLiteral("단가도 자동으로 수정된 ") + s + QStringLiteral("단가가 적용되는"),
       QStringLiteral("방식입니다."), QString(),
       QStringLiteral("※다중단가보다 특별단가가 우선하여 적용됩니다."), QString(),
       QStringLiteral("------------------------------------------"), QString(),
       QStringLiteral("※다중단가는 상품 저장후 기록 가능합니다.")}));
}
