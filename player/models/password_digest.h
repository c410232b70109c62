#pragma once

#include <QString>
#include <QStringList>

namespace zarvo {

// Passwords are kept only as salted PBKDF2-SHA256 digests in one self-describing text,
// "pbkdf2-sha256$<iterations>$<salt base64>$<digest base64>", so "player.ini" never
// holds a password in the clear. Files written before this still hold plain
// passwords; those are accepted as they are until the next save hashes them.
// Every entry of a list is tried when an answer is checked (up to 52, each with its
// own salt), so the count is kept where a full list still answers within seconds:
// one derivation takes about 60 ms in an optimised build.
inline constexpr int kPasswordDigestIterations = 10000;

QString hashPassword(const QString& password, int iterations = kPasswordDigestIterations);
bool isPasswordDigest(const QString& entry);
// The stored form of an entry: a digest stays as it is, a plain password is hashed.
QString storedPasswordEntry(const QString& entry);
bool passwordEntryAccepts(const QString& entry, const QString& answer);
// Whether any entry of the password list accepts the answer.
bool passwordListAccepts(const QStringList& entries, const QString& answer);

} // namespace zarvo
