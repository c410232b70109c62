/*
 * Starts a real Station in a temporary directory whose catalogue holds two playable Rock songs,
 * under a manual clock fixed at 09:00. The first test checks that start-up writes the auto pilot's
 * file and adds its tab. It then checks that an auto row on a player is timed and filled with Rock
 * by the auto program, and that macro commands reach the auto program. The second test switches
 * the auto pilot by macro and by script and checks that player.ini follows each change, so a
 * restarted Station finds the switch as it was left.
 */
#include "../catalogue/catalogue_files.h"
#include "../players/tone_files.h"
#include "../programs/station_start_up.h"

#include "common/text_file.h"
#include "player/automation/auto_pilot.h"
#include "player/automation/auto_program.h"
#include "player/core/station.h"
#include "player/macros/macro_interpreter.h"
#include "player/macros/script_host.h"
#include "player/players/players.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// A station whose catalogue holds two 20 s Rock songs that really load.
class AutoStation : public CatalogueStation
{
public:
    AutoStation()
    {
        // Each catalogued song carries this single "FADE OUT=0" option line.
        const QStringList noFade = {"FADE OUT=0"};
        writeCatalogue(0, catalogueText({{"Rock\\", "a.wav", "00:00:20", noFade},
                                         {"Rock\\", "b.wav", "00:00:20", noFade}}));
        // Both catalogued files are written as real 20 s tone WAVs, so loading them into a player
        // succeeds.
        for (const char* file : {"cat0/Rock/a.wav", "cat0/Rock/b.wav"})
            write(QString::fromLatin1(file), toneWav(440, 20));
        write("player.ini", ("SONG_SEARCH_DIRECTORY=" + directory(0) + "\r\n").toUtf8());
    }
};

} // namespace

TEST(StationAutoProgram, StartUpWritesTheScheduleAndAutoRowsAreTimedAndFilledByTheAutoProgram)
{
    AutoStation dir;
    // With the clock at 09:00, an auto row timed for 09:00:40 is 40 s away, which is the remaining
    // time checked below.
    ManualClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    Station station(dir.path(), clock);
    ASSERT_TRUE(startUp(station));
    EXPECT_TRUE(dir.exists(AutoPilot::kFileName));
    EXPECT_EQ(station.window().autoTimeTabs().last().caption, "Auto Pilot");

    // An auto row for 09:00:40: timed by the auto program, and once it is reached,
    // 40 s of Rock go in its place.
    Players& players = station.players();
    // The category is given in lower case as "rock" and still draws from Rock.
    ASSERT_TRUE(players.Program_Track_Auto(0, -1, QStringLiteral("rock"), QStringLiteral("09:00:40"), QString()));
    players.update_player_display_time(0);
    EXPECT_EQ(players.tracks()[players.slotAt(0, 0)].remaining, 40);
    // Two 20 s songs fill the 40 s. Sorting the paths makes the check independent of the random
    // order.
    players.quick_update(0);
    QStringList filled = playerPaths(station, 0);
    filled.sort();
    EXPECT_EQ(filled, QStringList({"Rock\\a.wav", "Rock\\b.wav"}));
    EXPECT_TRUE(dir.exists(AutoProgram::kWorkFileName));

    // The macro commands reach the auto program.
    station.macros().Run_Macro_command(QStringLiteral("*Auto Program Set Category*ROCK*"));
    // The panel keeps the category exactly as the macro wrote it, in upper case.
    EXPECT_EQ(station.autoProgram().panel().auto_catalog_catagory(), "ROCK");
    station.macros().Run_Macro_command(QStringLiteral("*Auto Program Add Cat Fill*"));
    ASSERT_EQ(station.autoProgram().list().size(), 1);
    // The expected text keeps the "Catagory" spelling that the auto program produces.
    EXPECT_EQ(station.autoProgram().list().row(0).description, "Fill With Rock Catagory");
}

TEST(StationAutoProgram, TheAutoPilotSwitchIsKeptInPlayerIniWhateverSwitchesIt)
{
    AutoStation dir;
    ManualClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    // Reads player.ini from disk on every call, so each check sees what was last saved. A missing
    // file gives an empty list, and then any contains() check fails.
    auto settingsLines = [&] { return readTextLines(dir.file(QStringLiteral("player.ini"))).value_or(QStringList()); };
    {
        Station station(dir.path(), clock);
        ASSERT_TRUE(startUp(station));
        EXPECT_FALSE(station.autoPilot().Auto_pilot_checkbox());
        station.macros().Run_Macro_command(QStringLiteral("*Auto Pilot*On*"));
        EXPECT_TRUE(station.autoPilot().Auto_pilot_checkbox());
        EXPECT_TRUE(settingsLines().contains("AUTO_PILOT=1"));
        station.macros().Run_Macro_command(QStringLiteral("*Auto Pilot*Toggle*"));
        EXPECT_FALSE(station.autoPilot().Auto_pilot_checkbox());
        EXPECT_FALSE(settingsLines().contains("AUTO_PILOT=1"));
        // The script host's assignment turns the pilot back on, and that last state is what the
        // restart must find.
        EXPECT_TRUE(station.scriptHost().addCode(QStringLiteral("Player_Auto_pilot_checkbox.Value = 1;")));
        EXPECT_TRUE(station.autoPilot().Auto_pilot_checkbox());
    }
    // The next start finds the pilot as it was left.
    Station restarted(dir.path(), clock);
    ASSERT_TRUE(startUp(restarted));
    EXPECT_TRUE(restarted.autoPilot().Auto_pilot_checkbox());
    EXPECT_TRUE(restarted.settings().values().autoPilot);
}
