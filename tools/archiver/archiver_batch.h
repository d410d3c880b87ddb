#pragma once

#include <QString>
#include <QTextStream>

#include "tools/archiver/archiver_jobs.h"

// The archiver without its window, for scripts and scheduled backups:
// "Pellacomp.EXE [SERVERUP|AS|HDDAUTO|UNZIP] --batch [--archive FILE]
// [--wait SECONDS]". Asks nothing; a restore takes the archive named, or
// the newest one, and waits at most the seconds given for the program to
// end everywhere.
struct ArchiverBatchOptions {
  ArchiverCommand command;
  QString archive;
  int waitSeconds = 60;
};

enum ArchiverExit {
  kArchiverDone = 0,
  kArchiverFailed = 1,
  kArchiverUsage = 2,
  kArchiverInUse = 3
};

// The options of a command line; false when it cannot be read.
bool ParseArchiverBatch(const QStringList& arguments, ArchiverBatchOptions* options, bool* batch);

// Runs the command and tells the outcome on `out`, one line.
int RunArchiverBatch(const ArchiverBatchOptions& options, MainDatabase& database, QTextStream& out);
