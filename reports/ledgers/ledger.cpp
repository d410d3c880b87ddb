#include "reports/ledgers/ledger.h"

#include <QSet>

#include "business/balances.h"
#include "business/lookups.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/report_db.h"
#include "core/session.h"
#include "core/user_action.h"

namespace Ledger {

namespace {

constexpr sheet::Rgb kMoneyColor = sheet::rgb(250, 80, 0);
const QString kCarryDate = QStringLiteral("[전기이월]");

struct LedgerSide {
  QString slips;
  QString money;
  QString word;  // a receipt's or payment's label
  int carried;   // the side of CarriedBalances
};

LedgerSide ledgerSide(int busimode) {
  if (busimode == 0)
    return {QStringLiteral("buy"), QStringLiteral("payment"), QStringLiteral("출금"), 0};
  return {QStringLiteral("sale"), QStringLiteral("receive"), QStringLiteral("입금"), 1};
}

// Only visible customers are listed (the copy holds no other), so only
// they are built: the totals and the drop of idle customers cover the
// customers shown.
CustomerScope ledgerCustomers(const ReportFilter& f) {
  CustomerScope c{QStringLiteral("c.hidden = 0 AND "), {}};
  const QString customer = f.choice(kCustomerBox).code;
  if (!customer.isEmpty()) {
    c.where += QStringLiteral("c.code = ?");
    c.params << customer;
  } else {
    c.where += QStringLiteral("c.ocode = ? AND (c.part = 2 OR c.part = ?)");
    c.params << g_iOCode << (f.busimode == 0 ? 0 : 1);
  }
  const QString user = f.choice(kUserBox).code;
  if (!user.isEmpty()) {
    c.where += QStringLiteral(" AND c.charge = ?");
    c.params << user;
  }
  return c;
}

// A movement table of the side under the customers and the period.
QString movementsFrom(const QString& table, const ReportFilter& f, const CustomerScope& c,
                      SqlParams& params) {
  QString sql = QStringLiteral(" FROM ") + table +
                QStringLiteral(" AS s INNER JOIN customer AS c ON c.code = s.ccode WHERE ") +
                c.where;
  params << c.params;
  if (f.hasPeriod()) {
    sql += QStringLiteral(" AND s.dealdate >= ? AND s.dealdate <= ?");
    params << f.startDate << f.endDate;
  }
  return sql;
}

// The copy of the customers the listing joins, as the master holds them
// now: new and renamed customers as they are, hidden ones gone. Written
// over row by row rather than emptied, so that the ticks another window
// keeps in it (the claim statements') stay.
void refreshCustomerCopy(db::Connection* report) {
  RepeatedWrite copy(
      QStringLiteral("INSERT INTO tmp_customer (code, name, alias, tel, ceoname, addr1, addr2,"
                     " bigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (code) DO UPDATE SET"
                     " name = excluded.name, alias = excluded.alias, tel = excluded.tel,"
                     " ceoname = excluded.ceoname, addr1 = excluded.addr1,"
                     " addr2 = excluded.addr2, bigo = excluded.bigo"),
      report);
  QSet<QString> visible;
  {
    DbQuery rows(
        QStringLiteral("SELECT code, compname, compalias, telno1, ceoname, addr1, addr2, bigo"
                       " FROM customer WHERE hidden = 0"));
    while (rows.next()) {
      SqlParams values;
      for (int c = 0; c < 8; ++c) values << rows.text(c);
      visible.insert(rows.text(0));
      copy.run(values);
    }
  }
  QStringList gone;
  {
    DbQuery kept(QStringLiteral("SELECT code FROM tmp_customer"), {}, report);
    while (kept.next())
      if (!visible.contains(kept.text(0))) gone << kept.text(0);
  }
  if (gone.isEmpty()) return;
  RepeatedWrite drop(QStringLiteral("DELETE FROM tmp_customer WHERE code = ?"), report);
  for (const QString& code : gone) drop.run({code});
}

class LedgerRows {
 public:
  explicit LedgerRows(db::Connection* report)
      : m_insert(QStringLiteral("INSERT INTO salerecv (ccode, dealdate, pname, pnorm, qnt, price,"
                                " suply, vat, dc, tot, recv, baln, rowkind)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 report) {}
  void carry(const QString& ccode, double balance) {
    m_insert.run({ccode, kCarryDate, QString(), QString(), 0, 0, 0, 0, 0, 0, 0, balance,
                  int(RowKind::Carry)});
  }
  // A slip line or a sum of them: code, date, name, norm, qnt, price,
  // amount, tax, dc, total.
  void slip(const DbQuery& row, RowKind kind) {
    m_insert.run({row.text(0), row.text(1), row.text(2), row.text(3), row.number(4), row.number(5),
                  row.number(6), row.number(7), row.number(8), row.number(9), 0, 0, int(kind)});
  }
  void money(const QString& ccode, const QString& date, const QString& label, double amount,
             double dc) {
    m_insert.run(
        {ccode, date, label, QString(), 0, 0, 0, 0, dc, 0, amount, 0, int(RowKind::Money)});
  }

 private:
  RepeatedWrite m_insert;
};

void addSlips(const ReportFilter& f, const LedgerSide& side, const CustomerScope& c,
              LedgerRows& out) {
  SqlParams params;
  const QString from = movementsFrom(side.slips, f, c, params) + QStringLiteral(" AND s.tcode = 1");
  QString sql;
  RowKind kind = RowKind::Sum;
  switch (f.option(kSumType)) {
    case 0:  // 상세
      kind = RowKind::Detail;
      sql = QStringLiteral(
                "SELECT s.ccode, s.dealdate, s.pname, s.pnorm, s.qnt, s.price, s.amount, s.tax,"
                " s.dc, s.total") +
            from + QStringLiteral(" ORDER BY s.ccode, s.dealdate, s.code");
      break;
    case 1:  // 상품집계
      sql = QStringLiteral(
                "SELECT s.ccode, s.dealdate, s.pname, s.pnorm, SUM(s.qnt), s.price,"
                " SUM(s.amount), SUM(s.tax), SUM(s.dc), SUM(s.total)") +
            from +
            QStringLiteral(
                " GROUP BY s.ccode, s.dealdate, s.pname, s.pnorm, s.price"
                " ORDER BY s.ccode, s.dealdate, s.pname, s.pnorm, s.price");
      break;
    case 2:  // 일집계
      sql = QStringLiteral(
                "SELECT s.ccode, s.dealdate, '전체', '', SUM(s.qnt), 0, SUM(s.amount),"
                " SUM(s.tax), SUM(s.dc), SUM(s.total)") +
            from + QStringLiteral(" GROUP BY s.ccode, s.dealdate ORDER BY s.ccode, s.dealdate");
      break;
    default:
      return;
  }
  DbQuery rows(sql, params);
  while (rows.next()) out.slip(rows, kind);
}

void addMoney(const ReportFilter& f, const LedgerSide& side, const CustomerScope& c,
              LedgerRows& out) {
  SqlParams params;
  DbQuery rows(QStringLiteral("SELECT s.ccode, s.dealdate, s.amount, s.dc, s.type") +
                   movementsFrom(side.money, f, c, params) +
                   QStringLiteral(" ORDER BY s.ccode, s.dealdate, s.code"),
               params);
  while (rows.next()) {
    const double amount = rows.number(2), dc = rows.number(3);
    const QString means =
        amount == 0 && dc != 0 ? QStringLiteral("할인") : GetPayTypeName(int(rows.number(4)));
    out.money(rows.text(0), rows.text(1), side.word + QLatin1Char('(') + means + QLatin1Char(')'),
              amount, dc);
  }
}

// A customer's rows in the order the balance runs: its carry row first,
// then by date and as inserted. One bound value: RowKind::Carry. (Columns
// unqualified: only `salerecv` has them.)
const QString kLedgerOrder =
    QStringLiteral("CASE WHEN rowkind = ? THEN 0 ELSE 1 END, dealdate, seq");

// What a row does to the balance, by its kind: the carry row starts it,
// slip rows add their totals, receipts and payments take off their
// amounts and discounts. Two bound values: RowKind::Carry, RowKind::Money.
const QString kBalanceStep = QStringLiteral(
    "CASE WHEN rowkind = ? THEN baln WHEN rowkind = ? THEN -(recv + dc) ELSE tot END");

}  // namespace

void Build(const ReportFilter& f) {
  db::Connection* report = g_oRptConn.get();
  const LedgerSide side = ledgerSide(f.busimode);
  const CustomerScope customers = ledgerCustomers(f);
  const BoundSql carried =
      CarriedBalances(f.hasPeriod() ? f.startDate : QString(), side.carried, customers);
  const int carry = int(RowKind::Carry);
  // The frame's action catches a failure (and reports it once).
  RunWriteActionOn(report, ActionBox::PassOn(), [&] {
    ExecOrThrow(QStringLiteral("DELETE FROM salerecv"), {}, report);
    refreshCustomerCopy(report);
    LedgerRows rows(report);
    {
      DbQuery carries(
          QStringLiteral("SELECT cb.ccode, cb.") +
              (side.carried == 0 ? QStringLiteral("baln_buy") : QStringLiteral("baln_sale")) +
              QStringLiteral(" FROM (") + carried.sql + QStringLiteral(") AS cb ORDER BY cb.ccode"),
          carried.params);
      while (carries.next()) rows.carry(carries.text(0), carries.number(1));
    }
    addSlips(f, side, customers, rows);
    addMoney(f, side, customers, rows);
    // Nothing but the carry row: nothing happened in the period.
    ExecOrThrow(QStringLiteral("DELETE FROM salerecv WHERE ccode IN"
                               " (SELECT ccode FROM salerecv GROUP BY ccode HAVING COUNT(*) = 1)"),
                {}, report);
    ExecOrThrow(QStringLiteral("UPDATE salerecv SET baln = w.baln FROM"
                               " (SELECT seq, SUM(") +
                    kBalanceStep + QStringLiteral(") OVER (PARTITION BY ccode ORDER BY ") +
                    kLedgerOrder +
                    QStringLiteral(" ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS baln"
                                   " FROM salerecv) AS w"
                                   " WHERE salerecv.seq = w.seq AND salerecv.rowkind <> ?"),
                {carry, int(RowKind::Money), carry, carry}, report);
    return true;
  });
}

ReportRows List(const ReportFilter&) {
  db::Connection* report = g_oRptConn.get();
  const int carry = int(RowKind::Carry);
  ReportRows list;
  DbQuery rows(QStringLiteral("SELECT s.ccode, c.name, c.tel, c.ceoname, c.addr1, c.addr2,"
                              " s.dealdate, s.pname, s.pnorm, s.qnt, s.price, s.suply, s.vat,"
                              " s.dc, s.tot, s.recv, s.baln, s.rowkind"
                              " FROM salerecv AS s INNER JOIN tmp_customer AS c ON c.code = s.ccode"
                              " ORDER BY c.alias, s.ccode, ") +
                   kLedgerOrder,
               {carry}, report);
  // A customer's details go into every row of it (the info strip reads
  // them from the row): read once per customer and shared by its rows.
  QVariant code, name, tel, ceo, address;
  while (rows.next()) {
    const auto kind = RowKind(int(rows.number(17)));
    if (kind == RowKind::Carry || code.toString() != rows.text(0)) {
      code = rows.text(0);
      name = rows.text(1);
      tel = rows.text(2);
      ceo = rows.text(3);
      address = rows.text(4) + QLatin1Char(' ') + rows.text(5);
    }
    ReportRow row{.kind = kind, .cells = {code, rows.text(6)}};
    QVariantList& cells = row.cells;
    cells.reserve(kColumns);
    if (kind == RowKind::Carry) {
      cells << name << QString();
      for (int c = kColQnt; c <= kColMoney; ++c) cells << QVariant();
    } else if (kind == RowKind::Money && rows.number(15) != 0) {
      // A row that moves money; a discount given without money is shown
      // as the slip rows are, its zeros in the normal colour.
      cells << rows.text(7) << rows.text(8);
      for (int c = kColQnt; c <= kColVat; ++c) cells << QVariant();
      cells << rows.number(13) << QVariant() << rows.number(15);
      row.color = kMoneyColor;
    } else {
      cells << rows.text(7) << rows.text(8);
      for (int c = 9; c <= 15; ++c) cells << rows.number(c);
    }
    cells << rows.number(16) << ceo << tel << address << name;
    list.push_back(std::move(row));
  }
  if (list.empty()) return list;

  // The carry total and the closing balances' total, of the customers listed.
  DbQuery totals(QStringLiteral("SELECT SUM(CASE WHEN rowkind = ? THEN baln ELSE 0 END), SUM(") +
                     kBalanceStep +
                     QStringLiteral(") FROM salerecv AS s"
                                    " INNER JOIN tmp_customer AS c ON c.code = s.ccode"),
                 {carry, carry, int(RowKind::Money)}, report);
  totals.next();
  ReportRow total{.kind = RowKind::Total};
  for (int c = 1; c <= kColBalance; ++c) total.cells << QVariant();
  total.cells[kColItem - 1] = QStringLiteral("이월: ") + FormatNum(totals.number(0), 0);
  total.cells[kColBalance - 1] = totals.number(1);
  list.push_back(std::move(total));
  return list;
}

}  // namespace Ledger
