/*
 * Tests the search over a catalogue built in memory with CatalogueBuilder, in two groups whose
 * categories change back and forth. Each result row is flattened to its key, text and entry
 * number. This lets the full listing, name searches and combined criteria be compared as plain
 * string lists.
 */
#include "player/catalogue/catalogue_builder.h"
#include "player/catalogue/song_search.h"

#include <QTime>

#include <memory>

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

struct Record
{
    QString catagory;
    QString fname;
    QString duration = QStringLiteral("00:03:00");
};

// Two catalogue groups whose categories change back and forth, differ only in case or
// blanks, and return to the empty one in the middle.
std::unique_ptr<Catalogue> mixedCatalogue()
{
    // With the break as entry 1, these records are entries 2 to 8 and the second group's are 9 to
    // 11. The slot past the end is therefore 12.
    const QList<Record> first = {{"", "intro.mp3"},           {"Rock\\", "Love me love me.mp3"},
                                 {"ROCK\\", "b.mp3", "00:02:00"}, {" rock\\", "c.mp3"},
                                 {"Pop\\", "x.mp3"},            {"", "GLOVES.WAV", "00:04:00"},
                                 {"", "abc.mp3"}};
    const QList<Record> second = {{"Pop\\", "\u03a9mega love.mp3"}, {"Pop\\", "zz.mp3"}, {"Jazz\\", "late.mp3"}};
    CatalogueBuilder builder(0);
    for (const auto& [directory, records] : {std::pair{QStringLiteral("/one/"), first}, {"/two/", second}}) {
        builder.startGroup(directory);
        for (const Record& r : records) {
            CatalogueRecord record;
            record.catagory = r.catagory;
            record.fname = r.fname;
            record.information.duration = r.duration;
            builder.add(record);
        }
    }
    return std::make_unique<Catalogue>(builder.finish());
}

// An entry row is keyed A with its entry number. A heading is keyed B- and the blank row before it
// C-, each with the number of the entry that follows. The last field is the entry number, which is
// 0 on headings and blank rows.
QStringList rowsOf(const SongSearchResults& results)
{
    QStringList rows;
    for (qsizetype i = 0; i < results.size(); ++i)
        rows.append(results.key(i) + QLatin1Char(' ') + results.text(i) + QLatin1Char(' ') +
                    QString::number(results.entry(i)));
    return rows;
}

} // namespace

// The listing of everything is worked out from positions rather than searched: it must
// give exactly what the search gives when every entry meets the criteria.
TEST(SongSearchListing, ListsWhatASearchMatchingEveryEntryLists)
{
    const auto catalogue = mixedCatalogue();
    SongSearchCriteria wholeDay;
    wholeDay.timeMode = SongSearchCriteria::TimeMode::Between;
    wholeDay.startTime = QTime(0, 0, 0);
    wholeDay.endTime = QTime(23, 59, 59);
    // Midnight to one second before midnight takes in every duration here, from the break at
    // 00:00:00 to GLOVES.WAV at 4:00. This search result is therefore what the listing with no
    // criteria must reproduce.
    const QStringList searched = rowsOf(Find_song_sub(*catalogue, wholeDay));
    SongSearchCriteria anyCategory;
    // Even padded and in lower case, the any-category marker is taken as no category filter.
    anyCategory.category = QStringLiteral(" <<--any category-->> ");
    for (const SongSearchCriteria& nothing : {SongSearchCriteria(), anyCategory})
        EXPECT_EQ(rowsOf(Find_song_sub(*catalogue, nothing)), searched);
    // intro.mp3, in the empty category, gets no heading after the break. Rock at entry 3 brings a
    // blank row and then its heading.
    EXPECT_EQ(searched.mid(0, 4), QStringList({"A1 00:00:00 - <<--Break-->> 1", "A2 00:03:00 - intro.mp3 2",
                                               "C-3  0", "B-3 <<--Catagory Rock -->> 0"}));
}

TEST(SongSearchListing, NameSearchFindsWholeMatchesInsideOneNameOnly)
{
    const auto catalogue = mixedCatalogue();
    // A12 is the no-match row, one past the eleventh entry, so a text spanning two adjacent names
    // finds nothing. c.mp3 at entry 5 gets a heading although entry 4 is in the same category,
    // because entry 4 is not shown.
    const struct {
        const char* what;
        QString name;
        QStringList keys;
    } cases[] = {
        {"end of one name and start of the next", "mp3c", {"A12"}},
        {"across a name without a folded form", "mp3zz", {"A12"}},
        {"twice in one name, listed once", "LOVE ME", {"B-3", "A3"}},
        {"names with and without a folded form", "love", {"B-3", "A3", "C-7", "B-7", "A7", "C-9", "B-9", "A9"}},
        {"a heading before each later run", "c.mp3", {"B-5", "A5", "C-8", "B-8", "A8"}},
        {"first name of the catalogue", "<<--break", {"A1"}},
        {"last name of the catalogue", "late.mp3", {"B-11", "A11"}},
    };
    for (const auto& c : cases) {
        SongSearchCriteria criteria;
        criteria.name = c.name;
        const SongSearchResults results = Find_song_sub(*catalogue, criteria);
        QStringList keys;
        for (qsizetype i = 0; i < results.size(); ++i)
            keys.append(results.key(i));
        EXPECT_EQ(keys, c.keys) << c.what;
    }
}

TEST(SongSearchListing, NameSearchHonoursTheOtherCriteriaAndReportsProgress)
{
    const auto catalogue = mixedCatalogue();
    SongSearchCriteria criteria;
    criteria.name = QStringLiteral(".mp3");
    criteria.timeMode = SongSearchCriteria::TimeMode::Exact;
    criteria.exactTime = QTime(0, 2, 0);
    QList<int> reached;
    // Every song name here contains .mp3, so the exact time of two minutes narrows the result to
    // b.mp3 at entry 4.
    const SongSearchResults results = Find_song_sub(*catalogue, criteria, [&](int n) { reached.append(n); });
    // The heading names the category as the first entry of the run spells it.
    EXPECT_EQ(rowsOf(results), QStringList({"B-4 <<--Catagory Rock -->> 0", "A4 00:02:00 - b.mp3 4"}));
    EXPECT_TRUE(reached.isEmpty()); // fewer than a hundred entries
}
