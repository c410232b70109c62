#pragma once

#include "player/catalogue/song_search.h"

#include <QList>

namespace zarvo {

class ErrorLog;
class Players;

// Puts the selected rows of the song search results into a player.
class FindSongProgram
{
public:
    FindSongProgram(Players& players, const ErrorLog& errorLog);

    // Programs the entry rows among `rows` whose indexes are in `selectedRows` into
    // player `target` (0 or 1) at `position` (-1 appends; a position past the end of
    // the list appends too), keeping their order in the result list. Headings,
    // separators and the not-found row are skipped. The players' current entry
    // (Link_song) is the same afterwards as before. Cart targets (2 and above) are not
    // handled here and change nothing.
    void Find_song_program(const QList<SongSearchRow>& rows, QList<int> selectedRows, int position, int target);

private:
    Players& players_;
    const ErrorLog& errorLog_;
};

} // namespace zarvo
