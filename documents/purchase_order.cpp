/*
 * Builds the purchase order's HouseDocument and prints it through PrintHouseDocument; registering
 * hands printOrder to the registry under "발주서". The head comes from `ordbook_m` with the
 * supplier's `customer` row, and its `ocode` picks our business place for the right-hand box. The
 * lines come from `ordbook_d` in `seq` order. A missing head, or an order without lines, throws
 * MissingReportData before anything prints.
 */
#include "documents/purchase_order.h"

#include "common/numbers.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "documents/house_style.h"
#include "documents/report_registry.h"

namespace {

QString document() { return QStringLiteral("발주서"); }

// Seven columns with prices and five without. The totals built in readOrder follow the same order,
// so a column added here needs its text there too.
std::vector<HouseColumn> columns(bool prices) {
  using Align = HouseColumn::Align;
  std::vector<HouseColumn> c = {{QStringLiteral("순번"), 4, Align::Centre},
                                {QStringLiteral("품명"), 0, Align::Left, true},
                                {QStringLiteral("규격"), 12, Align::Left},
                                {QStringLiteral("수량"), 10, Align::Right}};
  if (prices) {
    c.push_back({QStringLiteral("단가"), 11, Align::Right});
    c.push_back({QStringLiteral("금액"), 13, Align::Right});
  }
  c.push_back({QStringLiteral("비고"), 12, Align::Left});
  return c;
}

HouseDocument readOrder(const PurchaseOrderParameters& p) {
  DbQuery head(QStringLiteral("SELECT m.orddate, m.deldate, c.compname, c.ceoname, c.telno1,"
                              " c.fax, m.ocode"
                              " FROM ordbook_m AS m LEFT JOIN customer AS c ON c.code = m.ccode"
                              " WHERE m.ordno = ?"),
               {p.ordno});
  if (!head.next()) throw PrintError(MissingReportData(document()));
  HouseDocument d;
  d.title = QStringLiteral("발 주 서");
  // The order goes to its supplier: we are the buyer on this paper.
  d.side = HouseSide::Purchase;
  d.receiver = head.text(2);
  // A line prints only when its value is there, so a supplier without a fax gets no empty "팩  스:"
  // line.
  const std::pair<const char*, QString> lines[] = {{"대표자: ", head.text(3)},
                                                   {"전  화: ", head.text(4)},
                                                   {"팩  스: ", head.text(5)},
                                                   {"참  조: ", p.reference.trimmed()}};
  for (const auto& [caption, value] : lines)
    if (!value.isEmpty()) d.receiverLines << QString::fromUtf8(caption) + value;
  // Throws PrintError when the order's business place has no `office` row.
  d.supplier = ReadSupplier(short(head.number(6)));
  d.period = QStringLiteral("발주번호: %1   주문일자: %2").arg(p.ordno).arg(head.text(0));
  if (!head.text(1).isEmpty()) d.period += QStringLiteral("   납품예정일: ") + head.text(1);
  d.columns = columns(p.printPrices);

  DbQuery rows(QStringLiteral("SELECT seq, pname, pnorm, ordqnt, price, bigo FROM ordbook_d"
                              " WHERE ordno = ? ORDER BY seq"),
               {p.ordno});
  double qnt = 0, amount = 0;
  int n = 0;
  while (rows.next()) {
    const double q = rows.number(3), price = rows.number(4);
    qnt += q;
    // The total amount adds the unrounded products and is rounded once at the end, not made from
    // the rounded amounts of the rows.
    amount += q * price;
    // The printed serial counts from 1 over the lines read; it is not the stored `seq`.
    QStringList cells = {QString::number(++n), rows.text(1), rows.text(2),
                         FormatNum(q, g_nQntDec, true, true)};
    if (p.printPrices)
      cells << FormatNum(price, g_nPriDec, true, true)
            << FormatNum(RoundHalf(q * price, g_nAmtDec), g_nAmtDec, true, true);
    cells << rows.text(5);
    d.rows.push_back(cells);
  }
  // A head with no lines counts as missing data too.
  if (d.rows.empty()) throw PrintError(MissingReportData(document()));
  d.totals = {QString(), QStringLiteral("합    계"), QString(),
              FormatNum(qnt, g_nQntDec, true, true)};
  if (p.printPrices)
    d.totals << QString() << FormatNum(RoundHalf(amount, g_nAmtDec), g_nAmtDec, true, true);
  d.totals << QString();
  // Carriage returns and trailing blank lines are dropped. A memo of blank lines only leaves the
  // note empty, so noteHeight is 0 and no box prints.
  QStringList memo = p.memo.split(QLatin1Char('\n'));
  for (QString& line : memo) line.remove(QLatin1Char('\r'));
  while (!memo.isEmpty() && memo.last().trimmed().isEmpty()) memo.removeLast();
  d.note = memo;
  return d;
}

void printOrder(PrintEngine& engine, const PurchaseOrderParameters& p, const PrintMargins& origin) {
  PrintHouseDocument(engine, readOrder(p), origin);
}

}  // namespace

void RegisterPurchaseOrderReport() {
  RegisterReport<PurchaseOrderParameters>(document(), printOrder);
}
