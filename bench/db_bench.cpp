// The cost of the program's data layer against the bare client library doing
// the same bound statements in the same run, on both engines (db_layer.cpp
// tells what is measured). Prints milliseconds and the ratio ours / bare; it
// is not a test.
//
//   db_bench [transactions] [reads] [rows] [sqlite|postgres]
//            (default 1000 transactions, 1000 reads of 10000 rows, both engines)
//
// PostgreSQL: skipped when no server answers in libpq's environment.

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "core/session.h"
#include "db_layer.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int transactions = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int reads = argc > 2 ? std::atoi(argv[2]) : 1000;
  const int rows = argc > 3 ? std::atoi(argv[3]) : 10000;
  const QByteArray only = argc > 4 ? QByteArray(argv[4]) : QByteArray();  // "sqlite", "postgres"
  std::printf("p50 and p99 of %d transactions and %d reads, ours and bare in turn (built as %s)\n",
              transactions, reads, BELMOOR_BUILD_FLAGS);
  if (only.isEmpty() || only == "sqlite")
    bench::MeasureDataLayer(db::Engine::Sqlite, transactions, reads, rows);
  if (only.isEmpty() || only == "postgres")
    bench::MeasureDataLayer(db::Engine::Postgres, transactions, reads, rows);
  return 0;
}
