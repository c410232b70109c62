/*
 * Encodes a dragged control as its upper-cased name, followed by a newline and its index when it
 * has one, and decodes that back. It also sorts control names into player row cells, log cells and
 * catalogue fields, and maps a screen row to a player and a list position.
 */
#include "player/players/control_drag.h"

#include "player/players/players.h"

#include <QStringList>

namespace zarvo {

QByteArray ControlDrag::encode() const
{
    // For example "Song_description" with index 3 encodes as SONG_DESCRIPTION, a newline and 3; an
    // index of -1 adds nothing.
    QByteArray data = name.toUpper().toUtf8();
    if (index >= 0)
        data += '\n' + QByteArray::number(index);
    return data;
}

ControlDrag ControlDrag::decode(const QByteArray& data)
{
    const qsizetype newline = data.indexOf('\n');
    ControlDrag drag;
    drag.name = QString::fromUtf8(newline < 0 ? data : data.left(newline)).toUpper();
    if (newline >= 0) {
        bool ok = false;
        const int index = data.mid(newline + 1).toInt(&ok);
        // A missing, non-numeric or negative index decodes as -1, the same as having no index.
        drag.index = ok && index >= 0 ? index : -1;
    }
    return drag;
}

bool isPlayerRowCell(const QString& name)
{
    static const QStringList cells = {QStringLiteral("SONG_DESCRIPTION"), QStringLiteral("REF_NUMBER"),
                                      QStringLiteral("REMAINING_TIME"), QStringLiteral("DURATION"),
                                      QStringLiteral("STATUS")};
    // The match ignores case, so names that were not upper-cased still count.
    return cells.contains(name, Qt::CaseInsensitive);
}

bool isLogCell(const QString& name)
{
    static const QStringList cells = {QStringLiteral("LOG_TIME"), QStringLiteral("LOG_REF_NO"),
                                      QStringLiteral("LOG_DESCRIPTION_1"), QStringLiteral("LOG_DESCRIPTION_2"),
                                      QStringLiteral("LOG_LEN")};
    return cells.contains(name, Qt::CaseInsensitive);
}

bool isCatalogueSource(const QString& name)
{
    static const QStringList sources = {QStringLiteral("SONG_CATALOG_INF"), QStringLiteral("SONG_CATALOG"),
                                        QStringLiteral("SONG_REF"), QStringLiteral("SONG_CATALOG_FRAME")};
    return sources.contains(name, Qt::CaseInsensitive);
}

PlayerRowPlace playerRowPlace(const Players& players, int row)
{
    // A row outside both players gives the default place, player -1 and position -1.
    if (row < 0 || row >= kPlayerCount * kVisibleRows)
        return {};
    // Rows below kVisibleRows belong to player 0 and the rest to player 1; with 7 visible rows,
    // row 9 with a scroll value of 4 gives player 1, position 6.
    const int player = row < kVisibleRows ? 0 : 1;
    return {player, row - player * kVisibleRows + players.state(player).scrollValue};
}

} // namespace zarvo
