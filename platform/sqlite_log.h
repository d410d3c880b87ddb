#pragma once

#include <QtGlobal>

#include "platform/db.h"

// What a connection's copies of its write-ahead log into the database file
// have done, seen from outside. A commit that takes the log past another
// 1 000 pages asks a thread of the connection's own to copy it
// (platform/sqlite_db.cpp); the copy writes the file and flushes it while
// the program goes on. A benchmark that runs two databases in turn on one
// disk needs to know when one side's copy runs during the other side's
// timed work, and a test needs to wait for a copy without guessing how long
// it takes. Looking changes nothing a commit does. (A log ten times the
// mark long is copied by the commit itself; that copy is the commit's time
// and is not counted here.)
namespace db {

struct LogCopies {
  qint64 asked = 0;  // times a commit asked the thread to copy
  qint64 begun = 0;  // copies the thread began (several asks may make one)
  qint64 ended = 0;  // copies ended, whole or broken off by a close
  // The log's pages in the file when each copy ended, summed (SQLite's
  // count: a log copied in part before counts those pages again).
  qint64 pages = 0;
  qint64 spentNs = 0;  // the copies' time together, the copy's connection opened and closed
  bool underWay() const { return begun > ended; }
};

// The copies of `conn` so far. All zero for a connection that never copies
// on a thread: the server's, a memory database, one opened for reading.
LogCopies logCopies(Connection* conn);

// Waits at most `timeoutMs` until nothing the commits of `conn` asked for
// is left to copy; true when nothing is (at once for a connection without
// copies, and for one closed, whose close finished the copy itself).
bool waitForLogCopies(Connection* conn, int timeoutMs);

}  // namespace db
