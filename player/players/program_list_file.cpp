/*
 * Converts between program list file lines and player rows, cart slots and catalogue entries.
 * readLine sorts one line by a case-insensitive match against the break row and the special
 * prefixes, then by catalogue lookup. The writers build player, recovery and cart line lists.
 */
#include "player/players/program_list_file.h"

#include "player/catalogue/catalogue.h"

namespace zarvo::program_list_file {

std::optional<ProgramItem> readLine(const QString& line, const Catalogue& catalogue, bool matchNamesOnly)
{
    const QString text = line.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QString upper = text.toUpper();
    // Only the exact break text counts as a break, in any case.
    if (upper == kBreakRow.toUpper())
        return ProgramItem{ProgramItem::Kind::Entry, 1, text};
    if (upper.startsWith(kAutoPrefix.toUpper()) || upper.startsWith(kScriptPrefix.toUpper()))
        return ProgramItem{ProgramItem::Kind::Special, 0, text};
    // Only a positive catalogue result counts as found; anything else is reported as NotFound with
    // its text.
    const int entry = catalogue.findSong(text, matchNamesOnly);
    if (entry > 0)
        return ProgramItem{ProgramItem::Kind::Entry, entry, text};
    return ProgramItem{ProgramItem::Kind::NotFound, 0, text};
}

bool readsAutoRecover(const QString& firstLine)
{
    return firstLine.trimmed().toUpper() == autoRecoverLine(true);
}

QString autoRecoverLine(bool autoRecover)
{
    return autoRecover ? QStringLiteral("AUTO RECOVER=1") : QStringLiteral("AUTO RECOVER=0");
}

QString playAgainRow(int player)
{
    // For player 1 this gives the script prefix followed by "*Play*Player 2*".
    return kScriptPrefix + QStringLiteral("*Play*Player %1*").arg(player + 1);
}

QString rowLine(const ProgramRow& row)
{
    // A break is recognised by its description; every other row is saved by its relative path.
    if (row.description == kBreakRow)
        return kBreakRow;
    return row.relative_path;
}

QStringList playerLines(const QList<ProgramRow>& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const ProgramRow& row : rows)
        lines.append(rowLine(row));
    return lines;
}

QStringList recoveryLines(int player, bool autoRecover, bool topPlaying, const QList<ProgramRow>& rows)
{
    QStringList lines{autoRecoverLine(autoRecover)};
    // With Auto Recover off, the file holds only its first line.
    if (!autoRecover)
        return lines;
    if (topPlaying)
        lines.append(playAgainRow(player));
    lines += playerLines(rows);
    return lines;
}

QStringList cartLines(const QStringList& captions, const QStringList& entryTexts)
{
    QStringList lines;
    for (int cart = 0; cart < kCartCount; ++cart) {
        const QString caption = captions.value(cart);
        // value() yields an empty string past the end of either list, so there are always nine
        // lines, and a missing cart saves as empty.
        lines.append(caption.toUpper() == QStringLiteral("BLANK") ? QString() : entryTexts.value(cart));
    }
    return lines;
}

} // namespace zarvo::program_list_file
