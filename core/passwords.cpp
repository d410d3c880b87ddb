/*
 * Hashes and verifies login passwords with libsodium's argon2id password strings, uppercasing each
 * password first so that letter case never matters. PasswordMatches accepts both stored hashes and
 * older plain-text values. HashStoredPasswords replaces every plain value in a database file
 * inside one write transaction, so either all of them change or none do.
 */
#include "core/passwords.h"

#include <sodium.h>

#include <QList>
#include <QPair>

#include "platform/db.h"

namespace {

const char* const kHashPrefix = "$argon2id$";

// sodium_init runs once per process through the static. If it fails, hashing returns empty and
// every hash check fails.
bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Uppercasing before UTF-8 encoding makes "abc" and "ABC" give the same bytes to hash and verify.
QByteArray canonical(const QString& password) { return password.toUpper().toUtf8(); }

}  // namespace

QString HashPassword(const QString& password) {
  // An empty result tells the caller to store nothing, both for an empty password and when sodium
  // is unavailable.
  if (password.isEmpty() || !sodiumReady()) return QString();
  const QByteArray plain = canonical(password);
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, plain.constData(), quint64(plain.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return QString();  // out of memory: the caller stores nothing
  return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String(kHashPrefix)); }

bool PasswordMatches(const QString& stored, const QString& typed) {
  // An empty stored password matches only an empty typed one.
  if (stored.isEmpty()) return typed.isEmpty();
  // A plain-text value is compared ignoring case, just as the hash is.
  if (!IsPasswordHash(stored)) return stored.toUpper() == typed.toUpper();
  if (!sodiumReady()) return false;
  const QByteArray hash = stored.toLatin1();
  const QByteArray plain = canonical(typed);
  return crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) == 0;
}

// All plain rows are read before the transaction starts. Each update requires the password to be
// unchanged. A failed hash or step rolls back the whole batch and returns -1, with the engine's
// message or a default text.
int HashStoredPasswords(const QString& databaseFile, QString* error) {
  db::Error e;
  auto conn = db::openSqlite(databaseFile, db::OpenOptions{}, &e);
  QList<QPair<QString, QString>> plain;  // code, password
  if (conn) {
    auto read = conn->prepare(QStringLiteral("SELECT code, loginpwd FROM local_user"
                                             " WHERE loginpwd <> ''"),
                              &e);
    while (read && read->step() == db::Statement::StepResult::Row) {
      const QString stored = read->value(1).toString();
      if (!IsPasswordHash(stored)) plain << qMakePair(read->value(0).toString(), stored);
    }
    if (read && read->error().isError()) e = read->error();
  }
  // BEGIN IMMEDIATE takes the write lock before any update, so other writers wait rather than fail
  // halfway.
  bool ok = conn && !e.isError() && conn->execScript(QStringLiteral("BEGIN IMMEDIATE"), &e);
  for (const auto& [code, password] : plain) {
    if (!ok) break;
    const QString hash = HashPassword(password);
    auto write = conn->prepare(
        QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE code = ? AND loginpwd = ?"), &e);
    ok = !hash.isEmpty() && write && write->bind(1, hash) && write->bind(2, code) &&
         write->bind(3, password) && write->step() == db::Statement::StepResult::Done;
    if (write && write->error().isError()) e = write->error();
  }
  if (ok) ok = conn->execScript(QStringLiteral("COMMIT"), &e);
  if (!ok) {
    // The rollback's own error is ignored, and it is skipped when the open failed.
    if (conn) conn->execScript(QStringLiteral("ROLLBACK"), nullptr);
    if (error)
      *error = e.message.isEmpty() ? QStringLiteral("암호를 바꿀 수 없습니다.") : e.message;
    return -1;
  }
  // This counts the plain rows read, including any whose update matched no row because the value
  // had changed.
  return int(plain.size());
}
