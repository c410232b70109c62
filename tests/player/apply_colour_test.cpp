/*
 * Tests applyColourList, which reads "name=number" colour entries into player status colours,
 * window area colours and a separate break-entry colour, and how the Station applies the list
 * saved in player.ini at start-up and again through apply_colour. Names match after trimming and
 * in any case, and an entry with no "=", an unknown name or a rejected number changes nothing.
 * Status colours such as play and stopped start again from their defaults on each call, while the
 * auto event colours and the areas passed in keep their values. The last test checks that leaving
 * simple mode in MainWindowState keeps the time frame and the Log tab instead of bringing back the
 * carts or Player 2's options.
 */
#include "player/core/apply_colour.h"

#include "player/core/station.h"
#include "player/players/cart_set.h"
#include "temp_station.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace zarvo;

TEST(ApplyColourTest, BlackSystemColoursAndBrokenEntriesChangeNothingAndTheLaterEntryWins)
{
    // Default colours and no painted areas are passed in, so any value that differs from a default
    // must come from an accepted entry.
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
    // The trimmed, differently cased Play entry comes after "Play colour=255" and replaces it, so
    // 255 is not the result.
    EXPECT_EQ(applied.status.playing_colour, 65280u);
    // Each rejected value leaves its status at the default instead of setting it.
    EXPECT_EQ(applied.status.Stopped_colour, defaults.Stopped_colour);
    EXPECT_EQ(applied.status.Paused_colour, defaults.Paused_colour);
    EXPECT_EQ(applied.status.Normal_colour, defaults.Normal_colour);
    // Without "=" the Break entry is skipped entirely, so neither break_colour nor
    // breakEntryColour is set.
    EXPECT_EQ(applied.status.break_colour, defaults.break_colour);
    EXPECT_FALSE(applied.breakEntryColour.has_value());
    // Unknown colour names no area and is dropped, so only the two recognised area names appear.
    EXPECT_EQ(applied.areas, (WindowColours::Areas{{ColourArea::Background, 16711680u},
                                                   {ColourArea::LogText, 65280u}}));
}

TEST(ApplyColourTest, EachNameColoursItsOwnStatusOrAreaAndNothingElse)
{
    // Every row is applied to default colours, so any status member that differs must have been
    // set by that row.
    const PlayerColours defaults;
    // Turns a pointer to a PlayerColours member into a getter, so one table can hold status rows
    // and empty entries for area rows.
    const auto status = [](ColourNumber PlayerColours::*member) {
        return [member](const PlayerColours& c) { return c.*member; };
    };
    using Status = std::function<ColourNumber(const PlayerColours&)>;
    // Auto program Text colour is the one name here that changes neither a status colour nor an
    // area.
    const struct {
        const char* name;
        Status status;                     // the status colour it sets, if any
        std::optional<ColourArea> area;    // the window area it paints, if any
    } rows[] = {
        {"Play colour", status(&PlayerColours::playing_colour), {}},
        {"Stopped colour", status(&PlayerColours::Stopped_colour), {}},
        {"Paused colour", status(&PlayerColours::Paused_colour), {}},
        {"Normal colour", status(&PlayerColours::Normal_colour), {}},
        {"Break colour", status(&PlayerColours::break_colour), {}},
        {"Auto event colour", status(&PlayerColours::Auto_event_colour), {}},
        {"Auto event text colour", status(&PlayerColours::auto_event_text_colour), {}},
        {"Background colour", {}, ColourArea::Background},
        {"Player Background colour", {}, ColourArea::PlayerBackground},
        {"Player Text colour", {}, ColourArea::PlayerText},
        {"Player Titles Background colour", {}, ColourArea::PlayerTitlesBackground},
        {"Player Titles Text colour", {}, ColourArea::PlayerTitlesText},
        {"Catalog Background colour", {}, ColourArea::CatalogBackground},
        {"Catalog Text colour", {}, ColourArea::CatalogText},
        {"Time Background colour", {}, ColourArea::TimeBackground},
        {"Time Text colour", {}, ColourArea::TimeText},
        {"Log Background colour", {}, ColourArea::LogBackground},
        {"Log Text colour", {}, ColourArea::LogText},
        {"Log Text Background colour", {}, ColourArea::LogTextBackground},
        {"Auto program Background colour", {}, ColourArea::AutoProgramBackground},
        {"Auto program Text colour", {}, {}},
        {"Files Background colour", {}, ColourArea::FilesBackground},
        {"Auto Background colour", {}, ColourArea::AutoBackground},
        {"Video Background colour", {}, ColourArea::VideoBackground},
    };
    // arg writes the value in decimal, so each entry reads like "Play colour=1193046".
    constexpr ColourNumber colour = 0x123456;
    for (const auto& row : rows) {
        const AppliedColours applied = applyColourList({QStringLiteral("%1=%2").arg(row.name).arg(colour)}, defaults, {});
        if (row.status) {
            // The one member that reads the colour is the row's own.
            int changed = 0;
            for (ColourNumber PlayerColours::*member :
                 {&PlayerColours::playing_colour, &PlayerColours::Stopped_colour, &PlayerColours::Paused_colour,
                  &PlayerColours::Normal_colour, &PlayerColours::break_colour, &PlayerColours::Auto_event_colour,
                  &PlayerColours::auto_event_text_colour})
                if (applied.status.*member != defaults.*member)
                    ++changed;
            EXPECT_EQ(changed, 1) << row.name;
            EXPECT_EQ(row.status(applied.status), colour) << row.name;
        } else {
            // An area name leaves every status colour at its default.
            EXPECT_EQ(applied.status, defaults) << row.name;
        }
        // An area row expects exactly its one area coloured, and the Auto program Text row expects
        // none.
        const WindowColours::Areas areas =
            row.area ? WindowColours::Areas{{*row.area, colour}} : WindowColours::Areas{};
        EXPECT_EQ(applied.areas, areas) << row.name;
        // Only the Break colour name fills breakEntryColour, alongside its break_colour status.
        EXPECT_EQ(applied.breakEntryColour.has_value(), std::string(row.name) == "Break colour") << row.name;
    }
}

TEST(ApplyColourTest, StatusColoursStartAgainFromTheirDefaultsWhileTheOthersKeepTheirValues)
{
    // Non-default status colours show which ones are reset by the call and which carry over.
    PlayerColours current;
    current.playing_colour = 1;
    current.Stopped_colour = 2;
    current.break_colour = 3;
    current.Auto_event_colour = 4;
    // An area painted earlier and not named in the list must come back unchanged.
    const WindowColours::Areas painted{{ColourArea::TimeBackground, 5u}};
    const AppliedColours applied = applyColourList({"Break colour=6", "Auto event text colour=7"}, current, painted);
    const PlayerColours defaults;
    // Play and Stopped are not in the list, yet they lose 1 and 2 and return to their defaults.
    EXPECT_EQ(applied.status.playing_colour, defaults.playing_colour);
    EXPECT_EQ(applied.status.Stopped_colour, defaults.Stopped_colour);
    EXPECT_EQ(applied.status.break_colour, 6u);
    EXPECT_EQ(applied.breakEntryColour, std::optional<ColourNumber>(6u));
    // Auto_event_colour is not in the list either, but it keeps the 4 it had.
    EXPECT_EQ(applied.status.Auto_event_colour, 4u);
    EXPECT_EQ(applied.status.auto_event_text_colour, 7u);
    EXPECT_EQ(applied.areas, painted);
    // colourEntry is the writing side: the name is trimmed before "=" and the number are added.
    EXPECT_EQ(colourEntry("  Play colour ", 255), "Play colour=255");
}

TEST(ApplyColourTest, TheSavedListIsAppliedAtStartUpAndAgainWhenTheListChanges)
{
    TempStation dir;
    // Each COLOUR_LIST line of player.ini holds one entry of the saved list.
    dir.write("player.ini", "COLOUR_LIST=Stopped colour=255\r\nCOLOUR_LIST=Time Background colour=65280\r\n");
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    // The saved list takes effect through Form_Load, as it does at start-up.
    station.Form_Load();
    EXPECT_EQ(station.colours().Stopped_colour, 255u);
    EXPECT_EQ(station.windowColours().colour(ColourArea::TimeBackground), std::optional<ColourNumber>(65280u));
    // Carts take the 255 from the Stopped colour entry, the only status entry in the file.
    for (int cart = 0; cart < CartSet::kCartCount; ++cart)
        EXPECT_EQ(station.carts().cart(cart).colour, 255u) << cart;

    station.settings().edit([](PlayerSettingsValues& v) { v.Colour_List_box = {"Paused colour=16711680"}; });
    station.apply_colour();
    // The new list no longer names Stopped colour, so apply_colour returns it to its default.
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
        // Select a tab and open Player 2's options and the Files tab, all of which simple mode
        // must replace.
        window.selectAutoTimeTab(tab);
        window.setPlayerOptionsVisible(1, true);
        window.selectLogFileTab(LogFileTab::Files);
        window.setSimpleMode(true);
        EXPECT_EQ(window.visibleLowerFrame(), LowerFrame::Time);
        EXPECT_EQ(window.selectedLogFileTab(), LogFileTab::Log);
        // Switching back does not restore the earlier choices: the auto time tab returns to 0 and
        // Player 2's options stay hidden.
        window.setSimpleMode(false);
        EXPECT_FALSE(window.simpleMode());
        EXPECT_EQ(window.visibleLowerFrame(), LowerFrame::Time) << tab;
        EXPECT_EQ(window.selectedAutoTimeTab(), 0);
        EXPECT_EQ(window.selectedLogFileTab(), LogFileTab::Log);
        EXPECT_FALSE(window.playerOptionsVisible(1));
    }
}
