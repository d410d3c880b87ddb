#include "tools/archiver/work_folder.h"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>
#include <limits>
#include <utility>

namespace {

const char* const kPrefix = ".작업중_";

bool isGone(qint64 pid) {
  return pid > 0 && pid <= std::numeric_limits<pid_t>::max() && ::kill(pid_t(pid), 0) != 0 &&
         errno == ESRCH;
}

QString hostInName(const QString& host) {
  return QString::fromLatin1(QUrl::toPercentEncoding(host, {}, "_"));
}

// An archiver that was killed leaves its work folder; the process named in
// the folder's name is gone then. A process id means something on its own
// host alone, and the server backup's folder is shared by the workstations:
// another host's folder stays, whatever runs here under its number. Names of
// versions before carry no host (".작업중_<pid>_<n>", and the prefix read as
// Latin-1 before that); one of them may be an older archiver's at work on
// another workstation, so they stay too.
void removeAbandoned(const QString& parent) {
  const QString prefix = QString::fromUtf8(kPrefix);
  static const QRegularExpression rest(QStringLiteral("^([^_]*)_(\\d+)_\\d+$"));
  const QString host = hostInName(WorkFolder::thisHost());
  // A link is never followed: it could lead anywhere.
  const QDir folder(parent);
  for (const QString& name :
       folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    if (!name.startsWith(prefix)) continue;
    const QRegularExpressionMatch m = rest.match(name.mid(prefix.size()));
    if (m.hasMatch() && m.captured(1) == host && isGone(m.captured(2).toLongLong()))
      QDir(folder.filePath(name)).removeRecursively();
  }
}

}  // namespace

WorkFolder::WorkFolder(const QString& parent) {
  QDir().mkpath(parent);
  removeAbandoned(parent);
  for (int n = 0; n < 1000 && m_path.isEmpty(); ++n) {
    const QString candidate =
        parent + QLatin1Char('/') + name(thisHost(), QCoreApplication::applicationPid(), n);
    const QByteArray path = QFile::encodeName(candidate);
    // The copy of the database it holds is the whole business; the mode is
    // set again for a umask that took the owner's own bits.
    if (::mkdir(path.constData(), 0700) == 0) {
      ::chmod(path.constData(), 0700);
      m_path = candidate;
    } else if (errno != EEXIST) {
      break;
    }
  }
}

WorkFolder::~WorkFolder() {
  if (!m_path.isEmpty()) QDir(m_path).removeRecursively();
}

QString WorkFolder::release() { return std::exchange(m_path, QString()); }

QString WorkFolder::name(const QString& host, qint64 pid, int n) {
  return QString::fromUtf8(kPrefix) + hostInName(host) + QStringLiteral("_%1_%2").arg(pid).arg(n);
}

QString WorkFolder::thisHost() { return QSysInfo::machineHostName(); }
