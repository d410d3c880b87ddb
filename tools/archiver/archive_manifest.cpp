/*
 * Turns an archive manifest into key=value text and back, and maps each archive kind to its key
 * and label through one table. toBytes writes fixed keys one per line. parse reads them into a map
 * and accepts the text only when the format line matches and the required fields read.
 */
#include "tools/archiver/archive_manifest.h"

#include <QList>
#include <QMap>

namespace {

const QString kFormat = QStringLiteral("belmoor-backup 1");

struct KindName {
  ArchiveKind kind;
  const char* key;
  const char* label;
};

const KindName kKinds[] = {
    {ArchiveKind::HardDisk, "hdd", "하드백업"},
    {ArchiveKind::Server, "server", "서버백업"},
    {ArchiveKind::AfterService, "as", "A/S접수"},
    {ArchiveKind::Automatic, "auto", "자동백업"},
    {ArchiveKind::BeforeRestore, "before-restore", "복구 전 자료"},
};

// A kind absent from the table reads as its first row, the hard-disk one.
const KindName& nameOf(ArchiveKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k;
  return kKinds[0];
}

}  // namespace

QString ArchiveKindKey(ArchiveKind kind) { return QString::fromLatin1(nameOf(kind).key); }
QString ArchiveKindLabel(ArchiveKind kind) { return QString::fromUtf8(nameOf(kind).label); }

QByteArray ArchiveManifest::toBytes() const {
  const QList<QPair<QString, QString>> lines = {
      {QStringLiteral("format"), kFormat},
      {QStringLiteral("kind"), ArchiveKindKey(kind)},
      {QStringLiteral("created"), created.toString(Qt::ISODate)},
      {QStringLiteral("program"), program},
      {QStringLiteral("engine"), engine},
      {QStringLiteral("database"), database},
      {QStringLiteral("sha256"), sha256},
      {QStringLiteral("dbversion"), QString::number(dbVersion)},
      {QStringLiteral("source"), source},
  };
  QByteArray text;
  for (const auto& [key, value] : lines) {
    QString v = value;
    // A newline inside a value would become a line of its own on parsing, so a program value
    // "a\nb" is written as "a b".
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text += (key + QLatin1Char('=') + v + QLatin1Char('\n')).toUtf8();
  }
  return text;
}

bool ArchiveManifest::parse(const QByteArray& bytes, ArchiveManifest* manifest) {
  QMap<QString, QString> values;
  for (const QByteArray& line : bytes.split('\n')) {
    // Only the first '=' splits, so a value may hold '=' itself. A line without '=', or with an
    // empty key (eq 0), is ignored, and a later key replaces an earlier one. trimmed also drops
    // the '\r' of a CRLF line.
    const int eq = line.indexOf('=');
    if (eq > 0)
      values.insert(QString::fromUtf8(line.left(eq)),
                    QString::fromUtf8(line.mid(eq + 1)).trimmed());
  }
  if (values.value(QStringLiteral("format")) != kFormat) return false;
  ArchiveManifest m;
  bool known = false;
  for (const KindName& k : kKinds)
    if (values.value(QStringLiteral("kind")) == QLatin1String(k.key)) {
      m.kind = k.kind;
      known = true;
    }
  m.created = QDateTime::fromString(values.value(QStringLiteral("created")), Qt::ISODate);
  m.program = values.value(QStringLiteral("program"));
  m.engine = values.value(QStringLiteral("engine"));
  m.database = values.value(QStringLiteral("database"));
  m.sha256 = values.value(QStringLiteral("sha256"));
  bool numeric = false;
  m.dbVersion = values.value(QStringLiteral("dbversion")).toInt(&numeric);
  m.source = values.value(QStringLiteral("source"));
  // program, sha256 and source may be absent; *manifest is written only when every check passes.
  if (!known || !numeric || m.database.isEmpty() || m.engine.isEmpty() || !m.created.isValid())
    return false;
  *manifest = m;
  return true;
}
