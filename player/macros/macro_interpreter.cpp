#include "player/macros/macro_interpreter.h"

#include "common/routine_error.h"
#include "player/macros/macro_command.h"
#include "player/players/players.h"
#include "player/players/program_list_files.h"

#include <optional>

namespace zarvo {
namespace {

const QString kRoutine = QStringLiteral("Function Run_Macro_command");

// "PLAYER 1" is player 0, "PLAYER 2" player 1; anything else names no player.
int playerKeyword(const QString& keyword)
{
    if (keyword == QLatin1String("PLAYER 1"))
        return 0;
    if (keyword == QLatin1String("PLAYER 2"))
        return 1;
    return -1;
}

// "ON", "OFF" and "TOGGLE" applied to a box; nullopt for any other text.
std::optional<bool> switchKeyword(const QString& keyword, bool current)
{
    if (keyword == QLatin1String("ON"))
        return true;
    if (keyword == QLatin1String("OFF"))
        return false;
    if (keyword == QLatin1String("TOGGLE"))
        return !current;
    return std::nullopt;
}

} // namespace

MacroInterpreter::MacroInterpreter(const ErrorLog& errorLog, Players& players, ProgramListFiles& programLists)
    : errorLog_(errorLog), players_(players), programLists_(programLists)
{
}

QString MacroInterpreter::Run_Macro_command(const QString& text)
{
    trapErrors(errorLog_, kRoutine, [&] {
        const MacroCommand command = MacroCommand::parse(text);
        if (command.tooManyFields)
            errorLog_.Error_handle_all_modules(kRoutine, QStringLiteral("Subscript out of range (more than %1 fields)")
                                                             .arg(MacroCommand::kMaximumFields),
                                               RoutineError::SubscriptOutOfRange);
        if (command.count() == 0)
            return;
        const QString name = command.name();
        if (name == QLatin1String("SAVE PROGRAM") || name == QLatin1String("LOAD PROGRAM"))
            runProgramFileCommand(command);
        else if (name == QLatin1String("AUTO START") || name == QLatin1String("AUTO RECOVER"))
            runSwitchCommand(command);
        else
            runPlayerCommand(command);
    });
    return QString();
}

void MacroInterpreter::runPlayerCommand(const MacroCommand& command)
{
    const QString name = command.name();
    if (command.count() == 3 && name == QLatin1String("FADE OUT")) {
        const int player = playerKeyword(command.keyword(3));
        const QString fader = command.keyword(2);
        const int row = fader == QLatin1String("FADER ONE") ? 0 : fader == QLatin1String("FADER TWO") ? 1 : -1;
        if (player >= 0 && row >= 0)
            players_.fade_out_song_function(2 * player + row);
        return;
    }
    if (command.count() != 2)
        return;
    const int player = playerKeyword(command.keyword(2));
    if (player < 0)
        return;
    if (name == QLatin1String("CLEAR PROGRAM")) {
        players_.Query_clear_program(player, false);
    } else if (name == QLatin1String("PLAY")) {
        players_.Play_button_Click(player);
    } else if (name == QLatin1String("PAUSE")) {
        players_.Pause_button_Click(player);
    } else if (name == QLatin1String("STOP")) {
        players_.Stop_button_Click(player);
    } else if (name == QLatin1String("NEXT TRACK")) {
        players_.Next_Track_button_Click(player);
    } else if (name == QLatin1String("PROGRAM")) {
        players_.Program_button_Click(player);
    } else if (name == QLatin1String("BREAK")) {
        players_.Break_button_Click(player);
    } else if (name == QLatin1String("FADE OUT AND BREAK")) {
        players_.fade_out_song_function(2 * player);
        const QString current = players_.Link_song();
        players_.setLink_song(QStringLiteral("1"));
        players_.Program_Track(player, 1);
        players_.setLink_song(current);
    }
}

void MacroInterpreter::runSwitchCommand(const MacroCommand& command)
{
    if (command.name() == QLatin1String("AUTO RECOVER")) {
        if (command.count() != 2)
            return;
        const std::optional<bool> on = switchKeyword(command.keyword(2), programLists_.Auto_recover());
        if (!on)
            return;
        // As a click on the box: the players' recovery files follow at once.
        programLists_.setAuto_recover(*on);
        programLists_.Auto_recover_Click();
        return;
    }
    if (command.count() != 3)
        return;
    // Any third field but "PLAYER 2" means Player 1.
    const int player = command.keyword(3) == QLatin1String("PLAYER 2") ? 1 : 0;
    const PlayerState& state = players_.state(player);
    const std::optional<bool> on = switchKeyword(command.keyword(2), state.AutoStart);
    if (on)
        players_.setAutoStart(player, *on, state.Auto_start_date, state.Auto_Start_time);
}

// The "FILENAME" forms; the "DIALOG" forms belong to the window's buttons.
void MacroInterpreter::runProgramFileCommand(const MacroCommand& command)
{
    if (command.count() != 4 || command.keyword(3) != QLatin1String("FILENAME"))
        return;
    const QString target = command.keyword(2);
    const bool carts = target == QLatin1String("CARTS");
    const int player = playerKeyword(target);
    if (!carts && player < 0)
        return;
    const QString path = command.field(4);
    if (command.name() == QLatin1String("SAVE PROGRAM"))
        programLists_.Save_program(path, carts ? ProgramListFiles::SaveCarts : player);
    else
        programLists_.load_program(path, carts ? ProgramListFiles::LoadCarts : player, -1);
}

} // namespace zarvo
