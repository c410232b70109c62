/*
 * Tests that each way of switching Log To Player on programs the next log group into Player 1 at
 * once, and never a second time while it stays on. The ways are the setter, the macro command in
 * its On and Toggle forms, a key bound to that command, and a script control. The fixture attaches
 * the log's macro hooks, binds the L key, and routes script commands through the same macro
 * interpreter, so every way ends in the same setting and the same hand-over.
 */
#include "schedule_log_fixture.h"

#include "player/core/schedule_log_macro_hooks.h"
#include "player/core/script_object_model.h"
#include "player/macros/com_data_buffers.h"
#include "player/macros/key_token.h"
#include "player/macros/keyboard_commands.h"
#include "player/macros/macro_interpreter.h"
#include "player/players/program_list_files.h"

#include <functional>

using namespace zarvo;

namespace {

const QString kBreak = QStringLiteral("<<--Break-->>");

// The schedule log with every way in that can tick "Log To Player": its box, its
// command, a key that runs the command and a script that sets the box.
class LogToPlayerTest : public ScheduleLogFixture
{
protected:
    LogToPlayerTest()
    {
        // Until the hooks are attached, the log commands below cannot reach the log.
        attachScheduleLogMacroHooks(macros.hooks(), log);
        settings.edit([](PlayerSettingsValues& v) {
            v.Log_to_player = false;
            // The key list entry binds L to the On command that the key way presses.
            v.Keyboard_command_list = {QStringLiteral("<L>*Log To Player*On*")};
        });
        sources.settings = &settings;
        sources.runCommand = [this](const QString& command) { return macros.Run_Macro_command(command); };
    }

    // These members are built after the fixture base, so the references and lambdas they take to
    // its members are valid when they are used.
    ProgramListFiles files{{errorLog, errors, settings, [this]() -> const Catalogue& { return *catalogue; },
                            station.path()}};
    ComDataBuffers comData;
    MacroInterpreter macros{{errorLog, players, files, settings, [this] { return clock.now(); }, comData}};
    KeyboardCommands keys{errorLog, settings, [this](const QString& command) { return macros.Run_Macro_command(command); }};
    ScriptObjectSources sources;
};

} // namespace

TEST_F(LogToPlayerTest, EveryWayOfTickingItHandsTheNextGroupToThePlayerAtOnceAndOnlyOnce)
{
    const struct {
        const char* way;
        std::function<void()> tick;
    } ways[] = {
        {"the box", [&] { log.setLog_to_player(true); }},
        {"its command", [&] { macros.Run_Macro_command(QStringLiteral("*Log To Player*On*")); }},
        {"its command, toggled", [&] { macros.Run_Macro_command(QStringLiteral("*Log To Player*Toggle*")); }},
        {"a key", [&] { keys.Key_pressed(virtualKeyCode(Qt::Key_L, Qt::NoModifier), modifierBits(Qt::NoModifier)); }},
        {"a script", [&] { scriptControlBehaviour(sources, QStringLiteral("Player_Log_to_player"), 0).setValue(1); }},
    };
    writeLog({{"10:00:00", "00011"}, {"10:30:00", "00013"}});
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // Each way starts from Off with an empty Player 1, and a tick confirms the timer alone
        // programs nothing.
        log.setLog_to_player(false);
        players.Query_clear_program(0, false);
        log.Log_timer_Timer();
        ASSERT_EQ(rows(0), QStringList{});

        way.tick();
        EXPECT_TRUE(settings.values().Log_to_player);
        EXPECT_EQ(rows(0), (QStringList{kBreak, "Song11.wav"}));
        // Ticked again while it is on, nothing is handed over twice.
        macros.Run_Macro_command(QStringLiteral("*Log To Player*On*"));
        log.setLog_to_player(true);
        EXPECT_EQ(rows(0), (QStringList{kBreak, "Song11.wav"}));
    }
    // Switched off, the log goes on tracking without programming.
    macros.Run_Macro_command(QStringLiteral("*Log To Player*Off*"));
    EXPECT_FALSE(settings.values().Log_to_player);
    // The clock passes 10:00 so the 10:30 group is due, yet with Off no rows are added.
    at(10, 0, 1);
    log.Log_timer_Timer();
    EXPECT_EQ(rows(0), (QStringList{kBreak, "Song11.wav"}));
}
