/*
 * Builds the part of a ReportForm setup that the purchase-and-sale summary and book share. It also
 * opens either window by name after its rights check, reusing one already open.
 */
#include "reports/ledgers/ui/salebuy_setup.h"

#include "business/ui/ucFindBox.h"
#include "core/rights.h"
#include "reports/ledgers/salebuy.h"

ReportForm::Setup SaleBuySetup(const QString& name, const QString& caption, const QString& vatKey,
                               const QString& bothSidesKey) {
  using namespace SaleBuy;
  using OnChange = ReportForm::OnChange;
  // Both check boxes rerun the query when changed. VAT starts ticked, and each window remembers
  // the boxes under the keys its caller passes.
  return {
      .name = name,
      .caption = caption,
      .finds = {{.name = kCustomerBox,
                 .caption = QStringLiteral("거래처:"),
                 .kind = FindCustomer,
                 .filter = QStringLiteral("2")}},
      .options = {{.name = kWithVat,
                   .captions = {QStringLiteral("부가세포함(&V)")},
                   .key = vatKey,
                   .defaultValue = 1,
                   .onChange = OnChange::Query},
                  {.name = kBothSidesOnly,
                   .captions = {QStringLiteral("동시거래처만")},
                   .key = bothSidesKey,
                   .onChange = OnChange::Query}},
      .print = {.orientation = 2, .margins = {0.4, 0.3, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 검색기간: "),
                   .pieces = {{{{QStringLiteral(", 거래처: "), ChoiceText(kCustomerBox)}}},
                              {{{QStringLiteral(", "),
                                 [](const ReportFilter& f) {
                                   // This piece always has text, so every subtitle ends by telling
                                   // whether VAT counts. The customer piece before it appears only
                                   // when a customer is chosen.
                                   return f.ticked(kWithVat) ? QStringLiteral("부가세 포함")
                                                             : QStringLiteral("부가세 제외");
                                 }}}}}},
      .scratchTables = {kScratchTable},
  };
}

ReportForm* ShowSaleBuyWindow(const QString& name, const QString& title) {
  if (!PassAuthority(name, title)) return nullptr;
  // A window already open is shown again rather than a second one made. The cast gives null when
  // the form built for the name is no ReportForm.
  QWidget* form = FindForm(name);
  if (!form) form = CreateForm(name);
  auto* report = qobject_cast<ReportForm*>(form);
  if (report) ShowChildForm(report);
  return report;
}
