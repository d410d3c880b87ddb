/*
 * Turns a shown estimate into report parameters and draws it as an estimate or a delivery note in
 * the house document layout. PrintEstimate registers both reports and hands the parameters from
 * PrintParameters to RunReport under the document's name. The registered callback rereads the
 * header, customer and lines in readDocument and passes them to PrintHouseDocument. The three
 * print options live in the Config section of the settings, read together and saved one at a time,
 * both through optionKey.
 */
#include "slips/estimates/estimate_print.h"

#include <QStringList>
#include <vector>

#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "documents/house_style.h"
#include "platform/settings_store.h"
#include "printing/print_engine.h"
#include "slips/estimates/estimate_store.h"

namespace estimate {

namespace {

struct OptionKey {
  const char* key;
  bool byDefault;
};
// Maps each option to its settings key and default; PrintNumber, and any value outside the enum,
// falls through to the key whose default is true.
OptionKey optionKey(PrintOption option) {
  switch (option) {
    case PrintOption::HideNorm:
      return {"인쇄시규격숨김", false};
    case PrintOption::YearMonthOnly:
      return {"견적년월만인쇄", false};
    case PrintOption::PrintNumber:
      break;
  }
  return {"견적번호인쇄", true};
}

// A missing key yields the default as "1" or "0"; a stored value counts as ticked whenever its
// leading number is not zero.
bool readOption(PrintOption option) {
  const OptionKey k = optionKey(option);
  const QString stored = GetSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(k.key),
                                    k.byDefault ? "1" : "0");
  return LeadingNumber(stored) != 0;
}

// Keeps the first seven characters, so a yyyy-mm-dd date prints as yyyy-mm.
QString printedDate(const QString& date, bool yearMonthOnly) {
  return yearMonthOnly ? date.left(7) : date;
}

// A caption with an empty value becomes an empty string, which readDocument then drops, so absent
// fields leave no blank line.
QString lineText(const QString& caption, const QString& value) {
  return value.isEmpty() ? QString() : caption + value;
}

// The header, its customer and the lines of the estimate; throws
// PrintError when the estimate is not there.
HouseDocument readDocument(PrintKind kind, const EstimateParameters& p) {
  DbQuery h(QStringLiteral("SELECT c.compname, c.ceoname, c.telno1, m.title, m.paytype,"
                           " m.validate, m.refer, m.bigo"
                           " FROM estimate_m AS m LEFT JOIN customer AS c ON c.code = m.ccode"
                           " WHERE m.code = ?"),
            {p.code});
  if (!h.next()) throw PrintError(MissingReportData(EstimateMissingText(p.code)));
  HouseDocument d;
  const bool estimate = kind == PrintKind::Estimate;
  d.title = estimate ? QStringLiteral("견 적 서") : QStringLiteral("납 품 서");
  d.receiver = h.text(0);
  // Result columns 3 to 6 are title, paytype, validate and refer in the SELECT; the delivery note
  // shows only its date and the reference.
  const QStringList particulars =
      estimate ? QStringList{lineText(QStringLiteral("견적번호: "), p.number),
                             lineText(QStringLiteral("견적일자: "), p.date1),
                             lineText(QStringLiteral("납품예정일: "), p.date2),
                             lineText(QStringLiteral("견적내용: "), h.text(3)),
                             lineText(QStringLiteral("지불조건: "), h.text(4)),
                             lineText(QStringLiteral("유효기간: "), h.text(5)),
                             lineText(QStringLiteral("참    조: "), h.text(6))}
               : QStringList{lineText(QStringLiteral("납품일자: "), p.date1),
                             lineText(QStringLiteral("참    조: "), h.text(6))};
  for (const QString& line : particulars)
    if (!line.isEmpty()) d.receiverLines << line;
  d.supplier = ReadSupplier(g_iOCode);
  d.period =
      (estimate ? QStringLiteral("견적금액: ") : QStringLiteral("합계금액: ")) + p.amountLine;
  if (!h.text(7).isEmpty()) d.note = QStringList{h.text(7)};

  // clang-format off
  d.columns = {{QStringLiteral("품명"), 0, HouseColumn::Align::Left, true}};
  // The norm header and each row's norm cell are left out together, so every row matches the
  // column list.
  if (!p.hideNorm) d.columns.push_back({QStringLiteral("규격"), 14, HouseColumn::Align::Left});
  d.columns.push_back({QStringLiteral("수량"), 9, HouseColumn::Align::Right});
  d.columns.push_back({QStringLiteral("단위"), 6, HouseColumn::Align::Centre});
  d.columns.push_back({QStringLiteral("단가"), 12, HouseColumn::Align::Right});
  d.columns.push_back({QStringLiteral("금액"), 14, HouseColumn::Align::Right});
  // clang-format on
  double total = 0;
  // The total is summed from the lines' stored amounts rather than read from the header's amount,
  // and it prints with no decimals.
  for (const Line& l : ReadLines(p.code)) {
    QStringList row{l.pname};
    if (!p.hideNorm) row << l.pnorm;
    row << FormatNum(l.qnt, p.qntDecimals, true, false) << l.unit
        << FormatNum(l.price, p.priceDecimals, true, false) << FormatNum(l.amount, 0, true, true);
    d.rows.push_back(row);
    total += l.amount;
  }
  // The totals row is padded with empty cells so that the sum lands in the last column: with the
  // norm shown there are six columns, giving the caption, four blanks and the sum.
  QStringList totals{QStringLiteral("합    계")};
  while (totals.size() < int(d.columns.size()) - 1) totals << QString();
  totals << FormatNum(total, 0, true, true);
  d.totals = totals;
  return d;
}

void printDocument(PrintKind kind, PrintEngine& engine, const EstimateParameters& p,
                   const PrintMargins& origin) {
  PrintHouseDocument(engine, readDocument(kind, p), origin);
}

}  // namespace

QString DocumentName(PrintKind kind) {
  return kind == PrintKind::Estimate ? QStringLiteral("견적서") : QStringLiteral("납품서");
}

PrintOptions ReadPrintOptions() {
  return {readOption(PrintOption::HideNorm), readOption(PrintOption::YearMonthOnly),
          readOption(PrintOption::PrintNumber)};
}

void SavePrintOption(PrintOption option, bool ticked) {
  SaveSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(optionKey(option).key),
              ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

QString AmountLine(double amount, bool vatIncluded) {
  const QString figures = FormatNum(amount, 0, true, true);
  // Commas are stripped only for AmountToKorean, so it gets plain digits while the bracketed
  // figures keep them, as in "12,000".
  return AmountToKorean(QString(figures).remove(QLatin1Char(','))) + QStringLiteral("(₩") +
         figures + QStringLiteral(") ") +
         (vatIncluded ? QStringLiteral("VAT포함") : QStringLiteral("VAT별도"));
}

EstimateParameters PrintParameters(PrintKind kind, const ShownEstimate& shown,
                                   const PrintOptions& options) {
  EstimateParameters p;
  p.code = shown.code;
  const bool estimate = kind == PrintKind::Estimate;
  // For a delivery note the first date is the delivery date and there is no second date;
  // yearMonthOnly trims both.
  p.date1 = printedDate(estimate ? shown.estidate : shown.derivedate, options.yearMonthOnly);
  p.date2 = estimate ? printedDate(shown.derivedate, options.yearMonthOnly) : QString();
  // An empty number is dropped by lineText, so turning the option off removes the whole line.
  p.number = options.printNumber ? shown.code : QString();
  p.amountLine = AmountLine(shown.amount, shown.vatIncluded);
  p.hideNorm = options.hideNorm;
  p.qntDecimals = g_nQntDec;
  p.priceDecimals = g_nPriDec;
  return p;
}

bool PrintEstimate(PrintKind kind, const ShownEstimate& shown, const PrintOptions& options,
                   PrintRoute destination) {
  // A blank or whitespace-only code means no estimate is shown; the user is told and no report
  // runs.
  if (shown.code.trimmed().isEmpty()) {
    MsgInfo(QStringLiteral("등록된 견적 내역이 없습니다. 견적 내역을 등록하신 후 인쇄를 하세요."));
    return false;
  }
  RegisterEstimateReports();
  return RunReport(DocumentName(kind), PrintParameters(kind, shown, options), destination);
}

void RegisterEstimateReports() {
  for (PrintKind kind : {PrintKind::Estimate, PrintKind::DeliveryNote})
    RegisterReport<EstimateParameters>(
        DocumentName(kind),
        [kind](PrintEngine& engine, const EstimateParameters& p, const PrintMargins& origin) {
          printDocument(kind, engine, p, origin);
        });
}

}  // namespace estimate
