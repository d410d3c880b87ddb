/*
 * Totals issued tax invoices per customer from their headers and lines. TaxTotals::List feeds a
 * grid with the sales and purchase figures of one period and place side by side. The two
 * registered reports print the sales and the purchase table in the house layout, with quarter and
 * period headings from TaxTotalsHeadingsOf. Only part 1 counts as sales; every other part counts
 * as purchase.
 */
#include "documents/taxinvoices/tax_totals.h"

#include <QDate>

#include "common/numbers.h"
#include "core/database.h"
#include "core/session_options.h"
#include "documents/house_style.h"
#include "documents/report_registry.h"
#include "printing/print_engine.h"

namespace TaxTotals {

ReportRows List(const ReportFilter& f) {
  QString sql = QStringLiteral(
      "SELECT c.compalias, c.compname, m.ccode, m.part, SUM(d.amount) AS sumsupl,"
      " SUM(d.tax) AS sumtax"
      " FROM taxlist_m AS m, taxlist_d AS d, customer AS c"
      " WHERE m.code = d.code AND m.ccode = c.code AND m.issuedate BETWEEN ? AND ?"
      " AND m.ocode = ?");
  // An empty kind or tax-type choice leaves that filter out.
  SqlParams params{f.startDate, f.endDate, f.choice(kPlaceCombo).code.toInt()};
  const QString kind = f.choice(kKindCombo).code;
  if (!kind.isEmpty()) {
    sql += QStringLiteral(" AND m.immd = ?");
    params << kind.toInt();
  }
  const QString taxType = f.choice(kTaxTypeCombo).code;
  if (!taxType.isEmpty()) {
    sql += QStringLiteral(" AND m.taxtype = ?");
    params << taxType.toInt();
  }
  // This order puts a customer's two parts next to each other, which the loop relies on to merge
  // them into one row.
  sql += QStringLiteral(
      " GROUP BY c.compalias, c.compname, m.ccode, m.part"
      " ORDER BY c.compalias, c.compname, m.ccode, m.part");

  ReportRows rows;
  QString customer;
  DbQuery r(sql, params);
  while (r.next()) {
    // A new grid row starts whenever the customer code differs from the previous result row. Both
    // totals start at 0, so a customer with one side only shows 0 on the other.
    if (rows.empty() || r.text(2) != customer) {
      customer = r.text(2);
      QVariantList cells(kColumns);
      cells[kColCode - 1] = customer;
      cells[kColName - 1] = r.text(1);
      cells[kColSaleTotal - 1] = 0.0;
      cells[kColBuyTotal - 1] = 0.0;
      rows.push_back({RowKind::Detail, cells});
    }
    const bool sales = int(r.number(3)) == 1;
    QVariantList& cells = rows.back().cells;
    // Columns are 1-based and cells 0-based. A side's supply goes to cells[supply - 1], its VAT to
    // the next cell and their sum to the one after.
    const int supply = sales ? kColSaleSupply : kColBuySupply;
    cells[supply - 1] = r.number(4);
    cells[supply] = r.number(5);
    cells[supply + 1] = r.number(4) + r.number(5);
  }
  return rows;
}

}  // namespace TaxTotals

QString PurchaseTaxTotalsName() { return QStringLiteral("매입계산서합계표"); }
QString SalesTaxTotalsName() { return QStringLiteral("매출계산서합계표"); }

TaxTotalsHeadings TaxTotalsHeadingsOf(const QString& from, const QString& to,
                                      const QString& issueDate) {
  const QString iso = QStringLiteral("yyyy-MM-dd");
  const QString written = QStringLiteral("yyyy년 MM월 dd일");
  const QDate start = QDate::fromString(from, iso);
  TaxTotalsHeadings h;
  h.year = start.year();
  // A start in August gives (8 − 1) / 3 + 1 = 3. A start that does not parse gives quarter 0, and
  // QDate::year() gives 0 for it too.
  h.quarter = start.isValid() ? (start.month() - 1) / 3 + 1 : 0;
  h.quarterText = QStringLiteral("( %1 년  %2 기 )").arg(h.year).arg(h.quarter);
  // A date that does not parse is written as an empty string.
  h.periodText = start.toString(written) + QStringLiteral(" - ") +
                 QDate::fromString(to, iso).toString(written);
  h.issueText = QDate::fromString(issueDate, iso).toString(written);
  return h;
}

namespace {

QString amount(double value) { return FormatNum(value, g_nAmtDec, true, true); }

// clang-format off
const std::vector<HouseColumn> kTotalsColumns = {
    {QStringLiteral("번호"),        4, HouseColumn::Align::Right},
    {QStringLiteral("등록번호"),   12, HouseColumn::Align::Centre},
    {QStringLiteral("상호(법인명)"), 0, HouseColumn::Align::Left, true},
    {QStringLiteral("매수"),        4, HouseColumn::Align::Right},
    {QStringLiteral("공급가액"),   15, HouseColumn::Align::Right},
    {QStringLiteral("세액"),       13, HouseColumn::Align::Right},
};
// clang-format on

// One side's table: sales (part 1) or purchases (every other part), per
// customer of the period and place, whatever the kind and VAT class.
HouseDocument readTable(bool sales, const TaxTotalsParameters& p) {
  const TaxTotalsHeadings h = TaxTotalsHeadingsOf(p.from, p.to, p.issueDate);
  HouseDocument d;
  d.title = sales ? QStringLiteral("매출처별 세금계산서 합계표")
                  : QStringLiteral("매입처별 세금계산서 합계표");
  d.receiverLines = {h.quarterText, QStringLiteral("작성일자: ") + h.issueText};
  d.supplier = ReadSupplier(short(p.ocode));
  d.period = QStringLiteral("기간: ") + h.periodText;
  d.columns = kTotalsColumns;
  // The join repeats each header once per line, so invoices are counted with COUNT(DISTINCT
  // m.code) while amounts sum over the lines. An invoice without lines is left out.
  DbQuery r(QStringLiteral("SELECT m.ccode, c.compname, c.compsn, COUNT(DISTINCT m.code),"
                           " SUM(d.amount), SUM(d.tax)"
                           " FROM taxlist_m AS m, taxlist_d AS d, customer AS c"
                           " WHERE m.code = d.code AND m.ccode = c.code"
                           " AND m.issuedate BETWEEN ? AND ? AND m.ocode = ? AND %1"
                           " GROUP BY c.compalias, c.compname, m.ccode, c.compsn"
                           " ORDER BY c.compalias, c.compname, m.ccode")
                .arg(sales ? QStringLiteral("m.part = 1") : QStringLiteral("m.part <> 1")),
            {p.from, p.to, p.ocode});
  double count = 0, supply = 0, tax = 0;
  int n = 0;
  while (r.next()) {
    // The cells follow kTotalsColumns: running number, registration number, name, invoice count,
    // supply and tax.
    d.rows.push_back({QString::number(++n), r.text(2), r.text(1),
                      QString::number(qint64(r.number(3))), amount(r.number(4)),
                      amount(r.number(5))});
    count += r.number(3);
    supply += r.number(4);
    tax += r.number(5);
  }
  // The name column of the totals row gives the number of customers listed.
  d.totals = {QString(),
              QString(),
              QStringLiteral("합    계 (거래처 %1곳)").arg(n),
              QString::number(qint64(count)),
              amount(supply),
              amount(tax)};
  return d;
}

void printTable(bool sales, PrintEngine& engine, const TaxTotalsParameters& p,
                const PrintMargins& origin) {
  // Read whole before anything prints.
  const HouseDocument d = readTable(sales, p);
  PrintHouseDocument(engine, d, origin);
}

}  // namespace

void RegisterTaxTotalsReports() {
  RegisterReport<TaxTotalsParameters>(PurchaseTaxTotalsName(),
                                      [](PrintEngine& e, const TaxTotalsParameters& p,
                                         const PrintMargins& o) { printTable(false, e, p, o); });
  RegisterReport<TaxTotalsParameters>(SalesTaxTotalsName(),
                                      [](PrintEngine& e, const TaxTotalsParameters& p,
                                         const PrintMargins& o) { printTable(true, e, p, o); });
}

bool PrintTaxTotals(const QString& from, const QString& to, int ocode, const QString& issueDate) {
  const TaxTotalsParameters p{from, to, ocode, issueDate};
  // Because of &&, the sales report runs only when the purchase report returned true.
  return RunReport(PurchaseTaxTotalsName(), p) && RunReport(SalesTaxTotalsName(), p);
}
