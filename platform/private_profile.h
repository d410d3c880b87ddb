#pragma once

#include <QString>

// Private-profile files: small INI files the program keeps in its own folder
// ("LimitRec.INI", the window layouts in FormIni/), addressed by file path,
// section and key as the program names them. Values are texts; each write
// goes to the file at once. A missing file or key reads as the default, and
// the file is created by the first write.

QString ReadProfileString(const QString& filePath, const QString& section, const QString& key,
                          const QString& defaultValue = QString());
void WriteProfileString(const QString& filePath, const QString& section, const QString& key,
                        const QString& value);

// The leading whole number of the stored text ("12px" → 12); the default when
// the key is missing or its text does not start with a number.
int ReadProfileInt(const QString& filePath, const QString& section, const QString& key,
                   int defaultValue);
void WriteProfileInt(const QString& filePath, const QString& section, const QString& key,
                     int value);

bool HasProfileKey(const QString& filePath, const QString& section, const QString& key);
