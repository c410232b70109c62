/*
 * Builds a catalogue from a temporary station, using a fake duration probe and a fixed clock, then
 * loads it with the player's own reader. This shows that the two sides agree on the files. It
 * checks which entries come through and the values each takes, either from defaults or from a
 * category.csf in the folder.
 */
#include "cataloguer/catalogue_builder.h"

#include "cataloguer_test_support.h"
#include "fake_duration_probe.h"
#include "temp_station.h"

#include "common/clock.h"
#include "player/catalogue/catalogue_load.h"

#include <gtest/gtest.h>

using namespace zarvo;

// What the Cataloguer writes is what the player's catalogue reader takes in.
TEST(CatalogueForThePlayer, ThePlayersReaderLoadsTheBuiltCatalogue)
{
    TempStation station;
    station.write("music/Intro.wav", "x");
    station.write("music/Show.prg", "x");
    station.write("music/Silent.wav", "x");
    station.write("music/Rock/Song.mp3", "x");
    station.write("music/Rock/Slow/Ballad.mp3", "x");
    // These settings reach Rock and its subfolder Slow alike. The ballad expects volume 80, colour
    // 255, the sponsor flag and a replay interval of 21600, which is 86400 divided by the four
    // times per day.
    station.write("music/Rock/category.csf", crlf({"COLOUR_LIST=AIN Default Background colour= 255",
                                                   "DEFAULT_VOLUME=80", "NUMBER_OF_TIMES_PER_DAY=4",
                                                   "PAID_SPONORSHIP=1", "DEFAULT_CROSS_FADE_PERCENT=90"}));
    cataloguer::CataloguerConfig config;
    config.catalogueDirectories = {station.path() + "music/"};
    // The probe knows only these three names, so Show.prg and Silent.wav get no length from it.
    FakeDurationProbe probe{{{"Intro.wav", 200}, {"Song.mp3", 61}, {"Ballad.mp3", 120}}};
    // A fixed clock keeps anything stamped during the build the same on every run.
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30))};
    cataloguer::CatalogueBuilder(config, &probe, testErrorLog(station.file("log.txt")), clock).Update_catalogue();

    const CatalogueLoadResult loaded = loadCatalogue({config.catalogueDirectories, 0});
    ASSERT_TRUE(loaded.problems.isEmpty());
    const Catalogue& catalogue = loaded.catalogue;
    // the break entry, then Intro, Show, Silent (kept without a length: the deck
    // measures it when it is programmed) and the two Rock files
    ASSERT_EQ(catalogue.No_of_entries(), 6);
    QStringList names;
    for (int n : catalogue.Song_catalog_list())
        names.append(catalogue.entry(n).category + "|" + catalogue.entry(n).display_name);
    // the browse order is the reader's own business; what matters here is what it took in
    names.sort();
    // The break and program entries have an empty category; a program's name carries the
    // <<--Program-->> prefix.
    EXPECT_EQ(names, QStringList({"Rock\\Slow|Ballad.mp3", "Rock|Song.mp3", "|<<--Break-->>",
                                  "|<<--Program-->>Show.prg", "|Intro.wav", "|Silent.wav"}));

    const CatalogueEntry& intro = catalogue.entry(catalogue.findSong(u"Intro.wav", false));
    EXPECT_EQ(intro.duration, 200);
    EXPECT_DOUBLE_EQ(intro.fade_out, 4);
    EXPECT_DOUBLE_EQ(intro.talk_in, 2);
    EXPECT_EQ(intro.volume, 100);
    EXPECT_EQ(intro.colour, kSystemWindowBackground);
    // Without a category file the replay interval is 86400 / .001, which is 86,400,000.
    EXPECT_EQ(intro.replay_interval, 86400 / .001);
    EXPECT_FALSE(intro.spons_ad);

    // findSong takes the relative path with backslashes, as the catalogue stores it.
    const CatalogueEntry& ballad = catalogue.entry(catalogue.findSong(u"Rock\\Slow\\Ballad.mp3", false));
    EXPECT_EQ(ballad.duration, 120);
    EXPECT_DOUBLE_EQ(ballad.fade_out, 12);
    EXPECT_EQ(ballad.volume, 80);
    EXPECT_EQ(ballad.colour, 255);
    EXPECT_EQ(ballad.replay_interval, 21600);
    EXPECT_TRUE(ballad.spons_ad);
    EXPECT_EQ(ballad.relative_path, "Rock\\Slow\\Ballad.mp3");
}
