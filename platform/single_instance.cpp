#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <map>
#include <memory>

#include <unistd.h>

namespace {

// Held for the life of the process; the lock goes with it.
std::map<QString, std::unique_ptr<QLockFile>>& heldLocks() {
  static std::map<QString, std::unique_ptr<QLockFile>> locks;
  return locks;
}

QString lockName(const QString& appName) {
  QString name = appName;
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  return name + QStringLiteral(".lock");
}

enum class Outcome { Acquired, HeldElsewhere, CannotLock };

Outcome tryLockAt(const QString& path, std::unique_ptr<QLockFile>& lock) {
  lock = std::make_unique<QLockFile>(path);
  // The lock lasts the whole session: only a dead owner makes it stale.
  lock->setStaleLockTime(0);
  if (lock->tryLock(0)) return Outcome::Acquired;
  return lock->error() == QLockFile::LockFailedError ? Outcome::HeldElsewhere : Outcome::CannotLock;
}

}  // namespace

bool AcquireSingleInstance(const QString& appName) {
  auto& locks = heldLocks();
  if (locks.count(appName)) return true;

  std::unique_ptr<QLockFile> lock;
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  Outcome outcome = Outcome::CannotLock;
  if (!runtime.isEmpty() && QDir().mkpath(runtime))
    outcome = tryLockAt(runtime + QLatin1Char('/') + lockName(appName), lock);
  if (outcome == Outcome::CannotLock) {
    // The temporary folder is shared by every user: the user id keeps the
    // copies of different users apart.
    outcome = tryLockAt(QDir::tempPath() + QLatin1Char('/') + QString::number(getuid()) +
                            QLatin1Char('-') + lockName(appName),
                        lock);
  }
  if (outcome == Outcome::HeldElsewhere) return false;
  // A lock that cannot be made at all must not keep the user from working.
  if (outcome == Outcome::Acquired) locks.emplace(appName, std::move(lock));
  return true;
}

void ReleaseSingleInstance(const QString& appName) { heldLocks().erase(appName); }
