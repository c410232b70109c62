// "player.ini" as the player reads it at start-up, applies its colours and writes it back.
#include "fuzz_support.h"

#include "common/routine_error.h"
#include "player/core/apply_colour.h"
#include "player/models/player_settings_file.h"
#include "player/models/time_shift.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral("player.ini"), data, size);
    PlayerSettings settings;
    const KnownDevices devices{{QStringLiteral("Speakers"), QStringLiteral("Headphones")},
                               {QStringLiteral("Microphone")}};
    try {
        Read_config_file(settings, path, devices, fuzz::scratchErrorLog());
    } catch (const RoutineError&) {
        return 0;  // the caller's trap: an unreadable file
    }
    shiftedTime(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)), settings.values().Time_shift);
    settingsFileLines(settings.values());
    read_file_extensions(settings.values().Search_dir_listbox[ExtensionList]);
    applyColourList(settings.values().Colour_List_box, PlayerColours{}, {});
    return 0;
}
