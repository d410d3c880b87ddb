#pragma once

#include <QHash>
#include <QString>

// INI files in the plain form other programs read and write: UTF-8 text,
// "[section]" lines, "key=value" lines. The program keeps its own small files
// this way ("LimitRec.INI", the window layouts in FormIni/) and the
// per-workstation settings store is built on the same functions.
//
// Reading follows the common profile rules: names match whatever their
// letter case, blanks around names and values do not count, a value between
// double or single quotes loses them, lines starting with ';' or '#' are
// comments. A file written by an earlier version of the program (names
// escaped as "%UB85C", values with backslash escapes) is read too; its next
// write turns it plain.
//
// Each write reads the file afresh, changes or adds the one line and
// replaces the whole file at once (a temporary file renamed over it):
// comments and keys of other programs stay as they were, a reader never
// sees half a file, and writers within this process never drop each other's
// keys. A value is one line: a line break in it is written as a blank.
// A missing file or key reads as the default; the first write creates the
// file and its folder.

// Who may read a file that a write creates or replaces.
enum class ProfileAccess {
  Keep,       // an existing file keeps its mode, a new one gets the usual mode
  OwnerOnly,  // the user only (0600), whatever the file had before
};

QString ReadProfileString(const QString& filePath, const QString& section, const QString& key,
                          const QString& defaultValue = QString());
// False when the file could not be written; it then holds what it held.
bool WriteProfileString(const QString& filePath, const QString& section, const QString& key,
                        const QString& value, ProfileAccess access = ProfileAccess::Keep);

// The leading whole number of the stored text ("12px" → 12); the default when
// the key is missing or its text does not start with a number.
int ReadProfileInt(const QString& filePath, const QString& section, const QString& key,
                   int defaultValue);
bool WriteProfileInt(const QString& filePath, const QString& section, const QString& key,
                     int value);

bool HasProfileKey(const QString& filePath, const QString& section, const QString& key);

// A file's entries as one look at the file found them, for a caller that
// reads many keys of one file together (a search's remembered field
// choices): the file is looked at once, not once a key. A missing or
// unreadable file gives every default.
class ProfileValues {
 public:
  QString value(const QString& section, const QString& key,
                const QString& defaultValue = QString()) const;

 private:
  friend ProfileValues ReadProfile(const QString& filePath);
  QHash<QString, QString> m_values;
};
ProfileValues ReadProfile(const QString& filePath);
