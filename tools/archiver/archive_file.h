#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The archive file of a backup: a zip file that any archive tool opens,
// written whole or not at all. Each entry comes from a file or from bytes.

struct ArchiveEntry {
  QString name;        // path inside the archive ("dbMain.db", "settings/program.ini")
  QString sourceFile;  // read from this file when not empty
  QByteArray data;     // otherwise these bytes
};

// Told the name of each entry once it is in the archive, before the next.
using EntryWritten = std::function<void(const QString& name)>;

// Writes `path` through a temporary file ("<its name>.part", the owner's
// alone from its creation on) in a work folder beside it (work_folder.h),
// renamed over it once every entry is written and on disk. False with the
// reason; nothing is left behind then.
bool WriteArchive(const QString& path, const QList<ArchiveEntry>& entries, QString* error,
                  const EntryWritten& written = {});

// The names of the entries; false when the file is not a readable archive.
bool ListArchive(const QString& path, QStringList* names, QString* error);

// One entry into a file or into memory. False when it is missing or its
// data is damaged (the zip's own check sums, and decompression, fail, or it
// holds more than the size it declares). A file is not begun when the entry
// says it is larger than the space left on the target's disk.
bool ExtractEntry(const QString& path, const QString& name, const QString& targetFile,
                  QString* error);
// What is read into memory is a manifest of some hundred bytes; the zips
// listed are any found in a folder, so a longer entry is taken for damage
// and reading stops there.
inline constexpr qsizetype kEntryInMemoryLimit = 64 * 1024;
// `damaged` tells, on failure, that the entry is there but cannot be read
// back whole (or is longer than the limit).
bool ReadEntry(const QString& path, const QString& name, QByteArray* data, QString* error,
               bool* damaged = nullptr);

// Reads the bytes free to this user on the disk of `folder` (-1 when it
// cannot be told) in place of the file system: tests cannot fill a disk.
// An empty reader brings back the real one.
using FreeSpaceReader = std::function<qint64(const QString& folder)>;
void SetFreeSpaceReader(FreeSpaceReader reader);

// A size as the user reads it ("512 KB", "1,536.0 MB").
QString SizeText(qint64 bytes);
