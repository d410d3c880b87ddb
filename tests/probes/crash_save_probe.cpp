#include <QCoreApplication>
#include <cstdio>

#include "core/database.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/storehouse_store.h"
#include "probe_database.h"

// crash_save_probe DATABASE RUN: DATABASE is an SQLite file or
// "postgresql:NAME" on the server libpq's environment names. Saves records with rows of their own
// through the program's stores, one after the other, until it is killed: a
// warehouse (its stock rows at every place), a staff user, a business place
// (its stock and price rows in every warehouse). Prints "begin" before each
// save and "ack <table> <code>" once it is committed.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  const QString run = QString::fromLatin1(argv[2]);
  if (!OpenProbeDatabase(QString::fromLocal8Bit(argv[1]))) return 1;
  for (int i = 0;; ++i) {
    std::puts("begin");
    std::fflush(stdout);
    QString table;
    QString code;
    bool ok = false;
    switch (i % 3) {
      case 0: {
        StorehouseRecord r;
        r[kSHouseName] = QStringLiteral("창고 %1-%2").arg(run).arg(i);
        ok = StorehouseStore().save(r, kModeNew, true).ok;
        table = QStringLiteral("storehouse");
        code = r[kSHouseCode];
        break;
      }
      case 1: {
        StaffRecord r;
        r[kUserLogin] = QStringLiteral("U%1X%2").arg(run).arg(i);
        r[kUserName] = QStringLiteral("직원 %1-%2").arg(run).arg(i);
        r.ocode = 1;
        ok = StaffStore::save(r, kModeNew, true).ok;
        table = QStringLiteral("local_user");
        code = r[kUserCode];
        break;
      }
      default: {
        OfficeRecord r;
        r[kOfficeName] = QStringLiteral("지점 %1-%2").arg(run).arg(i);
        ok = OfficeStore().save(r, kModeNew, true).ok;
        table = QStringLiteral("office");
        code = r[kOfficeCode];
      }
    }
    if (!ok) {
      std::puts("failed");
      return 1;
    }
    std::printf("ack %s %s\n", table.toUtf8().constData(), code.toUtf8().constData());
    std::fflush(stdout);
  }
}
