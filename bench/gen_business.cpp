// Makes a program folder holding a generated business to measure the
// program on: places and warehouses, customers and products, opening
// balances and stock, three years of sales and purchase slips with their
// receipts and payments, every month closed but the last two, the moves
// between warehouses, production entries and stock adjustments of every
// working day, the cash book of the first place over the last year, and
// bills taken and given with their receipts and payments. The same seed
// gives the same database. It ends by checking that the balances and the
// stock agree with the slips, that every bill is named by its receipt or
// payment, and that the database is sound.
//
//   gen_business FOLDER [--seed N] [--places N] [--warehouses N]
//                [--customers N] [--products N] [--lines N] [--years N]
//                [--cash-entries N] [--server]
//   gen_business FOLDER --only bills [--seed N] [--server]
//
// With --only bills the bills alone are added to a business made before the
// generator made them (on a copy: it writes into FOLDER): its closed months
// are reopened and closed again after the bills, then the checks run.
//
// With --server the checks run again on a copy of the business on the
// PostgreSQL server of libpq's environment (PGHOST, PGPORT, PGUSER), so
// that the statements the program shares between the engines are seen to
// agree on the same rows.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include "business/balances.h"
#include "core/database.h"
#include "core/options.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "core/session_options.h"
#include "gen_business.h"
#include "platform/paths.h"
#include "tools/month_closing.h"

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

bool parse(const QStringList& args, gen::Settings& s) {
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args.at(i);
    if (!a.startsWith(QStringLiteral("--"))) {
      if (!s.folder.isEmpty()) return false;
      s.folder = a;
      continue;
    }
    if (a == QLatin1String("--server")) {
      s.server = true;
      continue;
    }
    if (i + 1 >= args.size()) return false;
    if (a == QLatin1String("--only")) {
      if (args.at(++i) != QLatin1String("bills")) return false;
      s.billsOnly = true;
      continue;
    }
    bool ok = false;
    const qint64 v = args.at(++i).toLongLong(&ok);
    if (!ok || v < 0) return false;
    if (a == QLatin1String("--seed"))
      s.seed = std::uint64_t(v);
    else if (a == QLatin1String("--places"))
      s.places = int(v);
    else if (a == QLatin1String("--warehouses"))
      s.warehouses = int(v);
    else if (a == QLatin1String("--customers"))
      s.customers = int(v);
    else if (a == QLatin1String("--products"))
      s.products = int(v);
    else if (a == QLatin1String("--lines"))
      s.lines = v;
    else if (a == QLatin1String("--years"))
      s.years = int(v);
    else if (a == QLatin1String("--cash-entries"))
      s.cashEntries = int(v);
    else
      return false;
  }
  return !s.folder.isEmpty() && s.places >= 1 && s.warehouses >= 1 && s.customers >= 1 &&
         s.products >= 1 && s.years >= 1;
}

void phase(const char* what, QElapsedTimer& clock) {
  out << QStringLiteral("%1 %2 s\n")
             .arg(QLatin1String(what), -44)
             .arg(clock.elapsed() / 1000.0, 8, 'f', 1);
  out.flush();
  clock.restart();
}

qint64 count(const QString& sql) { return GetSQLValue(sql).toLongLong(); }

// The bills' random stream, apart from the others so that what the
// generator made before them stays the same for a seed.
constexpr std::uint64_t kBillStream = 51;

// Balances and stock against the slips, GetCustBalance against the running
// balance over the closed months, and on SQLite the database's own check.
bool check(const gen::Settings& s, bool onSqlite) {
  bool sound = true;
  const auto expectNone = [&](const char* what, const QString& sql) {
    const qint64 n = count(sql);
    out << QStringLiteral("  %1: %2\n")
               .arg(QLatin1String(what), -52)
               .arg(n == 0 ? QStringLiteral("ok") : QString::number(n) + QStringLiteral(" wrong"));
    if (n != 0) sound = false;
  };
  expectNone("receivable = opening + sales - receipts",
             QStringLiteral(
                 "SELECT COUNT(*) FROM customer AS c WHERE ABS(c.curn_baln_sale - (c.cust_base_sale"
                 " + COALESCE((SELECT SUM(total) FROM sale WHERE ccode = c.code), 0)"
                 " - COALESCE((SELECT SUM(amount + dc) FROM receive WHERE ccode = c.code), 0)))"
                 " > 0.005"));
  expectNone("payable = opening + purchases - payments",
             QStringLiteral(
                 "SELECT COUNT(*) FROM customer AS c WHERE ABS(c.curn_baln_buy - (c.cust_base_buy"
                 " + COALESCE((SELECT SUM(total) FROM buy WHERE ccode = c.code), 0)"
                 " - COALESCE((SELECT SUM(amount + dc) FROM payment WHERE ccode = c.code), 0)))"
                 " > 0.005"));
  expectNone(
      "stock = opening + in - out",
      QStringLiteral("WITH moved AS (SELECT ocode, scode, pcode, SUM(qnt) AS qnt FROM"
                     " (SELECT ocode, scode, pcode, qnt FROM buy"
                     " UNION ALL SELECT ocode, scode, pcode, -qnt FROM sale"
                     " UNION ALL SELECT ocode_i, scode_i, pcode, qnt FROM invn_move"
                     " UNION ALL SELECT ocode_o, scode_o, pcode, -qnt FROM invn_move"
                     " UNION ALL SELECT ocode, scode, pcode, qnt FROM makelist_m"
                     " UNION ALL SELECT m.ocode, m.scode, d.pcode, -d.qnt FROM makelist_d AS d"
                     " INNER JOIN makelist_m AS m ON m.code = d.code"
                     " UNION ALL SELECT ocode, scode, pcode, qnt FROM invn_edit) AS m"
                     " GROUP BY ocode, scode, pcode)"
                     " SELECT COUNT(*) FROM invn_real AS r"
                     " LEFT JOIN invn_base AS b ON b.yyyymm = '000000' AND b.ocode = r.ocode"
                     " AND b.scode = r.scode AND b.pcode = r.pcode"
                     " LEFT JOIN moved AS m ON m.ocode = r.ocode AND m.scode = r.scode"
                     " AND m.pcode = r.pcode"
                     " WHERE ABS(r.qnt - COALESCE(b.qnt, 0) - COALESCE(m.qnt, 0)) > 0.0001"));
  // A bill is recorded with the receipt (payment) that brought it, and the
  // number of every bill row names a bill.
  expectNone("every bill named by a settlement of its side",
             QStringLiteral("SELECT COUNT(*) FROM billnote AS b WHERE NOT EXISTS (SELECT 1 FROM"
                            " receive AS r WHERE b.part = 1 AND r.subcode = b.code AND"
                            " r.type IN (2, 3, 4)) AND NOT EXISTS (SELECT 1 FROM payment AS p"
                            " WHERE b.part = 0 AND p.subcode = b.code AND p.type IN (2, 3, 4))"));
  expectNone("every numbered bill row names a bill",
             QStringLiteral("SELECT COUNT(*) FROM (SELECT subcode FROM receive WHERE type IN"
                            " (2, 3, 4) AND subcode <> '' UNION ALL SELECT subcode FROM payment"
                            " WHERE type IN (2, 3, 4) AND subcode <> '') AS r WHERE NOT EXISTS"
                            " (SELECT 1 FROM billnote AS b WHERE b.code = r.subcode)"));
  // The balance at the last day from the closed months equals the running one.
  int differ = 0;
  const QString last = s.last.toString(QStringLiteral("yyyy-MM-dd"));
  DbQuery customers(
      QStringLiteral("SELECT code, curn_baln_buy, curn_baln_sale FROM customer"
                     " ORDER BY code LIMIT 200"));
  while (customers.next())
    for (int side = 0; side < 2; ++side)
      if (std::abs(GetCustBalance(customers.text(0), side, last) - customers.number(1 + side)) >
          0.005)
        ++differ;
  out << QStringLiteral("  %1: %2\n")
             .arg(QStringLiteral("GetCustBalance at the last day (200)"), -52)
             .arg(differ == 0 ? QStringLiteral("ok")
                              : QString::number(differ) + QStringLiteral(" wrong"));
  if (differ != 0) sound = false;
  if (!onSqlite) return sound;
  const QString integrity = GetSQLValue(QStringLiteral("PRAGMA integrity_check")).toString();
  out << QStringLiteral("  %1: %2\n").arg(QStringLiteral("integrity check"), -52).arg(integrity);
  return sound && integrity == QLatin1String("ok");
}

// The checks on the business open, then again on a server copy when asked.
bool checkAll(const gen::Settings& s, QElapsedTimer& clock) {
  out << "checks:\n";
  out.flush();
  bool sound = check(s, true);
  phase("checks", clock);
  if (s.server) {
    out << "checks on a copy on the server:";
    out.flush();
    bool serverSound = false;
    bench::MeasureOnServerCopy([&](const db::ServerParams&) {
      serverSound = check(s, false);
      out.flush();
    });
    sound = sound && serverSound;
    phase("copy to the server and its checks", clock);
  }
  return sound;
}

// --only bills: the bills added to a business generated without them.
int addBills(gen::Settings& s) {
  if (!QFileInfo::exists(s.folder + QStringLiteral("/DBS/dbMain.db"))) {
    err << s.folder << "/DBS/dbMain.db: no generated business there\n";
    return 2;
  }
  QElapsedTimer clock;
  clock.start();
  bench::AnsweringSeam seam(s.seed + 1);
  InstallSeam(&seam);
  if (!bench::OpenGeneratedBusiness(s.folder)) return 1;
  s.last = QDate::fromString(
      GetSQLValue(QStringLiteral("SELECT MAX(dealdate) FROM sale")).toString(), Qt::ISODate);
  seam.m_now = QDateTime(s.last, QTime(18, 0));
  // A closed month refuses the bills' writes, as it refuses a user's: the
  // months are reopened from the first month of trade, as a user entering
  // late bills would, and closed again afterwards through the program's
  // closing. A business whose month rows cannot be reopened gets bills in
  // its open months only.
  const QString closed = g_sLockMon;
  const QString firstMonth =
      GetSQLValue(QStringLiteral("SELECT MIN(dealdate) FROM sale")).toString().left(7);
  bool reopened = false;
  if (!closed.isEmpty() && closed != QLatin1String("000000")) {
    reopened = ReopenFrom(firstMonth);
    if (!reopened) out << "the closed months could not be reopened: bills in the open ones only\n";
    phase("months reopened", clock);
  }
  if (!gen::MakeBills(s.seed + kBillStream)) return 1;
  phase("bills", clock);
  if (reopened) {
    const QString to = closed.left(4) + QLatin1Char('-') + closed.mid(4, 2);
    if (!CloseMonths(firstMonth, to)) return 1;
    phase("month closings", clock);
  }
  out << QStringLiteral("rows: %1 billnote, %2 receive, %3 payment\n")
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM billnote")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM receive")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM payment")));
  const bool sound = checkAll(s, clock) && seam.failures == 0;
  CloseAdoObj(g_oMainConn);
  return sound ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  gen::Settings settings;
  if (!parse(app.arguments(), settings)) {
    err << "usage: gen_business FOLDER [--seed N] [--places N] [--warehouses N] [--customers N]"
           " [--products N] [--lines N] [--years N] [--cash-entries N] [--server]\n"
           "       gen_business FOLDER --only bills [--seed N] [--server]\n";
    return 2;
  }
  if (settings.billsOnly) return addBills(settings);
  const QString dbFile = settings.folder + QStringLiteral("/DBS/dbMain.db");
  if (QFileInfo::exists(dbFile)) {
    err << dbFile << " exists: give a new folder\n";
    return 2;
  }
  QElapsedTimer total;
  total.start();
  QElapsedTimer clock;
  clock.start();

  QString error;
  SetProgramFolder(settings.folder);
  if (!SetupProgramFolder(settings.folder, &error)) {
    err << error << "\n";
    return 1;
  }
  bench::AnsweringSeam seam(settings.seed + 1);
  seam.m_now = QDateTime(settings.last, QTime(18, 0));
  InstallSeam(&seam);
  g_sAppName = QString::fromUtf8(kAppTitle);
  if (!OpenConnection(g_oMainConn, dbFile, QString())) return 1;
  g_sDBFolder = settings.folder + QStringLiteral("/DBS");
  g_sUCode = QStringLiteral("00");
  g_iOCode = 1;
  // Whole-won amounts, VAT rounded half, multiple prices rounded to tens,
  // both stock warnings: the settings of a typical shop.
  for (const auto& [key, value] : {std::pair{"부가세소수처리", "1"}, std::pair{"원단위처리", "1"},
                                   std::pair{"적정재고부족알림", "3"}})
    SetOption(QString::fromUtf8(key), QString::fromUtf8(value));
  if (!ReadOptions()) return 1;
  phase("program folder", clock);

  gen::Business business;
  business.settings = settings;
  business.random = shape::Random(settings.seed);
  if (!gen::MakeMasters(business)) return 1;
  phase("master data and opening rows", clock);
  if (!gen::MakeTrade(business)) return 1;
  phase("slips, receipts and payments", clock);
  if (!gen::MakeStock(business)) return 1;
  phase("stock moves, production, adjustments", clock);
  if (!gen::MakeCashBook(business)) return 1;
  phase("cash book", clock);
  if (!gen::MakeAnalysis(business)) return 1;
  phase("vehicles, edit log, samples, special discounts", clock);
  if (!gen::MakeBills(settings.seed + kBillStream)) return 1;
  phase("bills and their receipts and payments", clock);
  // Every month is closed but the last two, as the program closes them:
  // customers' balances and stock layers, one write.
  if (!CloseMonths(gen::FirstDay(settings).toString(QStringLiteral("yyyy-MM")),
                   settings.last.addMonths(-2).toString(QStringLiteral("yyyy-MM"))))
    return 1;
  phase("month closings", clock);

  out << QStringLiteral(
             "rows: %1 sale, %2 buy, %3 receive, %4 payment, %5 cust_base, %6 invn_real,"
             " %7 cashbook, %8 invn_move, %9 makelist_m, %10 makelist_d, %11 invn_edit,"
             " %12 billnote\n")
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM sale")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM buy")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM receive")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM payment")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM cust_base")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM invn_real")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM cashbook")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM invn_move")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM makelist_m")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM makelist_d")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM invn_edit")))
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM billnote")));
  out << QStringLiteral(
             "special prices asked %1, stock warnings %2, credit-limit warnings %3,"
             " other boxes %4\n")
             .arg(seam.questions)
             .arg(seam.stockWarnings)
             .arg(seam.limitWarnings)
             .arg(seam.failures);
  const bool sound = checkAll(settings, clock) && seam.failures == 0;
  out << QStringLiteral("%1 %2 s\n")
             .arg(QStringLiteral("total"), -44)
             .arg(total.elapsed() / 1000.0, 8, 'f', 1);
  CloseAdoObj(g_oMainConn);
  return sound ? 0 : 1;
}
