#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The archive file of a backup: a zip file that any archive tool opens,
// written whole or not at all. Each entry comes from a file or from bytes.

struct ArchiveEntry {
  QString name;        // path inside the archive ("dbMain.db", "settings/program.ini")
  QString sourceFile;  // read from this file when not empty
  QByteArray data;     // otherwise these bytes
};

// Writes `path` through a temporary file beside it that is renamed over it
// once every entry is written and on disk. False with the reason; nothing
// is left behind then.
bool WriteArchive(const QString& path, const QList<ArchiveEntry>& entries, QString* error);

// The names of the entries; false when the file is not a readable archive.
bool ListArchive(const QString& path, QStringList* names, QString* error);

// One entry into a file or into memory. False when it is missing or its
// data is damaged (the zip's own check sums, and decompression, fail).
bool ExtractEntry(const QString& path, const QString& name, const QString& targetFile,
                  QString* error);
bool ReadEntry(const QString& path, const QString& name, QByteArray* data, QString* error);
