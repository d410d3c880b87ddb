/*
 * Describes the bill status report to ReportForm: the state, date-kind and bill-kind combos, the
 * paid/received option, eleven columns, totals, a subtitle and a refusal rule, with rows taken
 * from BillRows. A shared flag that BillRows writes and foundAny reads lets the form tell a truly
 * empty search from one that found bills only in another state. The constructor links the number
 * field to the other filters and disables them while a number is typed.
 */
#include "reports/funds/ui/FrmRPT_billnote.h"

#include <QAbstractButton>
#include <memory>

#include "business/lookups.h"
#include "common/lookup_list.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/TextField.h"
#include "reports/funds/bill_listing.h"

namespace {

// Each item's code is its position, so "전체" is code 0 and "보관" is code 1, the code the refusal
// checks. The first item starts selected.
LookupList numbered(const QStringList& texts) {
  LookupList list;
  list.selected = 0;
  for (int i = 0; i < texts.size(); ++i) list.items << LookupItem{texts.at(i), i};
  return list;
}

}  // namespace

ReportForm::Setup FrmRPT_billnote::billSetup() {
  using namespace Funds;
  using Type = ColumnType;
  // Bills found and all of another state than the one chosen are no empty
  // result: the window says nothing then.
  auto found = std::make_shared<bool>(false);
  return {
      .name = QStringLiteral("FrmRPT_billnote"),
      .caption = QStringLiteral("어음 현황"),
      .combos = {{.name = kBillState,
                  .caption = QString(),
                  .fill =
                      [] {
                        return numbered({QStringLiteral("전체"), QStringLiteral("보관"),
                                         QStringLiteral("지불"), QStringLiteral("유효"),
                                         QStringLiteral("만기")});
                      },
                  .widthTwips = 900},
                 {.name = kBillDate,
                  .caption = QString(),
                  .fill =
                      [] {
                        // Codes 0 to 2 name the date each bill is filtered by; the chosen item's
                        // text also heads the subtitle's period.
                        return numbered({QStringLiteral("만기일자"), QStringLiteral("거래일자"),
                                         QStringLiteral("발행일자")});
                      },
                  .widthTwips = 1100},
                 {.name = kBillKind,
                  .caption = QStringLiteral("구분:"),
                  .fill = [] { return FillBillTypeCombo(true); },
                  .widthTwips = 900,
                  .onChange = OnChange::Query}},
      .options = {{.name = kBillSide,
                   .captions = {QStringLiteral("지급어음(&P)"), QStringLiteral("받을어음(&R)")},
                   .defaultValue = 1,
                   .onChange = OnChange::Nothing}},
      .columns = {{QStringLiteral("거래일자"), 10, Type::Text, false, sheet::Merge::Always},
                  {QStringLiteral("만기일자"), 10},
                  {QStringLiteral("발행일자"), 10},
                  {QStringLiteral("어음번호"), 11},
                  {QStringLiteral("액면가"), 10, Type::Amount},
                  {QStringLiteral("상태"), 9},
                  {QStringLiteral("거래처명"), 21.75},
                  {QStringLiteral("지급은행"), 11.25},
                  {QStringLiteral("발행인"), 8.75},
                  {QStringLiteral("배서인"), 9},
                  {QStringLiteral("비고"), 9.75}},
      .cursorCol = kBillDealDate,
      .headerSort = true,
      .totals = {.labelCol = kBillDealDate, .sumCols = {kBillAmount}, .onEmpty = true},
      .print = {.orientation = 1, .margins = {0.2, 0.2, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( "),
                   .period =
                       [](const ReportFilter& f) {
                         // The subtitle reads, for example, "만기일자: <start> ~ <end>", using
                         // whichever date kind is chosen.
                         return f.choice(kBillDate).text + QStringLiteral(": ") + f.startDate +
                                QStringLiteral(" ~ ") + f.endDate;
                       },
                   .pieces = {{{{QStringLiteral(", "),
                                 [](const ReportFilter& f) {
                                   return f.option(kBillSide) == 0 ? QStringLiteral("지급어음")
                                                                   : QStringLiteral("받을어음");
                                 }}}}}},
      .refusal =
          [](const ReportFilter& f) {
            // This refuses only when no number is typed, the state is 1 (보관) and the side is 0
            // (지급어음). Every other combination returns an empty string.
            return f.choice(kBillNumber).text.isEmpty() && f.choice(kBillState).code.toInt() == 1 &&
                           f.option(kBillSide) == 0
                       ? QStringLiteral("지급어음은 보관중 상태가 없습니다.")
                       : QString();
          },
      .rows = [found](const ReportFilter& f) { return BillRows(f, found.get()); },
      .foundAny = [found] { return *found; },
      .texts = {{.name = kBillNumber, .caption = QStringLiteral("번호:"), .widthTwips = 1500}},
  };
}

// The Setup is built by the static billSetup, so it is complete before the base class constructor
// uses it.
FrmRPT_billnote::FrmRPT_billnote(QWidget* parent) : ReportForm(billSetup(), parent) {
  // A typed number is the whole search: the state, side and date kind
  // stand aside while it is there.
  TextField* number = textFilter(Funds::kBillNumber);
  connect(number, &QLineEdit::editingFinished, this, [this, number] {
    // The text is trimmed, so a field holding only spaces counts as no number and re-enables the
    // filters.
    const bool free = number->text().trimmed().isEmpty();
    combo(Funds::kBillState)->setEnabled(free);
    combo(Funds::kBillDate)->setEnabled(free);
    // The loop covers index 0 and 1, the two captions of the side option. This runs only on
    // editingFinished, so the filters change only when the field loses focus or Enter is pressed.
    for (int i = 0; i < 2; ++i) optionButton(Funds::kBillSide, i)->setEnabled(free);
  });
}
