/*
 * Builds the customer editor on MasterEditForm by laying out three columns of captions and inputs
 * in twips. Each one is registered with the base through addField or addInput in Tab order, and
 * loadForm runs after that. DispRec loads a CustomerRecord by code and shows it through
 * showCustomer. record gathers the inputs back into a CustomerRecord, which SaveRec passes to
 * CustomerStore::save. A change of trade side runs applyTradeSideRule, which enables the opening
 * balances that side allows. The two trade-stop boxes untick each other while the window is
 * visible and are folded into one code by TradeStopCode.
 */
#include "masters/customers/ui/FrmCust_save.h"

#include <QCheckBox>
#include <QLabel>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/form_look.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"

namespace {

// Three columns of caption and input, in twips; the memo spans them below.
constexpr int kRowHeight = 315;
// Each column is a left edge, a caption width and a field width, and its fields start at left +
// caption + kGap; column A's fields start at 90 + 1110 + 30 = 1230 twips.
constexpr int kColA = 90, kLabelA = 1110, kFieldA = 2100;
constexpr int kColB = 3450, kLabelB = 1350, kFieldB = 2700;
constexpr int kColC = 7650, kLabelC = 1200, kFieldC = 2100;
constexpr int kGap = 30;
// The client width ends 90 twips past column C's field: 7650 + 1200 + 30 + 2100 + 90 = 11070
// twips.
constexpr int kClientWidth = kColC + kLabelC + kGap + kFieldC + 90;
// Rows are 375 twips apart, starting at 135, so row(9), the memo row, is 3510; the form's height
// adds one row height, 150 and 450 below it.
constexpr int row(int i) { return 135 + 375 * i; }
constexpr int fieldLeft(int col, int label) { return col + label + kGap; }

// The stored level that has no entry in the combo is appended to the message as a decimal number.
QString priceLevelMissingText(int stored) {
  return QStringLiteral(
             "존재하지 않는 다중단가가 설정되어 있습니다.\r\n\r\n기본단가로 표시하겠습니다. "
             "확인후 수정하세요.\r\n\r\n현재 설정값: ") +
         QString::number(stored);
}

}  // namespace

FrmCust_save::FrmCust_save(QWidget* parent)
    : MasterEditForm({.name = QLatin1String(CustomerStore::kFormName),
                      .designCaption = QStringLiteral("거래처 추가, 수정"),
                      .entity = QStringLiteral("거래처"),
                      .callback = QStringLiteral("SyncUpdateCust"),
                      .clientWidth = kClientWidth,
                      .clientHeight = row(9) + kRowHeight + 150 + 450,
                      .codeField = kCustCode,
                      .nameField = kCustName,
                      .paramField = kCustName,
                      .autoCodeName = QStringLiteral("NewCust")},
                     parent),
      m_cmbField(new CodeCombo(QStringLiteral("cmbField"), this)),
      m_cmbVATType(new CodeCombo(QStringLiteral("cmbVATType"), this)),
      m_cmbMultyPrice(new CodeCombo(QStringLiteral("cmbMultyPrice"), this)),
      m_fbUser(new ucFindBox(QStringLiteral("fbUser"), this)),
      m_openDate(new DateField(QStringLiteral("hdField(0)"), this)),
      m_closeDate(new DateField(QStringLiteral("hdField(1)"), this)),
      m_chkSaleStop(new QCheckBox(QStringLiteral("거래중지(&T)"), this)),
      m_chkFreeLimit(new QCheckBox(QStringLiteral("한도 일시해제(&L)"), this)),
      m_bntHelpmark(new CommandButton(QStringLiteral("bntHelpmark(0)"), QStringLiteral("?"), this,
                                      0, 0, kRowHeight, kRowHeight)) {
  // Captions take consecutive label indexes in the order they are created, and caption and field
  // share the counter, so inserting an input moves the indexes of every later caption.
  int labelIndex = 0;
  // The caption panel of an input that is not a field of the array.
  auto caption = [&](const QString& text, int left, int top, int width) {
    FieldCaptionPanel(text, this, {left, top, width, kRowHeight}, labelIndex++);
  };
  auto place = [](QWidget* w, int left, int top, int width) {
    w->setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(kRowHeight));
  };
  auto field = [&](int index, const QString& text, int col, int label, int top, int width,
                   bool tabStop = true) {
    // A field with no caption text gets label -1 and uses no index; the second address line is the
    // only such field.
    addField({.index = index,
              .label = text.isEmpty() ? -1 : labelIndex++,
              .caption = text,
              .left = col,
              .top = top,
              .labelWidth = label,
              .width = width,
              .tabStop = tabStop});
  };

  // The first column: who the customer is. The inputs are added in the
  // order Tab reaches them, column by column.
  caption(QStringLiteral("*거래구분"), kColA, row(0), kLabelA);
  m_cmbField->fill(FillCustTypeCombo(false));
  place(m_cmbField, fieldLeft(kColA, kLabelA), row(0), kFieldA);
  // The trade side stays for the next customer.
  addInput(m_cmbField, OnClear::Keep);
  field(kCustCode, QStringLiteral("*코    드"), kColA, kLabelA, row(1), 900);
  field(kCustName, QStringLiteral("*상 호 명"), kColA, kLabelA, row(2), kFieldA);
  field(kCustAlias, QStringLiteral("*약    칭"), kColA, kLabelA, row(3), kFieldA);
  field(kCustCeo, QStringLiteral(" 성    명"), kColA, kLabelA, row(4), kFieldA);
  field(kCustTel, QStringLiteral(" 전화번호"), kColA, kLabelA, row(5), kFieldA);
  field(kCustFax, QStringLiteral(" 팩스번호"), kColA, kLabelA, row(6), kFieldA);
  field(kCustMobile, QStringLiteral(" 휴대폰No"), kColA, kLabelA, row(7), kFieldA);

  // The second column: business and address.
  caption(QStringLiteral(" 부 가 세"), kColB, row(0), kLabelB);
  m_cmbVATType->fill(FillVATModeCombo(false));
  place(m_cmbVATType, fieldLeft(kColB, kLabelB), row(0), kFieldB);
  addInput(m_cmbVATType);
  field(kCustRegNo, QStringLiteral(" 사업.주민번호"), kColB, kLabelB, row(1), kFieldB);
  field(kCustStatus, QStringLiteral(" 업    태"), kColB, kLabelB, row(2), kFieldB);
  field(kCustItem, QStringLiteral(" 종    목"), kColB, kLabelB, row(3), kFieldB);
  field(kCustLogin, QStringLiteral(" 주문 ID"), kColB, kLabelB, row(4), kFieldB);
  field(kCustPassword, QStringLiteral(" 주문암호"), kColB, kLabelB, row(5), kFieldB);
  field(kCustZip, QStringLiteral(" 우편번호"), kColB, kLabelB, row(6), 900);
  // The first address line comes from the post-code lookup.
  field(kCustAddr1, QStringLiteral(" 주    소"), kColB, kLabelB, row(7), kFieldB, false);
  field(kCustAddr2, QString(), kColB, kLabelB, row(8), kFieldB);
  // The memo row spans from column A's field start to 90 twips before the right edge: 11070 - 90 -
  // 1230 = 9750 twips.
  field(kCustMemo, QStringLiteral(" 메    모"), kColA, kLabelA, row(9),
        kClientWidth - 90 - fieldLeft(kColA, kLabelA));

  // The third column: the trade rules, beside the trade-stop boxes.
  caption(QStringLiteral(" 담 당 자"), kColC, row(1), kLabelC);
  m_fbUser->setFindType(FindStaff);
  m_fbUser->setAddNew(true);
  m_fbUser->setCodeShow(false);
  place(m_fbUser, fieldLeft(kColC, kLabelC), row(1), kFieldC);
  addInput(m_fbUser, OnClear::Keep);
  field(kCustBaseBuy, QStringLiteral(" 기초매입잔액"), kColC, kLabelC, row(2), kFieldC);
  field(kCustBaseSale, QStringLiteral(" 기초매출잔액"), kColC, kLabelC, row(3), kFieldC);
  caption(QStringLiteral(" 개업일자"), kColC, row(4), kLabelC);
  place(m_openDate, fieldLeft(kColC, kLabelC), row(4), 1500);
  addInput(m_openDate);
  caption(QStringLiteral(" 적용단가"), kColC, row(5), kLabelC);
  place(m_cmbMultyPrice, fieldLeft(kColC, kLabelC), row(5), kFieldC);
  m_cmbMultyPrice->fill(CustomerStore::FillMultyPriceCombo());
  addInput(m_cmbMultyPrice);
  field(kCustDiscount, QStringLiteral(" 할 인 율"), kColC, kLabelC, row(6), 600);
  auto* percent = new QLabel(QStringLiteral("%"), this);
  percent->setObjectName(QStringLiteral("lblPercent"));
  place(percent, fieldLeft(kColC, kLabelC) + 600 + 45, row(6), 300);
  // The limit field is narrowed by the help button and a 45-twip gap, 2100 - 315 - 45 = 1740
  // twips, so the button sits at its right.
  field(kCustLimit, QStringLiteral(" 한도금액"), kColC, kLabelC, row(7), kFieldC - kRowHeight - 45);
  m_bntHelpmark->setFixedSize(TwipsToPx(kRowHeight), TwipsToPx(kRowHeight));
  place(m_bntHelpmark, fieldLeft(kColC, kLabelC) + kFieldC - kRowHeight, row(7), kRowHeight);
  // Click focus keeps the help button out of the Tab order.
  m_bntHelpmark->setFocusPolicy(Qt::ClickFocus);
  m_chkSaleStop->setObjectName(QStringLiteral("chkSaleStop"));
  m_chkFreeLimit->setObjectName(QStringLiteral("chkFreeLimit"));
  place(m_chkSaleStop, kColC, row(0), 1350);
  // The free-limit box starts 1400 twips into column C and ends where that column's fields end.
  place(m_chkFreeLimit, kColC + 1400, row(0), kLabelC + kGap + kFieldC - 1400);
  addInput(m_chkSaleStop, OnClear::Keep);
  addInput(m_chkFreeLimit, OnClear::Keep);

  // Callers read these; nobody sees them.
  addField({.index = kCustBalnBuy, .hidden = true});
  addField({.index = kCustBalnSale, .hidden = true});
  // The closing date is never shown, but showCustomer fills it and record reads it, so a stored
  // value survives a save.
  m_closeDate->setVisible(false);

  applyFieldRules(CustomerStore::fields());
  // The order channel's fields are shown and kept, never typed here; its
  // password is stored as it was typed there.
  for (const int index : {kCustLogin, kCustPassword}) htField(index)->setEnabled(false);
  htField(kCustPassword)->setEchoMode(QLineEdit::Password);
  htField(kCustPassword)->setImeMode(ImeDisable);
  setUpAddress(kCustZip, kCustAddr1, kCustAddr2, kCustMemo);

  // Every change of trade side re-applies which opening balances may be typed.
  connect(m_cmbField, &QComboBox::currentIndexChanged, this, [this] { applyTradeSideRule(); });
  connect(m_chkSaleStop, &QCheckBox::toggled, this, &FrmCust_save::onSaleStop);
  connect(m_chkFreeLimit, &QCheckBox::toggled, this, &FrmCust_save::onFreeLimit);
  connect(m_bntHelpmark, &QPushButton::clicked, this, &FrmCust_save::showLimitHelp);
  // The name's Validate signal runs nameLeft, which rewrites the short name only when the name was
  // changed.
  connect(htField(kCustName), &TextField::Validate, this, [this](int, bool&) { nameLeft(); });

  m_fbUser->setText(QString());
  loadForm();
}

int FrmCust_save::tradeSide() const { return m_cmbField->currentIndex(); }

QString FrmCust_save::chargeName() const { return m_fbUser->text(); }

// The field array is read first, and the inputs outside it overwrite their members. An empty VAT
// or price-level combo (-1) is stored as 0, while the trade side keeps -1.
CustomerRecord FrmCust_save::record() const {
  auto customer = fieldRecord<CustomerRecord>();
  customer.part = tradeSide();
  customer.taxmode = qMax(0, m_cmbVATType->currentIndex());
  customer.multypriceno = qMax(0, m_cmbMultyPrice->currentIndex());
  // showCustomer reads the stored code back as 1 for a trade stop and 2 for a temporary limit
  // release.
  customer.salestop =
      CustomerStore::TradeStopCode(m_chkSaleStop->isChecked(), m_chkFreeLimit->isChecked());
  customer.charge = m_fbUser->code();
  customer.opendate = m_openDate->text();
  customer.closedate = m_closeDate->text();
  return customer;
}

void FrmCust_save::ClearFields() {
  // The closing date is never registered with addInput, so the base's clear would leave it
  // untouched.
  m_closeDate->setText(QString());
  MasterEditForm::ClearFields();
}

void FrmCust_save::applyTradeSideRule() {
  // A disabled balance leaves the tab order and keeps its value.
  const CustomerStore::OpeningInputs inputs = CustomerStore::OpeningInputsOf(tradeSide());
  htField(kCustBaseBuy)->setEnabled(inputs.payable);
  htField(kCustBaseSale)->setEnabled(inputs.receivable);
}

void FrmCust_save::afterFormMode(int mode, const QVariant& preset) {
  if (mode == kModeNew) {
    // A preset that is not an integer leaves the trade side as it was, and an integer outside the
    // combo's range clears it to -1.
    if (preset.typeId() == QMetaType::Int) {
      const int side = preset.toInt();
      m_cmbField->setCurrentIndex(side >= 0 && side < m_cmbField->count() ? side : -1);
    }
    const QString name = htField(kCustName)->text();
    // A name already in the field, such as one passed in by a find box, gives the short name at
    // once instead of waiting for the field to be left.
    if (!name.isEmpty()) htField(kCustAlias)->setText(CustomerStore::StripCompType(name));
  }
  // Runs in every mode, so the balance fields match the trade side shown.
  applyTradeSideRule();
}

void FrmCust_save::showCustomer(const CustomerRecord& customer) {
  // A stored index outside the combo's range shows no selection (-1) rather than a wrong entry.
  m_cmbField->setCurrentIndex(
      customer.part >= 0 && customer.part < m_cmbField->count() ? customer.part : -1);
  m_cmbVATType->setCurrentIndex(
      customer.taxmode >= 0 && customer.taxmode < m_cmbVATType->count() ? customer.taxmode : -1);
  showRecord(CustomerStore::fields(), customer);
  // Any stored code other than 1 or 2 leaves both boxes unticked.
  m_chkSaleStop->setChecked(customer.salestop == 1);
  m_chkFreeLimit->setChecked(customer.salestop == 2);
  m_fbUser->FindName(customer.charge);
  m_openDate->setText(customer.opendate);
  m_closeDate->setText(customer.closedate);
}

bool FrmCust_save::DispRec(const QString& code) {
  CustomerRecord customer;
  // When the load fails, the inputs keep their previous contents.
  if (!CustomerStore::load(code, customer)) return false;
  try {
    showCustomer(customer);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispRec"), objectName());
    return false;
  }
  // A level no multiple price has any more is shown, and saved, as the base price.
  const int level = customer.multypriceno;
  // With three price levels, a stored 5 shows the message with 5 and selects index 0, and record
  // then saves 0.
  if (level >= 0 && level < m_cmbMultyPrice->count()) {
    m_cmbMultyPrice->setCurrentIndex(level);
  } else {
    MsgInfo(priceLevelMissingText(level), g_sAppName);
    m_cmbMultyPrice->setCurrentIndex(0);
  }
  return true;
}

void FrmCust_save::nameLeft() {
  TextField* name = htField(kCustName);
  if (name->changed()) htField(kCustAlias)->setText(CustomerStore::StripCompType(name->text()));
}

MasterEditForm::Saved FrmCust_save::SaveRec(bool autoCode) {
  // F2 saves without leaving the field being typed in: a name typed there
  // gives its short name first, as leaving the field would, so that the
  // short name it implies is there for the required-field check.
  if (htField(kCustName)->hasFocus()) nameLeft();
  CustomerRecord customer = record();
  // The store may fill in customer, such as a new code or the balances, before it is shown again.
  const SaveResult result = CustomerStore::save(customer, EditorMode(mode()), autoCode);
  // The fields show what is stored: the code given, the current balances.
  if (result.ok) showRecord(CustomerStore::fields(), customer);
  return {result.ok, result.focusField, result.addedRec};
}

// The typed code is passed by reference, so the store can rewrite it in place.
bool FrmCust_save::codeOnLeave(QString& typedCode) { return CustomerStore::codeOnLeave(typedCode); }

QWidget* FrmCust_save::focusTarget(int field) const {
  // The order ID is not typed here: a taken one leaves the focus alone.
  if (field == kCustLogin) return nullptr;
  // The trade side lives in the combo, not in the field array, so its pseudo field index is mapped
  // to the combo.
  if (field == kCustPartInput) return m_cmbField;
  return MasterEditForm::focusTarget(field);
}

void FrmCust_save::onSaleStop(bool ticked) {
  // The limit amount cannot be typed while trading is stopped.
  htField(kCustLimit)->setEnabled(!ticked);
  // While the window is hidden, ticking one box does not untick the other.
  if (ticked && isVisible()) m_chkFreeLimit->setChecked(false);
}

void FrmCust_save::onFreeLimit(bool ticked) {
  if (ticked && isVisible()) m_chkSaleStop->setChecked(false);
}

void FrmCust_save::showLimitHelp() {
  MsgInfo(
      JoinLines({QStringLiteral("『한도금액』이란?"), QString(),
                 QStringLiteral("미수금 또는 미불금의 최대 허용 금액을 지정하여,"),
                 QStringLiteral("초과시 알림과 동시에 전표작성을 할 수 없도록 하는 기능입니다."),
                 QString(),
                 QStringLiteral("단, 『거래중지』로 설정된 거래처는 금액과 상관없이 무조건 "
                                "중지됩니다.")}),
      g_sAppName);
}
