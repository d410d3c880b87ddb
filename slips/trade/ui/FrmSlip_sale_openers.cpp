#include <QDialog>
#include <QFrame>
#include <QPointer>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_preset.h"
#include "common/ui/forms.h"
#include "common/ui/spread_helpers.h"
#include "core/rights.h"
#include "masterdata/ui/late_call.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_openers.h"
#include "slips/trade/ui/FrmSlip_sale.h"
#include "slips/trade/ui/named_windows.h"

using namespace slip;

using namespace named_window;

namespace {

void initSide(QWidget* form, int side) {
  if (auto* base = qobject_cast<FormBase*>(form))
    base->InitForm(side);
  else
    ReportMissingMember(*form, QStringLiteral("InitForm(int)"));
}

// "반품만 보기" of the trade reports' returns filter.
constexpr int kReturnsOnly = 2;

// The statement and the tax invoices open on the slip's date; with a
// customer they list its lines of that day and go on by themselves.
void openForPrinting(const SlipOpener& opener, const QString& date, const ucFindBox& customer) {
  if (!PassAuthority(opener.rightKey, opener.rightTitle)) return;
  QWidget* form = ReopenForm(opener.window);
  if (!form) return;
  FormPreset preset{.period = std::make_pair(date, date)};
  if (!customer.code().isEmpty()) {
    preset.customer = FormPreset::Customer{customer.text(), customer.code()};
    preset.automatic = true;
  }
  handPreset(form, preset);
  ShowChildForm(form);
}

}  // namespace

void FrmSlip_sale::buildCommands() {
  connect(btnPay, &QPushButton::clicked, this, &FrmSlip_sale::btnPay_Click);
  connect(btnPrnSale, &QPushButton::clicked, this, &FrmSlip_sale::btnPrnSale_Click);
  connect(btnPrnTax, &QPushButton::clicked, this, &FrmSlip_sale::btnPrnTax_Click);
  connect(btnOrdbook, &QPushButton::clicked, this, &FrmSlip_sale::btnOrdbook_Click);
  connect(btnExcel, &QPushButton::clicked, this, &FrmSlip_sale::btnExcel_Click);
  buildMemo();
  buildBlockMode();
  updateCommandButtons();
}

bool FrmSlip_sale::canRun(SlipCommand command) const {
  const std::optional<SlipOpener> opener = SlipOpenerFor(command, m_iBusiMode);
  return opener && HasFormFactory(opener->window);
}

void FrmSlip_sale::updateCommandButtons() {
  btnPay->setEnabled(canRun(SlipCommand::Pay));
  btnPrnSale->setEnabled(canRun(SlipCommand::Statement));
  btnPrnTax->setEnabled(canRun(SlipCommand::TaxInvoice));
  btnOrdbook->setEnabled(canRun(SlipCommand::OrderBook));
  btnMemo->setEnabled(canRun(SlipCommand::CustMemo));
}

void FrmSlip_sale::commandKey(int key) {
  // A button's key acts as a click on it: nothing while it stands grey.
  const auto run = [](CommandButton* button, void (FrmSlip_sale::*action)(), FrmSlip_sale* self) {
    if (!button->isEnabled()) return;
    button->setFocus(Qt::ShortcutFocusReason);
    (self->*action)();
  };
  switch (key) {
    case Qt::Key_F5:
      run(btnPay, &FrmSlip_sale::btnPay_Click, this);
      break;
    case Qt::Key_F6:
      openDateReport();
      break;
    case Qt::Key_F7:
      openSamples();
      break;
    case Qt::Key_F8:
      run(btnExcel, &FrmSlip_sale::btnExcel_Click, this);
      break;
    case Qt::Key_F10:
      // The key goes no further on either side.
      if (m_iBusiMode == 1) run(btnPrnSale, &FrmSlip_sale::btnPrnSale_Click, this);
      break;
    case Qt::Key_F11:
      run(btnPrnTax, &FrmSlip_sale::btnPrnTax_Click, this);
      break;
    default:
      break;
  }
}

void FrmSlip_sale::btnPay_Click() {
  if (!canRun(SlipCommand::Pay)) return;
  const SlipOpener opener = *SlipOpenerFor(SlipCommand::Pay, m_iBusiMode);
  if (!PassAuthority(opener.rightKey, opener.rightTitle)) return;
  const QString date = GetSlipDate(-2);
  QWidget* form = FindForm(opener.window);
  if (!form) form = CreateForm(opener.window);
  if (!form) return;
  // A new receipt (sales) or payment (purchases) of the slip's customer on
  // the slip's date, ready for the next one when the user ticks the box.
  CallByName(*form, "SetFormMode", 1, m_iBusiMode, fbCust->code());
  if (auto* more = qobject_cast<QWidget*>(controlOf(form, "chkContinueAdd")))
    more->setVisible(true);
  setMember(form, controlOf(form, "hdField(0)"), "Text", date);
  if (auto* dialog = qobject_cast<QDialog*>(form)) {
    if (!dialog->parentWidget()) dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
    PositionFormAt(dialog, pnlList, 2, 5, 0, -PxToTwips(pnlList->y()) / 2);
    QPointer<QDialog> guard(dialog);
    ShowModal(dialog);
    delete guard.data();
    // Back to the slip, where the user goes on typing.
    activateWindow();
  } else {
    ShowChildForm(form);
  }
  // What was received or paid shows in the day's sums and the balance.
  RefreshSum(date, false);
  spList->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_sale::openDateReport() {
  if (!canRun(SlipCommand::DateReport)) return;
  const SlipOpener opener = *SlipOpenerFor(SlipCommand::DateReport, m_iBusiMode);
  if (!PassAuthority(opener.rightKey, opener.rightTitle)) return;
  QWidget* form = ReopenForm(opener.window);
  if (!form) return;
  initSide(form, m_iBusiMode);
  // The customer's returns at once; without a customer the report opens
  // without one.
  FormPreset preset{.filter = kReturnsOnly};
  if (!fbCust->code().isEmpty())
    preset.customer = FormPreset::Customer{fbCust->text(), fbCust->code()};
  handPreset(form, preset);
  ShowChildForm(form);
}

void FrmSlip_sale::openSamples() {
  if (!canRun(SlipCommand::Samples)) return;
  const SlipOpener opener = *SlipOpenerFor(SlipCommand::Samples, m_iBusiMode);
  if (!PassAuthority(opener.rightKey, opener.rightTitle)) return;
  QWidget* form = FindForm(opener.window);
  if (!form) form = CreateForm(opener.window);
  if (form) ShowChildForm(form);
}

void FrmSlip_sale::btnPrnSale_Click() {
  if (!canRun(SlipCommand::Statement)) return;
  openForPrinting(*SlipOpenerFor(SlipCommand::Statement, m_iBusiMode), GetSlipDate(-2), *fbCust);
}

void FrmSlip_sale::btnPrnTax_Click() {
  if (!canRun(SlipCommand::TaxInvoice)) return;
  openForPrinting(*SlipOpenerFor(SlipCommand::TaxInvoice, m_iBusiMode), GetSlipDate(-2), *fbCust);
}

void FrmSlip_sale::btnOrdbook_Click() {
  if (!canRun(SlipCommand::OrderBook)) return;
  // Back in the slip, the user goes on with the customer box. No right is
  // asked and the customer is not handed over.
  fbCust->setFocus(Qt::OtherFocusReason);
  QWidget* form = ReopenForm(SlipOpenerFor(SlipCommand::OrderBook, m_iBusiMode)->window);
  if (!form) return;
  initSide(form, m_iBusiMode);
  ShowChildForm(form);
}

void FrmSlip_sale::btnExcel_Click() { ExportToExcelFile(*spList, QStringLiteral("Sheet1"), false); }
