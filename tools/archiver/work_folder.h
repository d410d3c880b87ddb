#pragma once

#include <QString>

// A folder of the archiver's work files (the copy of the database on its way
// into or out of an archive, an archive being written) beside the archives,
// the owner's alone, removed with its content. Its name carries the host and
// the process id, so that the next archiver on the same host clears what a
// killed one left; another host's folders in a shared backup folder are that
// host's to clear.
class WorkFolder {
 public:
  explicit WorkFolder(const QString& parent);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  // Empty when no folder could be made.
  QString path() const { return m_path; }
  // The folder stays; removing it is the caller's part now.
  QString release();

  // The name of the `n`th work folder of process `pid` on the host called
  // `host`: ".작업중_<host>_<pid>_<n>", the host's name percent-encoded
  // (with "_" too), so that it holds no separator and no character a file
  // system refuses.
  static QString name(const QString& host, qint64 pid, int n);
  // The host whose folders this process judges and makes.
  static QString thisHost();

 private:
  QString m_path;
};
