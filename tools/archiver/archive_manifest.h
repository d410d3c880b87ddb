#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What an archive says of itself, in its entry "belmoor-backup.txt": one
// "key=value" line each, UTF-8, readable by a person who opens the zip.

inline const char* const kManifestEntry = "belmoor-backup.txt";

// What an archive was made for; the restore list shows it.
enum class ArchiveKind { HardDisk, Server, AfterService, Automatic, BeforeRestore };

QString ArchiveKindKey(ArchiveKind kind);    // "hdd", "server", "as", "auto", "before-restore"
QString ArchiveKindLabel(ArchiveKind kind);  // "하드백업", "서버백업", …

struct ArchiveManifest {
  ArchiveKind kind = ArchiveKind::HardDisk;
  QDateTime created;
  QString program;   // the program and its version
  QString engine;    // "sqlite" or "postgresql"
  QString database;  // the entry holding the database
  QString sha256;    // of that entry, in hex
  int dbVersion = 0;
  QString source;  // the database it was taken from

  QByteArray toBytes() const;
  // False when the text is not a manifest of ours.
  static bool parse(const QByteArray& bytes, ArchiveManifest* manifest);
};
