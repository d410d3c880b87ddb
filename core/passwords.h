#pragma once

#include <QString>

// Login passwords are kept as salted hashes (Argon2id through libsodium's
// crypto_pwhash_str), never as text. The login has always ignored letter
// case, and the staff editor types capitals: the hash is of the password
// in capitals. An empty password stays the empty text: the user has none.

QString HashPassword(const QString& password);
// A stored value that is a hash of ours (not the plain text an older
// database kept).
bool IsPasswordHash(const QString& stored);
// Whether `typed` is the password `stored` holds, whichever way it is kept.
bool PasswordMatches(const QString& stored, const QString& typed);

// Replaces every plain-text password of an SQLite main database by its hash,
// in one transaction (belmoor-setup --hash-passwords). The number of
// passwords converted; -1 with the reason when the database refused.
int HashStoredPasswords(const QString& databaseFile, QString* error);
