#include "player/core/startup_sequence.h"

#include "common/routine_error.h"
#include "common/station_path.h"
#include "player/core/station.h"
#include "player/automation/auto_pilot.h"
#include "player/players/cart_set.h"
#include "player/players/output_devices.h"
#include "player/players/players.h"
#include "player/players/playing_positions_file.h"
#include "player/players/program_list_files.h"
#include "player/players/recovery_writer.h"
#include "player/players/restart_positions.h"
#include "player/macros/macro_interpreter.h"
#include "player/macros/remote_ports.h"
#include "player/macros/script_host.h"
#include "player/players/station_players.h"
#include "player/services/mixer_window_state.h"
#include "player/services/level_monitor.h"
#include "player/services/time_check.h"
#include "player/services/web_tabs.h"

#include <QFileInfo>

namespace zarvo {

StartupSequence::StartupSequence(Station& station) : station_(station)
{
}

void StartupSequence::runStep(const std::function<void()>& step)
{
    trapErrors(station_.errorLog(), QStringLiteral("Sub Form_Load()"), step);
}

void StartupSequence::Form_Load()
{
    Station& s = station_;
    MainWindowState& window = s.window();
    // The station directory (Start_base_dir) was fixed when the station was made.
    runStep([&] {
        window.setLockFramePositionTwips(QPoint(0, -15));
        window.readings() = ReadingState{};
    });
    runStep([&] {
        window.setSplashProgressText(QStringLiteral("Checking off used songs->0"));
        window.setSplashVisible(true);
    });
    runStep([&] { s.errorChecking_ = true; });
    // The devices go first: reading the settings checks the device names against them.
    runStep([&] {
        const OutputDeviceLists devices = s.playerDecks().InitDevices();
        s.knownDevices_ = KnownDevices{devices.outputs, devices.inputs};
    });
    runStep([&] { s.datePickers().setAll(s.clock().now().date()); });
    runStep([&] {
        Read_config_file(s.settings(), s.stationFile(kSettingsFileName), s.knownDevices_, s.errorLog());
        s.applyFileExtensions();
    });
    // The parallel ports: the settings choose between the machine's and simulated ones,
    // so they are asked for right after the settings are read.
    runStep([&] { s.remotes().parallel().findPorts(); });
    runStep([&] { s.webTabs().takeTabNames(); });
    runStep([&] { s.playerDecks().routeDecks(s.settings().values()); });
    runStep([&] { s.maximumEntries_ = Station::kMaximumEntries; });
    // The time-server lists (the time-in-words tables are built in); the time check
    // runs from here on.
    runStep([&] {
        s.timeCheck().fillServerLists();
        s.timeCheck().set_time().start();
    });
    // The level monitors run from the start; the settings read above started the
    // channels whose "Monitor Level" box is checked.
    runStep([&] { s.levelMonitor().level_monitor_timer().start(); });
    runStep([&] {
        s.colours_ = PlayerColours{};
        s.colourNames_ = colourNameList();
        s.colourNameText_ = s.colourNames_.first();
    });
    runStep([&] { s.carts().load_carts(); });
    runStep([&] {
        s.playedOutputFileName_ = QStringLiteral("Logged_output.log");
        s.settings().edit([](PlayerSettingsValues& v) { v.Catalog_filename = QStringLiteral("c:\\music"); });
    });
    // The catalogue loads on a worker thread; afterFirstCatalogueLoad() follows it.
    runStep([&] { s.catalogue().Read_catalog(); });
    // The splash stays, with its progress, until the catalogue, the recovery files and
    // the played log are in (afterFirstCatalogueLoad).
    runStep([&] {
        window.showLowerFrame(LowerFrame::Time);
        window.setPlayerOptionsVisible(1, false);
        window.addStartupTabs();
        window.addAutoTimeTab({QStringLiteral("Auto Pilot"), QStringLiteral("auto_pilot_frame"), LowerFrame::AutoPilot});
    });
    // The players paint their rows in the colour model's colours.
    runStep([&] {
        s.players().Update_Player_display(0);
        s.players().Update_Player_display(1);
    });
    // The saved colour list (it redraws the players in its colours).
    runStep([&] { s.apply_colour(); });
    // The mixer window loads hidden; the mixer commands reach it from now on.
    runStep([&] { s.mixerWindow().Form_Load(); });
    // One time check now; set_time repeats it every 30 seconds.
    runStep([&] { s.timeCheck().set_time_UTC(); });
    // The clock shows the time from now on; the log timer's other work waits for the
    // start-up gate, and the timers that drive the players, the macros and the keypad
    // start once the catalogue and the recovery files are in.
    runStep([&] { s.Log_timer().start(); });
    // The script engine, reset, with Get_var and every control object.
    runStep([&] { s.scriptHost().Init_commands_to_Script_control(); });
    // The selected web tab loads its page.
    runStep([&] { s.webTabs().reload_web_page(); });
}

void StartupSequence::afterFirstCatalogueLoad()
{
    if (firstCatalogueLoadDone_)
        return;
    firstCatalogueLoadDone_ = true;
    Station& s = station_;
    runStep([&] {
        s.window().setSplashProgressText(QStringLiteral("Loading Recovery Files"));
        s.programLists().loadRecoveryFiles();
    });
    // The tracks that were playing pick up where they were when they start again.
    runStep([&] {
        if (s.programLists().Auto_recover())
            s.restartPositions().restore(
                playing_positions_file::readFile(s.stationFile(playing_positions_file::kFileName)));
    });
    recoveryFilesRead_ = true;
    // From here on every change of the players and carts reaches the recovery files
    // (the command line's program, below, is the first).
    runStep([&] { s.recoveryWriter().start(); });
    runStep([&] { s.playedMaterial().Read_played_material(); });
    playedLogRead_ = true;
    runStep([&] { s.window().setSplashVisible(false); });
    // The catalogue was asked for before the colours were applied: its break entry
    // takes the break colour now.
    runStep([&] { s.apply_colour(); });
    if (!s.options().programFile.isEmpty()) {
        runStep([&] {
            s.programLists().load_program(s.options().programFile, ProgramListFiles::LoadPlayer1, -1);
            s.players().Play_button_Click(0);
        });
    }
    // The auto pilot's schedule, once the catalogue it names music from is in.
    runStep([&] { s.autoPilot().load(); });
    // The timers whose handlers need everything above.
    runStep([&] {
        for (QTimer* timer : {&s.update_time_timer_1(), &s.reload_catalog_timer(), &s.Macro_run_timer(),
                              &s.remotes().parallel().system_control_timer()})
            timer->start();
    });
    // Last, the station's own start-up macro, queued for the macro runner ahead of
    // whatever the keys, ports and scripts asked for meanwhile, which runs now.
    runStep([&] {
        if (QFileInfo::exists(resolvePathCaseInsensitive(s.stationFile(QStringLiteral("Autoexec.mac")))))
            s.macros().Run_Macro_command(QStringLiteral("*Run Macro*Filename*") + s.Start_base_dir()
                                         + QStringLiteral("autoexec.mac*"));
    });
    runStep([&] { s.startupGate().open(); });
}

} // namespace zarvo
