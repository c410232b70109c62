/*
 * Serves the script objects of the main window's panels: the two players, the schedule log, the
 * auto program, the lower frames and tab strips, and assorted lists, carts, decks and web views.
 * mainWindowPanelControl asks playerPanel, logPanel, autoProgramPanel, windowFrames and
 * otherControls in that order and returns the first answer, or otherControls' empty one. Each
 * behaviour is assembled from the script_kinds helpers, with their getters and setters wired to
 * the live objects. Setters call refuse with a message for values they reject, and some lambdas
 * hold panel references that must outlive them.
 */
#include "player/macros/script_control_kinds.h"
#include "player/core/script_object_parts.h"

#include "common/numbers.h"
#include "common/text_file.h"
#include "player/automation/auto_program.h"
#include "player/automation/auto_program_list.h"
#include "player/automation/schedule_log.h"
#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_service.h"
#include "player/core/date_pickers.h"
#include "player/macros/serial_remotes.h"
#include "player/models/main_window_state.h"
#include "player/played/played_material.h"
#include "player/players/cart_set.h"
#include "player/players/media_players.h"
#include "player/players/players.h"
#include "player/services/web_tabs.h"
#include "player/models/player_settings.h"

namespace zarvo {
namespace {

using namespace script_kinds;
using Behaviour = ScriptControlBehaviour;

// The lower right frames, each shown by its tab of Auto_time_tab.
std::optional<Behaviour> lowerFrame(MainWindowState* window, LowerFrame which)
{
    // Both the reader and the writer need the window, so without it this frame is not served.
    if (!window)
        return std::nullopt;
    return frame([window, which] { return window->visibleLowerFrame() == which; },
                 [window, which](bool show) {
                     // Hiding changes something only when this frame is the one shown; hiding a
                     // frame that is already hidden does nothing.
                     if (!show) {
                         // Hiding the frame shown leaves the time display, as the window starts.
                         if (window->visibleLowerFrame() == which)
                             window->showLowerFrame(LowerFrame::Time);
                         return;
                     }
                     // Showing goes through the Auto_time_tab strip when a tab holds this frame,
                     // so the strip's selection follows; the first matching tab is chosen. Only a
                     // frame that no tab holds is shown directly.
                     const QList<AutoTimeTab>& tabs = window->autoTimeTabs();
                     for (int i = 0; i < tabs.size(); ++i) {
                         if (tabs[i].frame == which) {
                             window->selectAutoTimeTab(i);
                             return;
                         }
                     }
                     window->showLowerFrame(which);
                 });
}

std::optional<Behaviour> logFileTabFrame(MainWindowState* window, LogFileTab tab)
{
    if (!window)
        return std::nullopt;
    // Showing selects the frame's tab. Hiding it while selected falls back to the Log tab, so
    // hiding the Log frame itself leaves it selected. Hiding an unselected frame does nothing.
    return frame([window, tab] { return window->selectedLogFileTab() == tab; },
                 [window, tab](bool show) {
                     if (show)
                         window->selectLogFileTab(tab);
                     else if (window->selectedLogFileTab() == tab)
                         window->selectLogFileTab(LogFileTab::Log);
                 });
}

// The station has no video page: the frames read hidden and cannot be shown.
Behaviour noVideoPage()
{
    // Hiding is accepted and changes nothing; only showing is refused.
    return frame([] { return false; },
                 [](bool show) {
                     if (show)
                         refuse(QStringLiteral("there is no video page"));
                 });
}

QString trackText(Players& players, int slot)
{
    // The slot indexes tracks() directly, so it must be a valid slot. A track with no description
    // shows its relative path instead.
    const PlayerTrack& track = players.tracks()[slot];
    return track.description.isEmpty() ? track.relative_path : track.description;
}

std::optional<Behaviour> playerPanel(const ScriptObjectSources& s, const QString& name, int p)
{
    Players* players = s.players;
    // Only players 0 and 1 are served; any other element index leaves these names to later
    // finders.
    if (!players || p < 0 || p > 1)
        return std::nullopt;
    if (name == QLatin1String("Player_Player_list")) {
        // The hidden list of track slots, first position first.
        return list([players, p] {
            QStringList numbers;
            for (int slot : players->state(p).Player_list)
                numbers.append(QString::number(slot));
            return numbers;
        });
    }
    if (name == QLatin1String("Player_Player")) {
        // Reads the same slots as Player_list but shows each track's text.
        Behaviour b = list([players, p] {
            QStringList rows;
            for (int slot : players->state(p).Player_list)
                rows.append(trackText(*players, slot));
            return rows;
        });
        // The list box empties as "Clear" does.
        b.clear = [players, p] { players->Clear_button_Click(p); };
        return b;
    }
    // Setting goes through Player_scroll_Change, so the player reacts as it does to its scroll bar
    // rather than just storing the value.
    if (name == QLatin1String("Player_Player_scroll"))
        return number([players, p] { return players->state(p).scrollValue; },
                      [players, p](int value) { players->Player_scroll_Change(p, value); });
    if (name == QLatin1String("Player_Talk_Time_display"))
        return textBox([players, p] { return players->state(p).Talk_Time_display; });
    if (name == QLatin1String("Player_Auto_start_date")) {
        DatePickers* dates = s.dates;
        // Changing the date re-applies auto start with the current on/off flag and time. It then
        // mirrors the date into DatePickers when they are supplied.
        return datePicker([players, p] { return players->state(p).Auto_start_date; },
                          [players, dates, p](QDate date) {
                              const PlayerState& state = players->state(p);
                              players->setAutoStart(p, state.AutoStart, date, state.Auto_Start_time);
                              if (dates)
                                  dates->setAuto_start_date(p, date);
                          });
    }
    if (name == QLatin1String("Player_Auto_Start_time"))
        return timePicker([players, p] { return players->state(p).Auto_Start_time; },
                          [players, p](QTime time) {
                              const PlayerState& state = players->state(p);
                              players->setAutoStart(p, state.AutoStart, state.Auto_start_date, time);
                          });
    // The check box and the frame below read and set the same visibility, so ticking one shows the
    // other.
    if (name == QLatin1String("Player_player_options_check") && s.window) {
        MainWindowState* window = s.window;
        return checkBox([window, p] { return window->playerOptionsVisible(p); },
                        [window, p](bool on) { window->setPlayerOptionsVisible(p, on); });
    }
    if (name == QLatin1String("Player_Player_options") && s.window) {
        MainWindowState* window = s.window;
        return frame([window, p] { return window->playerOptionsVisible(p); },
                     [window, p](bool on) { window->setPlayerOptionsVisible(p, on); });
    }
    return std::nullopt;
}

std::optional<Behaviour> logPanel(const ScriptObjectSources& s, const QString& name, int index)
{
    ScheduleLog* log = s.log;
    if (!log)
        return std::nullopt;
    if (name == QLatin1String("Player_log_info")) {
        // One row per event: its five fields, tab-separated, in file order.
        return list([log] {
            QStringList rows;
            for (const LogEvent& e : log->log_info().events())
                rows.append(QStringList{e.log_time, e.Log_ref_no, e.Log_description_1, e.Log_description_2, e.log_len}
                                .join(QLatin1Char('\t')));
            return rows;
        });
    }
    // The log date lives in DatePickers, so it is served only when they are supplied.
    if (name == QLatin1String("Player_log_date") && s.dates) {
        DatePickers* dates = s.dates;
        return datePicker([dates] { return dates->logDate(); }, [dates](QDate date) { dates->setLogDate(date); });
    }
    // The lambdas below capture this panel by reference, so they stay valid only while the log's
    // panel object does.
    LogPanelState& panel = log->panel();
    if (name == QLatin1String("Player_Log_program_start_time"))
        return timePicker([&panel] { return panel.Log_program_start_time(); },
                          [&panel](QTime t) { panel.setLog_program_start_time(t); });
    if (name == QLatin1String("Player_Log_program_end_time"))
        return timePicker([&panel] { return panel.Log_program_end_time(); },
                          [&panel](QTime t) { panel.setLog_program_end_time(t); });
    // The two option buttons act as a radio pair. Element 0 or 1 reads as ticked when the option
    // equals it. Ticking sets the option; unticking does nothing, because ticking the other button
    // moves it.
    if (name == QLatin1String("Player_Log_option_player") && (index == 0 || index == 1))
        return checkBox([&panel, index] { return panel.Log_option_player() == index; },
                        [&panel, index](bool on) {
                            if (on)
                                panel.setLog_option_player(index);
                        });
    if (name == QLatin1String("Player_Log_scroll"))
        return number([&panel] { return panel.Log_scroll(); }, [log](int value) { log->Log_scroll_Change(value); });
    return std::nullopt;
}

std::optional<Behaviour> autoProgramPanel(const ScriptObjectSources& s, const QString& name, int index)
{
    AutoProgram* autoProgram = s.autoProgram;
    if (!autoProgram)
        return std::nullopt;
    AutoProgramPanel& panel = autoProgram->panel();
    // Builds a two-way text box from a getter and setter pair of AutoProgramPanel members, so each
    // text control below takes one line.
    const auto text = [&panel](const QString& (AutoProgramPanel::*get)() const,
                               void (AutoProgramPanel::*set)(const QString&)) {
        return textBox([&panel, get] { return (panel.*get)(); }, [&panel, set](const QString& t) { (panel.*set)(t); });
    };
    if (name == QLatin1String("Player_Positive_dev_add"))
        return text(&AutoProgramPanel::Positive_dev_add, &AutoProgramPanel::setPositive_dev_add);
    if (name == QLatin1String("Player_Negitive_dev_add"))
        return text(&AutoProgramPanel::Negitive_dev_add, &AutoProgramPanel::setNegitive_dev_add);
    if (name == QLatin1String("Player_auto_catalog_catagory"))
        return text(&AutoProgramPanel::auto_catalog_catagory, &AutoProgramPanel::setAuto_catalog_catagory);
    if (name == QLatin1String("Player_Auto_program_no_tracks"))
        return text(&AutoProgramPanel::Auto_program_no_tracks, &AutoProgramPanel::setAuto_program_no_tracks);
    if (name == QLatin1String("Player_Auto_event_time"))
        return timePicker([&panel] { return panel.Auto_event_time(); },
                          [&panel](QTime t) { panel.setAuto_event_time(t); });
    // The event date lives in DatePickers, so it is served only when they are supplied.
    if (name == QLatin1String("Player_Auto_Event_date") && s.dates) {
        DatePickers* dates = s.dates;
        return datePicker([dates] { return dates->autoEventDate(); },
                          [dates](QDate date) { dates->setAutoEventDate(date); });
    }
    if (name == QLatin1String("Player_Exclude_played_material"))
        return checkBox([&panel] { return panel.Exclude_played_material(); },
                        [&panel](bool on) { panel.setExclude_played_material(on); });
    // Same radio pair as the log's player option: ticking element 0 or 1 sets the option, and
    // unticking does nothing.
    if (name == QLatin1String("Player_Auto_program_option_player") && (index == 0 || index == 1))
        return checkBox([&panel, index] { return panel.Auto_program_option_player() == index; },
                        [&panel, index](bool on) {
                            if (on)
                                panel.setAuto_program_option_player(index);
                        });
    // The option is read as its enum's int. A value outside Minutes to DateHoursMinutes is refused
    // before it is cast back to the enum.
    if (name == QLatin1String("Player_Auto_program_event_time_option"))
        return number([&panel] { return int(panel.Auto_program_event_time_option()); },
                      [&panel](int option) {
                          if (option < AutoProgramPanel::Minutes || option > AutoProgramPanel::DateHoursMinutes)
                              refuse(QStringLiteral("the time options are 0, 1 and 2"));
                          panel.setAuto_program_event_time_option(AutoProgramPanel::EventTimeOption(option));
                      });
    if (name == QLatin1String("Player_Auto_program_list")) {
        // Each auto program row gives text, negative deviation, sub category, start text,
        // description and number of tracks, tab-joined in that order.
        AutoProgramList& rows = autoProgram->list();
        Behaviour b = list([&rows] {
            QStringList texts;
            for (int i = 0; i < rows.size(); ++i) {
                const AutoProgramRow& row = rows.row(i);
                texts.append(QStringList{row.text, row.negativeDev, row.subCategory, row.startText, row.description,
                                         row.noTracks}
                                 .join(QLatin1Char('\t')));
            }
            return texts;
        });
        // Clearing runs the same handler as the Clear all button.
        b.clear = [autoProgram] { autoProgram->Clear_all_From_auto_program_Click(); };
        return b;
    }
    if (name == QLatin1String("Player_fill_template_combo") && s.catalogue) {
        CatalogueService* catalogue = s.catalogue;
        // The choices come from the catalogue's fill list, while the text reads and writes the
        // auto program's category box.
        Behaviour b = list([catalogue] { return catalogue->fillChoices()->stringList(); });
        // Choosing a template copies it to the category box, as the combo does.
        b.text = [&panel] { return panel.auto_catalog_catagory(); };
        b.setText = [&panel](const QString& t) { panel.setAuto_catalog_catagory(t); };
        return b;
    }
    // Runs the same command as Player_Auto_Fill_to_time.
    if (name == QLatin1String("Player_Auto_fill_program_event") && s.runCommand)
        return button([run = s.runCommand] { run(QStringLiteral("*Auto Program Auto Fill to Time*")); });
    return std::nullopt;
}

std::optional<Behaviour> windowFrames(const ScriptObjectSources& s, const QString& name)
{
    MainWindowState* window = s.window;
    // Built once. Two names map to the auto program frame, and Player_Player_frame maps to
    // Player2.
    static const QHash<QString, LowerFrame> lower = {
        {QStringLiteral("Player_Auto_program"), LowerFrame::AutoProgram},
        {QStringLiteral("Player_Auto_program_frame"), LowerFrame::AutoProgram},
        {QStringLiteral("Player_Carts_frame"), LowerFrame::Carts},
        {QStringLiteral("Player_Time_frame"), LowerFrame::Time},
        {QStringLiteral("Player_Macro_Frame"), LowerFrame::Macro},
        {QStringLiteral("Player_internet_frame"), LowerFrame::Internet},
        {QStringLiteral("Player_Player_frame"), LowerFrame::Player2},
    };
    // lowerFrame and logFileTabFrame test the window themselves, and the video frames need none,
    // so these come before the window test.
    if (const auto which = lower.constFind(name); which != lower.constEnd())
        return lowerFrame(window, *which);
    if (name == QLatin1String("Player_Log_frame_tab_select"))
        return logFileTabFrame(window, LogFileTab::Log);
    if (name == QLatin1String("Player_File_name_Tab_frame"))
        return logFileTabFrame(window, LogFileTab::Files);
    if (name == QLatin1String("Player_Video_frame") || name == QLatin1String("Player_Video_player_frame"))
        return noVideoPage();
    if (!window)
        return std::nullopt;
    // The tab must be below the tab count; with three tabs, 0 to 2 are accepted and 3 is refused.
    if (name == QLatin1String("Player_Auto_time_tab"))
        return number([window] { return window->selectedAutoTimeTab(); },
                      [window](int tab) {
                          if (tab < 0 || tab >= window->autoTimeTabs().size())
                              refuse(QStringLiteral("no tab %1").arg(tab));
                          window->selectAutoTimeTab(tab);
                      });
    // The tab is the LogFileTab value as an int, checked against the number of captions.
    if (name == QLatin1String("Player_Tab_strip_log_file"))
        return number([window] { return int(window->selectedLogFileTab()); },
                      [window](int tab) {
                          if (tab < 0 || tab >= MainWindowState::logFileTabCaptions().size())
                              refuse(QStringLiteral("no tab %1").arg(tab));
                          window->selectLogFileTab(LogFileTab(tab));
                      });
    // The left column and the options area are always shown; the browser and the
    // options leave the window in simple mode.
    if (name == QLatin1String("Player_Log_frame"))
        return frame([] { return true; }, [](bool show) {
            if (!show)
                refuse(QStringLiteral("the log column is always shown"));
        });
    // All three frames share the simple mode flag. Showing any of them turns simple mode off and
    // hiding any turns it on, so all three always read alike.
    if (name == QLatin1String("Player_Song_catalog_frame") || name == QLatin1String("Player_options_frame")
        || name == QLatin1String("Player_Cat_set_frame"))
        return frame([window] { return !window->simpleMode(); },
                     [window](bool show) { window->setSimpleMode(!show); });
    return std::nullopt;
}

std::optional<Behaviour> otherControls(const ScriptObjectSources& s, const QString& name, int index)
{
    if (name == QLatin1String("Player_played_songs_list") && s.played) {
        PlayedMaterial* played = s.played;
        // Each played row contributes only its file name; clearing empties the played material.
        Behaviour b = list([played] {
            QStringList rows;
            for (const PlayedRow& row : played->played_songs_list().rows())
                rows.append(row.file);
            return rows;
        });
        b.clear = [played] { played->clear_played(); };
        return b;
    }
    if (name == QLatin1String("Player_General_work_list_box") && s.workList)
        return list(s.workList);
    if (name == QLatin1String("Player_catalog_list_sorted") && s.catalogue) {
        CatalogueService* catalogue = s.catalogue;
        // Every entry but the break entry, by catalogue number.
        return list([catalogue] {
            const Catalogue& c = catalogue->catalogue();
            QStringList rows;
            // Entries run from 2 to No_of_entries, so entry 1 is skipped. Rows are sorted as whole
            // strings with case ignored, so the number text before the tab sets the order.
            for (int n = 2; n <= c.No_of_entries(); ++n)
                rows.append(c.entry(n).catalog_no + QLatin1Char('\t') + c.entry(n).display_name);
            rows.sort(Qt::CaseInsensitive);
            return rows;
        });
    }
    // Nine carts are served, elements 0 to 8.
    if (name == QLatin1String("Player_Cart_Player") && s.carts && index >= 0 && index < 9) {
        CartSet* carts = s.carts;
        // The cart's player: playing or not, and the file it holds.
        Behaviour b = checkBox([carts, index] { return carts->isPlaying(index); },
                               [carts, index](bool play) {
                                   // Clicks only when the wanted state differs, so setting a
                                   // playing cart to play does not press its button again.
                                   if (play != carts->isPlaying(index))
                                       play ? carts->Cart_button_Click(index) : carts->Stop_cart_Click(index);
                               });
        b.text = [carts, index] { return carts->cart(index).entryText; };
        return b;
    }
    if (name == QLatin1String("Player_Empty_cart") && s.carts) {
        CartSet* carts = s.carts;
        // The drop box that empties a cart: its Value is the cart number (1 to 9) to
        // empty; it reads 0, no cart.
        return number([] { return 0; },
                      [carts](int cart) {
                          // 0 is accepted and ignored, matching what the box reads. Values 1 to 9
                          // are one-based, so 3 empties cart index 2.
                          if (cart == 0)
                              return;
                          if (cart < 1 || cart > 9)
                              refuse(QStringLiteral("the carts are 1 to 9"));
                          carts->Empty_cart(cart - 1);
                      });
    }
    // Four decks are served, elements 0 to 3; the captured deck reference belongs to these
    // Players.
    if (name == QLatin1String("Player_Media_Player") && s.players && index >= 0 && index < 4) {
        MediaPlayers& decks = s.players->decks();
        // A player deck: Value 1 while it plays; setting it plays or stops the deck.
        Behaviour b = checkBox([&decks, index] { return decks.media_player_playstate(index) == MediaPlayers::StatePlaying; },
                               [&decks, index](bool play) {
                                   // Every set plays or stops the deck, even when it is already in
                                   // that state.
                                   play ? decks.media_player_play(index) : decks.media_player_stop(index);
                               });
        b.text = [&decks, index] { return decks.media_player_filename(index, QStringLiteral("*Ret*")); };
        return b;
    }
    if (name == QLatin1String("Player_progressbar1") && s.players) {
        Players* players = s.players;
        // The seek bar of Player 1's first track, in whole seconds.
        return number([players] { return int(players->decks().media_player_currentposition(0, -1)); },
                      [players](int seconds) { players->progressbar1_Scroll(0, seconds); });
    }
    if (name == QLatin1String("Player_MSComm") && s.serial) {
        SerialRemotes* serial = s.serial;
        // Read-only: reports whether the modem port is open and has no setter.
        return checkBox([serial] { return serial->modemIsOpen(); }, {});
    }
    // One view per web tab, elements 0 to kTabs - 1. Both the settings, which hold the addresses,
    // and the tabs are needed.
    if (name == QLatin1String("Player_WebBrowser") && s.web && s.settings && index >= 0 && index < WebTabs::kTabs) {
        WebTabs* web = s.web;
        PlayerSettings* settings = s.settings;
        // The view's address; setting it goes there.
        Behaviour b = textBox([settings, index] { return settings->values().Web_address[size_t(index)]; },
                              [settings, web, index](const QString& address) {
                                  // The address is stored in the settings first; the page reloads
                                  // only when this view's tab is the selected one.
                                  settings->edit([&](PlayerSettingsValues& v) { v.Web_address[size_t(index)] = address; });
                                  if (web->selectedTab() == index)
                                      web->reload_web_page();
                              });
        b.visible = [web, index] { return web->viewVisible(index); };
        // Showing clicks the view's tab; hiding does nothing.
        b.setVisible = [web, index](bool show) {
            if (show)
                web->Web_tab_strip_Click(index);
        };
        return b;
    }
    if (name == QLatin1String("Player_Web_Refresh_Page") && s.web)
        return button([web = s.web] { web->refresh_web_page(); });
    // The window's file dialog: the file name it was last given.
    if (name == QLatin1String("Player_Open_file_dialog"))
        return ownText(s.states->text(name));
    if (name == QLatin1String("Player_Find_song_button") && s.runCommand)
        return button([run = s.runCommand] { run(QStringLiteral("*Find Song*")); });
    return std::nullopt;
}

} // namespace

std::optional<ScriptControlBehaviour> mainWindowPanelControl(const ScriptObjectSources& s, const QString& name,
                                                             int index)
{
    // The first panel finder that answers wins; otherControls' answer, empty or not, is returned
    // last.
    if (auto b = playerPanel(s, name, index))
        return b;
    if (auto b = logPanel(s, name, index))
        return b;
    if (auto b = autoProgramPanel(s, name, index))
        return b;
    if (auto b = windowFrames(s, name))
        return b;
    return otherControls(s, name, index);
}

} // namespace zarvo
