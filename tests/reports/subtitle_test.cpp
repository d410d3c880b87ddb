// The printed subtitle of a report: its pieces and their choices.
#include <gtest/gtest.h>

#include "print_qstring.h"
#include "reports/report_rows.h"

namespace {

// Fixed August period with three choices whose codes are always set. An empty text stands for a
// choice that shows nothing, which is what the pieces skip.
ReportFilter filter(const QString& customer, const QString& user, const QString& product) {
  ReportFilter f;
  f.startDate = QStringLiteral("2026-08-01");
  f.endDate = QStringLiteral("2026-08-31");
  f.choices.insert(QStringLiteral("fbCust"), {QStringLiteral("000001"), customer});
  f.choices.insert(QStringLiteral("fbUser"), {QStringLiteral("03"), user});
  f.choices.insert(QStringLiteral("fbProd"), {QStringLiteral("P00001"), product});
  return f;
}

// Each piece holds alternatives, and the first one whose choice has a text is written after its
// prefix. A piece with none is dropped. The text is the opening, "start ~ end", the pieces, then "
// )".
TEST(SubtitleTest, EachPieceTakesTheFirstOfItsChoicesThatShowsAText) {
  const SubtitlePiece person{
      {{QStringLiteral(", 담당자: "), ChoiceText(QStringLiteral("fbUser"))}}};
  const SubtitlePiece customerOrPerson{
      {{QStringLiteral(", 거래처: "), ChoiceText(QStringLiteral("fbCust"))},
       {QStringLiteral(", 담당자: "), ChoiceText(QStringLiteral("fbUser"))}}};
  const SubtitlePiece product{{{QStringLiteral(", 상품: "), ChoiceText(QStringLiteral("fbProd"))}}};
  const Subtitle byDate{.opening = QStringLiteral("( 기간: "), .pieces = {person}};
  const Subtitle byCustomer{.opening = QStringLiteral("( 검색기간: "),
                            .pieces = {customerOrPerson, product}};
  // A period callback replaces "start ~ end", here with "전체".
  const Subtitle whole{.opening = QStringLiteral("( 검색기간: "),
                       .period = [](const ReportFilter&) { return QStringLiteral("전체"); },
                       .pieces = {person}};
  // A default subtitle produces an empty string whatever the filter holds.
  const Subtitle none{};
  const struct {
    const Subtitle& subtitle;
    ReportFilter filter;
    const char* text;
  } cases[] = {
      {byDate, filter("", "김담당", ""), "( 기간: 2026-08-01 ~ 2026-08-31, 담당자: 김담당 )"},
      {byDate, filter("가나상사", "", "볼펜"), "( 기간: 2026-08-01 ~ 2026-08-31 )"},
      {byCustomer, filter("가나상사", "김담당", ""),
       "( 검색기간: 2026-08-01 ~ 2026-08-31, 거래처: 가나상사 )"},
      {byCustomer, filter("", "김담당", "볼펜"),
       "( 검색기간: 2026-08-01 ~ 2026-08-31, 담당자: 김담당, 상품: 볼펜 )"},
      {byCustomer, filter("", "", ""), "( 검색기간: 2026-08-01 ~ 2026-08-31 )"},
      {whole, filter("", "김담당", ""), "( 검색기간: 전체, 담당자: 김담당 )"},
      {none, filter("가나상사", "김담당", "볼펜"), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SubtitleText(c.subtitle, c.filter), QString::fromUtf8(c.text));
}

}  // namespace
