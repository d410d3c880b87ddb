/*
 * Shows a fixed-size dialog that prints one purchase order through the "발주서" report. On opening it
 * fills the price switch and the reference line from the application's settings. Each of the two
 * is written back as soon as the user changes it. PrintOrder reads the order number, the switch,
 * the reference and the memo at the moment it runs. The order number stays 0 unless setOrdNo is
 * called before printing.
 */
#include "documents/ui/FrmPrn_OrdBookopt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>

#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_look.h"
#include "core/session.h"
#include "documents/report_registry.h"
#include "platform/settings_store.h"

namespace {

// The section and the two keys, under the application's name, that keep the price switch and the
// reference line from one order to the next.
const QString kConfig = QStringLiteral("Config");
const QString kPriceKey = QStringLiteral("발주서_단가인쇄");
const QString kReferenceKey = QStringLiteral("발주서_참조");

}  // namespace

FrmPrn_OrdBookopt::FrmPrn_OrdBookopt(QWidget* parent)
    : DialogBase(QStringLiteral("FrmPrn_OrdBookopt"), parent),
      m_txtReference(new TextField(QStringLiteral("txtInput(0)"), this)),
      m_txtMemo(new TextField(QStringLiteral("txtInput(1)"), this)),
      m_chkPrnPrice(new QCheckBox(QStringLiteral("단가, 금액 인쇄"), this)) {
  setWindowTitle(QStringLiteral("발주서 발행"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  m_chkPrnPrice->setObjectName(QStringLiteral("chkPrnPrice"));
  m_txtReference->setImeMode(ImeHangul);
  m_txtMemo->setImeMode(ImeHangul);
  for (TextField* field : {m_txtReference, m_txtMemo}) {
    field->setSelectOnFocus(true);
    field->setKeyNav(true);
    field->setMinimumWidth(TwipsToPx(4200));
  }

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(TwipsToPx(180), TwipsToPx(180), TwipsToPx(180), TwipsToPx(150));
  grid->setVerticalSpacing(TwipsToPx(90));
  grid->addWidget(FieldCaption(QStringLiteral("참    조:"), this), 0, 0);
  grid->addWidget(m_txtReference, 0, 1);
  grid->addWidget(FieldCaption(QStringLiteral("메모사항:"), this), 1, 0);
  grid->addWidget(m_txtMemo, 1, 1);
  grid->addWidget(m_chkPrnPrice, 2, 1, Qt::AlignLeft);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  CommandButton* print = StripButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7"), this);
  CommandButton* close = StripButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this);
  buttons->addWidget(print);
  buttons->addWidget(close);
  grid->addLayout(buttons, 3, 0, 1, 2);
  SetFormLook(this, true);
  // The size comes from the finished layout, and the dialog cannot be resized after this.
  setFixedSize(sizeHint());

  // Only the text "1", after trimming, turns prices on; a missing key falls back to "0", so a new
  // workstation prints without prices.
  m_chkPrnPrice->setChecked(
      GetSetting(g_sAppName, kConfig, kPriceKey, QStringLiteral("0")).trimmed() ==
      QStringLiteral("1"));
  // The last stored reference is kept in a member so that the editingFinished handler can tell
  // whether anything changed.
  m_savedReference = GetSetting(g_sAppName, kConfig, kReferenceKey, QString());
  m_txtReference->setText(m_savedReference);

  // clicked comes only from the user, not from the setChecked above, so opening the dialog never
  // rewrites the setting.
  connect(m_chkPrnPrice, &QCheckBox::clicked, this, [](bool checked) {
    SaveSetting(g_sAppName, kConfig, kPriceKey,
                checked ? QStringLiteral("1") : QStringLiteral("0"));
  });
  // The reference is offered again for the next order.
  connect(m_txtReference, &QLineEdit::editingFinished, this, [this] {
    // Editing can end with the text unchanged, for example when the focus only passes through the
    // field; nothing is written then.
    if (m_txtReference->text() == m_savedReference) return;
    m_savedReference = m_txtReference->text();
    SaveSetting(g_sAppName, kConfig, kReferenceKey, m_savedReference);
  });
  connect(print, &QPushButton::clicked, this, &FrmPrn_OrdBookopt::PrintOrder);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(FormKey(this, QKeySequence(Qt::Key_F7)), &QShortcut::activated, this,
          &FrmPrn_OrdBookopt::PrintOrder);
}

void FrmPrn_OrdBookopt::setMemo(const QString& memo) { m_txtMemo->setText(memo); }

// Every value is read from the fields when printing starts, so the memo as edited here goes out
// without being stored. The dialog stays open after the report runs.
void FrmPrn_OrdBookopt::PrintOrder() {
  BusyCursor busy;
  RunReport(QStringLiteral("발주서"),
            PurchaseOrderParameters{.ordno = m_ordNo,
                                    .printPrices = m_chkPrnPrice->isChecked(),
                                    .reference = m_txtReference->text(),
                                    .memo = m_txtMemo->text()});
}
