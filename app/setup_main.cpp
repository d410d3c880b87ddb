#include <QCoreApplication>
#include <QTextStream>

#include "core/program_folder.h"

// belmoor-setup FOLDER: prepares a program folder (data folders and the
// sample databases in DBS/). What is already there is left as it is.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream err(stderr);
  if (args.size() != 2) {
    err << "usage: belmoor-setup PROGRAM_FOLDER\n";
    return 2;
  }
  QString error;
  if (!SetupProgramFolder(args.at(1), &error)) {
    err << error << "\n";
    return 1;
  }
  return 0;
}
