/*
 * Carries out one macro command text. The text is parsed into fields, the first field's name picks
 * a member handler from a table built once, and the handler checks the field count and keywords
 * before calling the players, program lists, settings, main window state or a hook set by another
 * window. Every handler shown here returns an empty result. The shared helpers turn a keyword into
 * a new value for a control reached through a hook, and do nothing when that hook is unset. Errors
 * raised while a command runs are caught and logged under one routine name.
 */
#include "player/macros/macro_interpreter.h"

#include "common/routine_error.h"
#include "common/station_path.h"
#include "player/models/main_window_state.h"
#include "player/models/player_settings.h"
#include "player/macros/macro_command.h"
#include "player/macros/macro_keywords.h"
#include "player/players/players.h"
#include "player/players/program_list_files.h"
#include <algorithm>

namespace zarvo {
namespace {

// One routine name labels every entry from this file, both in the error log and in the hook-based
// error list, whichever handler raised it.
const QString kRoutine = QStringLiteral("Function Run_Macro_command");

} // namespace

// This relies on the header's declaration order: services_, then hooks_, then waits_. Both are
// already built when waits_ receives them; declaring waits_ earlier would hand it members that are
// not built yet.
MacroInterpreter::MacroInterpreter(Services services)
    : services_(std::move(services)), waits_(services_.stationNow, hooks_, services_.comData)
{
}

const QHash<QString, MacroInterpreter::Handler>& MacroInterpreter::handlers()
{
    // Built on the first call and then shared by every interpreter, since it is a function-local
    // static. Lookup is an exact match on the command's name.
    static const QHash<QString, Handler> table = [] {
        QHash<QString, Handler> t;
        // Several names can share one handler, which then tells them apart by command.name().
        // Inserting a name twice keeps the later handler.
        const auto add = [&t](std::initializer_list<const char*> names, Handler handler) {
            for (const char* name : names)
                t.insert(QString::fromLatin1(name), handler);
        };
        add({"CLEAR PROGRAM", "PLAY", "PAUSE", "STOP", "NEXT TRACK", "PROGRAM", "BREAK"},
            &MacroInterpreter::playerButton);
        add({"PAGE UP", "PAGE DOWN"}, &MacroInterpreter::pageScroll);
        add({"FADE OUT"}, &MacroInterpreter::fadeOut);
        add({"FADE OUT AND BREAK"}, &MacroInterpreter::fadeOutAndBreak);
        add({"AUTO START"}, &MacroInterpreter::autoStart);
        add({"AUTO START TIME"}, &MacroInterpreter::autoStartTime);
        add({"AUTO START DATE"}, &MacroInterpreter::autoStartDate);
        add({"SAVE PROGRAM", "LOAD PROGRAM"}, &MacroInterpreter::programFile);
        add({"LOCK"}, &MacroInterpreter::lock);
        add({"WORK ONLINE", "SIMPLE MODE", "AUTO RECOVER", "AUTO PILOT"}, &MacroInterpreter::windowSwitch);
        add({"SETTINGS"}, &MacroInterpreter::settingsButton);
        add({"TRACK>", "TRACK<", "CATEGORY>", "CATEGORY<"}, &MacroInterpreter::browse);
        add({"CATEGORY SET"}, &MacroInterpreter::categorySet);
        add({"RELOAD"}, &MacroInterpreter::reload);
        add({"SELECT"}, &MacroInterpreter::select);
        add({"LOG PROGRAM TO PLAYER", "LOG EVENT BREAK", "LOG SCROLL MODE", "LOG TO PLAYER", "LOG AUTO CLICK",
             "LOG PLAYER CLICK"},
            &MacroInterpreter::logCommand);
        add({"LOG TO TIME", "LOG FROM TIME", "LOG DATE"}, &MacroInterpreter::logPicker);
        add({"AUTO PROGRAM RUN", "AUTO PROGRAM CLEAR ALL", "AUTO PROGRAM DELETE", "AUTO PROGRAM ADD SONG",
             "AUTO PROGRAM ADD CAT FILL", "AUTO PROGRAM SAVE FILL TEMPLATE", "AUTO PROGRAM AUTO FILL TO TIME",
             "AUTO PROGRAM SAVE TO PLAYER"},
            &MacroInterpreter::autoProgramAction);
        add({"AUTO PROGRAM LOAD", "AUTO PROGRAM SAVE"}, &MacroInterpreter::autoProgramFile);
        add({"AUTO PROGRAM DATE", "AUTO PROGRAM TIME"}, &MacroInterpreter::autoProgramPicker);
        add({"AUTO PROGRAM CATEGORY>", "AUTO PROGRAM CATEGORY<", "AUTO PROGRAM SET CATEGORY"},
            &MacroInterpreter::autoProgramCategory);
        add({"AUTO PROGRAM + DEV", "AUTO PROGRAM - DEV", "AUTO PROGRAM MATCH TIME", "AUTO PROGRAM SUB CATEGORY",
             "AUTO PROGRAM LOAD RELATIVE"},
            &MacroInterpreter::autoProgramBox);
        add({"CLEAR PLAY LIST"}, &MacroInterpreter::clearPlayList);
        add({"MONITOR LEVEL", "MONITOR TIME", "MONITOR TRIGGER"}, &MacroInterpreter::monitor);
        add({"CARTS"}, &MacroInterpreter::cartsCommand);
        add({"RUN MACRO"}, &MacroInterpreter::runMacro);
        add({"RUN VBSCRIPT"}, &MacroInterpreter::runScript);
        add({"ENABLE MACRO", "CLEAR MACRO"}, &MacroInterpreter::macroSwitch);
        add({"ERASE MACRO"}, &MacroInterpreter::eraseMacro);
        add({"RUN EXTERNAL PROGRAM"}, &MacroInterpreter::runExternalProgram);
        add({"INITIALIZE COM PORT", "CLOSE COM PORT", "SEND COM DATA", "MODEM DIAL", "MODEM HANGUP", "SET PORT"},
            &MacroInterpreter::portCommand);
        add({"WAIT FOR TIME", "WAIT NUMBER OF SECONDS", "WAIT FOR SIGNAL", "WAIT FOR PULSE", "WAIT FOR COM DATA"},
            &MacroInterpreter::waitCommand);
        add({"MIXER SET VOLUME", "MIXER SET MUTE"}, &MacroInterpreter::mixerCommand);
        // The name is known but the command does nothing and returns an empty result, as an
        // unknown name does.
        add({"FIND SONG TIME CONTROL"}, &MacroInterpreter::ignored);
        return t;
    }();
    return table;
}

QString MacroInterpreter::Run_Macro_command(const QString& text)
{
    QString result;
    // Parsing and the handler both run inside trapErrors. If the body stops early, result stays
    // empty.
    trapErrors(services_.errorLog, kRoutine, [&] {
        const MacroCommand command = MacroCommand::parse(text);
        // Too many fields is logged, but the command still goes on to run.
        if (command.tooManyFields)
            services_.errorLog.Error_handle_all_modules(
                kRoutine, QStringLiteral("Subscript out of range (more than %1 fields)").arg(MacroCommand::kMaximumFields),
                RoutineError::SubscriptOutOfRange);
        // Text with no fields gives an empty result and calls no handler.
        if (command.count() == 0)
            return;
        // value() gives a null handler for a name not in the table, so an unknown command returns
        // an empty result without logging anything.
        const Handler handler = handlers().value(command.name());
        if (handler)
            result = (this->*handler)(command);
    });
    return result;
}

void MacroInterpreter::report(const QString& message) const
{
    // The hook, when a window has set it, takes the message instead of the error log. Without it,
    // the log gets the message with code 0.
    if (hooks_.reportError)
        hooks_.reportError(kRoutine, message);
    else
        services_.errorLog.Error_handle_all_modules(kRoutine, message, 0);
}

void MacroInterpreter::applySwitch(const MacroSwitch& box, const QString& keyword)
{
    // With no hook the keyword is ignored. A keyword that switchKeyword does not recognise yields
    // nullopt, so the box is left unchanged.
    if (!box)
        return;
    if (const std::optional<bool> on = switchKeyword(keyword, box.get()))
        box.set(*on);
}

void MacroInterpreter::applyTimeStep(const MacroPicker& picker, const MacroCommand& command, int stepField,
                                     int setField)
{
    if (!picker)
        return;
    const QString keyword = command.keyword(stepField);
    // The SET TIME form must have exactly setField fields, with the value in field setField. Step
    // forms have one field fewer. Example with (2, 4): "AUTO START TIME|SET TIME|PLAYER 2|value"
    // needs 4 fields, and a step keyword with a player needs 3.
    const bool setForm = keyword == QLatin1String("SET TIME");
    if (command.count() != (setForm ? setField : setField - 1))
        return;
    // timeStep starts from the picker's current value and station today. A nullopt leaves the
    // picker unchanged.
    if (const std::optional<QDateTime> value = timeStep(keyword, picker.get(), today(), command.field(setField)))
        picker.set(*value);
}

QString MacroInterpreter::namedFile(const QString& field) const
{
    // A relative FILENAME is taken from the station directory.
    return resolveNamedFile(services_.stationDirectory, field);
}

void MacroInterpreter::applyCounter(const MacroTextBox& box, const QString& keyword)
{
    if (!box)
        return;
    if (const std::optional<QString> text = counterStep(keyword, box.get()))
        box.set(*text);
}

// -- players and program lists --------------------------------------------------------

QString MacroInterpreter::playerButton(const MacroCommand& command)
{
    // Expects exactly the name plus a player keyword. playerKeyword gives a negative number for an
    // unknown player, and the command is then dropped.
    if (command.count() != 2)
        return {};
    const int player = playerKeyword(command.keyword(2));
    if (player < 0)
        return {};
    Players& players = services_.players;
    const QString name = command.name();
    if (name == QLatin1String("CLEAR PROGRAM"))
        players.Query_clear_program(player, false);
    else if (name == QLatin1String("PLAY"))
        players.Play_button_Click(player);
    else if (name == QLatin1String("PAUSE"))
        players.Pause_button_Click(player);
    else if (name == QLatin1String("STOP"))
        players.Stop_button_Click(player);
    else if (name == QLatin1String("NEXT TRACK"))
        players.Next_Track_button_Click(player);
    else if (name == QLatin1String("PROGRAM"))
        players.Program_button_Click(player);
    else if (name == QLatin1String("BREAK"))
        players.Break_button_Click(player);
    return {};
}

QString MacroInterpreter::pageScroll(const MacroCommand& command)
{
    if (command.count() != 2)
        return {};
    const int player = playerKeyword(command.keyword(2));
    if (player < 0)
        return {};
    const PlayerState& state = services_.players.state(player);
    // A page is 7 rows. Example: with scrollValue 5, PAGE UP gives 0, not -2. With scrollValue 20
    // and scrollMaximum 24, PAGE DOWN gives 24, not 27.
    constexpr int kPage = 7;
    const int value = command.name() == QLatin1String("PAGE UP")
                          ? (state.scrollValue < kPage ? 0 : state.scrollValue - kPage)
                          : std::min(state.scrollValue + kPage, state.scrollMaximum);
    services_.players.Player_scroll_Change(player, value);
    return {};
}

QString MacroInterpreter::fadeOut(const MacroCommand& command)
{
    if (command.count() != 3)
        return {};
    const int player = playerKeyword(command.keyword(3));
    const QString fader = command.keyword(2);
    // Each player has two faders, indexed 2 * player + row. Example: player index 1 with FADER TWO
    // fades fader 3. An unknown fader or player does nothing.
    const int row = fader == QLatin1String("FADER ONE") ? 0 : fader == QLatin1String("FADER TWO") ? 1 : -1;
    if (player >= 0 && row >= 0)
        services_.players.fade_out_song_function(2 * player + row);
    return {};
}

QString MacroInterpreter::fadeOutAndBreak(const MacroCommand& command)
{
    if (command.count() != 2)
        return {};
    const int player = playerKeyword(command.keyword(2));
    if (player < 0)
        return {};
    Players& players = services_.players;
    // Fades only the player's first fader, 2 * player.
    players.fade_out_song_function(2 * player);
    const QString current = players.Link_song();
    // Link_song is set to "1" only for the Program_Track call and then put back, so the operator's
    // own setting is unchanged afterwards.
    players.setLink_song(QStringLiteral("1"));
    players.Program_Track(player, 1);
    players.setLink_song(current);
    return {};
}

QString MacroInterpreter::autoStart(const MacroCommand& command)
{
    if (command.count() != 3)
        return {};
    // Any third field but "PLAYER 2" means Player 1.
    const int player = command.keyword(3) == QLatin1String("PLAYER 2") ? 1 : 0;
    const PlayerState& state = services_.players.state(player);
    // The keyword is read against the current AutoStart value. The auto-start date and time are
    // passed back unchanged.
    if (const std::optional<bool> on = switchKeyword(command.keyword(2), state.AutoStart))
        services_.players.setAutoStart(player, *on, state.Auto_start_date, state.Auto_Start_time);
    return {};
}

QString MacroInterpreter::autoStartTime(const MacroCommand& command)
{
    // There is no field-count check here; applyTimeStep checks the count using fields 2 and 4.
    const int player = command.keyword(3) == QLatin1String("PLAYER 2") ? 1 : 0;
    const PlayerState& state = services_.players.state(player);
    // The getter pairs station today with the auto-start time, and the setter keeps only the time
    // part. Both lambdas capture by reference, which holds because applyTimeStep calls them before
    // this function returns.
    const MacroPicker picker{[&] { return QDateTime(today(), state.Auto_Start_time); },
                             [&](const QDateTime& value) {
                                 services_.players.setAutoStart(player, state.AutoStart, state.Auto_start_date,
                                                                value.time());
                             }};
    applyTimeStep(picker, command, 2, 4);
    return {};
}

QString MacroInterpreter::autoStartDate(const MacroCommand& command)
{
    const int player = command.keyword(3) == QLatin1String("PLAYER 2") ? 1 : 0;
    const QString keyword = command.keyword(2);
    // SET DATE needs 4 fields, with the date in field 4. Step keywords need 3.
    if (command.count() != (keyword == QLatin1String("SET DATE") ? 4 : 3))
        return {};
    const PlayerState& state = services_.players.state(player);
    if (const std::optional<QDate> date = dateStep(keyword, state.Auto_start_date, today(), command.field(4)))
        services_.players.setAutoStart(player, state.AutoStart, *date, state.Auto_Start_time);
    return {};
}

// "DIALOG" opens the window's own dialog; "FILENAME" names the file.
QString MacroInterpreter::programFile(const MacroCommand& command)
{
    // The target must be CARTS or a player keyword; anything else does nothing.
    const QString target = command.keyword(2);
    const bool carts = target == QLatin1String("CARTS");
    const int player = playerKeyword(target);
    if (!carts && player < 0)
        return {};
    const bool save = command.name() == QLatin1String("SAVE PROGRAM");
    const QString form = command.keyword(3);
    // The DIALOG form hands the window's dialog a target: the carts code matching save or load, or
    // otherwise the player index. The FILENAME form calls the program lists directly with the
    // resolved path.
    if (command.count() == 3 && form == QLatin1String("DIALOG")) {
        const auto& dialog = save ? hooks_.Save_program_list : hooks_.Load_program_list;
        if (dialog)
            dialog(carts ? (save ? int(ProgramListFiles::SaveCarts) : int(ProgramListFiles::LoadCarts)) : player);
    } else if (command.count() == 4 && form == QLatin1String("FILENAME")) {
        const QString path = namedFile(command.field(4));
        if (save)
            services_.programLists.Save_program(path, carts ? ProgramListFiles::SaveCarts : player);
        else
            services_.programLists.load_program(path, carts ? ProgramListFiles::LoadCarts : player, -1);
    }
    return {};
}

// Any fields after the name are ignored.
QString MacroInterpreter::lock(const MacroCommand&)
{
    if (hooks_.lockCommand)
        hooks_.lockCommand();
    return {};
}

QString MacroInterpreter::windowSwitch(const MacroCommand& command)
{
    if (command.count() != 2)
        return {};
    const QString name = command.name();
    const QString keyword = command.keyword(2);
    if (name == QLatin1String("WORK ONLINE")) {
        PlayerSettings& settings = services_.settings;
        // The keyword is read against the current off_line_check_box value, and the result is
        // written back through settings.edit.
        if (const std::optional<bool> on = switchKeyword(keyword, settings.values().off_line_check_box))
            settings.edit([&](PlayerSettingsValues& v) { v.off_line_check_box = *on; });
    } else if (name == QLatin1String("SIMPLE MODE")) {
        // With no main window state, SIMPLE MODE does nothing.
        if (MainWindowState* window = services_.window)
            if (const std::optional<bool> on = switchKeyword(keyword, window->simpleMode()))
                window->setSimpleMode(*on);
    } else if (name == QLatin1String("AUTO RECOVER")) {
        ProgramListFiles& lists = services_.programLists;
        if (const std::optional<bool> on = switchKeyword(keyword, lists.Auto_recover())) {
            // As a click on the box: the players' recovery files follow at once.
            lists.setAuto_recover(*on);
            lists.Auto_recover_Click();
        }
    } else if (name == QLatin1String("AUTO PILOT")) {
        // Reaches the Auto Pilot box only through its hook, so it does nothing when no window has
        // set that hook.
        applySwitch(hooks_.Auto_pilot, keyword);
    }
    return {};
}

QString MacroInterpreter::settingsButton(const MacroCommand&)
{
    if (hooks_.settingsButton)
        hooks_.settingsButton();
    return {};
}

// Returns an empty result without acting.
QString MacroInterpreter::ignored(const MacroCommand&)
{
    return {};
}

} // namespace zarvo
