/*
 * Writes and reads the playing-positions lines, one "PLAYER n TOP|NEXT=seconds,path" line per
 * entry. Player and list position are stored one-based and as words, and are turned back into 0
 * and 1 on reading.
 */
#include "player/players/playing_positions_file.h"

#include "common/key_value_line.h"
#include "common/numbers.h"
#include "common/text_file.h"

#include <QRegularExpression>

#include <cmath>

namespace zarvo::playing_positions_file {
namespace {

const QString kTop = QStringLiteral("TOP");
const QString kNext = QStringLiteral("NEXT");

// Player 0, position 0 gives "PLAYER 1 TOP"; any position other than 0 is written as NEXT.
QString keyOf(int player, int position)
{
    return QStringLiteral("PLAYER %1 %2").arg(player + 1).arg(position == 0 ? kTop : kNext);
}

} // namespace

QStringList lines(const QList<PlayingPosition>& positions)
{
    QStringList out;
    for (const PlayingPosition& p : positions) {
        // Milliseconds are finer than anyone can hear a restart resume.
        const double seconds = std::round(std::max(0.0, p.seconds) * 1000) / 1000;
        out.append(keyOf(p.player, p.position) + QLatin1Char('=') + numberText(seconds) + QLatin1Char(',')
                   + p.relative_path);
    }
    return out;
}

QList<PlayingPosition> read(const QStringList& lines)
{
    // Only players 1 and 2 and exact upper-case keys are accepted.
    static const QRegularExpression key(QStringLiteral("^PLAYER ([12]) (TOP|NEXT)$"));
    QList<PlayingPosition> positions;
    for (const QString& line : lines) {
        const std::optional<KeyValueLine> kv = splitKeyValueLine(line);
        if (!kv)
            continue;
        const QRegularExpressionMatch match = key.match(kv->key);
        // The first comma ends the seconds, so commas inside the path survive.
        const qsizetype comma = kv->value.indexOf(QLatin1Char(','));
        if (!match.hasMatch() || comma < 0)
            continue;
        PlayingPosition p;
        p.player = match.captured(1).toInt() - 1;
        p.position = match.captured(2) == kTop ? 0 : 1;
        p.seconds = numericPrefix(QStringView(kv->value).left(comma));
        p.relative_path = kv->value.mid(comma + 1).trimmed();
        // Lines with no path, a negative time or a non-finite time are dropped rather than
        // restored.
        if (p.relative_path.isEmpty() || !std::isfinite(p.seconds) || p.seconds < 0)
            continue;
        positions.append(p);
    }
    return positions;
}

QList<PlayingPosition> readFile(const QString& path)
{
    return read(readTextLines(path).value_or(QStringList{}));
}

} // namespace zarvo::playing_positions_file
