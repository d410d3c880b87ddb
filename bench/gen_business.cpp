// Makes a program folder holding a generated business to measure the
// program on: places and warehouses, customers and products, opening
// balances and stock, three years of sales and purchase slips with their
// receipts and payments, every month closed but the last two, the moves
// between warehouses, production entries and stock adjustments of every
// working day, and the cash book of the first place over the last year. The same seed
// gives the same database. It ends by checking that the balances and the
// stock agree with the slips and that the database is sound.
//
//   gen_business FOLDER [--seed N] [--places N] [--warehouses N]
//                [--customers N] [--products N] [--lines N] [--years N]
//                [--cash-entries N] [--server]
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  gen::Settings settings;
  if (!parse(app.arguments(), settings)) {
    err << "usage: gen_business FOLDER [--seed N] [--places N] [--warehouses N] [--customers N]"
           " [--products N] [--lines N] [--years N] [--cash-entries N] [--server]\n";
    return 2;
  }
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
  // Every month is closed but the last two, as the program closes them:
  // customers' balances and stock layers, one write.
  if (!CloseMonths(gen::FirstDay(settings).toString(QStringLiteral("yyyy-MM")),
                   settings.last.addMonths(-2).toString(QStringLiteral("yyyy-MM"))))
    return 1;
  phase("month closings", clock);

  out << QStringLiteral(
             "rows: %1 sale, %2 buy, %3 receive, %4 payment, %5 cust_base, %6 invn_real,"
             " %7 cashbook, %8 invn_move, %9 makelist_m, %10 makelist_d, %11 invn_edit\n")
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
             .arg(count(QStringLiteral("SELECT COUNT(*) FROM invn_edit")));
  out << QStringLiteral(
             "special prices asked %1, stock warnings %2, credit-limit warnings %3,"
             " other boxes %4\n")
             .arg(seam.questions)
             .arg(seam.stockWarnings)
             .arg(seam.limitWarnings)
             .arg(seam.failures);
  out << "checks:\n";
  out.flush();
  bool sound = check(settings, true) && seam.failures == 0;
  phase("checks", clock);
  if (settings.server) {
    out << "checks on a copy on the server:";
    out.flush();
    bool serverSound = false;
    bench::MeasureOnServerCopy([&](const db::ServerParams&) {
      serverSound = check(settings, false);
      out.flush();
    });
    sound = sound && serverSound;
    phase("copy to the server and its checks", clock);
  }
  out << QStringLiteral("%1 %2 s\n")
             .arg(QStringLiteral("total"), -44)
             .arg(total.elapsed() / 1000.0, 8, 'f', 1);
  CloseAdoObj(g_oMainConn);
  return sound ? 0 : 1;
}
