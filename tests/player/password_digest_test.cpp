/*
 * Checks the password digest helpers. Entries take the form scheme$rounds$salt$digest, with salt
 * and digest in base64, and are verified as PBKDF2-HMAC-SHA256. New hashes use 10000 rounds and a
 * fresh salt. Any entry that fails to parse is treated as a plain-text password, which
 * storedPasswordEntry turns into a digest.
 */
#include "player/models/password_digest.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// Builds an entry from a round count, raw salt bytes and a hex digest, base64-encoding the salt
// and digest.
QString digestEntry(int iterations, const QByteArray& salt, const QByteArray& digestHex)
{
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(QByteArray::fromHex(digestHex).toBase64()));
}

// The published PBKDF2-HMAC-SHA256 vector for "password" / "salt" / 4096 rounds, so
// digests written here can be checked by any standard implementation.
const QByteArray kVectorHex = "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a";

TEST(PasswordDigest, FollowsTheStandardDerivation)
{
    const QString entry = digestEntry(4096, "salt", kVectorHex);
    EXPECT_TRUE(isPasswordDigest(entry));
    EXPECT_TRUE(passwordEntryAccepts(entry, "password"));
    EXPECT_FALSE(passwordEntryAccepts(entry, "Password"));
    EXPECT_EQ(storedPasswordEntry(entry), entry);
}

TEST(PasswordDigest, NewDigestsAreSaltedAndCheckable)
{
    const QString first = hashPassword("on air");
    const QString second = hashPassword("on air");
    // Two hashes of the same password differ, so each one carries its own salt.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith("pbkdf2-sha256$10000$"));
    for (const QString& entry : {first, second}) {
        EXPECT_TRUE(isPasswordDigest(entry));
        EXPECT_TRUE(passwordEntryAccepts(entry, "on air"));
        // A trailing space makes a different password.
        EXPECT_FALSE(passwordEntryAccepts(entry, "on air "));
    }
}

TEST(PasswordDigest, MalformedDigestsAreTakenAsPlainPasswords)
{
    const QString good = digestEntry(4096, "salt", kVectorHex);
    // Rounds of 999 and 2000000 are both refused, while 4096 and 10000 pass. A 62-hex-digit digest
    // is 31 bytes, one short of SHA-256's 32. The replace lines change only the scheme name or the
    // salt field of good.
    const QString cases[] = {
        "pbkdf2-sha256$4096$c2FsdA==",                                       // a part missing
        digestEntry(999, "salt", kVectorHex),                                // too few rounds to honour
        digestEntry(2000000, "salt", kVectorHex),                            // too many to check on air
        digestEntry(4096, "salt", kVectorHex.left(62)),                      // digest of the wrong size
        digestEntry(4096, "", kVectorHex),                                   // no salt
        QString(good).replace("pbkdf2-sha256", "pbkdf2-sha1"),               // another scheme
        QString(good).replace("$c2FsdA==$", "$c2Fs*A==$"),                   // not base64
        "letmein",
    };
    for (const QString& entry : cases) {
        SCOPED_TRACE(entry.toStdString());
        EXPECT_FALSE(isPasswordDigest(entry));
        EXPECT_FALSE(passwordEntryAccepts(entry, "password"));
        // A malformed entry matches only its own text, and storing it yields a well-formed digest.
        EXPECT_TRUE(passwordEntryAccepts(entry, entry));
        EXPECT_TRUE(isPasswordDigest(storedPasswordEntry(entry)));
    }
}

TEST(PasswordDigest, ListAcceptsAnyOfItsEntries)
{
    const QStringList list = {digestEntry(4096, "salt", kVectorHex), "legacy"};
    EXPECT_TRUE(passwordListAccepts(list, "password"));
    EXPECT_TRUE(passwordListAccepts(list, "legacy"));
    EXPECT_FALSE(passwordListAccepts(list, "other"));
    // An empty list accepts nothing, not even an empty password.
    EXPECT_FALSE(passwordListAccepts({}, ""));
}

} // namespace
