#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/storehouse_store.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "probe_database.h"
#include "recording_seam.h"

// master_save_probe DATABASE WORKER COUNT
// One workstation saving masters as fast as it can: COUNT times a new
// business place, a new warehouse and a new staff user, each with the auto
// code, through the program's own stores. DATABASE is an SQLite file or
// "postgresql:NAME" on the server libpq's environment names. Prints one
// line per save ("place 7", "house 3", "user 0C"), "box: …" for every box
// shown, "failed: …" for a save that did not report success, and exits 1
// when anything failed.

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) return 2;
  const QString target = QString::fromLocal8Bit(argv[1]);
  const QString worker = QString::fromLocal8Bit(argv[2]);
  const int count = QByteArray(argv[3]).toInt();

  RecordingSeam seam;
  InstallSeam(&seam);
  QTemporaryDir settings;
  SetSettingsFolder(settings.path());
  g_sLoginID = QStringLiteral("ADMIN");
  if (!OpenProbeDatabase(target)) return 1;

  QTextStream& out = RecordingSeam::out();
  int failed = 0;
  auto report = [&](bool saved, const char* kind, const QString& code, const QString& name) {
    if (saved) {
      out << kind << ' ' << code << Qt::endl;
    } else {
      out << "failed: " << kind << ' ' << name << Qt::endl;
      ++failed;
    }
  };
  for (int i = 1; i <= count; ++i) {
    const QString name = QStringLiteral("%1-%2").arg(worker).arg(i);
    OfficeRecord place;
    place[kOfficeName] = QStringLiteral("지점 ") + name;
    report(OfficeStore().save(place, kModeNew, true).ok, "place", place[kOfficeCode], name);

    StorehouseRecord house;
    house[kSHouseName] = QStringLiteral("창고 ") + name;
    report(StorehouseStore().save(house, kModeNew, true).ok, "house", house[kSHouseCode], name);

    StaffRecord user;
    user[kUserLogin] = QStringLiteral("U") + QString(name).remove(QLatin1Char('-'));
    user[kUserName] = QStringLiteral("직원 ") + name;
    user.ocode = 1;
    report(StaffStore::save(user, kModeNew, true).ok, "user", user[kUserCode], name);
  }
  CloseAdoObj(g_oMainConn);
  return failed == 0 && seam.boxes == 0 ? 0 : 1;
}
