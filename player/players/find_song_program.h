#pragma once

#include "player/catalogue/song_search.h"

#include <QList>

namespace zarvo {

class ErrorLog;
class Players;
class ProgramListCarts;

// Puts the selected rows of the song search results into a player or a cart.
class FindSongProgram
{
public:
    // Without `carts`, cart targets change nothing.
    FindSongProgram(Players& players, const ErrorLog& errorLog, ProgramListCarts* carts = nullptr);

    // Programs the entry rows among `rows` whose indexes are in `selectedRows` into
    // player `target` (0 or 1) at `position` (-1 appends; a position past the end of
    // the list appends too), keeping their order in the result list. Target 2 and above
    // is cart target - 2, which takes the first selected entry only. Headings,
    // separators and the not-found row are skipped. The players' current entry
    // (Link_song) is the same afterwards as before.
    void Find_song_program(const SongSearchResults& rows, QList<int> selectedRows, int position, int target);

private:
    Players& players_;
    const ErrorLog& errorLog_;
    ProgramListCarts* carts_;
};

} // namespace zarvo
