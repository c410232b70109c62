#pragma once

#include "../catalogue/catalogue_files.h"

#include "player/catalogue/catalogue_service.h"
#include "player/core/station.h"
#include "player/players/players.h"

#include <QStringList>

namespace zarvo {

// Form_Load, then the event loop until the first catalogue load has ended. The test
// gives the players their ticks itself: the real 100 ms timer, started as the load
// ends, is stopped at once, or its tick could run a recovered script row or an auto
// row before the test has looked at it.
inline bool startUp(Station& station)
{
    bool finished = false;
    // Connected after the station's own start-up step, so it runs right after it.
    const QMetaObject::Connection connection =
        QObject::connect(&station.catalogue(), &CatalogueService::loadFinished, [&] {
            station.update_time_timer_1().stop();
            finished = true;
        });
    station.Form_Load();
    const bool done = waitUntil([&] { return finished; });
    QObject::disconnect(connection);
    return done;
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
