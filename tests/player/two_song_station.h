#pragma once

#include "catalogue/catalogue_files.h"
#include "players/tone_files.h"

// A station whose catalogue holds two 20-second songs that really play,
// "Rock\a.wav" and "Rock\b.wav".
inline void writeTwoSongStation(CatalogueStation& dir)
{
    dir.writeCatalogue(0, catalogueText({{"Rock\\", "a.wav"}, {"Rock\\", "b.wav"}}));
    dir.write("cat0/Rock/a.wav", toneWav(440, 20));
    dir.write("cat0/Rock/b.wav", toneWav(660, 20));
    dir.write("player.ini", ("SONG_SEARCH_DIRECTORY=" + dir.directory(0) + "\r\n").toUtf8());
}
