#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarvo {

class Catalogue;

// A player row as a program list file keeps it.
struct ProgramRow
{
    QString description;
    QString relative_path; // the full text of an auto or script row
};

// One line of a program list file as read against the catalogue.
struct ProgramItem
{
    enum class Kind {
        Entry,    // a catalogue entry (the break is entry 1)
        Special,  // an "<<--Auto-->>" or "<<--Script-->>" row, kept as text
        NotFound, // a song the catalogue lacks
    };
    Kind kind = Kind::NotFound;
    int entry = 0;
    QString text; // the line, trimmed
};

// The text format of ".prg" files: one line per player row, or nine lines of carts,
// and the recovery files' "AUTO RECOVER=" first line.
namespace program_list_file {

inline constexpr int kCartCount = 9;
inline const QString kBreakRow = QStringLiteral("<<--Break-->>");
inline const QString kAutoPrefix = QStringLiteral("<<--Auto-->>");
inline const QString kScriptPrefix = QStringLiteral("<<--Script-->>");

// Reads one line; nullopt for an empty one. Songs are looked up with "Match song names
// only" as given.
std::optional<ProgramItem> readLine(const QString& line, const Catalogue& catalogue, bool matchNamesOnly);

// Whether a recovery file's first line switches "Auto Recover" on.
bool readsAutoRecover(const QString& firstLine);
QString autoRecoverLine(bool autoRecover);

// The script row a recovery file starts a player's rows with when its top track was
// playing: loading the file presses Play again.
QString playAgainRow(int player);

// The line a player row is saved as.
QString rowLine(const ProgramRow& row);
QStringList playerLines(const QList<ProgramRow>& rows);
// "player1.prg" / "player2.prg": the "AUTO RECOVER=" line; with Auto Recover on, the
// script row that presses Play again when the top track was playing, then the rows.
QStringList recoveryLines(int player, bool autoRecover, bool topPlaying, const QList<ProgramRow>& rows);
// Nine lines, one per cart: empty for a "Blank" cart, else the cart's entry text.
QStringList cartLines(const QStringList& captions, const QStringList& entryTexts);

} // namespace program_list_file
} // namespace zarvo
