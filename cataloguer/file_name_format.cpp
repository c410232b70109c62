/*
 * Reads field values out of a file name by a format of literal runs and "<*NAME*>" tokens.
 * splitFormat turns the format into items that start and end with a literal and always have a
 * literal between tokens. wellFormed rejects stray "*" characters and two items of the same kind
 * side by side. The reader then walks the file name, finding each literal in turn and storing the
 * text before it into the field of the token that came before, which fieldOfToken looks up by
 * name.
 */
#include "file_name_format.h"

#include <optional>
#include <vector>

namespace zarvo::cataloguer {
namespace {

// splitFormat keeps at most this many items and drops the rest.
constexpr int kMaxItems = 99;

struct FormatItem
{
    bool token = false;
    QString text; // literal text, or the token's name
};

std::vector<FormatItem> splitFormat(const QString& format)
{
    std::vector<FormatItem> items;
    QString literal;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('<')) {
            literal += c;
            ++i;
            continue;
        }
        if (i + 1 >= format.size() || format.at(i + 1) != QLatin1Char('*')) {
            ++i; // a "<" that opens no token is dropped
            continue;
        }
        const qsizetype nameStart = i + 2;
        // An unclosed "<*" takes the rest of the format as its name. For example, "a<*ARTIST"
        // gives the literal "a", the token ARTIST and a trailing empty literal.
        qsizetype close = format.indexOf(QLatin1String("*>"), nameStart);
        const qsizetype nameEnd = close < 0 ? format.size() : close;
        // The literal before each token is pushed even when empty, so tokens never sit next to
        // each other in the list.
        items.push_back({false, literal});
        literal.clear();
        const QString name = format.mid(nameStart, nameEnd - nameStart);
        if (!name.isEmpty())
            items.push_back({true, name});
        i = close < 0 ? format.size() : close + 2;
    }
    items.push_back({false, literal});
    if (items.size() > kMaxItems)
        items.resize(kMaxItems);
    return items;
}

bool wellFormed(const std::vector<FormatItem>& items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        // A "*" left in any item means a malformed token. For example, "<*A*B*>" closes at the
        // first "*>" and leaves the name "A*B".
        if (items[i].text.contains(QLatin1Char('*')))
            return false;
        // Two literals in a row come from a token with an empty name, such as "<**>", whose name
        // is never pushed.
        if (i > 0 && items[i].token == items[i - 1].token)
            return false;
    }
    return true;
}

std::optional<InformationKey> fieldOfToken(const QString& name)
{
    // Names compare with case, so "<*artist*>" is unknown and the whole read fails.
    static const std::pair<const char*, InformationKey> kTokens[] = {
        {"ARTIST", InformationKey::Artist},
        {"SONG_NAME", InformationKey::SongName},
        {"COMPOSER", InformationKey::Composer},
        {"CD_NUMBER", InformationKey::CdNumber},
        {"ALBUM", InformationKey::Album},
        {"ADDITIONAL_INFO", InformationKey::AdditionalInfo},
        {"VOLUME", InformationKey::Volume},
        {"CATALOGUE_NO", InformationKey::CatalogNo},
        {"NO_TIMES_PER_HOUR", InformationKey::TimesPerDay},
        {"SONG_PACE", InformationKey::SongPace},
    };
    for (const auto& [token, key] : kTokens) {
        if (name == QLatin1String(token))
            return key;
    }
    return std::nullopt;
}

} // namespace

// Same names and order as the token table in fieldOfToken; the two lists have to be kept in step.
const QStringList& fileNameFormatItems()
{
    static const QStringList kItems{
        QStringLiteral("ARTIST"),          QStringLiteral("SONG_NAME"), QStringLiteral("COMPOSER"),
        QStringLiteral("CD_NUMBER"),       QStringLiteral("ALBUM"),     QStringLiteral("ADDITIONAL_INFO"),
        QStringLiteral("VOLUME"),          QStringLiteral("CATALOGUE_NO"), QStringLiteral("NO_TIMES_PER_HOUR"),
        QStringLiteral("SONG_PACE"),
    };
    return kItems;
}

bool read_file_name_format(const QString& fileName, const QString& controlString, InformationRecord& record)
{
    const std::vector<FormatItem> items = splitFormat(controlString);
    if (!wellFormed(items))
        return false;
    // position is where the search for the next literal starts in fileName. pending points
    // straight into the record, so a field is written only once the literal after it is found or
    // the end is reached.
    qsizetype position = 0;
    // The field the next text run goes to, held as the field itself.
    QString* pending = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        const FormatItem& item = items[i];
        if (item.token) {
            const std::optional<InformationKey> key = fieldOfToken(item.text);
            if (!key)
                return false;
            // Setting pending writes nothing yet, so a later failed match leaves this field's old
            // value in place.
            pending = &record.value(*key);
            continue;
        }
        const bool first = i == 0;
        const bool last = i + 1 == items.size();
        if (item.text.isEmpty()) {
            if (first) {
                position = 0;
            } else if (last) {
                // A trailing empty literal gives the last token the rest of the name, extension
                // included. For example, "<*ARTIST*> - <*SONG_NAME*>" on "Band - Tune.mp3" gives
                // Artist "Band" and Song name "Tune.mp3".
                if (pending)
                    *pending = fileName.mid(position);
                position = fileName.size();
            } else {
                return false; // two tokens side by side cannot be told apart
            }
            continue;
        }
        // The first case-insensitive match from position is used. A literal that also occurs
        // inside a value therefore splits the name at its earliest occurrence.
        const qsizetype found = fileName.indexOf(item.text, position, Qt::CaseInsensitive);
        if (found < 0)
            return false;
        if (pending)
            *pending = fileName.mid(position, found - position);
        // Literal text with no token before it, such as a leading literal, is only checked for and
        // never stored.
        pending = nullptr;
        position = found + item.text.size();
    }
    return true;
}

} // namespace zarvo::cataloguer
