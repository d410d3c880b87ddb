/*
 * Fills the direct-invoice picker: for the chosen period and customer, ListDirectInvoices reads
 * the invoices of m_side at the session's business place, each becoming a row of issue date,
 * customer name, supply amount, VAT, their total, the item text and the invoice code last.
 * InitForm sets the side and the customer filter; m_side starts at 1.
 */
#include "documents/taxinvoices/ui/FrmTax_immd_sel.h"

#include "core/session.h"
#include "documents/taxinvoices/tax_direct.h"
#include "platform/sheet_number.h"

FrmTax_immd_sel::FrmTax_immd_sel(QWidget* parent)
    : DocPickForm({.name = QStringLiteral("FrmTax_immd_sel"),
                   .caption = QStringLiteral("임의발행한 계산서 검색"),
                   .columns = {{QStringLiteral("발행일자"), 10},
                               {QStringLiteral("거래처명"), 18},
                               {QStringLiteral("공급가액"), 11, ColumnKind::Amount},
                               {QStringLiteral("세 액"), 10, ColumnKind::Amount},
                               {QStringLiteral("합 계"), 11, ColumnKind::Amount},
                               {QStringLiteral("내역"), 23},
                               {QStringLiteral("PKey"), 12, ColumnKind::Text, 0, true}},
                   .rows =
                       [this](const QString& from, const QString& to, const QString& ccode) {
                         // The total column is computed here as amount plus VAT, e.g. 10000 and
                         // 1000 give 11000.
                         MasterRows rows;
                         for (const DirectInvoiceRow& r :
                              ListDirectInvoices(m_side, g_iOCode, from, to, ccode))
                           rows << QStringList{r.issuedate,
                                               r.compname,
                                               sheet::plainNumber(r.amount),
                                               sheet::plainNumber(r.tax),
                                               sheet::plainNumber(r.amount + r.tax),
                                               r.item,
                                               r.code};
                         return rows;
                       }},
                  parent) {}

// m_side is read by the rows callback at each search, so it must be set before searching.
void FrmTax_immd_sel::InitForm(int busimode) {
  m_side = busimode;
  // The customer filter takes the side as text, "0" or "1". Any other value still sets it and
  // m_side but keeps the caption.
  setCustomerFilter(QString::number(busimode));
  if (busimode == 0)
    setCaption(QStringLiteral("임의발행한 매입계산서 검색"));
  else if (busimode == 1)
    setCaption(QStringLiteral("임의발행한 매출계산서 검색"));
}
