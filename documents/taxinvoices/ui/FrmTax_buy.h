#pragma once

#include <QString>
#include <vector>

#include "documents/taxinvoices/tax_buy.h"
#include "documents/taxinvoices/ui/tax_fields.h"
#include "documents/ui/TickListWindow.h"

class DateField;
class QRadioButton;
class TextField;

// The columns of the purchase invoice list.
enum BuyTaxCol {
  kBtTick = 1,
  kBtSupplier = kTlCustomer,
  kBtIssueDate = kTlIssueDate,
  kBtSerial = kTlSerial,
  kBtDealDate = kTlDealDate,
  kBtItem = kTlItem,
  kBtUnit = kTlUnit,
  kBtQnt = kTlQnt,
  kBtPrice = kTlPrice,
  kBtAmount = kTlAmount,
  kBtTax = kTlTax,
  kBtTotal = kTlTotal,
  kBtKey = 13,     // the purchase line's code, "1" for an invoice line; empty on totals
  kBtCode = 14,    // the invoice, or "미발행"
  kBtListed = 15,  // where the row stands in the unissued listing (hidden)
  kBtCols = 15
};

// "매입 세금계산서 관리": the tax invoices suppliers send, recorded against
// the purchase lines of the session's business place that have none yet.
// The user ticks lines, keeps or types the serial and the issue date, and
// "계산서 처리 F2" records one invoice per supplier among them. With
// "처리내역(&L)" it lists the recorded invoices of the period (those of the
// place, whatever their side), from which "계산서 삭제 F4" deletes whole
// purchase invoices and frees their lines. Nothing is printed.
//
// The purchase slip editor opens it (F11) for a day and supplier in the
// automatic mode: it lists, ticks everything and asks before it records.
class FrmTax_buy : public TickListWindow {
  Q_OBJECT

 public:
  explicit FrmTax_buy(QWidget* parent = nullptr);

  // The query: the list the mode names, with totals and subtotals.
  void Refresh_Sheet() override;
  void Refresh_Sheet_NoPrn();
  void Refresh_Sheet_Prn();

 protected:
  void addTotals() override;
  void deleteKey() override;
  void goOnTicked() override;

 private:
  // FrmTax_buy.cpp: the window, its strips and keys
  void buildStrips();
  void enableByMode();
  TaxVatFilter vatFilter() const;

  // FrmTax_buy_list.cpp: the lists, recording and deleting
  void InitSheet();
  QString GetRowSlipNo(int row) const;
  void btnRecAdd_Click();
  void btnRecDel_Click();
  // The recorded invoices' rows show their invoice; true when any was.
  bool IssueBuyTax(const QString& issueDate);
  void DeleteBuyTax();

  std::vector<QRadioButton*> m_optVat;
  TextField* m_htTaxSn;
  DateField* m_hdDate;

  std::vector<UnissuedBuyRow> m_listed;  // the unissued listing, by kBtListed
};
