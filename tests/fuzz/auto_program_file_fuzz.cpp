// A ".apg" plan file as "Load" reads it into the auto program, which then runs the
// plan into a player and saves it again.
#include "fuzz_catalogue.h"

#include "common/clock.h"
#include "common/text_file.h"
#include "player/automation/auto_program.h"
#include "player/core/date_pickers.h"
#include "player/models/error_list_model.h"
#include "player/models/player_colours.h"
#include "player/models/player_settings.h"
#include "player/players/media_players.h"
#include "player/players/players.h"
#include "player/players/track_table.h"
#include "tests/player/players/fake_deck_engine.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The catalogue is loaded once per process and copied for each input, so the changes one input
    // makes go to its own copy.
    static const Catalogue loaded = fuzz::loadFuzzCatalogue();
    Catalogue catalogue = loaded;
    const QString file = fuzz::writeScratchFile(QStringLiteral("plan.apg"), data, size);

    // A fixed manual clock starts every run at the same moment.
    ManualClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)));
    PlayerSettings settings;
    StationClock stationClock(clock, settings);
    // Half the inputs load relative to the pickers' moment.
    settings.edit([&](PlayerSettingsValues& v) {
        v.off_line_check_box = true;
        // Odd sizes switch it on.
        v.Auto_program_load_Relative = size % 2 == 1;
    });
    PlayerColours colours;
    ErrorListModel errors;
    TrackTable tracks;
    FakeDeckEngine engine;
    MediaPlayers decks(engine);
    DatePickers pickers;
    // Every picker holds the clock's date, the moment that relative loads count from.
    pickers.setAll(clock.now().date());
    Players players(PlayersDependencies{settings, colours, stationClock, fuzz::scratchErrorLog(), errors, tracks, decks,
                                       [&](int n) { return catalogue.hasEntry(n) ? &catalogue.entry(n) : nullptr; }});
    AutoProgram autoProgram(AutoProgram::Services{
        fuzz::scratchErrorLog(), errors, settings, pickers, clock, [&] { return clock.now(); },
        fuzz::scratchDirectory(), players, [&]() -> Catalogue& { return catalogue; },
        [](const QString& work, int, int) { readTextLines(work); }});
    // Seeding with the size repeats any random choice for inputs of the same size.
    autoProgram.random().seed(size);

    // Load comes first, so the run and both saves work on what it read; the run's work file goes
    // to the scratch directory.
    autoProgram.Auto_program_load(file);
    autoProgram.Auto_program_run(fuzz::scratchDirectory() + QStringLiteral("Zarvo.wrk"), -1);
    autoProgram.Auto_program_save(fuzz::scratchDirectory() + QStringLiteral("saved.apg"));
    autoProgram.Auto_program_save_as_fill(fuzz::scratchDirectory() + QStringLiteral("saved.fil"));
    return 0;
}
