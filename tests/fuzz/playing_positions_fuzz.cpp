// "player_positions.dat" as a restart reads it back, and the lines it would write for
// what it read, which must read back as the same tracks in the same places.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "player/players/playing_positions_file.h"

#include <cstdlib>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::writeScratchFile(playing_positions_file::kFileName, data, size);
    const QList<PlayingPosition> read = playing_positions_file::readFile(path);
    const QList<PlayingPosition> again = playing_positions_file::read(playing_positions_file::lines(read));
    if (again.size() != read.size())
        std::abort();
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (again[i].player != read[i].player || again[i].position != read[i].position
            || again[i].relative_path != read[i].relative_path || !(again[i].seconds >= 0))
            std::abort();
    }
    return 0;
}
