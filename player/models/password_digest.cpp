/*
 * Makes and checks the digest texts of the passwords. hashPassword draws a random salt and joins
 * scheme, iteration count, salt and digest with '$'; parseDigest splits such a text and checks
 * every part. passwordEntryAccepts derives a digest of the answer with the entry's own salt and
 * count and compares it in constant time, and an entry that does not parse is compared as plain
 * text.
 */
#include "player/models/password_digest.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <array>

namespace zarvo {
namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
// Bounds a file can ask for: below the lower one a digest is too weak to honour,
// above the upper one checking an answer would stall the on-air program.
constexpr int kMinimumIterations = 1000;
constexpr int kMaximumIterations = 1000000;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    // Derives 32 bytes from the UTF-8 bytes of the password.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kDigestBytes);
}

struct ParsedDigest
{
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

bool parseDigest(const QString& entry, ParsedDigest* parsed)
{
    const QStringList parts = entry.split(QLatin1Char('$'));
    // Exactly four '$'-separated parts with the exact scheme name; anything else is not a digest.
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // An entry whose count is not a whole number or lies outside the bounds is not a digest, so
    // passwordEntryAccepts compares it as plain text instead.
    if (!ok || iterations < kMinimumIterations || iterations > kMaximumIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto digest = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A base64 error makes the decoding result false; the salt must also be non-empty and the
    // digest exactly kDigestBytes long.
    if (!salt || !digest || salt.decoded.isEmpty() || digest.decoded.size() != kDigestBytes)
        return false;
    // parsed may be null when only the validity is wanted, as in isPasswordDigest.
    if (parsed)
        *parsed = ParsedDigest{iterations, salt.decoded, digest.decoded};
    return true;
}

// Compares without stopping at the first difference, so timing tells nothing.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    // Different lengths return at once.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString hashPassword(const QString& password, int iterations)
{
    // The 16 salt bytes come as four 32-bit words from the system generator, then are viewed as
    // bytes.
    std::array<quint32, kSaltBytes / 4> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), kSaltBytes);
    return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(derive(password, salt, iterations).toBase64());
}

bool isPasswordDigest(const QString& entry)
{
    return parseDigest(entry, nullptr);
}

QString storedPasswordEntry(const QString& entry)
{
    // A digest stays unchanged, so saving the same entries again does not hash a digest a second
    // time.
    return isPasswordDigest(entry) ? entry : hashPassword(entry);
}

bool passwordEntryAccepts(const QString& entry, const QString& answer)
{
    ParsedDigest parsed;
    if (parseDigest(entry, &parsed))
        return equalInConstantTime(derive(answer, parsed.salt, parsed.iterations), parsed.digest);
    // A plain entry accepts only an answer with the very same UTF-8 bytes.
    return equalInConstantTime(entry.toUtf8(), answer.toUtf8());
}

bool passwordListAccepts(const QStringList& entries, const QString& answer)
{
    // Entries are tried in order and the first that accepts ends the search; a wrong answer costs
    // a derivation for every digest entry.
    for (const QString& entry : entries) {
        if (passwordEntryAccepts(entry, answer))
            return true;
    }
    return false;
}

} // namespace zarvo
