/*
 * Names the 19 information fields and reads and writes one file's values as "KEY=value" lines.
 * kFields and kMembers both follow the InformationKey order, so an enum value indexes the field's
 * name and kind in the first and its record member in the second. Key text is matched against the
 * names without regard to ASCII case or surrounding blanks.
 */
#include "information_record.h"

#include "key_value_line.h"

namespace zarvo {

namespace {

using K = InformationKey;
using V = InformationValueKind;

// Entry i must hold key i, because informationField indexes by the enum value and toLines writes
// in this order.
constexpr std::array<InformationField, kInformationKeyCount> kFields{{
    {K::Duration, "DURATION", V::Duration},
    {K::FadeIn, "FADE IN", V::Seconds},
    {K::FadeOut, "FADE OUT", V::Seconds},
    {K::CatalogNo, "CATALOG NO", V::Text},
    {K::Version, "VERSION", V::Text},
    {K::Volume, "VOLUME", V::Percent},
    {K::TalkIn, "TALK IN", V::Seconds},
    {K::TalkOut, "TALK OUT", V::Seconds},
    {K::ColourText, "COLOUR TEXT", V::Colour},
    {K::Colour, "COLOUR", V::Colour},
    {K::AdditionalInfo, "ADDITIONAL INFO", V::Text},
    {K::SongName, "SONG NAME", V::Text},
    {K::Artist, "ARTIST", V::Text},
    {K::Composer, "COMPOSER", V::Text},
    {K::TimesPerDay, "NO. TIMES PER DAY", V::Number},
    {K::SongPace, "SONG PACE", V::Number},
    {K::CdNumber, "CD NUMBER", V::Text},
    {K::Album, "ALBUM", V::Text},
    {K::SponsAd, "SPONS AD", V::Flag},
}};

// Kept in the same order as kFields, so value(key) reaches the member for that key.
constexpr QString InformationRecord::*kMembers[kInformationKeyCount] = {
    &InformationRecord::duration,   &InformationRecord::fadeIn,         &InformationRecord::fadeOut,
    &InformationRecord::catalogNo,  &InformationRecord::version,        &InformationRecord::volume,
    &InformationRecord::talkIn,     &InformationRecord::talkOut,        &InformationRecord::colourText,
    &InformationRecord::colour,     &InformationRecord::additionalInfo, &InformationRecord::songName,
    &InformationRecord::artist,     &InformationRecord::composer,       &InformationRecord::timesPerDay,
    &InformationRecord::songPace,   &InformationRecord::cdNumber,       &InformationRecord::album,
    &InformationRecord::sponsAd,
};

// Compares exactly `length` characters with a NUL-ended capital name, folding only a to z. "Fade
// in" matches "FADE IN"; "FADE" fails the final check, and a longer text fails on reaching the
// NUL.
template <typename Char>
bool equalsIgnoringCase(const Char* text, qsizetype length, const char* upperName)
{
    qsizetype i = 0;
    for (; i < length; ++i) {
        const char expected = upperName[i];
        if (expected == '\0')
            return false;
        char32_t c = static_cast<char32_t>(text[i]);
        // A char may be signed. Masking gives Windows-1252 bytes their codes 128 to 255, and none
        // of those equals a character of any name.
        if constexpr (sizeof(Char) == 1)
            c &= 0xFF;
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        if (c != static_cast<char32_t>(static_cast<unsigned char>(expected)))
            return false;
    }
    return upperName[i] == '\0';
}

template <typename Char>
std::optional<InformationKey> keyFromTrimmed(const Char* text, qsizetype length)
{
    // Only spaces and tabs are stripped, at both ends, before matching.
    while (length > 0 && (text[0] == ' ' || text[0] == '\t')) {
        ++text;
        --length;
    }
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t'))
        --length;
    if (length == 0)
        return std::nullopt;
    // Matching the whole length keeps "COLOUR" and "COLOUR TEXT" apart.
    for (const InformationField& field : kFields) {
        if (equalsIgnoringCase(text, length, field.name))
            return field.key;
    }
    return std::nullopt;
}

} // namespace

const std::array<InformationField, kInformationKeyCount>& informationFields()
{
    return kFields;
}

const InformationField& informationField(InformationKey key)
{
    return kFields[static_cast<size_t>(key)];
}

std::optional<InformationKey> informationKeyFromName(QStringView name)
{
    return keyFromTrimmed(name.utf16(), name.size());
}

std::optional<InformationKey> informationKeyFromName(QByteArrayView name)
{
    return keyFromTrimmed(name.data(), name.size());
}

QString& InformationRecord::value(InformationKey key)
{
    return this->*kMembers[static_cast<size_t>(key)];
}

const QString& InformationRecord::value(InformationKey key) const
{
    return this->*kMembers[static_cast<size_t>(key)];
}

bool InformationRecord::applyLine(QStringView line)
{
    const auto split = splitKeyValueLine(line.trimmed());
    if (!split)
        return false;
    const auto key = informationKeyFromName(split->key);
    if (!key)
        return false;
    // An empty value is stored too, so "FADE IN=" empties fadeIn. When a key repeats, the last
    // line's value stays.
    value(*key) = split->value;
    return true;
}

// Missing lines keep the defaults ("00:00:00", "----", "100"). Lines that name no field are
// skipped silently.
InformationRecord InformationRecord::fromLines(const QStringList& lines)
{
    InformationRecord record;
    for (const QString& line : lines)
        record.applyLine(line);
    return record;
}

QStringList InformationRecord::toLines() const
{
    QStringList lines;
    lines.reserve(kInformationKeyCount);
    for (const InformationField& field : kFields)
        lines.append(QLatin1String(field.name) + QLatin1Char('=') + value(field.key));
    return lines;
}

} // namespace zarvo
