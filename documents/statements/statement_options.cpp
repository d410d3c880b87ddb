/*
 * Turns the per-workstation settings of the transaction statement into one StatementOptions
 * record, and resolves paper-style codes against a fixed table of ten styles held in dialog order.
 * PaperStyleOf and StoredPaperStyle both fall back to the table's first entry, so an unknown or
 * unreadable stored code behaves as style 0. ReadStatementOptions reads every setting afresh on
 * each call. Most flags count as on only when the stored number is exactly 1.
 */
#include "documents/statements/statement_options.h"

#include <iterator>

#include "core/settings_table.h"
#include "printing/print_settings.h"

namespace {

// clang-format off
constexpr PaperStyle kStyles[] = {
  {0, "『 A4 반장 』양식지",                      15},
  {1, "『 A4 반장 』백지(양식인쇄)",              15},
  {2, "『 A4 전체 42라인 』양식지",               42},
  {3, "『 A4 전체 42라인』백지(양식인쇄)",        42},
  {7, "『 A4 전체 21라인 』양식지",               21},
  {8, "『 A4 전체 21라인』백지(양식인쇄)",        21},
  {4, "『 연속용지(DOT) 27라인 』박스/낱개용",    27},
  {5, "『 연속용지(DOT) 11라인 』DC표시",         11},
  {6, "『 연속용지(DOT) 10라인 』",               10},
  // The roll never breaks a page.
  {9, "『 영수증 프린터(8cm 롤지) 』",            9999},
};
// clang-format on

bool on(Setting setting) { return ReadSettingNumber(setting) == 1; }

}  // namespace

std::span<const PaperStyle> PaperStyles() { return kStyles; }

// A linear search that returns the first entry with the code. Code 5 gives the 11-line continuous
// style; code 10 matches nothing and gives kStyles[0], whose code is 0.
const PaperStyle& PaperStyleOf(int code) {
  for (const PaperStyle& style : kStyles)
    if (style.code == code) return style;
  return kStyles[0];
}

int StoredPaperStyle(const QString& stored) {
  // Blank text is answered before parsing. A parsed number that is no style still comes out as 0
  // through PaperStyleOf: for "12" the result is 0.
  if (stored.trimmed().isEmpty()) return 0;
  const std::optional<int> code = StoredWholeNumber<int>(stored);
  if (!code) return 0;
  return PaperStyleOf(*code).code;
}

StatementOptions ReadStatementOptions() {
  StatementOptions o;
  o.paperStyle = StoredPaperStyle(ReadSetting(Setting::DealListPaperStyle));
  o.vatIncluded = on(Setting::DealListVatDiv);
  o.phones = on(Setting::DealListPhone);
  o.boxPieces = on(Setting::DealListPrnBox);
  o.receivables = on(Setting::DealListNonKum);
  o.prevBalanceMethod = ReadSettingNumber(Setting::DealListPrevBalance);
  o.receipts = on(Setting::DealListReceive);
  o.dcAsSum = on(Setting::DealListDCSum);
  o.quantityTotal = on(Setting::DealListQntTot);
  o.issueDate = on(Setting::DealListPrnDate);
  o.serial = on(Setting::DealListPrnSerial);
  o.fixedDate = ReadSetting(Setting::DealListDateCust).trimmed();
  o.itemNumbers = on(Setting::DealListPrnSEQ);
  o.barcodes = on(Setting::DealListPrnBCode);
  // Compared as text with "1" rather than going through on(), so only the exact stored text "1"
  // turns two copies on.
  o.twoCopies = ReadSetting(Setting::DealListTwoCopies) == QLatin1String("1");
  o.groupSizes = on(Setting::DealListSumProd);
  o.splitNorm = on(Setting::DealListSplitNorm);
  o.normLen = ReadSettingNumber(Setting::DealListNormLen);
  o.supplier = on(Setting::DealListCPPrn);
  o.accountNote = ReadSetting(Setting::DealListBBookNo);
  o.sealPath = ReadSetting(Setting::DealListSealPath);
  o.printer = ReadKindPrinter(PrnKindDealList);
  // The margins are those kept for the statement's print kind, in inches; formOffsetX/Y in the run
  // turn them into form columns and rows.
  const PrintMargins margins = ReadPrintMargins(PrnKindDealList);
  o.marginLeft = margins.leftInches;
  o.marginTop = margins.topInches;
  return o;
}
