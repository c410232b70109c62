/*
 * Builds the station's script host by wiring the Station's parts into a ScriptHost. programValue
 * answers a script's variable read by looking the name up in a table of lambdas, each reading the
 * live station when called. makeStationScriptHost fills a ScriptObjectSources with pointers into
 * the station and with lambdas, then hands it to ScriptHost::Services with the timeout and value
 * readers. Every lambda captures the station by reference, so the returned host must not outlive
 * the station it was made from.
 */
#include "player/core/station_script_host.h"

#include "common/numbers.h"
#include "common/text_file.h"
#include "player/automation/auto_program.h"
#include "player/automation/schedule_log.h"
#include "player/catalogue/catalogue.h"
#include "player/core/script_object_model.h"
#include "player/core/station.h"
#include "player/macros/macro_interpreter.h"
#include "player/macros/macro_runner.h"
#include "player/macros/remote_ports.h"
#include "player/macros/script_host.h"
#include "player/players/cart_set.h"
#include "player/players/players.h"
#include "player/services/level_monitor.h"

#include <QHash>

namespace zarvo {
namespace {

// The track-table slot of the last selected track, Player 1's list first, then
// Player 2's; 0 when no track is selected.
int lastTrackSelected(Players& players)
{
    // Starts at 0 and is overwritten by each selected slot met, so the last one wins: with slot 3
    // selected in Player 1's list and slot 7 in Player 2's, the result is 7.
    int last = 0;
    for (int p = 0; p < 2; ++p) {
        for (int slot : players.state(p).Player_list) {
            if (players.tracks()[slot].selected)
                last = slot;
        }
    }
    return last;
}

QVariant programValue(Station& s, const QString& name)
{
    const PlayerColours& colours = s.colours();
    const ReadingState& readings = s.window().readings();
    const Catalogue& catalogue = s.catalogue().catalogue();
    ScheduleLog& log = s.scheduleLog();
    // The table is rebuilt on each call. Only the lambda of the name found is run, so one read
    // reaches the station per call. The captured references are locals that live only for this
    // call, which is safe because the table never leaves it.
    const QHash<QString, std::function<QVariant()>> values = {
        {"Next_log_event", [&] { return log.Next_log_event(); }},
        {"Next_log_event_program", [&] { return log.Next_log_event_program(); }},
        {"log_file_loaded", [&] { return log.log_file_loaded(); }},
        {"playing_colour", [&] { return QVariant(colours.playing_colour); }},
        {"Paused_colour", [&] { return QVariant(colours.Paused_colour); }},
        {"Normal_colour", [&] { return QVariant(colours.Normal_colour); }},
        {"Stopped_colour", [&] { return QVariant(colours.Stopped_colour); }},
        {"break_colour", [&] { return QVariant(colours.break_colour); }},
        {"Auto_event_colour", [&] { return QVariant(colours.Auto_event_colour); }},
        {"auto_event_text_colour", [&] { return QVariant(colours.auto_event_text_colour); }},
        {"lptport1", [&] { return s.remotes().parallel().lptport(1); }},
        {"lptport2", [&] { return s.remotes().parallel().lptport(2); }},
        {"lptport3", [&] { return s.remotes().parallel().lptport(3); }},
        {"check_played_material", [&] { return s.housekeepingCount(); }},
        {"no_of_songs_played", [&] { return int(s.playedMaterial().played_songs_list().rows().size()); }},
        {"Last_reading_play", [&] { return readings.Last_reading_play; }},
        {"Last_reading_program", [&] { return readings.Last_reading_program; }},
        {"Last_reading_break", [&] { return readings.Last_reading_break; }},
        {"No_of_catagories", [&] { return catalogue.No_of_catagories(); }},
        {"No_of_entries", [&] { return catalogue.No_of_entries(); }},
        {"No_of_fill_catalog", [&] { return int(catalogue.fillTemplates().size()); }},
        {"Last_track_selected", [&] { return lastTrackSelected(s.players()); }},
    };
    // QHash lookup is case-sensitive, so a name that differs only in case is not found and falls
    // through to the 0 below.
    const auto value = values.constFind(name);
    // The search window's place is the window's own (it answers first when it is
    // built); without it a script reads 0.
    return value != values.constEnd() ? (*value)() : QVariant(0);
}

} // namespace

// Every pointer and reference captured below points into `station`, so each source reads the
// station's current state rather than a snapshot.
std::unique_ptr<ScriptHost> makeStationScriptHost(Station& station)
{
    ScriptObjectSources sources;
    sources.players = &station.players();
    sources.settings = &station.settings();
    sources.errors = &station.errors();
    sources.runner = &station.macroRunner();
    sources.carts = &station.carts();
    // A script's commands wait, like the keys' and the ports', for the start-up.
    sources.runCommand = [&station](const QString& command) {
        // The gate receives the command together with a callback that runs it through the macro
        // interpreter, so the gate decides when the command actually runs.
        return station.startupGate().command(
            command, [&station](const QString& text) { return station.macros().Run_Macro_command(text); });
    };
    sources.lpt1Port = [&station] { return station.remotes().parallel().lpt1_port(); };
    sources.log = &station.scheduleLog();
    sources.autoProgram = &station.autoProgram();
    sources.dates = &station.datePickers();
    sources.window = &station.window();
    sources.settingsDialog = &station.settingsDialog();
    sources.mixer = &station.mixerWindow();
    sources.web = &station.webTabs();
    sources.played = &station.playedMaterial();
    sources.levels = &station.levelMonitor();
    sources.serial = &station.remotes().serial();
    sources.catalogue = &station.catalogue();
    // The work file is read again on every call. A missing or unreadable file, an empty optional,
    // gives an empty list rather than an error.
    sources.workList = [&station] {
        return readTextLines(station.stationFile(AutoProgram::kWorkFileName)).value_or(QStringList());
    };
    sources.applyColours = [&station] { station.apply_colour(); };
    // Scripts reach timers only by these exact names; a timer left out of this map cannot be
    // addressed from a script.
    sources.timers = {{QStringLiteral("update_time_timer_1"), &station.update_time_timer_1()},
                      {QStringLiteral("reload_catalog_timer"), &station.reload_catalog_timer()},
                      {QStringLiteral("Log_timer"), &station.Log_timer()},
                      {QStringLiteral("Macro_run_timer"), &station.Macro_run_timer()},
                      {QStringLiteral("system_control_timer"), &station.remotes().parallel().system_control_timer()},
                      {QStringLiteral("level_monitor_timer"), &station.levelMonitor().level_monitor_timer()}};
    // The timeout is re-parsed from the settings each time it is asked for, so a settings change
    // takes effect on the next script. `sources` is captured by value, so the local struct may go
    // out of scope; the pointers inside it still point into the station.
    return std::make_unique<ScriptHost>(ScriptHost::Services{
        station.errorLog(), &station.errors(),
        [&station] { return numericPrefix(station.settings().values().scriptTimeoutSeconds); },
        [&station](const QString& name) { return programValue(station, name); },
        [sources](const QString& name, int index) { return scriptControlBehaviour(sources, name, index); }});
}

} // namespace zarvo
