// Bills and cheques as a small business takes and gives them: on every
// working day of its trade one to three customers settle by bill (입금 by 어음,
// a few by 당좌 or 가계 cheque) and a supplier now and then is paid by a
// bill of our own (출금); about a third of the bills taken are passed on
// to a supplier before they fall due. Each through the program's saves, in
// the order the receipt window takes them: the bill recorded by the bill
// editor's store, then the receipt or payment that names it by
// `InsertRecv`. Due dates run up to half a year past the last day, so that
// the bill listing shows every state: held and passed on, each before and
// after its due date, and our own bills paid and due.
#include <QTextStream>
#include <algorithm>
#include <map>
#include <vector>

#include "business/balances.h"
#include "business/closed_month.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/session.h"
#include "gen_business.h"
#include "masters/finance/billnote_store.h"
#include "slips/receipts/receipt_store.h"

namespace gen {

namespace {

struct Partner {
  QString code;
  int ocode = 1;
  QString name;
};

// A received bill waiting to be passed on.
struct Held {
  QString number;
  int ocode = 1;
  int kind = 1;
  double amount = 0;
};

const char* const kBanks[] = {"국민은행", "신한은행", "우리은행", "하나은행",
                              "기업은행", "농협",     "부산은행", "대구은행"};
const char* const kSeries[] = {"자가", "자나", "아가", "차다", "가마"};

// Nobody settles less than this by bill.
constexpr double kLeast = 500000;

class Bills {
 public:
  explicit Bills(std::uint64_t seed) : m_r(seed) {}

  void run() {
    readPartners();
    DbQuery span(QStringLiteral("SELECT MIN(dealdate), MAX(dealdate) FROM sale"));
    if (!span.next() || span.text(0).isEmpty())
      throw DbException({0, QStringLiteral("매출 전표가 없습니다.")});
    const QDate first = QDate::fromString(span.text(0), Qt::ISODate);
    m_last = QDate::fromString(span.text(1), Qt::ISODate);
    // Numbers go on after any bill the business holds already.
    m_serial = GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM billnote")).toLongLong();
    for (QDate d = first; d <= m_last; d = d.addDays(1)) {
      for (auto due = m_toPass.begin(); due != m_toPass.end() && due->first <= d;)
        due = passOn(due);
      if (d.dayOfWeek() >= 6) continue;
      for (int i = m_r.between(1, 3); i > 0; --i) take(d);
      for (int i = m_r.between(0, 2); i > 0; --i) give(d);
    }
  }

  qint64 received = 0;
  qint64 passed = 0;
  qint64 issued = 0;
  qint64 skipped = 0;  // too little owed, or a day in a closed month

 private:
  void readPartners() {
    DbQuery q(
        QStringLiteral("SELECT code, ocode, compname, part FROM customer WHERE hidden = 0"
                       " ORDER BY code"));
    while (q.next()) {
      const Partner p{q.text(0), int(q.number(1)), q.text(2)};
      const int part = int(q.number(3));
      if (part != 0) m_buyers.push_back(p);
      if (part != 1) m_sellers[p.ocode].push_back(p);
    }
    if (m_buyers.empty() || m_sellers.empty())
      throw DbException({0, QStringLiteral("어음을 주고받을 거래처가 없습니다.")});
  }

  // A partner owing at least `least` on the side: those the trade keeps
  // in credit, whichever they are, settle by bill. None after a few draws.
  const Partner* pick(const std::vector<Partner>& among, int side, double least) {
    for (int tries = 0; tries < 8; ++tries) {
      const Partner& p = among[size_t(m_r.below(int(among.size())))];
      if (GetCustBalanceNow(p.code, side) >= least) return &p;
    }
    return nullptr;
  }

  // 1 어음 mostly, sometimes a 당좌 or 가계 cheque; the receipt's means is
  // the kind + 1.
  int kind() {
    const double u = m_r.unit();
    return u < 0.85 ? 1 : u < 0.95 ? 2 : 3;
  }

  QString nextNumber() {
    ++m_serial;
    return QString::fromUtf8(kSeries[m_r.below(5)]) + QString::number(10000000 + m_serial);
  }

  // A bill's terms: drawn a few days before it changes hands, due one to
  // six months later (a cheque within a month).
  void terms(BillNoteRecord& bill, const QDate& day, int kind) {
    bill[kBNoteIssueDate] = day.addDays(-m_r.below(8)).toString(Qt::ISODate);
    const int days = kind == 1 ? 30 * m_r.between(1, 6) : m_r.between(0, 30);
    bill[kBNoteDueDate] = day.addDays(days).toString(Qt::ISODate);
    bill[kBNoteBank] = QString::fromUtf8(kBanks[m_r.below(8)]);
    bill[kBNoteType] = QString::number(kind);
  }

  // A tenth to a half of what the partner owes on the side, in ten
  // thousands.
  double share(const Partner& p, int side, double atMost) {
    const double owed = std::min(GetCustBalanceNow(p.code, side), atMost);
    return RoundHalf(owed * (0.1 + 0.4 * m_r.unit()), -4);
  }

  // The bill recorded as the bill editor saves it for the receipt window,
  // then the row that names it.
  void record(BillNoteRecord& bill, int side, const Partner& p, const QDate& day, double amount,
              int kind) {
    const QString date = day.toString(Qt::ISODate);
    g_iOCode = short(p.ocode);
    bill[kBNoteNumber] = nextNumber();
    bill[kBNoteAmount] = QString::number(qint64(amount));
    bill[kBNotePart] = QString::number(side);
    bill[kBNoteCustomer] = p.code;
    bill[kBNoteDealDate] = date;
    if (!BillNoteStore::save(bill, kModeNew).ok)
      throw DbException({0, QStringLiteral("%1: 어음을 등록하지 못했습니다.").arg(date)});
    settle(side, p, date, amount, kind, bill[kBNoteNumber]);
  }

  void settle(int side, const Partner& p, const QString& date, double amount, int kind,
              const QString& number) {
    g_iOCode = short(p.ocode);
    RecvRow row;
    row.dealdate = date;
    row.ccode = p.code;
    row.amount = amount;
    row.type = kind + 1;
    row.subcode = number;
    row.charge = g_sUCode;
    if (InsertRecv(side, row) != RecvWrite::Done)
      throw DbException({0, QStringLiteral("%1: 어음 입출금을 저장하지 못했습니다.").arg(date)});
  }

  // A customer's bill taken (입금); one in three is set to be passed on.
  void take(const QDate& day) {
    const Partner* p = pick(m_buyers, 1, kLeast);
    if (!p || InClosedMonth(day.toString(Qt::ISODate))) {
      ++skipped;
      return;
    }
    const double amount = share(*p, 1, 50000000);
    const int k = kind();
    BillNoteRecord bill;
    terms(bill, day, k);
    // Most bills are the customer's own; the rest it took from its own
    // customer and endorsed to us.
    if (m_r.chance(0.7)) {
      bill[kBNoteIssuer] = p->name;
    } else {
      bill[kBNoteIssuer] = shape::companyName(m_r, 900000 + m_r.below(5000));
      bill[kBNoteEndorser] = p->name;
    }
    record(bill, 1, *p, day, amount, k);
    ++received;
    const QDate due = QDate::fromString(bill[kBNoteDueDate], Qt::ISODate);
    const QDate on = day.addDays(m_r.between(3, 40));
    if (m_r.chance(0.35) && on < due)
      m_toPass.emplace(on, Held{bill[kBNoteNumber], p->ocode, k, amount});
  }

  // A held bill passed on to a supplier of its place that is owed at least
  // its face value (출금 naming it); kept when none is, or after the trade.
  std::multimap<QDate, Held>::iterator passOn(std::multimap<QDate, Held>::iterator due) {
    const QDate day = due->first;
    const Held held = due->second;
    const auto next = m_toPass.erase(due);
    if (day > m_last || InClosedMonth(day.toString(Qt::ISODate))) return next;
    const auto place = m_sellers.find(held.ocode);
    if (place == m_sellers.end()) return next;
    if (const Partner* p = pick(place->second, 0, held.amount)) {
      settle(0, *p, day.toString(Qt::ISODate), held.amount, held.kind, held.number);
      ++passed;
    }
    return next;
  }

  // A supplier paid by a bill of our own (출금).
  void give(const QDate& day) {
    const Partner* p = pick(sellersOfSomePlace(), 0, kLeast);
    if (!p || InClosedMonth(day.toString(Qt::ISODate))) {
      ++skipped;
      return;
    }
    const double amount = share(*p, 0, 30000000);
    const int k = m_r.chance(0.9) ? 1 : 2;
    BillNoteRecord bill;
    terms(bill, day, k);
    bill[kBNoteIssuer] = officeName(p->ocode);
    record(bill, 0, *p, day, amount, k);
    ++issued;
  }

  // The places' suppliers, a place drawn as their suppliers weigh.
  const std::vector<Partner>& sellersOfSomePlace() {
    int all = 0;
    for (const auto& [place, list] : m_sellers) all += int(list.size());
    int at = m_r.below(all);
    for (const auto& [place, list] : m_sellers) {
      if (at < int(list.size())) return list;
      at -= int(list.size());
    }
    return m_sellers.begin()->second;
  }

  // We issue our bills under the place's name.
  QString officeName(int place) {
    auto known = m_offices.find(place);
    if (known == m_offices.end())
      known = m_offices
                  .emplace(place, GetSQLValue(QStringLiteral("SELECT compname FROM office"
                                                             " WHERE code = ?"),
                                              {place})
                                      .toString())
                  .first;
    return known->second;
  }

  shape::Random m_r;
  QDate m_last;
  qint64 m_serial = 0;
  std::vector<Partner> m_buyers;
  std::map<int, std::vector<Partner>> m_sellers;
  std::map<int, QString> m_offices;
  std::multimap<QDate, Held> m_toPass;
};

}  // namespace

bool MakeBills(std::uint64_t seed) {
  const short place = g_iOCode;
  Bills bills(seed);
  try {
    bills.run();
  } catch (const DbException& e) {
    QTextStream(stderr) << "bills: " << e.info().description << "\n";
    g_iOCode = place;
    return false;
  }
  g_iOCode = place;
  QTextStream(stdout) << "  " << bills.received << " bills taken (" << bills.passed
                      << " passed on), " << bills.issued << " given, " << bills.skipped
                      << " not made (too little owed, or a closed month)\n";
  return true;
}

}  // namespace gen
