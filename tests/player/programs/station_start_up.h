#pragma once

#include "../catalogue/catalogue_files.h"

#include "player/catalogue/catalogue_service.h"
#include "player/core/station.h"
#include "player/players/players.h"

#include <QStringList>

namespace zarvo {

// Form_Load, then the event loop until the first catalogue load has ended. The test
// gives the players their ticks itself: on a busy machine the load outlasts the real
// 100 ms timer, whose tick would otherwise run a recovered script row or an auto row
// before the test has looked at it.
inline bool startUp(Station& station)
{
    bool finished = false;
    QObject::connect(&station.catalogue(), &CatalogueService::loadFinished, [&] { finished = true; });
    station.Form_Load();
    station.update_time_timer_1().stop();
    return waitUntil([&] { return finished; });
}

// The relative paths of a player's rows, top to bottom.
inline QStringList playerPaths(Station& station, int player)
{
    QStringList paths;
    Players& players = station.players();
    for (int position = 0; position < players.listLength(player); ++position)
        paths << players.tracks()[players.slotAt(player, position)].relative_path;
    return paths;
}

} // namespace zarvo
