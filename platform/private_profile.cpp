#include "platform/private_profile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <optional>

#include <sys/stat.h>

namespace {

struct IniLine {
  enum Kind { Other, Section, Entry };
  Kind kind = Other;
  QString text;   // the line as it stands in the file, without its ending
  QString name;   // the section's name or the entry's key
  QString value;  // the entry's value as the program sees it
};

struct IniFile {
  QList<IniLine> lines;
  QByteArray lineEnd = "\n";
  bool byteOrderMark = false;
  // Written by an earlier version of the program: names and values escaped.
  bool escaped = false;
};

// One lock for every file: a write reads, changes and replaces its file as
// one step, so two writers of this process never lose each other's keys.
QMutex& filesLock() {
  static QMutex lock;
  return lock;
}

bool isHexDigit(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
         (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool sameName(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The earlier version escaped every name character that is not an ASCII
// letter, digit, '_', '-' or '.': "DB경로" became "DB%UACBD%UB85C".
const QRegularExpression& nameEscape() {
  static const QRegularExpression escape(QStringLiteral("%(?:U([0-9A-Fa-f]{4})|([0-9A-Fa-f]{2}))"));
  return escape;
}

bool looksEscaped(const QString& name) {
  for (QChar c : name)
    if (c.unicode() > 0x7E) return false;
  return nameEscape().match(name).hasMatch();
}

QString unescapeName(const QString& name) {
  QString out;
  qsizetype from = 0;
  for (auto it = nameEscape().globalMatch(name); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += name.mid(from, m.capturedStart() - from);
    const QString hex = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    out += QChar(char16_t(hex.toUInt(nullptr, 16)));
    from = m.capturedEnd();
  }
  return out + name.mid(from);
}

// A value as the earlier version wrote it: quotes around texts with ',', ';'
// or '=' or outer blanks, C-style backslash escapes, '@' doubled in front.
QString unescapeOldValue(const QString& raw) {
  const QString s = raw.trimmed();
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == QLatin1Char('"')) continue;
    if (c != QLatin1Char('\\') || i + 1 == s.size()) {
      out += c;
      continue;
    }
    const QChar next = s[++i];
    switch (next.unicode()) {
      case 'a':
        out += QLatin1Char('\a');
        break;
      case 'b':
        out += QLatin1Char('\b');
        break;
      case 'f':
        out += QLatin1Char('\f');
        break;
      case 'n':
        out += QLatin1Char('\n');
        break;
      case 'r':
        out += QLatin1Char('\r');
        break;
      case 't':
        out += QLatin1Char('\t');
        break;
      case 'v':
        out += QLatin1Char('\v');
        break;
      case '0':
        out += QChar(0);
        break;
      case 'x': {
        qsizetype end = i + 1;
        while (end < s.size() && end - i <= 4 && isHexDigit(s[end])) ++end;
        out += QChar(char16_t(s.mid(i + 1, end - i - 1).toUInt(nullptr, 16)));
        i = end - 1;
        break;
      }
      default:
        out += next;
    }
  }
  if (out.startsWith(QLatin1String("@@"))) out.remove(0, 1);
  return out;
}

QString plainValue(const QString& raw) {
  QString v = raw.trimmed();
  if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
      v.back() == v.front())
    return v.mid(1, v.size() - 2);
  return v;
}

// The value as a line holds it, so that plainValue gives it back.
QString encodeValue(QString v) {
  v.replace(QLatin1String("\r\n"), QLatin1String(" "));
  v.replace(QLatin1Char('\r'), QLatin1Char(' '));
  v.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const bool quoted = v.size() >= 2 &&
                      (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
                      v.back() == v.front();
  if (v != v.trimmed() || quoted) return QLatin1Char('"') + v + QLatin1Char('"');
  return v;
}

IniLine sectionLine(const QString& name) {
  return {IniLine::Section, QLatin1Char('[') + name + QLatin1Char(']'), name, QString()};
}

IniLine entryLine(const QString& key, const QString& value) {
  return {IniLine::Entry, key + QLatin1Char('=') + encodeValue(value), key, value};
}

IniFile parse(QByteArray data) {
  IniFile file;
  if (data.startsWith("\xEF\xBB\xBF")) {
    file.byteOrderMark = true;
    data.remove(0, 3);
  }
  if (data.contains("\r\n")) file.lineEnd = "\r\n";
  QStringList texts = QString::fromUtf8(data).split(QLatin1Char('\n'));
  if (!texts.isEmpty() && texts.last().isEmpty()) texts.removeLast();
  QStringList rawValues;
  for (QString text : texts) {
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    IniLine line;
    line.text = text;
    const QString trimmed = text.trimmed();
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (trimmed.startsWith(QLatin1Char('['))) {
      const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
      if (close > 0) {
        line.kind = IniLine::Section;
        line.name = trimmed.mid(1, close - 1).trimmed();
      }
    } else if (!trimmed.startsWith(QLatin1Char(';')) && !trimmed.startsWith(QLatin1Char('#')) &&
               equals > 0 && !text.left(equals).trimmed().isEmpty()) {
      line.kind = IniLine::Entry;
      line.name = text.left(equals).trimmed();
    }
    rawValues << (line.kind == IniLine::Entry ? text.mid(equals + 1) : QString());
    if (line.kind != IniLine::Other && looksEscaped(line.name)) file.escaped = true;
    file.lines << line;
  }
  for (qsizetype i = 0; i < file.lines.size(); ++i) {
    IniLine& line = file.lines[i];
    if (line.kind == IniLine::Other) continue;
    if (file.escaped) line.name = unescapeName(line.name);
    if (line.kind == IniLine::Entry)
      line.value = file.escaped ? unescapeOldValue(rawValues[i]) : plainValue(rawValues[i]);
  }
  return file;
}

// nullopt when the file exists but cannot be read.
std::optional<IniFile> load(const QString& path) {
  QFile f(path);
  if (!f.exists()) return IniFile{};
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return parse(f.readAll());
}

// The index of the section's header line; -1 when the file has none.
qsizetype findSection(const IniFile& file, const QString& section) {
  for (qsizetype i = 0; i < file.lines.size(); ++i)
    if (file.lines[i].kind == IniLine::Section && sameName(file.lines[i].name, section)) return i;
  return -1;
}

// The section's lines run from its header to the next header.
qsizetype sectionEnd(const IniFile& file, qsizetype header) {
  qsizetype i = header + 1;
  while (i < file.lines.size() && file.lines[i].kind != IniLine::Section) ++i;
  return i;
}

void setEntry(IniFile& file, const QString& section, const QString& key, const QString& value) {
  if (file.escaped) {
    // Every line of the earlier form is written anew, plain.
    for (IniLine& line : file.lines) {
      if (line.kind == IniLine::Section) line = sectionLine(line.name);
      if (line.kind == IniLine::Entry) line = entryLine(line.name, line.value);
    }
    file.escaped = false;
  }
  const qsizetype header = findSection(file, section);
  if (header < 0) {
    if (!file.lines.isEmpty() && !file.lines.last().text.trimmed().isEmpty())
      file.lines << IniLine{};
    file.lines << sectionLine(section) << entryLine(key, value);
    return;
  }
  const qsizetype end = sectionEnd(file, header);
  qsizetype insertAt = header + 1;
  for (qsizetype i = header + 1; i < end; ++i) {
    IniLine& line = file.lines[i];
    if (line.kind != IniLine::Entry) continue;
    if (sameName(line.name, key)) {
      // The file's own spelling of the key stays.
      line = entryLine(line.name, value);
      return;
    }
    insertAt = i + 1;
  }
  file.lines.insert(insertAt, entryLine(key, value));
}

QByteArray serialise(const IniFile& file) {
  QByteArray out;
  if (file.byteOrderMark) out += "\xEF\xBB\xBF";
  for (const IniLine& line : file.lines) out += line.text.toUtf8() + file.lineEnd;
  return out;
}

// What tells one version of a file from another: a write by this program
// replaces the file (a new inode), any other write changes its size or its
// times.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  qint64 modifiedNs = 0;
  qint64 changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {true,
          st.st_dev,
          st.st_ino,
          st.st_size,
          qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// A file as last read, its entries found by folded section and key (the
// first section of a name and its first entry of a key count, as a
// person reading the file finds them).
struct ReadFile {
  FileStamp stamp;
  QHash<QString, QString> values;
};

QString entryKey(const QString& section, const QString& key) {
  return section.toCaseFolded() + QChar(u'\n') + key.toCaseFolded();
}

ReadFile indexed(const IniFile& file, const FileStamp& stamp) {
  ReadFile read{stamp, {}};
  QSet<QString> seen;
  QString section;
  bool counts = false;
  for (const IniLine& line : file.lines) {
    if (line.kind == IniLine::Section) {
      section = line.name.toCaseFolded();
      counts = !seen.contains(section);
      seen.insert(section);
    } else if (line.kind == IniLine::Entry && counts) {
      const QString name = section + QChar(u'\n') + line.name.toCaseFolded();
      if (!read.values.contains(name)) read.values.insert(name, line.value);
    }
  }
  return read;
}

// Windows and searches read the same few files over and over (a product
// search reads its field choices at every search): a file is parsed again
// only when it changed since it was last read.
constexpr qint64 kSettledNs = 2'000'000'000;

QHash<QString, ReadFile>& readFiles() {
  static QHash<QString, ReadFile> files;
  return files;
}

// The file's entries as they stand: the kept reading while the file is
// unchanged, else a fresh one. None when the file is missing or unreadable.
std::optional<QHash<QString, QString>> currentValues(const QString& filePath) {
  QMutexLocker lock(&filesLock());
  const FileStamp stamp = stampOf(filePath);
  if (!stamp.exists) {
    readFiles().remove(filePath);
    return std::nullopt;
  }
  auto found = readFiles().constFind(filePath);
  if (found != readFiles().constEnd() && found->stamp == stamp) return found->values;
  const std::optional<IniFile> file = load(filePath);
  if (!file) return std::nullopt;
  ReadFile fresh = indexed(*file, stamp);
  const QHash<QString, QString> values = fresh.values;
  // A file's times move in steps of a few milliseconds: a file written
  // just now could be written again in place, at the same size, without
  // its times changing. It is kept once it has stood still for a while.
  const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
  if (nowNs - stamp.modifiedNs >= kSettledNs)
    readFiles().insert(filePath, std::move(fresh));
  else
    readFiles().remove(filePath);
  return values;
}

std::optional<QString> readValue(const QString& filePath, const QString& section,
                                 const QString& key) {
  const std::optional<QHash<QString, QString>> values = currentValues(filePath);
  if (!values) return std::nullopt;
  const auto value = values->constFind(entryKey(section, key));
  if (value == values->constEnd()) return std::nullopt;
  return *value;
}

}  // namespace

QString ReadProfileString(const QString& filePath, const QString& section, const QString& key,
                          const QString& defaultValue) {
  return readValue(filePath, section, key).value_or(defaultValue);
}

bool WriteProfileString(const QString& filePath, const QString& section, const QString& key,
                        const QString& value, ProfileAccess access) {
  QMutexLocker lock(&filesLock());
  // A file that exists but cannot be read is not replaced by one key.
  std::optional<IniFile> file = load(filePath);
  if (!file) return false;
  setEntry(*file, section, key, value);
  if (!QDir().mkpath(QFileInfo(filePath).absolutePath())) return false;
  QSaveFile out(filePath);
  if (!out.open(QIODevice::WriteOnly)) return false;
  if (access == ProfileAccess::OwnerOnly &&
      !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    out.cancelWriting();
    return false;
  }
  const QByteArray bytes = serialise(*file);
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    return false;
  }
  readFiles().remove(filePath);
  return out.commit();
}

int ReadProfileInt(const QString& filePath, const QString& section, const QString& key,
                   int defaultValue) {
  const std::optional<QString> v = readValue(filePath, section, key);
  if (!v) return defaultValue;
  const QString text = v->trimmed();
  qsizetype end = 0;
  if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
    ++end;
  const qsizetype digitsFrom = end;
  while (end < text.size() && text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9'))
    ++end;
  if (end == digitsFrom) return defaultValue;
  bool ok = false;
  const int n = text.left(end).toInt(&ok);
  return ok ? n : defaultValue;
}

bool WriteProfileInt(const QString& filePath, const QString& section, const QString& key,
                     int value) {
  return WriteProfileString(filePath, section, key, QString::number(value));
}

bool HasProfileKey(const QString& filePath, const QString& section, const QString& key) {
  return readValue(filePath, section, key).has_value();
}

ProfileValues ReadProfile(const QString& filePath) {
  ProfileValues read;
  if (std::optional<QHash<QString, QString>> values = currentValues(filePath))
    read.m_values = std::move(*values);
  return read;
}

QString ProfileValues::value(const QString& section, const QString& key,
                             const QString& defaultValue) const {
  return m_values.value(entryKey(section, key), defaultValue);
}
