#include "player/core/apply_colour.h"

#include "player/core/station.h"
#include "player/players/cart_set.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(ApplyColourTest, BlackSystemColoursAndBrokenEntriesChangeNothingAndTheLaterEntryWins)
{
    const AppliedColours applied = applyColourList(
        {
            "Play colour=255",
            "Stopped colour=0",               // black
            "Paused colour=-2147483643",      // a system colour
            "Normal colour=4294967295",       // never a colour number
            "Break colour",                   // no "="
            "Unknown colour=65280",
            " play COLOUR = 65280 ",          // trimmed, in any case; the later entry wins
            "Background colour=16711680",
            "Log Text colour=65280",
        },
        PlayerColours{}, {});
    const PlayerColours defaults;
    EXPECT_EQ(applied.status.playing_colour, 65280u);
    EXPECT_EQ(applied.status.Stopped_colour, defaults.Stopped_colour);
    EXPECT_EQ(applied.status.Paused_colour, defaults.Paused_colour);
    EXPECT_EQ(applied.status.Normal_colour, defaults.Normal_colour);
    EXPECT_EQ(applied.status.break_colour, defaults.break_colour);
    EXPECT_FALSE(applied.breakEntryColour.has_value());
    EXPECT_EQ(applied.areas, (WindowColours::Areas{{ColourArea::Background, 16711680u},
                                                   {ColourArea::LogText, 65280u}}));
}

TEST(ApplyColourTest, StatusColoursStartAgainFromTheirDefaultsWhileTheOthersKeepTheirValues)
{
    PlayerColours current;
    current.playing_colour = 1;
    current.Stopped_colour = 2;
    current.break_colour = 3;
    current.Auto_event_colour = 4;
    const WindowColours::Areas painted{{ColourArea::TimeBackground, 5u}};
    const AppliedColours applied = applyColourList({"Break colour=6", "Auto event text colour=7"}, current, painted);
    const PlayerColours defaults;
    EXPECT_EQ(applied.status.playing_colour, defaults.playing_colour);
    EXPECT_EQ(applied.status.Stopped_colour, defaults.Stopped_colour);
    EXPECT_EQ(applied.status.break_colour, 6u);
    EXPECT_EQ(applied.breakEntryColour, std::optional<ColourNumber>(6u));
    EXPECT_EQ(applied.status.Auto_event_colour, 4u);
    EXPECT_EQ(applied.status.auto_event_text_colour, 7u);
    EXPECT_EQ(applied.areas, painted);
    EXPECT_EQ(colourEntry("  Play colour ", 255), "Play colour=255");
}

TEST(ApplyColourTest, TheSavedListIsAppliedAtStartUpAndAgainWhenTheListChanges)
{
    TempStation dir;
    dir.write("player.ini", "COLOUR_LIST=Stopped colour=255\r\nCOLOUR_LIST=Time Background colour=65280\r\n");
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    station.Form_Load();
    EXPECT_EQ(station.colours().Stopped_colour, 255u);
    EXPECT_EQ(station.windowColours().colour(ColourArea::TimeBackground), std::optional<ColourNumber>(65280u));
    for (int cart = 0; cart < CartSet::kCartCount; ++cart)
        EXPECT_EQ(station.carts().cart(cart).colour, 255u) << cart;

    station.settings().edit([](PlayerSettingsValues& v) { v.Colour_List_box = {"Paused colour=16711680"}; });
    station.apply_colour();
    EXPECT_EQ(station.colours().Stopped_colour, PlayerColours{}.Stopped_colour);
    EXPECT_EQ(station.colours().Paused_colour, 16711680u);
    // An area keeps the colour it was given.
    EXPECT_EQ(station.windowColours().colour(ColourArea::TimeBackground), std::optional<ColourNumber>(65280u));
}

TEST(SimpleModeTest, SwitchingOffShowsTheTimeFrameAndLogWithoutTheCartsOrPlayer2)
{
    MainWindowState window;
    window.addStartupTabs();
    for (int tab : {3, 2}) {  // the carts, then Player 2 with its options
        window.selectAutoTimeTab(tab);
        window.setPlayerOptionsVisible(1, true);
        window.selectLogFileTab(LogFileTab::Files);
        window.setSimpleMode(true);
        EXPECT_EQ(window.visibleLowerFrame(), LowerFrame::Time);
        EXPECT_EQ(window.selectedLogFileTab(), LogFileTab::Log);
        window.setSimpleMode(false);
        EXPECT_FALSE(window.simpleMode());
        EXPECT_EQ(window.visibleLowerFrame(), LowerFrame::Time) << tab;
        EXPECT_EQ(window.selectedAutoTimeTab(), 0);
        EXPECT_EQ(window.selectedLogFileTab(), LogFileTab::Log);
        EXPECT_FALSE(window.playerOptionsVisible(1));
    }
}
