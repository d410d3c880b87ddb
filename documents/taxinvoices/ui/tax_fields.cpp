/*
 * Builds the pieces the tax-invoice windows share: named radio button groups, centred digit-only
 * number fields sized by digit count, and the appending of issued invoice lines to a list sheet
 * below the rows it already holds.
 */
#include "documents/taxinvoices/ui/tax_fields.h"

#include <QRadioButton>

#include "common/ui/TextField.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/messages.h"
#include "documents/taxinvoices/tax_numbers.h"
#include "platform/sheet.h"

std::vector<QRadioButton*> TaxOptionButtons(const char* name,
                                            std::initializer_list<const char*> captions,
                                            QWidget* parent) {
  std::vector<QRadioButton*> buttons;
  int i = 0;
  for (const char* caption : captions) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), parent);
    // Buttons are numbered from 0 in caption order: name "opt" with two captions gives opt(0) and
    // opt(1).
    b->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i++));
    buttons.push_back(b);
  }
  return buttons;
}

TextField* TaxNumberField(const char* name, int digits, QWidget* parent) {
  auto* field = new TextField(QLatin1String(name), parent);
  field->setAcceptType(TextField::AcceptNumber);
  field->setMaxLength(digits);
  field->setAlignment(Qt::AlignCenter);
  // Six digits get 900 twips; any other count gets 550.
  field->setFixedWidth(TwipsToPx(digits == 6 ? 900 : 550));
  return field;
}

void AppendIssuedTaxRows(sheet::Sheet& s, const IssuedTaxQuery& query, const IssuedTaxCols& cols,
                         const QString& form) {
  std::vector<IssuedTaxRow> rows;
  // A failed read leaves rows empty, so the sheet keeps its row count and nothing is appended.
  try {
    rows = ListIssuedTaxRows(query);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("Refresh_Sheet_Prn"), form);
  }
  // The sheet grows once, and the new rows follow the existing ones: 5 existing rows and 3 read
  // lines fill rows 6, 7 and 8.
  const int first = s.rows();
  s.setRows(first + int(rows.size()));
  // Row numbers are 1-based, hence the +1.
  for (size_t i = 0; i < rows.size(); ++i) {
    const IssuedTaxRow& r = rows[i];
    const int row = first + int(i) + 1;
    s.setText(row, kTlCustomer, r.customer);
    s.setText(row, kTlIssueDate, r.issuedate);
    s.setText(row, kTlSerial, TaxNumberText(r.taxsn, 6));
    s.setText(row, kTlDealDate, r.dealdate);
    s.setText(row, kTlItem, r.pname);
    s.setText(row, kTlUnit, r.unit);
    // A zero quantity or price is left blank, while amount, VAT and total are always written.
    if (r.qnt != 0) s.setValue(row, kTlQnt, r.qnt);
    if (r.price != 0) s.setValue(row, kTlPrice, r.price);
    s.setValue(row, kTlAmount, r.amount);
    s.setValue(row, kTlTax, r.tax);
    s.setValue(row, kTlTotal, r.amount + r.tax);
    // The key column always gets "1" here, marking each of these rows as an invoice line.
    s.setText(row, cols.key, QStringLiteral("1"));
    s.setText(row, cols.code, r.code);
    // The remark, book and issue columns are filled only where the list has them, that is, where
    // their column number is above 0.
    if (cols.remark > 0) s.setText(row, cols.remark, r.bigo);
    if (cols.book > 0) s.setText(row, cols.book, TaxNumberText(r.bookno, 3));
    if (cols.issue > 0) s.setText(row, cols.issue, TaxNumberText(r.issueno, 3));
  }
}
