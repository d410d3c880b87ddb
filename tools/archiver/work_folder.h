#pragma once

#include <QString>

// A folder of the archiver's work files (the copy of the database on its way
// into or out of an archive) beside the archives, the owner's alone, removed
// with its content. Its name carries the process id, so that the next
// archiver clears what a killed one left.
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

  // The name of the `n`th work folder of process `pid`: ".작업중_<pid>_<n>".
  static QString name(qint64 pid, int n);

 private:
  QString m_path;
};
