/*
 * Maps a script control's name and element index to a ScriptControlBehaviour: the getters and
 * setters a script uses to press, read or set that control. scriptControlBehaviour asks a fixed
 * chain of finders in turn. Each finder checks the name against its own table and the
 * ScriptObjectSources part it needs, and answers nothing when that part is absent, so later
 * finders still get a chance. Behaviours capture the source pointers and callbacks, so they act on
 * the live objects and must not outlive them. ScriptControlStates holds per-name text and row
 * values that every object with the same name shares.
 */
#include "player/core/script_object_model.h"

#include "player/automation/auto_program.h"
#include "player/macros/script_control_kinds.h"
#include "player/core/script_object_parts.h"

#include "player/macros/macro_runner.h"
#include "player/models/error_list_model.h"
#include "player/models/player_settings.h"
#include "player/players/cart_set.h"
#include "player/players/players.h"

#include "player/automation/schedule_log.h"
#include "player/models/main_window_state.h"

#include <QTimer>

#include <algorithm>

namespace zarvo {
namespace {

using Behaviour = ScriptControlBehaviour;

// Turns a player index into the field the macro commands take: 1 gives "Player 2", and any other
// value, 0 included, gives "Player 1".
QString playerField(int player)
{
    return player == 1 ? QStringLiteral("Player 2") : QStringLiteral("Player 1");
}

// Wraps a click action as a button behaviour, so each table below needs only the action.
Behaviour clicks(std::function<void()> click)
{
    return script_kinds::button(std::move(click));
}

using script_kinds::settingsBox;
using script_kinds::settingsText;

// A check box switched by its macro command ("ON" or "OFF" as the last field).
Behaviour switchedBy(const ScriptObjectSources& s, const QString& commandBeforeSwitch, const QString& after = {})
{
    // Only setValue is filled here. Callers that can read the state add value themselves;
    // otherwise the box can be set but not read back.
    Behaviour b;
    // Builds the command text on each set. For "Auto Recover" and a true value it runs "*Auto
    // Recover*On*"; with after "Player 2*" it runs "*Auto Start*On*Player 2*". Any value whose
    // bool conversion is false sends Off.
    b.setValue = [run = s.runCommand, commandBeforeSwitch, after](const QVariant& value) {
        run(QStringLiteral("*") + commandBeforeSwitch + QLatin1Char('*')
            + (value.toBool() ? QStringLiteral("On") : QStringLiteral("Off")) + QLatin1Char('*') + after);
    };
    return b;
}

std::optional<Behaviour> playerControl(const ScriptObjectSources& s, const QString& name, int p)
{
    // Without Players none of these controls can act, so this finder steps aside and the chain
    // goes on.
    Players* players = s.players;
    if (!players)
        return std::nullopt;
    // Each name maps to the Players click handler it stands for; the handler is then called with
    // the element index p as its argument.
    const QHash<QString, void (Players::*)(int)> buttons = {
        {QStringLiteral("Player_Play_button"), &Players::Play_button_Click},
        {QStringLiteral("Player_Pause_button"), &Players::Pause_button_Click},
        {QStringLiteral("Player_Stop_button"), &Players::Stop_button_Click},
        {QStringLiteral("Player_Next_Track_button"), &Players::Next_Track_button_Click},
        {QStringLiteral("Player_Program_button"), &Players::Program_button_Click},
        {QStringLiteral("Player_Break_button"), &Players::Break_button_Click},
        {QStringLiteral("Player_Clear_button"), &Players::Clear_button_Click},
        {QStringLiteral("Player_Fade_out_track"), &Players::Fade_out_track_Click},
    };
    if (const auto button = buttons.constFind(name); button != buttons.constEnd())
        return clicks([players, p, click = *button] { (players->*click)(p); });
    // Link_song is a text control: reading and writing go straight to Players.
    if (name == QLatin1String("Player_Link_song")) {
        Behaviour b;
        b.text = [players] { return players->Link_song(); };
        b.setText = [players](const QString& text) { players->setLink_song(text); };
        return b;
    }
    // AutoStart also needs runCommand, because setting it goes through the Auto Start macro
    // command with the player field appended. Reading comes from the player's state as 1 or 0.
    if (name == QLatin1String("Player_AutoStart") && s.runCommand) {
        Behaviour b = switchedBy(s, QStringLiteral("Auto Start"), playerField(p) + QLatin1Char('*'));
        b.value = [players, p] { return QVariant(players->state(p).AutoStart ? 1 : 0); };
        return b;
    }
    return std::nullopt;
}

std::optional<Behaviour> cartControl(const ScriptObjectSources& s, const QString& name, int k)
{
    CartSet* carts = s.carts;
    if (!carts)
        return std::nullopt;
    // The element index k is handed unchanged to each CartSet handler.
    if (name == QLatin1String("Player_Cart_button"))
        return clicks([carts, k] { carts->Cart_button_Click(k); });
    if (name == QLatin1String("Player_Stop_cart"))
        return clicks([carts, k] { carts->Stop_cart_Click(k); });
    if (name == QLatin1String("Player_Empty_cart_button"))
        return clicks([carts, k] { carts->Empty_cart_button_Click(k); });
    return std::nullopt;
}

std::optional<Behaviour> listControl(const ScriptObjectSources& s, const QString& name)
{
    // The error list exposes its entries, adding an entry and clearing; Player_ClearErrors clears
    // the same model.
    if (name == QLatin1String("Player_Errors_list") && s.errors) {
        ErrorListModel* errors = s.errors;
        Behaviour b;
        b.items = [errors] { return errors->entries(); };
        b.addItem = [errors](const QString& text) { errors->addError(text); };
        b.clear = [errors] { errors->clear(); };
        return b;
    }
    if (name == QLatin1String("Player_ClearErrors") && s.errors)
        return clicks([errors = s.errors] { errors->clear(); });
    // All macro controls need the runner; without it their names fall through to later finders.
    if (s.runner) {
        MacroRunner* runner = s.runner;
        if (name == QLatin1String("Player_Macro_run")) {
            Behaviour b;
            // Player_Macro_run reads the runner's lines and clears with the same Clear_macros call
            // that the button uses.
            b.items = [runner] { return runner->lines(); };
            b.clear = [runner] { runner->Clear_macros(); };
            return b;
        }
        if (name == QLatin1String("Player_Clear_macros"))
            return clicks([runner] { runner->Clear_macros(); });
        if (name == QLatin1String("Player_enable_macro")) {
            Behaviour b;
            // The enable box reports 1 or 0 and stores any value through its bool conversion.
            b.value = [runner] { return QVariant(runner->enable_macro() ? 1 : 0); };
            b.setValue = [runner](const QVariant& value) { runner->setEnable_macro(value.toBool()); };
            return b;
        }
    }
    return std::nullopt;
}

std::optional<Behaviour> settingsControl(const ScriptObjectSources& s, const QString& name)
{
    // The lpt1 port is tested before the settings, so it is served even when no PlayerSettings is
    // supplied; it is read-only text.
    if (name == QLatin1String("Settings_lpt1_port") && s.lpt1Port) {
        Behaviour b;
        b.text = [lpt1Port = s.lpt1Port] { return QString::number(lpt1Port()); };
        return b;
    }
    if (!s.settings)
        return std::nullopt;
    PlayerSettings& settings = *s.settings;
    // Check boxes bound to a bool member of the settings values; settingsBox does the reading and
    // writing.
    const QHash<QString, bool PlayerSettingsValues::*> boxes = {
        {QStringLiteral("Settings_Remotes_on_off"), &PlayerSettingsValues::Remotes_on_off},
        {QStringLiteral("Settings_Scoll_player"), &PlayerSettingsValues::Scoll_player},
        {QStringLiteral("Settings_Use_volume"), &PlayerSettingsValues::Use_volume},
        {QStringLiteral("Settings_Bold_fonts"), &PlayerSettingsValues::Bold_fonts},
        {QStringLiteral("Player_off_line_check_box"), &PlayerSettingsValues::off_line_check_box},
        {QStringLiteral("Player_Event_break"), &PlayerSettingsValues::Event_break},
        {QStringLiteral("Player_Auto_program_load_Relative"), &PlayerSettingsValues::Auto_program_load_Relative},
    };
    if (const auto box = boxes.constFind(name); box != boxes.constEnd())
        return settingsBox(settings, *box);
    // Text boxes bound to a QString member of the settings values, handled by settingsText.
    const QHash<QString, QString PlayerSettingsValues::*> texts = {
        {QStringLiteral("Settings_Song_fade_time"), &PlayerSettingsValues::Song_fade_time},
        {QStringLiteral("Settings_Cross_fade_percent"), &PlayerSettingsValues::Cross_fade_percent},
        {QStringLiteral("Settings_cross_fade_percent_talk"), &PlayerSettingsValues::cross_fade_percent_talk},
        {QStringLiteral("Settings_Log_extension"), &PlayerSettingsValues::Log_extension},
        {QStringLiteral("Settings_log_group_sec"), &PlayerSettingsValues::log_group_sec},
        {QStringLiteral("Settings_Log_of_no_of_days"), &PlayerSettingsValues::Log_of_no_of_days},
        {QStringLiteral("Settings_reload_catalog_interval"), &PlayerSettingsValues::reload_catalog_interval},
        {QStringLiteral("Settings_Played_file_dir"), &PlayerSettingsValues::Played_file_dir},
    };
    if (const auto text = texts.constFind(name); text != texts.constEnd())
        return settingsText(settings, *text);
    return std::nullopt;
}

// Buttons and boxes whose macro command does what they do.
std::optional<Behaviour> commandControl(const ScriptObjectSources& s, const QString& name, int index)
{
    // Every control here works by running a macro command, so with no runCommand none of them is
    // served.
    if (!s.runCommand)
        return std::nullopt;
    // Each button name maps to the exact command string its click runs.
    const QHash<QString, QString> buttons = {
        {QStringLiteral("Player_Run_macro"), QStringLiteral("*Run Macro*Dialog*")},
        {QStringLiteral("Player_Settings_Button"), QStringLiteral("*Settings*")},
        {QStringLiteral("Player_lock_player"), QStringLiteral("*Lock*")},
        {QStringLiteral("Player_Reload_catalog"), QStringLiteral("*Reload*")},
        {QStringLiteral("Player_Check"), QStringLiteral("*Auto Program Run*")},
        {QStringLiteral("Player_Add_song_to_auto_program"), QStringLiteral("*Auto Program Add Song*")},
        {QStringLiteral("Player_Add_Fill_to_auto_program"), QStringLiteral("*Auto Program Add Cat Fill*")},
        {QStringLiteral("Player_Clear_all_From_auto_program"), QStringLiteral("*Auto Program Clear All*")},
        {QStringLiteral("Player_Delete_from_auto_program"), QStringLiteral("*Auto Program Delete*")},
        {QStringLiteral("Player_Load_auto_program"), QStringLiteral("*Auto Program Load*Dialog*")},
        {QStringLiteral("Player_Save_auto_program"), QStringLiteral("*Auto Program Save*Dialog*")},
        {QStringLiteral("Player_Save_as_fill_template"), QStringLiteral("*Auto Program Save Fill template*")},
        {QStringLiteral("Player_Auto_Fill_to_time"), QStringLiteral("*Auto Program Auto Fill to Time*")},
        {QStringLiteral("Player_Program_log_to_auto_button"), QStringLiteral("*Log Auto Click*")},
        {QStringLiteral("Player_Program_log_to_player_button"), QStringLiteral("*Log Player Click*")},
    };
    const auto run = s.runCommand;
    if (const auto button = buttons.constFind(name); button != buttons.constEnd())
        return clicks([run, command = *button] { run(command); });
    // The program-list buttons form an array. Save at element 2, or either verb at element 4,
    // targets the carts; elements 0 and 1 target a player; any other element is not served. Save
    // at 2 gives "*Save Program*Carts*Dialog*", Load at 1 gives "*Load Program*Player 2*Dialog*",
    // and Load at 2 gives nothing.
    if (name == QLatin1String("Player_Save_program_list") || name == QLatin1String("Player_Load_program_list")) {
        const QString verb = name == QLatin1String("Player_Save_program_list") ? QStringLiteral("Save Program")
                                                                                : QStringLiteral("Load Program");
        const bool carts = (verb == QLatin1String("Save Program") && index == 2) || index == 4;
        if (!carts && index != 0 && index != 1)
            return std::nullopt;
        const QString target = carts ? QStringLiteral("Carts") : playerField(index);
        return clicks([run, command = QStringLiteral("*%1*%2*Dialog*").arg(verb, target)] { run(command); });
    }
    if (name == QLatin1String("Player_Simple_mode")) {
        // Simple mode can be read back only when the main window state is supplied.
        Behaviour b = switchedBy(s, QStringLiteral("Simple mode"));
        if (MainWindowState* window = s.window)
            b.value = [window] { return QVariant(window->simpleMode() ? 1 : 0); };
        return b;
    }
    // This button always programs Player 1, whatever the element index.
    if (name == QLatin1String("Player_Program_Player1"))
        return clicks([run] { run(QStringLiteral("*Program*Player 1*")); });
    // Auto recover gets no value getter, so it can be set but not read back.
    if (name == QLatin1String("Settings_Auto_recover"))
        return switchedBy(s, QStringLiteral("Auto Recover"));
    if (name == QLatin1String("Player_Auto_pilot_checkbox")) {
        // Each of these boxes reads its state from its own source when that source is supplied;
        // setting always goes through the command.
        Behaviour b = switchedBy(s, QStringLiteral("Auto Pilot"));
        if (PlayerSettings* settings = s.settings)
            b.value = [settings] { return QVariant(settings->values().autoPilot ? 1 : 0); };
        return b;
    }
    if (name == QLatin1String("Player_Match_time")) {
        Behaviour b = switchedBy(s, QStringLiteral("Auto Program Match Time"));
        if (AutoProgram* autoProgram = s.autoProgram)
            b.value = [autoProgram] { return QVariant(autoProgram->panel().Match_time() ? 1 : 0); };
        return b;
    }
    if (name == QLatin1String("Player_Allow_Sub_catagory")) {
        Behaviour b = switchedBy(s, QStringLiteral("Auto Program Sub Category"));
        if (AutoProgram* autoProgram = s.autoProgram)
            b.value = [autoProgram] { return QVariant(autoProgram->panel().Allow_Sub_catagory() ? 1 : 0); };
        return b;
    }
    if (name == QLatin1String("Player_Auto_scroll")) {
        Behaviour b = switchedBy(s, QStringLiteral("Log Scroll mode"));
        if (ScheduleLog* log = s.log)
            b.value = [log] { return QVariant(log->panel().Auto_scroll() ? 1 : 0); };
        return b;
    }
    // Ticked, it hands the next group of the log to the player at once, as its box does.
    if (name == QLatin1String("Player_Log_to_player") && s.settings) {
        Behaviour b = switchedBy(s, QStringLiteral("Log To Player"));
        // Unlike the boxes above, this one is served only when settings are present, so it can
        // always be read back.
        b.value = [settings = s.settings] { return QVariant(settings->values().Log_to_player ? 1 : 0); };
        return b;
    }
    return std::nullopt;
}

std::optional<Behaviour> timerControl(const ScriptObjectSources& s, const QString& name)
{
    // Total control: every timer of the window at once.
    if (name == QLatin1String("Player_Total_control_timer") && !s.timers.isEmpty()) {
        // Total control works on a snapshot of the timer list taken when the behaviour is built.
        // It reads as enabled only when every timer is active, so one stopped timer makes it read
        // false.
        const QList<QTimer*> all = s.timers.values();
        Behaviour b;
        b.enabled = [all] {
            return std::all_of(all.begin(), all.end(), [](QTimer* timer) { return timer->isActive(); });
        };
        // Setting it starts or stops each timer in turn. QTimer::start() restarts a timer that is
        // already running, using its set interval.
        b.setEnabled = [all](bool on) {
            for (QTimer* timer : all)
                on ? timer->start() : timer->stop();
        };
        return b;
    }
    // A single timer is found by dropping the "Player_" prefix, so "Player_Log_timer" looks up
    // "Log_timer". A name without the prefix finds no timer.
    const QString timerName = name.mid(int(qstrlen("Player_")));
    QTimer* timer = name.startsWith(QLatin1String("Player_")) ? s.timers.value(timerName) : nullptr;
    if (!timer)
        return std::nullopt;
    Behaviour b;
    b.enabled = [timer] { return timer->isActive(); };
    // Calling start() on a running timer restarts its countdown, so enabling a timer that is
    // already enabled delays its next tick.
    b.setEnabled = [timer](bool on) {
        if (on)
            timer->start();
        else
            timer->stop();
    };
    return b;
}

} // namespace

// Returns the one shared string for a control name, creating an empty one on first use. Every
// later call with the same name gets the same pointer, so what one object writes the others read.
std::shared_ptr<QString> ScriptControlStates::text(const QString& control)
{
    std::shared_ptr<QString>& text = texts_[control];
    if (!text)
        text = std::make_shared<QString>();
    return text;
}

// Same scheme for the selected row, which starts at -1 until something sets it.
std::shared_ptr<int> ScriptControlStates::row(const QString& control)
{
    std::shared_ptr<int>& row = rows_[control];
    if (!row)
        row = std::make_shared<int>(-1);
    return row;
}

ScriptControlBehaviour scriptControlBehaviour(const ScriptObjectSources& sources, const QString& name, int index)
{
    // The finders run in this order and the first that answers wins, so a name served by two of
    // them takes the earlier one's behaviour. The lambdas capture by reference, which holds
    // because each is called inside this loop.
    for (const auto& find : std::initializer_list<std::function<std::optional<Behaviour>()>>{
             [&] { return playerControl(sources, name, index); },
             [&] { return cartControl(sources, name, index); },
             [&] { return listControl(sources, name); },
             [&] { return settingsControl(sources, name); },
             [&] { return commandControl(sources, name, index); },
             [&] { return timerControl(sources, name); },
             [&] { return mainWindowPanelControl(sources, name, index); },
             [&] { return settingsDialogControl(sources, name, index); },
             [&] { return mixerWindowControl(sources, name, index); },
         }) {
        if (std::optional<Behaviour> behaviour = find())
            return *behaviour;
    }
    // No finder served the name, so the control gets a default behaviour with no operations.
    return {};
}

} // namespace zarvo
