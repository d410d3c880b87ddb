// Speed of the customer windows on a large business: 50 000 customers of
// one place (half customers, three in ten suppliers, two in ten of both
// sides) with 120 months of balance rows each. Prints figures (median of
// several runs); it is not a test.
//
//   customers_bench [customers] [months]     (default 50000 120)

#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "common/find_fields.h"
#include "common/ui/form_look.h"
#include "core/database.h"
#include "core/session.h"
#include "core/text.h"
#include "masterdata/master_lists.h"
#include "masters/customers/customer_lists.h"
#include "masters/customers/customer_store.h"
#include "masters/customers/ui/FrmCust_admin.h"
#include "masters/customers/ui/FrmCust_sel.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// The median of the runs, and what the work gave (rows found; -1 nothing).
void measure(const QString& what, int runs, const std::function<qsizetype()>& work) {
  // Each run overwrites this count, so the last run's count is printed; a work that returns -1
  // prints the time alone.
  qsizetype rows = -1;
  const double ms = bench::medianMs(runs, [&] { rows = work(); });
  if (rows >= 0)
    std::printf("%-58s %9.2f ms  (%lld rows)\n", qPrintable(what), ms,
                static_cast<long long>(rows));
  else
    std::printf("%-58s %9.2f ms\n", qPrintable(what), ms);
}

// The customers and their balance rows, written in bulk.
void generate(int customers, int months) {
  // Every customer and balance row goes in one transaction, committed only at the end of generate.
  DbTransaction tx(DbTransaction::Failure::Throw);
  const QString syllables = QStringLiteral("가나다라마바사아자차카타파하한빛대우성진");
  for (int i = 1; i <= customers; ++i) {
    // The last digit of i picks the side: 0 to 4 customer, 5 to 7 supplier, 8 and 9 both sides, so
    // i = 17 is a supplier.
    const int part = i % 10 < 5 ? kCustomer : (i % 10 < 8 ? kSupplier : kBothSides);
    QString name;
    // Three syllables are picked by the digits of i in base syllables.size(), lowest digit first:
    // with 20 syllables, i = 21 gives indexes 1, 1, 0.
    for (int k = 0, n = i; k < 3; ++k, n /= int(syllables.size()))
      name += syllables.at(n % syllables.size());
    // The number after the fixed suffix keeps every name distinct, whatever its syllables.
    name += QStringLiteral("상사%1").arg(i);
    // The middle part is 300 plus i % 700 and the last part is i % 10000 padded to four digits: i
    // = 1234 gives 02-834-1234, the number the picker searches for below.
    const QString tel =
        QStringLiteral("02-%1-%2").arg(300 + i % 700).arg(i % 10000, 4, 10, QLatin1Char('0'));
    const QString mobile = QStringLiteral("010-%1-%2")
                               .arg(1000 + i % 9000)
                               .arg((i * 7) % 10000, 4, 10, QLatin1Char('0'));
    // The code is i padded to six digits (i = 123 gives 000123, the customer edited below), and
    // both sale balances are (i % 1000) × 10.
    ExecOrThrow(
        QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part,"
                       " telno1, hpno, addr1, addr2, cust_base_sale, curn_baln_sale)"
                       " VALUES (?, 1, ?, ?, ?, ?, ?, '서울 중구 세종대로', ?, ?, ?)"),
        {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("(주)") + name, name,
         part, tel, mobile, QString::number(i % 300), i % 1000 * 10.0, i % 1000 * 10.0});
  }
  // Months 2017-01 on, as the month closings would have left them.
  ExecOrThrow(QStringLiteral(
                  "WITH RECURSIVE m(i) AS (SELECT -1 UNION ALL SELECT i + 1 FROM m WHERE i < ?)"
                  " INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale)"
                  " SELECT CASE WHEN m.i < 0 THEN '000000' ELSE CAST(2017 + m.i / 12 AS TEXT) ||"
                  " CASE WHEN m.i % 12 < 9 THEN '0' ELSE '' END || CAST(m.i % 12 + 1 AS TEXT) END,"
                  " c.code, c.cust_base_buy, c.cust_base_sale FROM customer AS c, m"),
              {months - 1});
  // The balance rows are read from the customer rows inserted above, so both need this one commit
  // to be kept.
  tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless the caller chose a platform, so the windows can be shown with no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ApplyProgramLook();
  const int customers = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
  const int months = argc > 2 ? QByteArray(argv[2]).toInt() : 120;

  QTemporaryDir dir;
  bench::QuietSeam seam;
  // The quiet seam answers the program's interactions during the bench; the previous one is put
  // back before exit.
  Interaction* const previousSeam = InstallSeam(&seam);
  if (bench::OpenNewProgramFolder(dir).isEmpty()) return 1;

  QElapsedTimer t;
  t.start();
  generate(customers, months);
  // The recursive count runs from -1 to months - 1, so each customer gets an opening row '000000'
  // plus one row per month: 50 000 × 121 = 6 050 000 rows by default.
  std::printf("%d customers, %d balance rows, generated in %.1f s (built as %s)\n\n", customers,
              CountRows(QStringLiteral("cust_base")), double(t.elapsed()) / 1000,
              BELMOOR_BUILD_FLAGS);

  constexpr int kRuns = 7;
  FindFieldList fields;
  SetUpSelector(fields, QLatin1String(CustomerLists::kPickerForm), CustomerLists::pickerFields());
  // The picker's query with the default fields (code, company name, short
  // name) and no row limiter, then the window: its query, its grid filled.
  const std::pair<const char*, const char*> words[] = {{"a name", "상사4999"},
                                                       {"a name matching many", "가나"},
                                                       {"a telephone number", "028341234"}};
  // Each word is timed twice: the store's query alone, then a picker window running the same
  // search.
  for (const auto& [what, word] : words) {
    const QString w = QString::fromUtf8(word);
    measure(QStringLiteral("picker query: %1 (\"%2\")").arg(QLatin1String(what), w), kRuns, [&] {
      return CustomerLists::pick({fields, w, QStringLiteral("2")}, RowLimit()).size();
    });
    measure(QStringLiteral("FrmCust_sel FindRecords: %1").arg(QLatin1String(what)), kRuns, [&] {
      FrmCust_sel picker;
      return qsizetype(picker.FindRecords(w, QStringLiteral("2")));
    });
  }
  measure(QStringLiteral("list query: the customers' tab"), kRuns,
          [] { return CustomerLists::list(kCustomer, {}, RowLimit()).size(); });
  measure(QStringLiteral("list query: the tab of both sides"), kRuns,
          [] { return CustomerLists::list(kBothSides, {}, RowLimit()).size(); });
  measure(QStringLiteral("list query: the customers' tab, \"Tel,HP\" ending 1234"), kRuns, [] {
    return CustomerLists::list(
               kCustomer,
               {QStringLiteral("c.telno1,c.hpno"), QStringLiteral("1234"), QStringLiteral("*s")},
               RowLimit())
        .size();
  });
  // Only the time is printed, since countBySide's result is not turned into a row count.
  measure(QStringLiteral("tab counts"), kRuns, [] {
    CustomerLists::countBySide();
    return qsizetype(-1);
  });
  {
    FrmCust_admin list;
    // Sized, shown and its events processed first, so the timed refreshes work on a laid-out
    // window.
    list.resize(1200, 800);
    list.show();
    QApplication::processEvents();
    measure(QStringLiteral("FrmCust_admin Refresh_Sheet: the customers' tab"), kRuns, [&] {
      list.Refresh_Sheet();
      return qsizetype(list.spList()->sheet().rows());
    });
    measure(QStringLiteral("FrmCust_admin: to the tab of both sides and back"), kRuns, [&] {
      // The part values are used directly as tab indexes; the window goes to both sides and back
      // to customers.
      list.TabStrip1()->setCurrentIndex(kBothSides);
      list.TabStrip1()->setCurrentIndex(kCustomer);
      return qsizetype(-1);
    });
  }

  // The counter lives outside the timed work, so each run's new customer gets its own name.
  int n = 0;
  measure(QStringLiteral("new customer saved (auto code, opening + every month)"), kRuns, [&] {
    CustomerRecord c;
    c[kCustName] = c[kCustAlias] = QStringLiteral("벤치 신규 %1").arg(++n);
    c[kCustBaseSale] = QStringLiteral("1000");
    if (!CustomerStore::save(c, kModeNew, true).ok) std::printf("save failed\n");
    return qsizetype(-1);
  });
  // The same customer each run, its receivable 10 higher each time: 1230 at the start for customer
  // 123.
  measure(QStringLiteral("opening receivable changed (every balance row moved)"), kRuns, [] {
    CustomerRecord c;
    CustomerStore::load(QStringLiteral("000123"), c);
    c[kCustBaseSale] = QString::number(TypedAmount(c[kCustBaseSale]) + 10);
    if (!CustomerStore::save(c, kModeEdit, true).ok) std::printf("save failed\n");
    return qsizetype(-1);
  });
  // The months a new customer is given, found as the save finds them and
  // as one grouping over every row.
  measure(QStringLiteral("the months kept, one index seek each"), kRuns, [] {
    // Each query asks for the smallest month above the last one found; starting at '000000' skips
    // the opening rows, and the loop stops when no month is left and the value reads as empty.
    qsizetype months = 0;
    QString m = QStringLiteral("000000");
    while (!(m = NullToStr(GetSQLValue(
                 QStringLiteral("SELECT MIN(yyyymm) FROM cust_base WHERE yyyymm > ?"), {m})))
                .isEmpty())
      ++months;
    return months;
  });
  // Three runs only: this grouping reads every balance row.
  measure(QStringLiteral("the months kept, GROUP BY over every row"), 3, [] {
    Recordset rs;
    return qsizetype(OpenRecordset(rs, QStringLiteral("SELECT yyyymm FROM cust_base"
                                                      " WHERE yyyymm <> '000000'"
                                                      " GROUP BY yyyymm ORDER BY yyyymm")));
  });
  measure(QStringLiteral("repair of opening rows, nothing to repair"), 3,
          [] { return qsizetype(CustomerStore::RepairOpeningBalances().found); });

  // The main connection is closed before the previous seam returns.
  g_oMainConn.reset();
  InstallSeam(previousSeam);
  return 0;
}
