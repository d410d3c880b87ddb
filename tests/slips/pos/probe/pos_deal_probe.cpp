#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include "core/database.h"
#include "core/session.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "probe_database.h"
#include "recording_seam.h"
#include "slips/pos/pos_store.h"

// pos_deal_probe DATABASE COUNT
// One counter ringing up deals as fast as it can: COUNT deals of one line
// of product "P1" for customer "C1" on 2005-08-25 by user "01", each saved
// by the counter's first save. DATABASE is an SQLite file or
// "postgresql:NAME" on the server libpq's environment names. Prints
// "deal NUMBER" per saved deal, "box: …" for every box shown, "failed: …"
// for a save that did not report success, and exits 1 when anything failed.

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
  g_sUCode = QStringLiteral("01");

  QTextStream& out = RecordingSeam::out();
  int failed = 0;
  for (int i = 1; i <= count; ++i) {
    PosDeal deal;
    deal.dealdate = QStringLiteral("2005-08-25");
    deal.ccode = QStringLiteral("C1");
    try {
      const std::optional<PosProduct> pen = FindScannedProduct(QStringLiteral("P1"), deal.ccode);
      if (pen) deal.lines.push_back(NewPosLine(*pen, 1));
    } catch (const DbException& e) {
      out << "failed: read " << e.info().description << Qt::endl;
    }
    if (deal.lines.empty() || !SaveNewDeal(deal)) {
      out << "failed: deal " << i << Qt::endl;
      ++failed;
      continue;
    }
    out << "deal " << deal.deallistno << Qt::endl;
  }
  CloseAdoObj(g_oMainConn);
  return failed == 0 && seam.boxes == 0 ? 0 : 1;
}
