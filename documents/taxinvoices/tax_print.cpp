/*
 * Prints tax invoices from the ticked list rows. ReadTaxPrintOptions gathers this workstation's
 * settings, and PrintTaxBill opens one printer session in which TaxBillRun walks the rows.
 * Consecutive rows with one invoice code form an invoice: its receiver is read and its totals are
 * summed first, then come a header on every page, its item lines five to a page, an end marker, a
 * footer and the end of its own job. Every text is drawn once for each copy, offset by kCopies.
 */
#include "documents/taxinvoices/tax_print.h"

#include <QDate>
#include <QFileInfo>

#include "business/vat.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "printing/blank_forms.h"
#include "printing/print_engine.h"
#include "printing/print_settings.h"

namespace {

constexpr int kLinesPerPage = 5;
constexpr double kLowerCopy = 35;
// The row offsets of the two copies; each drawing loop runs over both, so the lower copy repeats
// the upper one 35 rows down.
constexpr double kCopies[] = {0, kLowerCopy};

// A setting counts as on only when it reads exactly 1.
bool on(Setting setting) { return ReadSettingNumber(setting) == 1; }

// The run over the rows, by the routines of the printed form.
class TaxBillRun {
 public:
  TaxBillRun(PrintEngine& engine, const TaxPrint& print)
      : m_e(engine), m_p(print), m_o(print.options) {}

  // Rows of one invoice must be adjacent, because an invoice closes as soon as the code changes;
  // the same code later in the list prints as a second invoice. A sixth line first closes the page
  // with its footer and opens a new one with a header.
  void run() {
    size_t last = 0;
    for (size_t row = 0; row < m_p.rows.size(); ++row) {
      if (m_p.rows[row].code != m_sKey) {
        if (!m_sKey.isEmpty()) closeInvoice(last);
        openInvoice(row);
      }
      if (m_iLines == kLinesPerPage)
        PrnNewPage(row);
      else if (m_iLines == 0)
        PrnPGHeader(row);
      ++m_iLines;
      PrnPGDetails(row);
      last = row;
    }
    if (!m_sKey.isEmpty()) closeInvoice(last);
  }

 private:
  // The line's supply amount and VAT as printed.
  void figures(const TaxPrintRow& r, double& amount, double& tax) const {
    amount = r.amount;
    tax = r.tax;
    // A reprint keeps the stored figures; otherwise CalcVatIncl derives both again from the row's
    // total under the VAT-included option.
    if (!m_p.reprint) CalcVatIncl(amount, tax, 0, r.total, m_o.vatIncluded, false);
  }

  // Sums the printed figures of every following row with the same code, so each page's header can
  // show the invoice total before its lines are drawn. An unreadable receiver is reported, and the
  // invoice still prints with blank receiver fields.
  void openInvoice(size_t row) {
    const TaxPrintRow& first = m_p.rows[row];
    m_cust = {};
    if (!ReadDocumentParty(PartyTable::Customer, GetFirstWord(first.customer), m_cust))
      MsgInfo(JoinLines({QStringLiteral("공급자 받는자 정보를 구할수 없습니다."), first.customer}));
    m_dSupply = m_dVAT = 0;
    for (size_t i = row; i < m_p.rows.size() && m_p.rows[i].code == first.code; ++i) {
      double amount = 0, tax = 0;
      figures(m_p.rows[i], amount, tax);
      m_dSupply += amount;
      m_dVAT += tax;
    }
    m_dTotal = m_dSupply + m_dVAT;
    m_sKey = first.code;
    // A line count of 0 makes the first line print the header.
    m_iLines = 0;
  }

  // The end marker, the footer and the end of the job all belong to the
  // invoice being closed: a page the marker opens repeats its header.
  void closeInvoice(size_t row) {
    PrnRPTFooter(row);
    PrnPGFooter();
    m_e.EndDoc();
    m_sKey.clear();
  }

  void text(double row, double col, const QString& t, short size, bool bold) {
    m_e.PrnText(row, col, t, size, bold);
  }

  void PrnPGHeader(size_t row) {
    const TaxPrintRow& r = m_p.rows[row];
    QString upperPhone, lowerPhone;
    if (m_o.phones) {
      upperPhone = QStringLiteral("[공급받는자T:") + m_cust.telno1 + QStringLiteral(" F:") +
                   m_cust.fax + QLatin1Char(']');
      lowerPhone = QStringLiteral("[공급자T:") + m_p.supplier.telno1 + QStringLiteral(" F:") +
                   m_p.supplier.fax + QLatin1Char(']');
    }
    const QString supply = NumberToText(m_dSupply);
    const QString vat = NumberToText(m_dVAT);
    // Right-aligns the digits in the form's cells. A 7-character supply text leaves 4 empty cells,
    // and "4" is printed as the blank count. The digits then fill cells 4 to 10, the first at x =
    // 4 × 2.47 + 33 = 42.88.
    const int blanks = 11 - int(supply.size());
    const int vatOffset = 9 - int(vat.size());

    // The seal is stamped once per copy, 35 rows apart.
    if (!m_o.sealPath.isEmpty() && QFileInfo::exists(m_o.sealPath)) {
      m_e.PrnPicture(m_o.sealPath, 5, 48.5, 0.7f, 0.7f);
      m_e.PrnPicture(m_o.sealPath, 40, 48.5, 0.7f, 0.7f);
    }
    if (m_o.paperStyle == 1)
      Print_Form_TaxBill(m_e, m_o.marginLeft * 12, m_o.marginTop * 6, m_o.taxFreeForm ? 1 : 0);

    m_e.PrnFontSize(10);
    if (!upperPhone.isEmpty()) text(1.2, 11, upperPhone, 10, false);
    if (!lowerPhone.isEmpty()) text(36.2, 11, lowerPhone, 10, false);

    const QDate date = QDate::fromString(r.issuedate, Qt::ISODate);
    QString spacedSerial;
    // A serial of "42" becomes "000042" and prints as "0 0 0 0 4 2"; a longer text keeps its last
    // six characters.
    for (const QChar c : r.serial.rightJustified(6, QLatin1Char('0')).right(6))
      spacedSerial += spacedSerial.isEmpty() ? QString(c) : QStringLiteral(" ") + c;
    for (const double o : kCopies) {
      if (m_o.bookNo) {
        text(o + 1.5, 97, r.book, 11, true);
        text(o + 1.5, 104.5, r.issue, 11, true);
      }
      if (m_o.serial) text(o + 3, 97, spacedSerial, 11, true);
      if (m_o.supplier) text(o + 4.5, 32, m_p.supplier.compsn, 14, true);
      text(o + 4.5, 82.5, m_cust.compsn, 14, true);
      if (m_o.supplier) {
        text(o + 6.8, 24, m_p.supplier.compname, 10, false);
        text(o + 6.8, 47.5, m_p.supplier.ceoname, 10, false);
      }
      text(o + 6.8, 73.5, m_cust.compname, 10, false);
      text(o + 6.8, 98, m_cust.ceoname, 10, false);
      if (m_o.supplier) {
        text(o + 8.3, 24, m_p.supplier.addr1, 10, false);
        text(o + 9.3, 24, m_p.supplier.addr2, 10, false);
        text(o + 10.5, 24, m_p.supplier.status, 10, false);
        text(o + 10.5, 42, m_p.supplier.item, 10, false);
      }
      text(o + 8.3, 73.5, m_cust.addr1, 10, false);
      text(o + 9.3, 73.5, m_cust.addr2, 10, false);
      text(o + 10.5, 73.5, m_cust.status, 10, false);
      text(o + 10.5, 92.5, m_cust.item, 10, false);
      // Mode 2 leaves out the day; an issue date that does not parse prints no date.
      if (m_o.dateMode > 0 && date.isValid()) {
        text(o + 14.7, 10.1, date.toString(QStringLiteral("yyyy")), 11, true);
        text(o + 14.7, 16.5, date.toString(QStringLiteral("MM")), 11, true);
        if (m_o.dateMode == 1) text(o + 14.7, 21, date.toString(QStringLiteral("dd")), 11, true);
      }
      text(o + 14.7, 28, QString::number(blanks), 11, true);
      // Eleven digit cells for the supply amount and nine for the VAT, each
      // figure's last character in the last cell.
      for (int i = 0; i < supply.size(); ++i)
        text(o + 14.7, (blanks + i) * 2.47 + 33, supply.mid(i, 1), 11, true);
      // A zero VAT leaves its cells empty, while the supply is drawn whatever its value.
      if (m_dVAT != 0)
        for (int i = 0; i < vat.size(); ++i)
          text(o + 14.7, (vatOffset + i) * 2.47 + 62.9, vat.mid(i, 1), 11, true);
    }
  }

  void PrnPGDetails(size_t row) {
    const TaxPrintRow& r = m_p.rows[row];
    double amount = 0, tax = 0;
    figures(r, amount, tax);
    // Only the first two CRLF-separated lines of the remark print, redrawn at the same place for
    // each item line.
    const QStringList remark = r.remark.split(QStringLiteral("\r\n"));
    // Only a full "YYYY-MM-DD" deal date prints, as "MM-DD"; a summary's "YYYY-MM" month prints
    // none.
    const QString date = r.dealdate.size() == 10 ? r.dealdate.mid(5) : QString();
    const QString qnt = LPad(FormatNum(r.qnt, g_nQntDec, true, false), 9, QStringLiteral(" "));
    const QString price = LPad(FormatNum(r.price, g_nPriDec, true, false), 13, QStringLiteral(" "));
    const QString supply = LPad(FormatNum(amount, 0, true, false), 14, QStringLiteral(" "));
    const QString vat = LPad(FormatNum(tax, 0, true, false), 14, QStringLiteral(" "));
    m_e.PrnFontSize(10);
    for (const double o : kCopies) {
      const double y = m_iLines * 2 + o + 15.7;
      if (!date.isEmpty()) text(y, 10, date, 10, false);
      text(y, 17, r.item, 10, false);
      text(y, 48, r.unit, 10, false);
      text(y, 52, qnt, 10, false);
      text(y, 62, price, 10, false);
      text(y, 78, supply, 10, false);
      text(y, 95, vat, 10, false);
      // The form has one remark box, in the date row of the header.
      if (!r.remark.isEmpty()) {
        text(o + 14, 85.5, remark.value(0), 10, false);
        if (remark.size() > 1) text(o + 15, 85.5, remark.value(1), 10, false);
      }
    }
  }

  void PrnPGFooter() {
    // Clearing the count makes the next page or invoice start with a header. Only page 1 of a job
    // gets the bill type and the total, so later pages of a long invoice show neither.
    m_iLines = 0;
    if (m_e.Page() != 1) return;
    // A zero total prints nothing; otherwise "￦" and the amount are padded on the left to 15
    // characters.
    const QString total = m_dTotal != 0
                              ? LPad(QStringLiteral("￦") + FormatNum(m_dTotal, 0, true, false), 15,
                                     QStringLiteral(" "))
                              : QString();
    m_e.PrnFontSize(11);
    for (const double o : kCopies) {
      // Blank paper and form paper place the footer at slightly different rows.
      if (m_o.paperStyle == 1) {
        text(o + 28, 101, m_o.billType, 11, true);
        if (!total.isEmpty()) text(o + 28.5, 6, total, 11, true);
      } else {
        text(o + 29, 101, m_o.billType, 11, true);
        if (!total.isEmpty()) text(o + 29, 6, total, 11, true);
      }
    }
  }

  void PrnRPTFooter(size_t row) {
    m_e.PrnFontSize(10);
    // The end marker takes the next line; on a full page it first moves to a new page with its
    // header.
    if (m_iLines == kLinesPerPage) PrnNewPage(row);
    ++m_iLines;
    for (const double o : kCopies)
      text(m_iLines * 2 + o + 15.7, 20, QStringLiteral("==== 이 하 여 백 ===="), 10, false);
  }

  void PrnNewPage(size_t row) {
    // The footer must close the page before NewPage, and the header then repeats the same invoice
    // totals.
    PrnPGFooter();
    m_e.NewPage();
    PrnPGHeader(row);
  }

  PrintEngine& m_e;
  const TaxPrint& m_p;
  const TaxPrintOptions& m_o;
  DocumentParty m_cust;
  // The code of the invoice being printed, empty between invoices; m_iLines holds the lines on the
  // current page, 0 to 5.
  QString m_sKey;
  int m_iLines = 0;
  double m_dSupply = 0, m_dVAT = 0, m_dTotal = 0;
};

}  // namespace

TaxPrintOptions ReadTaxPrintOptions() {
  TaxPrintOptions o;
  // Any stored value other than 1 means form paper.
  o.paperStyle = ReadSettingNumber(Setting::TaxBillPaperStyle) == 1 ? 1 : 0;
  o.supplier = on(Setting::TaxBillCPPrn);
  o.bookNo = on(Setting::TaxBillPrnBookNo);
  o.serial = on(Setting::TaxBillPrnSerial);
  o.vatIncluded = on(Setting::TaxBillVatDiv);
  // The tax-free form exists only on blank paper.
  o.taxFreeForm = o.paperStyle == 1 && on(Setting::TaxBillFreeTaxForm);
  o.phones = on(Setting::TaxBillPhone);
  o.billType = ReadSetting(Setting::TaxBillBillType);
  o.dateMode = ReadSettingNumber(Setting::TaxBillPrnDate);
  o.fixedDate = ReadSetting(Setting::TaxBillDateCust).trimmed();
  o.sealPath = ReadSetting(Setting::TaxBillSealPath);
  o.printer = ReadKindPrinter(PrnKindTaxBill);
  const PrintMargins margins = ReadPrintMargins(PrnKindTaxBill);
  o.marginLeft = margins.leftInches;
  o.marginTop = margins.topInches;
  return o;
}

int StoredTaxPlace() {
  const QString stored = ReadSetting(Setting::TaxBillBPlace).trimmed();
  // With no stored place the session's place is used; a stored text is read by its leading number.
  if (stored.isEmpty()) return g_iOCode;
  return int(LeadingNumber(stored));
}

bool PrintTaxBill(const TaxPrint& print) {
  const TaxPrintOptions& o = print.options;
  return RunPrint(QStringLiteral("PrintTaxBill"), QStringLiteral("FrmPrn_tax"), ActionHolder::Form,
                  PrintRoute::Queue, QStringLiteral("세금계산서"), [&](PrintEngine& e) {
                    // One printer session serves every invoice; each invoice ends its own job
                    // through EndDoc inside the run, and the printer is restored after the last.
                    e.PrnStart(nullptr, o.printer, o.marginLeft, o.marginTop, 1);
                    e.SetPaper(Paper::a4());
                    TaxBillRun(e, print).run();
                    e.PrnRestorePrinter();
                  });
}
