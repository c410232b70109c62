#pragma once

#include "common/clock.h"
#include "common/error_log.h"
#include "common/folded_error_log.h"
#include "player/core/close_question.h"
#include "player/core/date_pickers.h"
#include "player/core/startup_gate.h"
#include "player/models/error_list_model.h"
#include "player/models/main_window_state.h"
#include "player/models/player_colours.h"
#include "player/models/player_settings.h"
#include "player/models/player_settings_file.h"
#include "player/models/station_clock.h"
#include "player/models/window_colours.h"
#include "player/catalogue/catalogue_service.h"
#include "player/played/played_material.h"
#include "player/services/clock_display.h"
#include "player/services/player_lock.h"
#include "player/services/stream_update.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace zarvo {

class AutoPilot;
class AutoProgram;
class DeadAirGuard;
class CartPlayers;
class CartSet;
class ComDataBuffers;
class KeyboardCommands;
class MacroInterpreter;
class MacroRunner;
class MixerWindowState;
class Players;
class PlayersProgramList;
class ProgramListFiles;
class RecoveryWriter;
class RestartPositions;
class RemotePorts;
class ScriptHost;
class ScheduleLog;
class SettingsDialog;
class StartupSequence;
class StationPlayers;
class TimeCheck;
class LevelMonitor;
class WebTabs;

// What the command line hands to a station beyond its directory.
struct StationOptions
{
    QString programFile;   // loaded into Player 1 at start-up when not empty
    QString audioBackend;  // "--audio" or AURIVO_BACKEND; empty = the audio layer's default
};

// The program-wide state of ZarvoPlayer, the subsystems it is made of and the main
// window's timers. Every station file (settings, lists, logs) lives in the station
// directory.
class Station : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaximumEntries = 200000;
    static inline const QString kCloseQuestion = QStringLiteral("Are You Sure You wish to close Player");

    Station(const QString& stationDirectory, const Clock& clock, StationOptions options = {},
            QObject* parent = nullptr);
    ~Station() override;

    // Start_base_dir: the station directory, absolute, ending in "/".
    const QString& Start_base_dir() const { return startBaseDir_; }
    QString stationFile(const QString& name) const { return startBaseDir_ + name; }
    const StationOptions& options() const { return options_; }
    const Clock& clock() const { return clock_; }
    // The local time shifted by TIME_SHIFT seconds: what every display and log shows.
    const StationClock& stationClock() const { return stationClock_; }
    QDateTime stationTime() const { return stationClock_.now(); }

    const ErrorLog& errorLog() const { return errorLog_; }
    ErrorListModel& errors() { return errors_; }
    PlayerSettings& settings() { return settings_; }
    const PlayerSettings& settings() const { return settings_; }
    MainWindowState& window() { return window_; }
    DatePickers& datePickers() { return datePickers_; }
    const PlayerColours& colours() const { return colours_; }
    // The colours the colour settings gave the window's areas.
    WindowColours& windowColours() { return windowColours_; }
    // Applies the colour list: the status colours, the window's areas, the catalogue's
    // break entry, and every cart in the stopped colour until the next tick.
    void apply_colour();
    // The colour settings' name list and the text of its box.
    const QStringList& colourNames() const { return colourNames_; }
    const QString& colourNameText() const { return colourNameText_; }

    // The catalogue (read at start-up, on "Reload" and when the reload timer says so).
    CatalogueService& catalogue() { return catalogue_; }
    // Both players, their decks and the track table they share with the carts.
    StationPlayers& playerDecks() { return *players_; }
    Players& players();
    // Every play recorded: report files, played log and list, catalogue marks.
    PlayedMaterial& playedMaterial() { return played_; }
    // The nine carts.
    CartSet& carts() { return *carts_; }
    // ".prg" files of the players and carts, and the recovery files.
    ProgramListFiles& programLists() { return *programLists_; }
    // Run_Macro_command: the command strings of script rows.
    MacroInterpreter& macros() { return *macros_; }
    // The running macro files (Macro_Frame) and what the COM ports received for them.
    MacroRunner& macroRunner() { return *macroRunner_; }
    ComDataBuffers& comData() { return *comData_; }
    // Key_pressed: keys released in the main window fire their keyboard commands.
    KeyboardCommands& keyboard() { return *keyboard_; }
    // The mixer window's state: loaded at start-up with the window hidden, it serves
    // the mixer macro commands whether or not the window is shown.
    MixerWindowState& mixerWindow() { return *mixer_; }
    // The day's schedule log and the programming from it.
    ScheduleLog& scheduleLog() { return *scheduleLog_; }
    // Funct_form: the settings dialog's state and the edits of its lists.
    SettingsDialog& settingsDialog() { return *settingsDialog_; }
    // The clock in figures and words and the window caption (Time_in_word).
    ClockDisplay& clockDisplay() { return clockDisplay_; }
    // The player lock and its check (check_if_locked), which every guarded control asks.
    PlayerLock& lock() { return lock_; }
    // The check of the computer's time against three time servers (set_time).
    TimeCheck& timeCheck() { return *timeCheck_; }
    // The four input level monitors (level_monitor_timer).
    LevelMonitor& levelMonitor() { return *levelMonitor_; }
    // The "Internet" page's five web tabs.
    WebTabs& webTabs() { return *webTabs_; }
    // The auto program: plans, fills and the auto rows of the players.
    AutoProgram& autoProgram() { return *autoProgram_; }
    // The weekly music schedule and the pilot that keeps the station on air.
    AutoPilot& autoPilot() { return *autoPilot_; }
    // The serial and parallel ports of the port commands and the keypad on LPT1.
    RemotePorts& remotes() { return *remotes_; }
    // The script engine and the object model scripts see.
    ScriptHost& scriptHost() { return *scriptHost_; }
    // Holds back keys, ports, scripts, macros and "Auto Recover" until the first
    // catalogue and the recovery files are in.
    StartupGate& startupGate() { return startupGate_; }
    // The recovery files and the playing positions, written as they change.
    RecoveryWriter& recoveryWriter() { return *recoveryWriter_; }
    // The positions a restart picks the playing tracks up from.
    RestartPositions& restartPositions() { return *restartPositions_; }
    // The played-material check counter of reload_catalog_timer.
    double housekeepingCount() const { return housekeepingCounter_; }

    // Devices the settings may select; filled by the audio layer before start-up.
    void setKnownDevices(KnownDevices devices) { knownDevices_ = std::move(devices); }
    // Without a question the close request is taken as answered Yes.
    void setCloseQuestion(CloseQuestion* question) { closeQuestion_ = question; }

    // Form_Load: the start-up sequence, each step trapped on its own.
    void Form_Load();
    const KnownDevices& knownDevices() const { return knownDevices_; }

    bool Error_checking() const { return errorChecking_; }
    int maximumEntries() const { return maximumEntries_; }
    const QString& playedOutputFileName() const { return playedOutputFileName_; }

    // Builds the file browser pattern from the extension list (after reading and
    // after every save of the settings).
    void applyFileExtensions();
    // Writes the station's "player.ini" from the current values and rebuilds the file
    // pattern. False when the file could not be written: the caller then shows
    // kCantSaveConfigMessage.
    bool Save_config_file(QString* error = nullptr);

    // The main window's timers, named as their handlers. A subsystem's timer joins
    // with the subsystem that handles its tick.
    QTimer& update_time_timer_1() { return updateTimeTimer1_; }
    QTimer& end_program_timer() { return endProgramTimer_; }
    QTimer& reload_catalog_timer() { return reloadCatalogTimer_; }
    QTimer& Log_timer() { return logTimer_; }
    QTimer& Macro_run_timer() { return macroRunTimer_; }

    // A close request: refused, and the question follows on end_program_timer's tick.
    // Returns false (the window stays).
    bool Form_QueryUnload();
    void end_program_timer_Timer();
    void update_time_timer_1_Timer();
    void reload_catalog_timer_Timer();
    void Log_timer_Timer();
    void Macro_run_timer_Timer();

signals:
    // The operator agreed to end the program: quit at once, saving nothing.
    void endProgram();
    // The last step of the player tick. The window does not repaint itself whole on
    // it: every panel repaints what changed as it changes, so an idle station draws
    // nothing.
    void repaintRequested();
    // reload_catalog_timer found the reload interval reached.
    void catalogueReloadDue();
    // reload_catalog_timer's once-a-minute housekeeping of the played material.
    void housekeepingDue();

private:
    // The start-up sets the program-wide values below as it reads them.
    friend class StartupSequence;

    void housekeeping();
    void setUpTimer(QTimer& timer, int intervalMs, void (Station::*handler)());

    QString startBaseDir_;
    const Clock& clock_;
    StationOptions options_;
    ErrorLog errorLog_;
    ErrorListModel errors_{&lastingErrors_};
    PlayerSettings settings_;
    StationClock stationClock_{clock_, settings_};
    // What Errors_list shows, kept in the error log too. After the station clock it
    // reads, so the counts it still holds are written while that clock is there.
    FoldedErrorLog lastingErrors_{errorLog_, [this] { return stationTime(); }};
    MainWindowState window_;
    PlayerLock lock_{settings_, window_, errorLog_};
    DatePickers datePickers_;
    KnownDevices knownDevices_;
    CloseQuestion* closeQuestion_ = nullptr;
    StartupGate startupGate_;

    bool errorChecking_ = false;
    int maximumEntries_ = 0;
    QString playedOutputFileName_;
    PlayerColours colours_;
    WindowColours windowColours_;
    QStringList colourNames_;
    QString colourNameText_;

    double reloadMinuteCounter_ = 0;
    double housekeepingCounter_ = 0;

    QTimer updateTimeTimer1_;
    QTimer endProgramTimer_;
    QTimer reloadCatalogTimer_;
    QTimer logTimer_;
    QTimer macroRunTimer_;

    // Last: it reads the settings and reports through the logs above while it loads.
    CatalogueService catalogue_;
    // After the catalogue, which the players copy entries from, so they go first.
    std::unique_ptr<StationPlayers> players_;
    StreamUpdate stream_;
    PlayedMaterial played_;
    ClockDisplay clockDisplay_;
    std::unique_ptr<CartPlayers> cartDecks_;
    std::unique_ptr<CartSet> carts_;
    std::unique_ptr<PlayersProgramList> playersProgramList_;
    std::unique_ptr<ProgramListFiles> programLists_;
    std::unique_ptr<RestartPositions> restartPositions_;
    std::unique_ptr<RecoveryWriter> recoveryWriter_;
    std::unique_ptr<ComDataBuffers> comData_;
    std::unique_ptr<MacroRunner> macroRunner_;
    std::unique_ptr<MacroInterpreter> macros_;
    std::unique_ptr<KeyboardCommands> keyboard_;
    std::unique_ptr<MixerWindowState> mixer_;
    std::unique_ptr<ScheduleLog> scheduleLog_;
    std::unique_ptr<SettingsDialog> settingsDialog_;
    std::unique_ptr<TimeCheck> timeCheck_;
    std::unique_ptr<LevelMonitor> levelMonitor_;
    std::unique_ptr<WebTabs> webTabs_;
    LowerFrame shownLowerFrame_ = LowerFrame::Time;
    std::unique_ptr<AutoProgram> autoProgram_;
    std::unique_ptr<AutoPilot> autoPilot_;
    std::unique_ptr<DeadAirGuard> deadAirGuard_;
    std::unique_ptr<RemotePorts> remotes_;
    std::unique_ptr<ScriptHost> scriptHost_;
    std::unique_ptr<StartupSequence> startup_;
};

} // namespace zarvo
