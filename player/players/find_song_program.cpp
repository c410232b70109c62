/*
 * Programs song search results into a player or a cart. For a player it sets the players'
 * Link_song to each entry number in turn and calls Program_Track, then puts the old link back.
 */
#include "player/players/find_song_program.h"

#include "common/routine_error.h"
#include "player/players/players.h"
#include "player/players/program_list_target.h"

#include <algorithm>

namespace zarvo {

FindSongProgram::FindSongProgram(Players& players, const ErrorLog& errorLog, ProgramListCarts* carts)
    : players_(players), errorLog_(errorLog), carts_(carts)
{
}

void FindSongProgram::Find_song_program(const SongSearchResults& rows, QList<int> selectedRows, int position,
                                        int target)
{
    const bool toCart = target >= 2;
    if (target < 0 || (toCart && !carts_))
        return;
    // The link is restored after the trapped block, so an error partway through still leaves it as
    // it was.
    const QString savedLink = players_.Link_song();
    trapErrors(errorLog_, QStringLiteral("Sub Find_song_program()"), [&] {
        if (!toCart && position >= players_.listLength(target))
            position = -1;
        // Sorting and dropping repeats puts the rows in result-list order and programs each one
        // once.
        std::sort(selectedRows.begin(), selectedRows.end());
        selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
        // Inserting every row at one position takes them last to first, so they end up
        // in the order of the list.
        if (!toCart && position >= 0)
            std::reverse(selectedRows.begin(), selectedRows.end());
        for (const int row : std::as_const(selectedRows)) {
            if (row < 0 || row >= rows.size())
                continue;
            const int entry = rows.entry(row);
            if (entry <= 0)
                continue;
            if (toCart) {
                carts_->programCart(target - 2, entry);
                // This returns from the lambda only, so a cart takes the first usable entry and
                // the loop stops there.
                return;
            }
            // Program_Track reads the entry number from Link_song, so the link must be set before
            // each call.
            players_.setLink_song(QString::number(entry));
            players_.Program_Track(target, position);
        }
    });
    players_.setLink_song(savedLink);
}

} // namespace zarvo
