#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace zarvo {

// The information lines kept beside every audio file (".ain") and copied verbatim
// into each record of "catalog.zarvo". The order of this enumeration is the order in
// which the lines are written.
enum class InformationKey : int {
    Duration,
    FadeIn,
    FadeOut,
    CatalogNo,
    Version,
    Volume,
    TalkIn,
    TalkOut,
    ColourText,
    Colour,
    AdditionalInfo,
    SongName,
    Artist,
    Composer,
    TimesPerDay,
    SongPace,
    CdNumber,
    Album,
    SponsAd,
};

inline constexpr int kInformationKeyCount = 19;

// What a value holds, so readers and editors know how to take it.
enum class InformationValueKind {
    Text,     // free text, kept as written
    Duration, // "HH:MM:SS"
    Seconds,  // decimal seconds, may have a fraction
    Percent,  // whole percent 1..100
    Colour,   // signed 32-bit colour number
    Number,   // decimal number
    Flag,     // 0, 1 or 2 (a check box state)
};

struct InformationField
{
    InformationKey key;
    const char* name; // the key as the file spells it, in capitals
    InformationValueKind kind;
};

// The 19 fields in file order.
const std::array<InformationField, kInformationKeyCount>& informationFields();

const InformationField& informationField(InformationKey key);

// The key a line's key text names, compared without regard to case and surrounding
// blanks; nullopt for any other key. The byte form reads Windows-1252 text.
std::optional<InformationKey> informationKeyFromName(QStringView name);
std::optional<InformationKey> informationKeyFromName(QByteArrayView name);

// One file's information values, as text exactly as the lines hold them (trimmed).
// A fresh record holds what a reader assumes when a line is missing.
struct InformationRecord
{
    QString duration = QStringLiteral("00:00:00");
    QString fadeIn;
    QString fadeOut;
    QString catalogNo = QStringLiteral("----");
    QString version;
    QString volume = QStringLiteral("100");
    QString talkIn;
    QString talkOut;
    QString colourText;
    QString colour;
    QString additionalInfo;
    QString songName;
    QString artist;
    QString composer;
    QString timesPerDay;
    QString songPace;
    QString cdNumber;
    QString album;
    QString sponsAd;

    QString& value(InformationKey key);
    const QString& value(InformationKey key) const;

    // Takes one "KEY=value" line: true when it named one of the 19 keys (a later
    // line for the same key replaces the earlier value); other lines are ignored.
    bool applyLine(QStringView line);

    // Every line applied in order, starting from a fresh record.
    static InformationRecord fromLines(const QStringList& lines);

    // The 19 lines in file order, "KEY=value" with nothing around "=".
    QStringList toLines() const;
};

} // namespace zarvo
