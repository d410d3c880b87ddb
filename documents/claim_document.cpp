/*
 * Prints the claim statements from the report tables. One query reads billlist lines for the
 * ticked customers in customer order and then line order. readStatements splits these rows into
 * one HouseDocument per customer, and printStatements prints each in turn. newStatement fills a
 * document's heading from its customer's first row. Window sums read with every row give the
 * totals row, which is added when the next customer starts and again after the last row. The
 * report is registered under the name "청구서".
 */
#include "common/numbers.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "documents/claim_statement.h"
#include "documents/house_style.h"
#include "documents/report_registry.h"

namespace {

// showZero is passed true only for balances, so a balance of zero still prints while a zero sale
// or receipt prints as FormatNum leaves it.
QString amount(double value, bool showZero = false) {
  return FormatNum(value, g_nAmtDec, true, showZero);
}

// clang-format off
const std::vector<HouseColumn> kClaimColumns = {
    {QStringLiteral("일자"),       10, HouseColumn::Align::Centre},
    {QStringLiteral("품명(규격)"),  0, HouseColumn::Align::Left, true},
    {QStringLiteral("수량"),        8, HouseColumn::Align::Right},
    {QStringLiteral("판매금액"),   13, HouseColumn::Align::Right},
    {QStringLiteral("할인"),       11, HouseColumn::Align::Right},
    {QStringLiteral("입금액"),     13, HouseColumn::Align::Right},
    {QStringLiteral("잔액"),       14, HouseColumn::Align::Right},
};
// clang-format on

HouseDocument newStatement(const DbQuery& row, const HouseSupplier& supplier,
                           const ClaimStatementParameters& p) {
  HouseDocument d;
  d.title = QStringLiteral("청 구 서");
  d.receiver = row.text(1);
  // Trimmed so that an empty addr1 or addr2 leaves no stray space. Lines whose value is empty are
  // left out of the receiver block.
  const QString address = (row.text(3) + QLatin1Char(' ') + row.text(4)).trimmed();
  const std::pair<const char*, QString> lines[] = {
      {"대표자: ", row.text(2)}, {"주  소: ", address}, {"전  화: ", row.text(5)}};
  for (const auto& [caption, value] : lines)
    if (!value.isEmpty()) d.receiverLines << QString::fromUtf8(caption) + value;
  d.supplier = supplier;
  d.period = QStringLiteral("기간: ") + ClaimPeriodText(p.from, p.to);
  d.columns = kClaimColumns;
  // Carriage returns are removed so that CRLF text gives the same lines as LF text. Trailing blank
  // lines are dropped so nothing empty prints at the foot, while blank lines inside the note are
  // kept.
  QStringList note = p.note.split(QLatin1Char('\n'));
  for (QString& line : note) line.remove(QLatin1Char('\r'));
  while (!note.isEmpty() && note.last().trimmed().isEmpty()) note.removeLast();
  d.note = note;
  return d;
}

// Every ticked customer's lines in the order the balances ran, with the
// customer's sums beside each line for its totals.
std::vector<HouseDocument> readStatements(const ClaimStatementParameters& p) {
  const HouseSupplier supplier = ReadSupplier(g_iOCode);
  // The single bound value fills the one placeholder of ClaimLineOrder. The SUM OVER windows are
  // partitioned by customer, so every row carries its customer's totals over all of its lines.
  DbQuery rows(
      QStringLiteral("SELECT t.code, t.name, t.ceoname, t.addr1, t.addr2, t.tel,"
                     " sdate, pname, qnt, sale, dc, recv, baln,"
                     " SUM(sale) OVER (PARTITION BY t.code), SUM(dc) OVER (PARTITION BY t.code),"
                     " SUM(recv) OVER (PARTITION BY t.code)"
                     " FROM tmp_customer AS t INNER JOIN billlist AS b ON b.ccode = t.code"
                     " WHERE t.sel = 1"
                     " ORDER BY t.alias, t.code, ") +
          ClaimLineOrder(),
      {ClaimCarriedDate()}, g_oRptConn.get());
  std::vector<HouseDocument> statements;
  double sales = 0, discounts = 0, receipts = 0, balance = 0;
  const auto addTotals = [&] {
    if (!statements.empty())
      statements.back().totals = {
          QString(),        QStringLiteral("합    계"), QString(), amount(sales), amount(discounts),
          amount(receipts), amount(balance, true)};
  };
  QString customer;
  while (rows.next()) {
    // A new document starts whenever the code changes. This relies on the ORDER BY keeping each
    // customer's rows together.
    if (statements.empty() || rows.text(0) != customer) {
      addTotals();
      customer = rows.text(0);
      statements.push_back(newStatement(rows, supplier, p));
      // The window sums are the same on each row of a customer, so they are read once, from the
      // first row.
      sales = rows.number(13);
      discounts = rows.number(14);
      receipts = rows.number(15);
    }
    // Overwritten on every row, so when the customer ends it holds the last running balance. For
    // example, carried 100, sale 50, receipt 30 give row balances 100, 150 and 120, and the totals
    // show 120.
    balance = rows.number(12);
    const QString date = rows.text(6);
    // The carried-forward line prints only its date text and the balance it opens with.
    if (date == ClaimCarriedDate())
      statements.back().rows.push_back(
          {date, QString(), QString(), QString(), QString(), QString(), amount(balance, true)});
    else
      statements.back().rows.push_back({date, rows.text(7),
                                        FormatNum(rows.number(8), g_nQntDec, true, false),
                                        amount(rows.number(9)), amount(rows.number(10)),
                                        amount(rows.number(11)), amount(balance, true)});
  }
  // The loop adds totals only when the customer changes, so the last customer's totals are added
  // here.
  addTotals();
  return statements;
}

void printStatements(PrintEngine& engine, const ClaimStatementParameters& p,
                     const PrintMargins& origin) {
  const std::vector<HouseDocument> statements = readStatements(p);
  // No ticked customer with lines gives a PrintError instead of an empty print.
  if (statements.empty()) throw PrintError(MissingReportData(QStringLiteral("청구서")));
  for (const HouseDocument& d : statements) PrintHouseDocument(engine, d, origin);
}

}  // namespace

void RegisterClaimStatementReport() {
  RegisterReport<ClaimStatementParameters>(QStringLiteral("청구서"), printStatements);
}
