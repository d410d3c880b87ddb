/*
 * Writes the trade one day at a time. Each day's share of `lines`, weighted by weekday, is cut
 * into slips that go through the slip line save. Receipts and payments follow, sized by the
 * partner's current balance. Partners and products come from skewed draws over the lists the
 * masters left in the Business, and all choices share its random stream. Each slip is one
 * transaction, and a DbException ends the run in MakeTrade.
 */
#include <QElapsedTimer>
#include <QTextStream>
#include <cmath>

#include "business/balances.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/recordset.h"
#include "core/session.h"
#include "core/text.h"
#include "gen_business.h"
#include "slips/receipts/receipt_store.h"
#include "slips/trade/slip_line_save.h"

namespace gen {

// With `last` on 2026-12-31 and 3 years, the first day is 2024-01-01.
QDate FirstDay(const Settings& s) { return s.last.addYears(-s.years).addDays(1); }

namespace {

class Trade {
 public:
  explicit Trade(Business& b)
      : m_b(b),
        m_buyers(int(b.buyers.size()), 1.0),
        m_sellers(int(b.sellers.size()), 1.0),
        m_products(int(b.products.size()), 0.9),
        m_slipSize(8, 1.1) {}

  void run() {
    const Settings& s = m_b.settings;
    const QDate first = FirstDay(s);
    double weights = 0;
    // The total weight is summed first, so that each day gets a fraction of `lines`.
    for (QDate d = first; d <= s.last; d = d.addDays(1)) weights += dayWeight(d);
    double owed = 0;
    QElapsedTimer clock;
    clock.start();
    for (QDate d = first; d <= s.last; d = d.addDays(1)) {
      // `owed` holds the exact fractional target. Each day writes the rounded target minus the
      // rounded lines already written, so rounding never adds up and the days sum to `lines`. With
      // 1000000 lines over about 1096 days, a weekday gets about 1100 lines, a Saturday about 660
      // and a Sunday about 220.
      owed += double(s.lines) * dayWeight(d) / weights;
      const int today = int(std::floor(owed + 0.5)) - int(std::floor(m_written + 0.5));
      makeDay(d, today);
      const QDate next = d.addDays(1);
      // A progress line is printed after the last day of each month.
      if (next.day() == 1) {
        const QString month = d.toString(QStringLiteral("yyyyMM"));
        QTextStream(stdout) << "  " << month << ": " << qint64(m_written) << " lines, "
                            << m_settlements << " settlements, " << clock.elapsed() / 1000
                            << " s\n";
      }
    }
  }

  qint64 slips = 0;
  // Public despite its prefix, because MakeTrade reads it.
  qint64 m_settlements = 0;

 private:
  static double dayWeight(const QDate& d) {
    switch (d.dayOfWeek()) {
      case 7:
        return 0.2;
      case 6:
        return 0.6;
      default:
        return 1.0;
    }
  }

  void makeDay(const QDate& day, int lines) {
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    int daySlips = 0;
    while (lines > 0) {
      // The slip size is capped at the lines left, so the day writes exactly its share.
      const int n = std::min(lines, 1 + m_slipSize.pick(m_b.random));
      makeSlip(date, day, n);
      lines -= n;
      ++daySlips;
    }
    // 100 slips give 25 receipts and 13 payments, 2 slips give one of each, and a single slip
    // gives none.
    for (int i = 0; i < (daySlips + 2) / 4; ++i) settle(date, 1);
    for (int i = 0; i < (daySlips + 6) / 8; ++i) settle(date, 0);
  }

  // One slip as the slip editor saves it: each product chosen on the entry
  // row is priced and inserted by the line save (the special price asked
  // about), its quantity then typed over the default; the lines of the slip
  // and their postings in one transaction.
  void makeSlip(const QString& date, const QDate& day, int n) {
    shape::Random& r = m_b.random;
    // 78% of slips are sales to a buyer, and the rest are purchases from a seller.
    const int side = r.chance(0.78) ? 1 : 0;
    const Customer& c = side == 1 ? m_b.customers[size_t(m_b.buyers[size_t(m_buyers.pick(r))])]
                                  : m_b.customers[size_t(m_b.sellers[size_t(m_sellers.pick(r))])];
    // The session's place is set to the partner's place, so the slip is written there.
    g_iOCode = short(c.ocode);
    slip::SlipState st;
    st.side = side;
    st.ccode = c.code;
    st.charge = g_sUCode;
    st.scode = r.chance(0.95) ? 1 : r.between(2, m_b.settings.warehouses);
    st.month = day.toString(QStringLiteral("yyyy-MM"));
    st.priceNo = c.priceNo;
    // Each line is planned as inserted, with an optional second plan for the quantity typed over
    // it.
    struct Typed {
      slip::LinePlan entered;
      std::optional<slip::LinePlan> quantity;
    };
    std::vector<Typed> lines;
    for (int i = 0; i < n; ++i) {
      const Product& p = m_b.products[size_t(m_products.pick(r))];
      slip::SlipLine row;
      row.day = day.toString(QStringLiteral("dd"));
      row.pcode = p.code;
      row.pname = p.name;
      row.pnorm = p.norm;
      // Every line is planned before the transaction opens, and only the writes happen inside it.
      std::optional<slip::LinePlan> entered =
          slip::PlanLine(st, row, slip::SaveMode::NewLine, {slip::kColPName, QString(), p.name});
      if (!entered) throw DbException({0, QStringLiteral("%1: 줄을 넣지 못했습니다.").arg(date)});
      // Sales take 1 to 12 units and purchases 10 to 60. 3% of lines are negated.
      double qnt = side == 1 ? r.between(1, 12) : r.between(10, 60);
      if (r.chance(0.03)) qnt = -qnt;  // a return
      std::optional<slip::LinePlan> typed;
      // The change is planned only if the wanted quantity differs from the quantity the insert
      // planned.
      if (qnt != entered->line.qnt) {
        slip::SlipLine after = entered->line;
        const QString old = NumberToText(after.qnt);
        after.qnt = qnt;
        typed = slip::PlanLine(st, after, slip::SaveMode::Change,
                               {slip::kColQnt, old, NumberToText(qnt), true});
      }
      lines.push_back({std::move(*entered), std::move(typed)});
    }
    DbTransaction tx(DbTransaction::Failure::Throw);
    for (Typed& l : lines) {
      const slip::LineWritten written = slip::WriteLine(l.entered);
      if (written.outcome != slip::LineOutcome::Written)
        throw DbException({0, QStringLiteral("%1: 줄이 저장되지 않았습니다.").arg(date)});
      if (!l.quantity) continue;
      // The change must name the written line, whose code is known only after WriteLine returns.
      l.quantity->line.code = written.line.code;
      if (slip::WriteLine(*l.quantity).outcome != slip::LineOutcome::Written)
        throw DbException({0, QStringLiteral("%1: 수량이 저장되지 않았습니다.").arg(date)});
    }
    tx.commit();
    // Counted after the commit, so `run` sees only saved lines.
    m_written += n;
    ++slips;
  }

  // A receipt (side 1) or payment (side 0) of part of what is owed.
  void settle(const QString& date, int side) {
    shape::Random& r = m_b.random;
    const Customer& c = side == 1 ? m_b.customers[size_t(m_b.buyers[size_t(m_buyers.pick(r))])]
                                  : m_b.customers[size_t(m_b.sellers[size_t(m_sellers.pick(r))])];
    const double owed = GetCustBalanceNow(c.code, side);
    // Partners owed under 10000 are skipped, so fewer settlements are written than are asked for.
    if (owed < 10000) return;
    // This takes 30% to 100% of the balance, rounded at the thousands. For example, 250000 with a
    // draw of 0.5 gives 162500 before rounding.
    const double amount = RoundHalf(owed * (0.3 + 0.7 * r.unit()), -3);
    // One settlement in ten carries a discount of 1% of the amount.
    const double dc = r.chance(0.1) ? RoundHalf(amount * 0.01, -1) : 0;
    // Seven means drawn by below(7), with 1 and 6 twice as likely as the others.
    static const int kMeans[] = {1, 1, 2, 5, 6, 6, 3};
    // As the receipt and payment slip saves it, at the partner's place.
    g_iOCode = short(c.ocode);
    RecvRow row;
    row.dealdate = date;
    row.ccode = c.code;
    row.amount = amount;
    row.dc = dc;
    row.type = kMeans[r.below(7)];
    row.charge = g_sUCode;
    if (InsertRecv(side, row) != RecvWrite::Done)
      throw DbException({0, QStringLiteral("%1: 입출금을 저장하지 못했습니다.").arg(date)});
    ++m_settlements;
  }

  Business& m_b;
  shape::Skewed m_buyers;
  shape::Skewed m_sellers;
  shape::Skewed m_products;
  shape::Skewed m_slipSize;
  double m_written = 0;
};

}  // namespace

bool MakeTrade(Business& b) {
  Trade trade(b);
  try {
    trade.run();
  } catch (const DbException& e) {
    QTextStream(stderr) << "trade: " << e.info().description << "\n";
    return false;
  }
  // Slips committed before a failure stay written, and these counts are printed only on success.
  QTextStream(stdout) << "  " << trade.slips << " slips, " << trade.m_settlements
                      << " receipts and payments\n";
  return true;
}

}  // namespace gen
