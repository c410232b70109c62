#include "player/core/station.h"

#include "player/core/apply_colour.h"
#include "player/core/auto_program_hooks.h"
#include "player/core/schedule_log_macro_hooks.h"
#include "player/core/settings_dialog.h"
#include "player/core/startup_sequence.h"
#include "player/macros/com_data_buffers.h"
#include "player/macros/keyboard_commands.h"
#include "player/macros/macro_runner.h"
#include "player/macros/remote_ports.h"
#include "player/macros/script_host.h"
#include "player/core/station_script_host.h"

#include "common/day_number.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/station_timer.h"
#include "aurivo/output/backend_factory.h"
#include "player/automation/auto_pilot.h"
#include "player/automation/auto_program.h"
#include "player/automation/dead_air_guard.h"
#include "player/automation/schedule_log.h"
#include "player/automation/song_placements.h"
#include "player/macros/macro_interpreter.h"
#include "player/players/cart_players.h"
#include "player/players/cart_set.h"
#include "player/players/output_devices.h"
#include "player/players/players_program_list.h"
#include "player/players/program_list_files.h"
#include "player/players/recovery_writer.h"
#include "player/players/restart_positions.h"
#include "player/players/station_players.h"
#include "player/services/mixer_window_state.h"
#include "player/services/level_monitor.h"
#include "player/services/time_check.h"
#include "player/services/web_tabs.h"

#include <QDir>

namespace zarvo {
namespace {

const QString kPlayerTickRoutine = QStringLiteral("Sub update_time_timer_1_Timer()");
const QString kReloadTimerRoutine = QStringLiteral("Sub reload_catalog_timer_Timer()");
const QString kEndProgramRoutine = QStringLiteral("Sub end_program_timer_Timer()");

// reload_catalog_timer ticks every 30 seconds: half a minute per tick.
constexpr double kMinutesPerReloadTick = 0.5;

} // namespace

Station::Station(const QString& stationDirectory, const Clock& clock, StationOptions options, QObject* parent)
    : QObject(parent),
      startBaseDir_(withTrailingSlash(QDir(stationDirectory).absolutePath())),
      clock_(clock),
      options_(std::move(options)),
      errorLog_(startBaseDir_ + QStringLiteral("Errors Encountered.txt"), [this] { return stationTime(); }),
      catalogue_(errorLog_, CatalogueService::Sources{
                                [this] {
                                    return CatalogueLoadRequest{settings_.values().Search_dir_listbox[SongSearchList],
                                                                qint32(colours_.break_colour)};
                                },
                                [this] { return settings_.values().match_song_names_exact; },
                                [this] {
                                    QList<PlayedSong> songs;
                                    for (const PlayedRow& row : played_.played_songs_list().rows())
                                        songs.append({row.file, row.playedAt});
                                    return songs;
                                },
                                [this](const QString& text) { errors_.addError(text); }}),
      stream_([this] { return StreamServer{settings_.values().Stream_address, settings_.values().Stream_port}; }),
      played_({settings_, errorLog_, startBaseDir_, [this] { return stationTime(); },
               [this]() -> Catalogue& { return catalogue_.catalogue(); }, &stream_}),
      clockDisplay_({errorLog_, [this] { return stationTime(); }, [this] { return played_.spon_time_play(); },
                     [this](const QDateTime& now) { played_.startSponsorshipHour(now); }})
{
    setUpTimer(updateTimeTimer1_, 100, &Station::update_time_timer_1_Timer);
    setUpTimer(endProgramTimer_, 100, &Station::end_program_timer_Timer);
    setUpTimer(reloadCatalogTimer_, 30000, &Station::reload_catalog_timer_Timer);
    setUpTimer(logTimer_, 1000, &Station::Log_timer_Timer);
    setUpTimer(macroRunTimer_, 100, &Station::Macro_run_timer_Timer);

    connect(this, &Station::catalogueReloadDue, &catalogue_, &CatalogueService::Read_catalog);
    connect(this, &Station::housekeepingDue, this, &Station::housekeeping);
    // A play or an expired row changes the marks the catalogue browser shows.
    connect(&played_, &PlayedMaterial::catalogueMarksChanged, &catalogue_, &CatalogueService::marksChanged);
    connect(&played_, &PlayedMaterial::readProgress, &window_, &MainWindowState::setSplashProgressText);
    connect(&errors_, &ErrorListModel::attentionWanted, this, [this] { window_.selectLogFileTab(LogFileTab::Errors); });

    const QString backendName =
        options_.audioBackend.isEmpty() ? aurivo::audioBackendName(QStringList()) : options_.audioBackend;
    players_ = std::make_unique<StationPlayers>(backendName, settings_, colours_, stationClock_, errorLog_, errors_,
                                                [this](int entry) -> const CatalogueEntry* {
                                                    const Catalogue& catalogue = catalogue_.catalogue();
                                                    return catalogue.hasEntry(entry) ? &catalogue.entry(entry)
                                                                                     : nullptr;
                                                });
    // Transport, list and file operations all ask the one lock check.
    players().hooks().lockAllows = [this] { return lock_.check_if_locked(); };
    // Every track that starts is recorded; sponsorship rows are held to the hour's limit.
    players().hooks().writeToPlayedFile = [this](const PlayedStart& start) {
        played_.write_to_played_file(start.relative_path, start.catalog_no, start.spons_ad, start.length);
    };
    players().hooks().sponsorshipTimePlayed = [this] { return played_.spon_time_play(); };

    cartDecks_ = std::make_unique<CartPlayers>(players_->deckEngine());
    carts_ = std::make_unique<CartSet>(CartSet::Services{
        errorLog_, settings_, *cartDecks_,
        [this](int entry) -> const CatalogueEntry* {
            const Catalogue& catalogue = catalogue_.catalogue();
            return catalogue.hasEntry(entry) ? &catalogue.entry(entry) : nullptr;
        },
        [this] { return CartColours{colours_.playing_colour, colours_.Paused_colour, colours_.Stopped_colour}; },
        [this](const QString& file, const QString& catalogueNumber, bool sponsorship, double length) {
            played_.write_to_played_file(file, catalogueNumber, sponsorship, length);
        }});
    // A program list that went in may have taken the browser's entry: it refreshes.
    playersProgramList_ =
        std::make_unique<PlayersProgramList>(players(), [this] { emit catalogue_.marksChanged(); });
    programLists_ = std::make_unique<ProgramListFiles>(ProgramListFiles::Services{
        errorLog_, errors_, settings_, [this]() -> const Catalogue& { return catalogue_.catalogue(); }, startBaseDir_,
        [this](const QString& path) { return players_->probeLength(path); }});
    programLists_->setPlayers(playersProgramList_.get());
    programLists_->setCarts(carts_.get());
    restartPositions_ = std::make_unique<RestartPositions>(players());
    players().hooks().restartPosition = [this](int player, int slot) { return restartPositions_->take(player, slot); };
    recoveryWriter_ = std::make_unique<RecoveryWriter>(
        RecoveryWriter::Services{errorLog_, *programLists_, players(), clock_, startBaseDir_});
    comData_ = std::make_unique<ComDataBuffers>();
    macroRunner_ = std::make_unique<MacroRunner>(errorLog_, startBaseDir_, *comData_);
    macros_ = std::make_unique<MacroInterpreter>(MacroInterpreter::Services{
        errorLog_, players(), *programLists_, settings_, [this] { return stationTime(); }, *comData_, &window_,
        &datePickers_, &catalogue_, carts_.get(), &played_, startBaseDir_});
    macros_->setRunner(macroRunner_.get());
    const StartupGate::CommandRunner runCommand = [this](const QString& command) {
        return macros_->Run_Macro_command(command);
    };
    // The macro runner's lines wait in its queue until its timer runs (see
    // Macro_run_timer_Timer), so a wait keeps its line; keys, ports and scripts wait at
    // the start-up gate for the catalogue and the recovery files.
    macroRunner_->setCommandRunner(runCommand);
    const auto gatedCommand = [this, runCommand](const QString& command) {
        return startupGate_.command(command, runCommand);
    };
    keyboard_ = std::make_unique<KeyboardCommands>(errorLog_, settings_, gatedCommand);
    mixer_ = std::make_unique<MixerWindowState>(errorLog_, cvmixer::CvMixer::Options{});
    // "Mixer Set Volume" and "Mixer Set Mute" work on the mixer window's state.
    MacroHooks& mixerHooks = macros_->hooks();
    mixerHooks.mixerDeviceCount = [this] { return int(mixer_->devices().size()); };
    mixerHooks.mixerDeviceNames = [this] { return mixer_->devices(); };
    mixerHooks.reportError = [this](const QString& routine, const QString& message) {
        errors_.report(routine, {message});
    };
    mixerHooks.mixerSelectedDevice = [this] { return mixer_->currentDevice(); };
    mixerHooks.mixerSelectDevice = [this](int device) { mixer_->Mixer_change_device(device); };
    mixerHooks.mixerLineCount = [] { return MixerWindowState::kLines; };
    mixerHooks.mixerSetSlider = [this](int line, int sliderValue) {
        mixer_->setLineVolume(mixer_->currentDevice(), line, 100 - sliderValue);
    };
    mixerHooks.mixerSetMute = [this](int line, bool muted) {
        mixer_->setLineMute(mixer_->currentDevice(), line, muted);
    };
    // Program rows load their file in their place; script rows run their command.
    players().hooks().loadProgramFile = [this](int player, int position, const QString& file) {
        programLists_->load_program(file, player, position);
    };
    players().hooks().runMacroCommand = [this](const QString& command) { macros_->Run_Macro_command(command); };
    scheduleLog_ = std::make_unique<ScheduleLog>(ScheduleLog::Services{
        settings_, datePickers_, errorLog_, clock_, [this] { return stationTime(); }, startBaseDir_, players(),
        [this]() -> const Catalogue& { return catalogue_.catalogue(); }, carts_.get(),
        [this](const QString& routine, const QStringList& lines) { errors_.report(routine, lines); }});
    attachScheduleLogMacroHooks(macros_->hooks(), *scheduleLog_);
    // "Reload" and every catalogue read again: the day's log is read again with it, and
    // its events are checked against the catalogue now in use.
    connect(&catalogue_, &CatalogueService::loadFinished, scheduleLog_.get(), &ScheduleLog::reloadLogFile);
    settingsDialog_ = std::make_unique<SettingsDialog>(SettingsDialog::Services{
        settings_, [this] { return lockAllows(players().hooks()); }, [this] { return lock_.check_if_locked(); },
        [this] { catalogue_.Read_catalog(); },
        [this] { applyFileExtensions(); }, [this] { apply_colour(); }, [this] { return Save_config_file(); }});
    macros_->hooks().lockCommand = [this] { lock_.lockCommand(); };
    timeCheck_ = std::make_unique<TimeCheck>(TimeCheck::Options{});
    levelMonitor_ = std::make_unique<LevelMonitor>(settings_, errorLog_, [this] { return players_->audioBackend(); },
                                                   [this] { return stationTime(); });
    // "Wait for Signal" waits on a channel's indicator.
    macros_->hooks().level_over = [this](int channel) {
        return channel >= 0 && channel < LevelMonitor::kChannels && levelMonitor_->level_over(channel);
    };
    webTabs_ = std::make_unique<WebTabs>(settings_);
    // Choosing the "Internet" page, by its tab or by a command, refreshes the page shown.
    connect(&window_, &MainWindowState::changed, this, [this] {
        const LowerFrame shown = window_.visibleLowerFrame();
        if (shown == LowerFrame::Internet && shownLowerFrame_ != LowerFrame::Internet)
            webTabs_->refresh_web_page();
        shownLowerFrame_ = shown;
    });
    autoProgram_ = std::make_unique<AutoProgram>(AutoProgram::Services{
        errorLog_, errors_, settings_, datePickers_, clock_, [this] { return stationTime(); }, startBaseDir_, players(),
        [this]() -> Catalogue& { return catalogue_.catalogue(); },
        [this](const QString& file, int player, int position) { programLists_->load_program(file, player, position); },
        &window_, [this](SongPlacements& placed) {
            placed.addLog(scheduleLog_->log_info().events(), datePickers_.logDate(), catalogue_.catalogue());
        }});
    attachAutoProgramHooks(*autoProgram_, players().hooks(), macros_->hooks(), scheduleLog_->programming(),
                           [this] { return catalogue_.fillChoices()->stringList(); });
    autoPilot_ = std::make_unique<AutoPilot>(AutoPilot::Services{
        errorLog_, errors_, settings_, startBaseDir_, [this] { return stationTime(); }, *autoProgram_, players(),
        [this](const QString& file, int player) { programLists_->load_program(file, player, -1); },
        [this] { return Save_config_file(); }, &scheduleLog_->groupTimes(), [this](const QDateTime& since) {
            const double from = dayNumberFromDateTime(since);
            QStringList files;
            for (const PlayedRow& row : played_.played_songs_list().rows())
                if (row.playedAt >= from)
                    files << row.file;
            return files;
        }});
    // "Auto Pilot" switches the panel's box, and with it the setting.
    macros_->hooks().Auto_pilot = {[this] { return autoPilot_->Auto_pilot_checkbox(); },
                                   [this](bool on) { autoPilot_->setAuto_pilot_checkbox(on); }};
    deadAirGuard_ = std::make_unique<DeadAirGuard>(DeadAirGuard::Services{
        errorLog_, errors_, settings_, players(), players_->deckEngine(), [this] { return stationTime(); },
        startBaseDir_, [this] { return autoPilot_->Auto_pilot_checkbox(); },
        [this](int player) {
            return autoPilot_->fillFromDefaultMusic(player, AutoPilot::kFillSeconds)
                   != AutoProgram::DefaultFill::Nothing;
        },
        [this](const QString& command) { macros_->Run_Macro_command(command); }, carts_.get()});
    // A new catalogue empties the category box of the auto program.
    connect(&catalogue_, &CatalogueService::catalogueReplaced, this,
            [this] { autoProgram_->panel().setAuto_catalog_catagory(QString()); });
    remotes_ = std::make_unique<RemotePorts>(RemotePorts::Services{
        errorLog_, settings_, *comData_, window_.readings(), gatedCommand});
    remotes_->attachMacroHooks(macros_->hooks());
    // The subsystems' own timers keep station time as the main window's do. The time
    // check's stays real: it measures the computer's own clock against public time
    // servers, which must not be asked faster than every 30 seconds.
    setStationInterval(levelMonitor_->level_monitor_timer(), LevelMonitor::kTickMs, clock_);
    setStationInterval(remotes_->parallel().system_control_timer(), ParallelRemotes::kKeypadIntervalMs, clock_);
    setStationInterval(mixer_->Timer1(), MixerWindowState::kRefreshMs, clock_);
    scriptHost_ = makeStationScriptHost(*this);
    macros_->hooks().run_file = [this](const QString& path) { scriptHost_->run_file(path); };
    startup_ = std::make_unique<StartupSequence>(*this);
    connect(&catalogue_, &CatalogueService::loadFinished, this, [this] { startup_->afterFirstCatalogueLoad(); });
}

Station::~Station() = default;

Players& Station::players()
{
    return players_->players();
}

void Station::setUpTimer(QTimer& timer, int intervalMs, void (Station::*handler)())
{
    setStationInterval(timer, intervalMs, clock_);
    // A timer's timeout is not delivered again while its handler runs, even when
    // something inside spins an event loop, so no handler is ever entered twice.
    connect(&timer, &QTimer::timeout, this, handler);
}

void Station::applyFileExtensions()
{
    window_.setFilePattern(read_file_extensions(settings_.values().Search_dir_listbox[ExtensionList]));
}

bool Station::Save_config_file(QString* error)
{
    const bool saved = zarvo::Save_config_file(settings_, stationFile(kSettingsFileName), errorLog_, error);
    applyFileExtensions();
    return saved;
}

void Station::apply_colour()
{
    trapErrors(errorLog_, QStringLiteral("Sub apply_colour()"), [&] {
        const AppliedColours applied =
            applyColourList(settings_.values().Colour_List_box, colours_, windowColours_.areas());
        colours_ = applied.status;
        windowColours_.setAreas(applied.areas);
        Catalogue& catalogue = catalogue_.catalogue();
        if (applied.breakEntryColour && catalogue.hasEntry(1)) {
            catalogue.entry(1).colour = qint32(*applied.breakEntryColour);
            emit catalogue_.marksChanged();
        }
        carts_->paintAll(colours_.Stopped_colour);
        players().Update_Player_display(0);
        players().Update_Player_display(1);
    });
}

void Station::Form_Load()
{
    startup_->Form_Load();
}

void Station::housekeeping()
{
    // Until the played log and the recovery files are read back, rewriting them would
    // lose what they hold.
    if (startup_->playedLogRead())
        played_.check_played_material_log();
    if (startup_->recoveryFilesRead())
        programLists_->saveRecoveryFiles();
}

bool Station::Form_QueryUnload()
{
    endProgramTimer_.start();
    return false;
}

void Station::end_program_timer_Timer()
{
    endProgramTimer_.stop();
    CloseQuestion::Answer answer = CloseQuestion::Answer::Yes;
    trapErrors(errorLog_, kEndProgramRoutine, [&] {
        if (closeQuestion_)
            answer = closeQuestion_->ask(kCloseQuestion);
    });
    if (answer != CloseQuestion::Answer::No)
        emit endProgram();
}

void Station::update_time_timer_1_Timer()
{
    // The players redraw as their sequencing step changes them.
    trapErrors(errorLog_, kPlayerTickRoutine, [&] { carts_->update_carts(); });
    trapErrors(errorLog_, kPlayerTickRoutine, [&] { players().quick_update(0); });
    trapErrors(errorLog_, kPlayerTickRoutine, [&] { players().quick_update(1); });
    trapErrors(errorLog_, kPlayerTickRoutine, [&] { players().Check_Auto_start(0); });
    trapErrors(errorLog_, kPlayerTickRoutine, [&] { players().Check_Auto_start(1); });
    // A log group due now starts on this tick, not on the next second's.
    if (startupGate_.isOpen())
        autoPilot_->airDueLogGroups();
    trapErrors(errorLog_, kPlayerTickRoutine, [&] { recoveryWriter_->tick(); });
    trapErrors(errorLog_, kPlayerTickRoutine, [&] { emit repaintRequested(); });
}

void Station::Macro_run_timer_Timer()
{
    // Macro files wait in their queue, waits and all, until the start-up is through.
    if (startupGate_.isOpen())
        macroRunner_->Macro_run_timer_Timer();
}

void Station::Log_timer_Timer()
{
    // The clock display, which also starts the hour's sponsorship total again.
    clockDisplay_.Time_in_word();
    // The log, the auto pilot, the dead-air guard and the players' times wait for the
    // first catalogue and the recovery files; the clock runs from the start.
    if (!startupGate_.isOpen())
        return;
    // The day's log is loaded and its due events handed to a player before the times are drawn.
    scheduleLog_->Log_timer_Timer();
    // The auto pilot carries out its schedule or keeps the on-air player filled.
    autoPilot_->tick();
    deadAirGuard_->tick();
    // Both players' start, end and talk times and the carts' times, every second.
    trapErrors(errorLog_, QStringLiteral("Sub Log_timer_Timer()"), [&] {
        players().update_player_display_time(0);
        players().update_player_display_time(1);
        carts_->updateCartTimes();
    });
}

void Station::reload_catalog_timer_Timer()
{
    // Messages repeated for an hour get their count written.
    trapErrors(errorLog_, kReloadTimerRoutine, [&] { lastingErrors_.flushExpired(); });
    trapErrors(errorLog_, kReloadTimerRoutine, [&] {
        reloadMinuteCounter_ += kMinutesPerReloadTick;
        housekeepingCounter_ += kMinutesPerReloadTick;
        const QDate today = clock_.now().date();
        if (datePickers_.logDate() != today)
            datePickers_.setLogDate(today);
        const double interval = settings_.values().reloadCatalogInterval();
        if (interval > 0 && reloadMinuteCounter_ >= interval) {
            reloadMinuteCounter_ = 0;
            emit catalogueReloadDue();
        }
        if (housekeepingCounter_ >= 1) {
            housekeepingCounter_ = 0;
            emit housekeepingDue();
        }
    });
}

} // namespace zarvo
