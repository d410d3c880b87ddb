#pragma once

#include <QString>
#include <vector>

#include "documents/taxinvoices/tax_list.h"
#include "documents/taxinvoices/tax_numbers.h"
#include "documents/taxinvoices/tax_print.h"
#include "documents/taxinvoices/ui/tax_fields.h"
#include "documents/ui/TickListWindow.h"

class CodeCombo;
class QRadioButton;
class TextField;

// The columns of the tax-invoice list.
enum TaxCol {
  kTxTick = 1,
  kTxCustomer = kTlCustomer,
  kTxIssueDate = kTlIssueDate,
  kTxSerial = kTlSerial,
  kTxDealDate = kTlDealDate,
  kTxItem = kTlItem,
  kTxUnit = kTlUnit,
  kTxQnt = kTlQnt,
  kTxPrice = kTlPrice,
  kTxAmount = kTlAmount,
  kTxTax = kTlTax,
  kTxTotal = kTlTotal,
  kTxRemark = 13,  // typed for the print only
  kTxKey = 14,     // the line's code, or "1"; empty on total and subtotal rows
  kTxBlanks = 15,
  kTxCode = 16,  // the invoice, or "미발행"
  kTxBook = 17,
  kTxIssue = 18,
  kTxPName = 19,
  kTxPNorm = 20,
  kTxListed = 21,  // where the row stands in the listing read (hidden)
  kTxCols = 21
};

// "세금계산서 발행": sales tax invoices issued from the sales lines of a
// period that have none yet, listed per customer (집계), per line (상세) or
// per product (상품별) for every, the taxable or the tax-free lines. The
// user ticks rows, keeps or types the serial, book and issue numbers, and
// "발행 F7" issues one invoice per customer (per row in 집계) and prints
// it. With "발행내역(&L)" it lists the invoices issued, for a reprint or
// for deleting whole invoices (F4, Delete), which frees their lines.
//
// The sales slip editor (and the direct-issue window) open it for a day and
// customer in the automatic mode: it then lists, ticks everything and runs
// "발행 F7" by itself. m_iImmdMode 1 lists the invoices written directly
// instead, for printing only.
class FrmPrn_tax : public TickListWindow {
  Q_OBJECT
  Q_PROPERTY(int m_iImmdMode READ immdMode WRITE setImmdMode)

 public:
  explicit FrmPrn_tax(QWidget* parent = nullptr);

  // The query: the list the mode names, with totals and subtotals.
  void Refresh_Sheet() override;
  void Refresh_Sheet_NoPrn();
  void Refresh_Sheet_Prn();

  int immdMode() const { return m_iImmdMode; }
  void setImmdMode(int mode) { m_iImmdMode = mode; }

 protected:
  void addTotals() override;
  void deleteKey() override;
  void goOnTicked() override;
  void automaticStarts() override;

 private:
  // FrmPrn_tax.cpp: the window, its strips and keys
  void buildTop();
  void enableByMode();
  TaxVatFilter vatFilter() const;
  TaxGrouping grouping() const;
  TaxNumbers fields() const;
  void setFields(const TaxNumbers& numbers);
  // The numbers after the last invoice of that place, sales and the
  // period's year, into the fields.
  void proposeNumbers(int place);

  // FrmPrn_tax_grid.cpp: the lists
  void InitSheet();
  void InputRemark(int row);
  QString GetRowSlipNo(int row) const;

  // FrmPrn_tax_print.cpp: issuing, printing, deleting
  void btnPrint_Click();
  void IssueTaxBill(int place, const QString& issueDate, bool vatIncluded);
  void DeleteIssued();
  void PrintTaxBill(int place);
  TaxPrintRow printRowOf(int row) const;

  std::vector<QRadioButton*> m_optPrnType;
  std::vector<QRadioButton*> m_optVat;
  CodeCombo* m_hcmbBPlace;
  TextField* m_htTaxSn;
  TextField* m_htBookNo;
  TextField* m_htisueNo;

  int m_iImmdMode = 0;
  int m_iProposedPlace = 0;              // the place whose invoices the number fields follow
  std::vector<UnissuedTaxRow> m_listed;  // the unissued listing, by kTxListed
};
