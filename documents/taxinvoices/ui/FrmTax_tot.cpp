/*
 * Sets up the totals report window: a place combo and two filter combos, each of which reruns the
 * query when changed, and eight columns per customer with the sales and purchase supply, VAT and
 * total. A totals row sums the six amount columns. TaxTotals::List supplies the rows and
 * printTables prints for the shown period and place.
 */
#include "documents/taxinvoices/ui/FrmTax_tot.h"

#include "business/lookups.h"
#include "common/lookup_list.h"
#include "common/ui/busy_cursor.h"
#include "documents/taxinvoices/tax_totals.h"
#include "platform/interaction.h"

using namespace TaxTotals;

namespace {

// A filter combo whose first entry takes everything and whose others carry
// the stored value they pick.
LookupList filterList(const QString& all, const QList<std::pair<QString, int>>& values) {
  // Each entry pairs its text with the value handed to the query.
  LookupList list;
  // The null QVariant of the first entry tells "all" apart from the stored values 0 and 1.
  list.items.append({all, QVariant()});
  for (const auto& [text, value] : values) list.items.append({text, value});
  // The "all" entry is selected, so a new window starts unfiltered.
  list.selected = 0;
  return list;
}

// For the period and place the window shows; the kind and VAT filters are
// the screen's only.
void printTables(const ReportFilter& f) {
  // The busy cursor lasts for the whole print. The print uses only the period, the place code and
  // today's date as yyyy-MM-dd.
  BusyCursor busy;
  PrintTaxTotals(f.startDate, f.endDate, f.choice(kPlaceCombo).code.toInt(),
                 Seam().today().toString(QStringLiteral("yyyy-MM-dd")));
}

}  // namespace

// The setup ReportForm is built from; it is static so the constructor can pass it to the base
// class.
ReportForm::Setup FrmTax_tot::totalsSetup() {
  using Type = ColumnType;
  return {
      .name = QStringLiteral("FrmTax_tot"),
      .caption = QStringLiteral("계산서 합계표"),
      .combos = {{.name = kPlaceCombo,
                  .caption = QStringLiteral("사업장:"),
                  .fill = [] { return FillOfficeCombo(false); },
                  .onChange = OnChange::Query},
                 {.name = kKindCombo,
                  .fill =
                      [] {
                        // Kind filter: 0 for invoices issued normally, 1 for those written
                        // directly.
                        return filterList(
                            QStringLiteral("정상,임의 전체"),
                            {{QStringLiteral("정상 발행"), 0}, {QStringLiteral("임의 발행"), 1}});
                      },
                  .widthTwips = 1700,
                  .onChange = OnChange::Query},
                 {.name = kTaxTypeCombo,
                  .fill =
                      [] {
                        // Tax filter: 0 for tax-free only, 1 for taxable only.
                        return filterList(
                            QStringLiteral("과세,면세 전체"),
                            {{QStringLiteral("면세만"), 0}, {QStringLiteral("과세만"), 1}});
                      },
                  .widthTwips = 1700,
                  .onChange = OnChange::Query}},
      .columns = {{QStringLiteral("코드"), 8, Type::Text, false, sheet::Merge::Always},
                  {QStringLiteral("거래처명"), 22, Type::Text, false, sheet::Merge::Restricted},
                  {QStringLiteral("매출 공급가액"), 14, Type::Amount},
                  {QStringLiteral("매출 세액"), 12, Type::Amount},
                  {QStringLiteral("매출 합계금액"), 14, Type::Amount},
                  {QStringLiteral("매입 공급가액"), 14, Type::Amount},
                  {QStringLiteral("매입 세액"), 12, Type::Amount},
                  {QStringLiteral("매입 합계금액"), 14, Type::Amount}},
      .cursorCol = kColName,
      .totals = {.labelCol = kColName,
                 .sumCols = {kColSaleSupply, kColSaleTax, kColSaleTotal, kColBuySupply, kColBuyTax,
                             kColBuyTotal}},
      .printDocuments = printTables,
      .rows = List,
  };
}

FrmTax_tot::FrmTax_tot(QWidget* parent) : ReportForm(totalsSetup(), parent) {}
