// "Current_Played_Log.log" as the player rebuilds the played list from it at start-up,
// then shows the list and rewrites the log on the minute check.
#include "fuzz_catalogue.h"

#include "player/models/player_settings.h"
#include "player/played/played_material.h"

#include <QModelIndex>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Catalogue loaded = fuzz::loadFuzzCatalogue();
    Catalogue catalogue = loaded;
    const QString station = fuzz::scratchDirectory() + QStringLiteral("station/");
    fuzz::writeScratchFile(QStringLiteral("station/") + PlayedMaterial::kPlayedLogName, data, size);

    PlayerSettings settings;
    PlayedMaterial played({settings, fuzz::scratchErrorLog(), station,
                           [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)); },
                           [&]() -> Catalogue& { return catalogue; }, nullptr});
    played.Read_played_material();
    const PlayedListModel& list = played.played_songs_list();
    for (int row = 0; row < list.rowCount(); ++row) {
        for (int column = 0; column < list.columnCount(); ++column)
            list.data(list.index(row, column));
    }
    played.check_played_material_log();
    return 0;
}
