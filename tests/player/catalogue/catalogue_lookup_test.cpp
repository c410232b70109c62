#include "catalogue_files.h"

#include "player/catalogue/catalogue_load.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// Entries: 2 Rock\a.mp3, 3 top.mp3, 4 Rock\a.mp3 b.mp3, 5 Pop\Lovesong.mp3,
// 6 Rock\Slow\slow.mp3 (cat0); 7 rock\A.MP3, 8 Other\top.mp3 (cat1).
class CatalogueLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        station.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3"},
                                                 {"", "top.mp3"},
                                                 {"Rock\\", "a.mp3 b.mp3"},
                                                 {"Pop\\", "Lovesong.mp3"},
                                                 {"Rock\\Slow\\", "slow.mp3"}}));
        station.writeCatalogue(1, catalogueText({{"rock\\", "A.MP3"}, {"Other\\", "top.mp3"}}));
        catalogue = loadCatalogue(station.request({"0", "1"})).catalogue;
        ASSERT_EQ(catalogue.No_of_entries(), 8);
    }

    CatalogueStation station;
    Catalogue catalogue;
};

} // namespace

TEST_F(CatalogueLookup, FindsRelativePathsWithoutRegardToCase)
{
    const struct {
        const char* song;
        bool matchNamesOnly;
        int entry;
    } cases[] = {
        {"Rock\\a.mp3", false, 2},         // the lower of two equal paths
        {"ROCK\\A.MP3", false, 2},
        {"rock\\a.mp3 b.mp3", false, 4},   // a path that extends another one
        {"top.mp3", false, 3},             // empty category: the file name alone
        {"\\top.mp3", false, 0},
        {"Rock\\Slow\\slow.mp3", false, 6},
        {"Rock\\slow.mp3", false, 0},
        {"Rock\\slow.mp3", true, 6},       // moved since: the file name still matches
        {"Jazz\\lovesong.MP3", true, 5},
        {"D:\\music\\Other\\top.mp3", true, 3}, // first entry with that name
        {"Rock\\xa.mp3", true, 0},         // a name is matched whole, not by its tail
        {"nothing.mp3", true, 0},
        {"", true, 0},
        {"<<--Break-->>", false, 0},       // the break entry is not in the path index
    };
    for (const auto& c : cases) {
        EXPECT_EQ(catalogue.findSong(QString::fromLatin1(c.song), c.matchNamesOnly), c.entry)
            << c.song << " " << c.matchNamesOnly;
        const QString text = catalogue.Find_song_in_catalog(QString::fromLatin1(c.song), c.matchNamesOnly);
        EXPECT_EQ(text, c.entry ? QString::number(c.entry) : QString()) << c.song;
    }
}

TEST_F(CatalogueLookup, PlayedMarksSetTheNextPlayTimeFromTheReplayInterval)
{
    catalogue.entry(5).replay_interval = 21600;
    catalogue.markPlayed(5, 46000.25);
    catalogue.markPlayed(6, 46000.25);
    catalogue.markPlayed(0, 46000.25);      // not found: nothing happens
    catalogue.markPlayed(9999, 46000.25);
    EXPECT_TRUE(catalogue.entry(5).played);
    EXPECT_DOUBLE_EQ(catalogue.entry(5).next_play_time, 46000.5);
    EXPECT_TRUE(catalogue.entry(6).played);
    EXPECT_EQ(catalogue.entry(6).next_play_time, 0);
    EXPECT_FALSE(catalogue.entry(2).played);
}

TEST_F(CatalogueLookup, TheLastCategoryRowOfANameIsTheOneFound)
{
    // Rows: break, cat0 marker, Pop, Rock, Rock\Slow, cat1 marker, Other, rock, sentinel.
    const int rock = catalogue.findCategoryRow(u"  ROCK ");
    EXPECT_EQ(rock, 8);
    EXPECT_EQ(catalogue.categories()[7].directory, station.directory(1));
    EXPECT_EQ(catalogue.findCategoryRow(u"Rock\\Slow"), 5);
    EXPECT_EQ(catalogue.findCategoryRow(u"Jazz"), 0);
}
