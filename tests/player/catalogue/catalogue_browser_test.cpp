/*
 * Tests CatalogueBrowser over a CatalogueService that reads catalogue files written by
 * CatalogueStation. The fixture's directories list picks the catalogue directories each read
 * takes, and its played list supplies the songs already played. load() starts a read and waits for
 * exactly one catalogueReplaced signal, which also refreshes the browser. The tests cover the
 * slider's mapping to entries in browse order, showing any entry by Link_song, jumping to a
 * category, the colour of played entries, a reload that shrinks the list, and duration text.
 */
#include "catalogue_files.h"

#include "player/catalogue/catalogue_browser.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// Browse order: 1 break, 2 Rock\a.mp3, 4 Rock\z.mp3, 3 Rock\Slow\b.mp3.
class CatalogueBrowserTest : public ::testing::Test
{
protected:
    CatalogueBrowserTest()
        : log(station.file("errors.txt"), [] { return QDateTime(); }),
          service(log, {[this] { return station.request(directories); }, [] { return false; },
                        [this] { return played; }, {}}),
          browser(service)
    {
        // Catalogue 0 holds three songs. a.mp3 alone carries a catalogue number, extra information
        // and a duration.
        station.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3", "01:02:05", {"CATALOG NO=R1",
                                                                                  "ADDITIONAL INFO=live"}},
                                                 {"Rock\\Slow\\", "b.mp3"},
                                                 {"Rock\\", "z.mp3"}}));
        station.writeCatalogue(1, catalogueText({{"", "only.mp3"}}));
    }

    void load()
    {
        int replaced = 0;
        // Connecting before Read_catalog means the signal cannot be missed. The connection is
        // dropped afterwards because the handler refers to the local counter.
        auto connection = QObject::connect(&service, &CatalogueService::catalogueReplaced, [&] { ++replaced; });
        service.Read_catalog();
        waitUntil([&] { return replaced > 0; });
        QObject::disconnect(connection);
        // Exactly one replacement per read is expected.
        ASSERT_EQ(replaced, 1);
    }

    CatalogueStation station;
    QStringList directories = {"0"};
    QList<PlayedSong> played;
    ErrorLog log;
    CatalogueService service;
    CatalogueBrowser browser;
};

} // namespace

TEST_F(CatalogueBrowserTest, AnEmptyCatalogueLeavesTheBrowserAsItWas)
{
    // With nothing loaded, the update returns an empty string and the link and the slider range
    // stay as they were.
    browser.setLink_song("7");
    EXPECT_EQ(browser.Update_Song_catalog(), "");
    EXPECT_EQ(browser.Link_song(), "7");
    EXPECT_EQ(browser.Song_scroll_maximum(), 0);
}

TEST_F(CatalogueBrowserTest, TheSliderPicksTheEntryInBrowseOrder)
{
    load(); // a load refreshes the browser by itself
    // A maximum of 3 gives positions 0 to 3: the break and the three songs.
    EXPECT_EQ(browser.Song_scroll_maximum(), 3);
    EXPECT_EQ(browser.Link_song(), "1");
    EXPECT_EQ(browser.display().Song_catalog, "<<--Break-->>");

    browser.setSong_scroll(1);
    EXPECT_EQ(browser.Link_song(), "2");
    const CatalogueBrowser::Display& shown = browser.display();
    EXPECT_EQ(shown.Song_catalog, "a.mp3");
    EXPECT_EQ(shown.Song_ref, "R1");
    EXPECT_EQ(shown.category_display_box, "Rock");
    EXPECT_EQ(shown.Song_catalog_Inf, "live");
    EXPECT_EQ(shown.Song_catalog_duration, "01:02:05");

    browser.setSong_scroll(2);
    EXPECT_EQ(browser.Link_song(), "4");
    browser.scroll_click(1);
    EXPECT_EQ(browser.Link_song(), "3");
    // At the last position a forward click leaves the slider where it is. At 0 a backward click
    // does the same.
    browser.scroll_click(1); // past the end: stays
    EXPECT_EQ(browser.Song_scroll(), 3);
    EXPECT_EQ(browser.Link_song(), "3");
    browser.setSong_scroll(0);
    browser.scroll_click(0);
    EXPECT_EQ(browser.Song_scroll(), 0);
    // Setting a position past the maximum leaves the slider at 0.
    browser.setSong_scroll(99);
    EXPECT_EQ(browser.Song_scroll(), 0);
}

TEST_F(CatalogueBrowserTest, LinkSongShowsAnyEntryAndUpdatePutsTheSliderEntryBack)
{
    load();
    browser.setSong_scroll(1);
    browser.setLink_song("3");
    EXPECT_EQ(browser.display().Song_catalog, "b.mp3");
    // A number past the catalogue's capacity is ignored. 99 is within the capacity but names no
    // entry, so it blanks the display.
    browser.setLink_song("250000"); // beyond the capacity: the display stays
    EXPECT_EQ(browser.display().Song_catalog, "b.mp3");
    browser.setLink_song("99");     // no such entry
    EXPECT_EQ(browser.display().Song_catalog, "");
    // The update returns "OK" and shows the slider's entry again, which is position 1, entry 2.
    EXPECT_EQ(browser.Update_Song_catalog(), "OK");
    EXPECT_EQ(browser.Link_song(), "2");
    EXPECT_EQ(browser.display().Song_catalog, "a.mp3");
}

TEST_F(CatalogueBrowserTest, ChoosingACategoryJumpsToItsFirstEntry)
{
    load();
    // Matching ignores case and the surrounding spaces, so " rock\SLOW " finds Rock\Slow at
    // position 3. The box shows the text exactly as it was given.
    browser.Catalog_catagory_combo_Click(" rock\\SLOW ");
    EXPECT_EQ(browser.Song_scroll(), 3);
    EXPECT_EQ(browser.Link_song(), "3");
    EXPECT_EQ(browser.display().category_display_box, " rock\\SLOW ");
    // The marker name of catalogue directory 0 jumps to position 1, where a.mp3 stands.
    browser.Catalog_catagory_combo_Click(Catalogue::markerName(station.directory(0)));
    EXPECT_EQ(browser.Song_scroll(), 1);
    const QString shown = browser.display().category_display_box;
    EXPECT_FALSE(browser.Catalog_catagory_combo_Click("Jazz")); // unknown: no jump, and the box keeps its category
    EXPECT_EQ(browser.Song_scroll(), 1);
    EXPECT_EQ(browser.display().category_display_box, shown);
}

TEST_F(CatalogueBrowserTest, PlayedEntriesTakeThePausedColour)
{
    // Rock\a.mp3 is in the played list before the load, so its position takes the first colour
    // given to setStatusColours.
    played = {{"Rock\\a.mp3", 46000}};
    load();
    browser.setStatusColours(0x0000FF, 0xFFFFFF);
    EXPECT_EQ(browser.labelBackColour(), 0xFFFFFF);
    browser.setSong_scroll(1);
    EXPECT_EQ(browser.labelBackColour(), 0x0000FF);
    browser.setSong_scroll(2);
    EXPECT_EQ(browser.labelBackColour(), 0xFFFFFF);
}

TEST_F(CatalogueBrowserTest, AReloadKeepsTheSliderWithinTheNewList)
{
    load();
    // Position 3 is past the one-entry catalogue of directory 1, so the reload brings the slider
    // down to the new maximum of 1.
    browser.setSong_scroll(3);
    directories = {"1"};
    load();
    EXPECT_EQ(browser.Song_scroll_maximum(), 1);
    EXPECT_EQ(browser.Song_scroll(), 1);
    EXPECT_EQ(browser.display().Song_catalog, "only.mp3");
}

TEST(CatalogueBrowserDuration, ShowsTwoDigitsEach)
{
    EXPECT_EQ(CatalogueBrowser::durationText(0), "00:00:00");
    EXPECT_EQ(CatalogueBrowser::durationText(205), "00:03:25");
    // Fractions are dropped, so 3725.9 s shows as 01:02:05.
    EXPECT_EQ(CatalogueBrowser::durationText(3725.9), "01:02:05");
    // Only two hour digits are shown: 101 h 1 min 1 s comes out as 01:01:01.
    EXPECT_EQ(CatalogueBrowser::durationText(101 * 3600 + 61), "01:01:01");
}
