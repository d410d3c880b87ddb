/*
 * Fills the cash book of place 1 for the year that ends on the last day of trade. It first writes
 * three bank accounts, three cards and the income and expense accounts in one transaction. Then it
 * writes each day's entries in a transaction of their own. A running target spreads the entries so
 * that their count adds up to exactly `cashEntries`. Every draw comes from the business's shared
 * random stream.
 */
#include <QTextStream>

#include "common/numbers.h"
#include "core/database.h"
#include "gen_business.h"

namespace gen {

namespace {

// Accounts as a shop keeps them: a few incomes besides its sales, and the
// running expenses.
const char* const kIncomes[] = {"이자수입", "잡이익", "임대료수입"};
// Nine names, which `r.below(9)` below relies on, just as `r.below(3)` relies on the three incomes
// and `r.below(10)` on the ten details.
const char* const kExpenses[] = {"식대",   "교통비",     "통신비",     "소모품비",  "수도광열비",
                                 "접대비", "차량유지비", "복리후생비", "지급수수료"};
const char* const kExpenseDetails[] = {"점심",     "저녁 회식", "택시",        "주유",   "전화요금",
                                       "복사용지", "전기요금",  "거래처 접대", "택배비", "간식"};

// The cards and bank accounts get codes 1 to 3, which are the values `subcode` draws from for the
// non-cash entries.
void makeMeans() {
  ExecOrThrow(QStringLiteral(
      "INSERT INTO bankbook (code, ocode, bkname, number, name) VALUES"
      " (1, 1, '국민', '110-201-334455', '운영자금'), (2, 1, '기업', '220-07-112233', '급여'),"
      " (3, 1, '농협', '301-0099-8877-11', '')"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO crcard (code, name, fee, setday) VALUES"
                     " (1, '비씨카드', 2.3, 3), (2, '국민카드', 2.2, 3),"
                     " (3, '신한카드', 2.4, 4)"));
  // Section 0 holds the income accounts and section 1 the expense accounts.
  for (const char* name : kIncomes)
    ExecOrThrow(QStringLiteral("INSERT INTO accounts (name, section) VALUES (?, 0)"),
                {QString::fromUtf8(name)});
  for (const char* name : kExpenses)
    ExecOrThrow(QStringLiteral("INSERT INTO accounts (name, section) VALUES (?, 1)"),
                {QString::fromUtf8(name)});
}

}  // namespace

bool MakeCashBook(Business& b) {
  const Settings& s = b.settings;
  // With `last` on 2026-12-31, `first` is 2027-01-01 minus a year, which is 2026-01-01, so `days`
  // is 365.
  const QDate first = s.last.addYears(-1).addDays(1);
  const int days = int(first.daysTo(s.last)) + 1;
  shape::Random& r = b.random;
  try {
    {
      // The accounts are committed before any entry names them.
      DbTransaction tx(DbTransaction::Failure::Throw);
      makeMeans();
      tx.commit();
    }
    const QString sql = QStringLiteral(
        "INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay)"
        " VALUES (1, ?, ?, ?, ?, ?, ?, ?)");
    int written = 0;
    for (int day = 0; day < days; ++day) {
      // The entries of a day, as the window stores them one by one.
      const int until = int(qint64(s.cashEntries) * (day + 1) / days);
      const QString date = first.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
      DbTransaction tx(DbTransaction::Failure::Throw);
      for (; written < until; ++written) {
        const double means = r.unit();
        // About 70% of entries get type 1 and always subcode 1, 20% get type 2 and 10% get type 3.
        const int ctype = means < 0.7 ? 1 : means < 0.9 ? 2 : 3;
        const int subcode = ctype == 1 ? 1 : r.between(1, 3);
        const bool income = r.chance(0.12);
        QString account, detail;
        double in = 0, out = 0;
        if (income) {
          account = QString::fromUtf8(kIncomes[r.below(3)]);
          detail = first.addDays(day).toString(QStringLiteral("M월 ")) + account;
          in = RoundHalf(1000 + 499000 * r.unit() * r.unit(), -2);
        } else {
          account = QString::fromUtf8(kExpenses[r.below(9)]);
          detail = QString::fromUtf8(kExpenseDetails[r.below(10)]);
          // The cube leans even harder toward small expenses, between 500 and 200000.
          out = RoundHalf(500 + 199500 * r.unit() * r.unit() * r.unit(), -2);
        }
        // A few entries carry both, as an advance paid back in part.
        if (r.chance(0.02)) (income ? out : in) = RoundHalf(100 + 9900 * r.unit(), -2);
        ExecOrThrow(sql, {date, ctype, subcode, account, detail, in, out});
      }
      tx.commit();
    }
  } catch (const DbException& e) {
    // Days committed before the failing one stay written.
    QTextStream(stderr) << "cash book: " << e.info().description << "\n";
    return false;
  }
  return true;
}

}  // namespace gen
