#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "probe_database.h"
#include "recording_seam.h"
#include "slips/trade/slip_line_save.h"

// slip_save_probe DATABASE COUNT
// One workstation entering sales lines as fast as it can: COUNT times a new
// line of customer "C1" and product "P1" on 2026-12-12 by the administrator
// "00", then its quantity changed to 2, through the program's line save.
// DATABASE is an SQLite file or "postgresql:NAME" on the server libpq's
// environment names. Prints "line CODE" per saved line, "box: …" for every
// box shown, "failed: …" for a save that did not report success, and exits
// 1 when anything failed.

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  const QString target = QString::fromLocal8Bit(argv[1]);
  const int count = QByteArray(argv[2]).toInt();

  RecordingSeam seam;
  InstallSeam(&seam);
  QTemporaryDir settings;
  SetSettingsFolder(settings.path());
  if (!OpenProbeDatabase(target)) return 1;

  slip::SlipState state;
  state.side = 1;
  state.ccode = QStringLiteral("C1");
  state.charge = QStringLiteral("00");
  state.month = QStringLiteral("2026-12");
  slip::SlipLine entry;
  entry.day = QStringLiteral("12");
  entry.pcode = QStringLiteral("P1");
  entry.pname = QStringLiteral("볼펜");

  QTextStream& out = RecordingSeam::out();
  int failed = 0;
  for (int i = 1; i <= count; ++i) {
    const slip::LineSaveResult added = slip::SaveLine(state, entry, slip::SaveMode::NewLine);
    if (!added.saved) {
      out << "failed: new line " << i << Qt::endl;
      ++failed;
      continue;
    }
    slip::SlipLine line = *added.shown;
    line.qnt = 2;
    const slip::LineSaveResult two =
        slip::SaveLine(state, line, slip::SaveMode::Change,
                       {slip::kColQnt, QStringLiteral("1"), QStringLiteral("2")});
    if (!two.saved) {
      out << "failed: quantity of " << line.code << Qt::endl;
      ++failed;
      continue;
    }
    out << "line " << line.code << Qt::endl;
  }
  CloseAdoObj(g_oMainConn);
  return failed == 0 && seam.boxes == 0 ? 0 : 1;
}
