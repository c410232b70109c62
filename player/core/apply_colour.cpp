/*
 * Turns a list of "name=number" colour entries into updated status and area colours. Each name is
 * trimmed and upper-cased, then looked up in a table built once, whose setters write either one
 * PlayerColours member or one ColourArea slot. "BREAK COLOUR" also fills breakEntryColour.
 * applyColourList starts from the colours passed in, resets four status colours to their defaults,
 * then applies the entries in order. colourEntry forms the text of one entry.
 */
#include "player/core/apply_colour.h"

#include "common/numbers.h"

#include <QHash>

#include <functional>

namespace zarvo {
namespace {

using Apply = std::function<void(AppliedColours&, ColourNumber)>;

// Makes a setter that writes one area slot of the applied areas, indexed by the enum.
Apply area(ColourArea which)
{
    return [which](AppliedColours& applied, ColourNumber colour) { applied.areas[which] = colour; };
}

// A pointer to a member lets one helper serve every PlayerColours field.
Apply status(ColourNumber PlayerColours::*member)
{
    return [member](AppliedColours& applied, ColourNumber colour) { applied.status.*member = colour; };
}

// Keys are upper case because applyColourList upper-cases each name before the lookup.
const QHash<QString, Apply>& rules()
{
    static const QHash<QString, Apply> table{
        {QStringLiteral("PLAY COLOUR"), status(&PlayerColours::playing_colour)},
        {QStringLiteral("STOPPED COLOUR"), status(&PlayerColours::Stopped_colour)},
        {QStringLiteral("PAUSED COLOUR"), status(&PlayerColours::Paused_colour)},
        {QStringLiteral("NORMAL COLOUR"), status(&PlayerColours::Normal_colour)},
        {QStringLiteral("BREAK COLOUR"),
         [](AppliedColours& applied, ColourNumber colour) {
             // The break colour goes to two places: the player status colour and the catalogue's
             // break entry.
             applied.status.break_colour = colour;
             applied.breakEntryColour = colour;
         }},
        {QStringLiteral("AUTO EVENT COLOUR"), status(&PlayerColours::Auto_event_colour)},
        {QStringLiteral("AUTO EVENT TEXT COLOUR"), status(&PlayerColours::auto_event_text_colour)},
        {QStringLiteral("BACKGROUND COLOUR"), area(ColourArea::Background)},
        {QStringLiteral("PLAYER BACKGROUND COLOUR"), area(ColourArea::PlayerBackground)},
        {QStringLiteral("PLAYER TEXT COLOUR"), area(ColourArea::PlayerText)},
        {QStringLiteral("PLAYER TITLES BACKGROUND COLOUR"), area(ColourArea::PlayerTitlesBackground)},
        {QStringLiteral("PLAYER TITLES TEXT COLOUR"), area(ColourArea::PlayerTitlesText)},
        {QStringLiteral("CATALOG BACKGROUND COLOUR"), area(ColourArea::CatalogBackground)},
        {QStringLiteral("CATALOG TEXT COLOUR"), area(ColourArea::CatalogText)},
        {QStringLiteral("TIME BACKGROUND COLOUR"), area(ColourArea::TimeBackground)},
        {QStringLiteral("TIME TEXT COLOUR"), area(ColourArea::TimeText)},
        {QStringLiteral("LOG BACKGROUND COLOUR"), area(ColourArea::LogBackground)},
        {QStringLiteral("LOG TEXT COLOUR"), area(ColourArea::LogText)},
        {QStringLiteral("LOG TEXT BACKGROUND COLOUR"), area(ColourArea::LogTextBackground)},
        {QStringLiteral("AUTO PROGRAM BACKGROUND COLOUR"), area(ColourArea::AutoProgramBackground)},
        {QStringLiteral("FILES BACKGROUND COLOUR"), area(ColourArea::FilesBackground)},
        {QStringLiteral("AUTO BACKGROUND COLOUR"), area(ColourArea::AutoBackground)},
        {QStringLiteral("VIDEO BACKGROUND COLOUR"), area(ColourArea::VideoBackground)},
    };
    return table;
}

// The largest number a colour setting holds; a larger one never was a colour.
constexpr double kLargestColourNumber = 2147483647.0;

} // namespace

AppliedColours applyColourList(const QStringList& entries, const PlayerColours& status, const WindowColours::Areas& areas)
{
    // breakEntryColour starts empty, so the caller can tell whether any entry named the break
    // colour.
    AppliedColours applied{status, areas, std::nullopt};
    // A default-constructed PlayerColours supplies the default values for the four colours that
    // restart.
    const PlayerColours defaults;
    applied.status.playing_colour = defaults.playing_colour;
    applied.status.Paused_colour = defaults.Paused_colour;
    applied.status.Normal_colour = defaults.Normal_colour;
    applied.status.Stopped_colour = defaults.Stopped_colour;
    for (const QString& entry : entries) {
        // The split is at the first '='; for "NORMAL COLOUR = 123" the name part is "NORMAL COLOUR
        // " and the value part is " 123".
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const double number = numericPrefix(QStringView(entry).mid(equals + 1).trimmed());
        // This rejects zero, negatives and anything above the largest 32-bit signed value, so the
        // later cast to qint64 and ColourNumber stays in range.
        if (number <= 0 || number > kLargestColourNumber)
            continue;
        // For " play colour " the key becomes "PLAY COLOUR"; names not in the table fall through
        // without effect.
        const auto rule = rules().constFind(entry.left(equals).trimmed().toUpper());
        if (rule != rules().constEnd())
            (*rule)(applied, ColourNumber(qint64(number)));
    }
    return applied;
}

QString colourEntry(const QString& name, ColourNumber colour)
{
    // For the name " Play Colour " and the number 255 this gives "Play Colour=255".
    return name.trimmed() + QLatin1Char('=') + QString::number(colour);
}

} // namespace zarvo
