#include "tools/archiver/work_folder.h"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <limits>
#include <utility>

namespace {

const char* const kPrefix = ".작업중_";

bool isGone(qint64 pid) {
  return pid > 0 && pid <= std::numeric_limits<pid_t>::max() && ::kill(pid_t(pid), 0) != 0 &&
         errno == ESRCH;
}

// An archiver that was killed leaves its work folder; the process named in
// the folder's name is gone then. Earlier versions read the prefix's UTF-8
// bytes as Latin-1, and a killed one left its folder under that name.
void removeAbandoned(const QString& parent) {
  const QString prefixes[] = {QString::fromUtf8(kPrefix), QString::fromLatin1(kPrefix)};
  static const QRegularExpression rest(QStringLiteral("^(\\d+)_\\d+$"));
  // A link is never followed: it could lead anywhere.
  const QDir folder(parent);
  for (const QString& name :
       folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    for (const QString& prefix : prefixes) {
      if (!name.startsWith(prefix)) continue;
      const QRegularExpressionMatch m = rest.match(name.mid(prefix.size()));
      if (m.hasMatch() && isGone(m.captured(1).toLongLong()))
        QDir(folder.filePath(name)).removeRecursively();
    }
  }
}

}  // namespace

WorkFolder::WorkFolder(const QString& parent) {
  QDir().mkpath(parent);
  removeAbandoned(parent);
  for (int n = 0; n < 1000 && m_path.isEmpty(); ++n) {
    const QString candidate =
        parent + QLatin1Char('/') + name(QCoreApplication::applicationPid(), n);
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

QString WorkFolder::name(qint64 pid, int n) {
  return QString::fromUtf8(kPrefix) + QStringLiteral("%1_%2").arg(pid).arg(n);
}
