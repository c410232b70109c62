#include "catalogue_files.h"

#include "player/catalogue/song_search.h"
#include "player/catalogue/song_search_results_model.h"

#include <QMimeData>

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// 1 break, 2 Rock\Lovesong.mp3 (3:25, AB1), 3 Rock\Slow\GLOVES.WAV (2:00),
// 4 Pop\x.mp3 (3:25, ab12), 5 top.mp3 (1:00), 6 Rock\z.mp3 (3:26).
class SongSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        station.writeCatalogue(0, catalogueText({{"Rock\\", "Lovesong.mp3", "00:03:25", {"CATALOG NO=AB1"}},
                                                 {"Rock\\Slow\\", "GLOVES.WAV", "00:02:00"},
                                                 {"Pop\\", "x.mp3", "00:03:25", {"CATALOG NO=ab12"}},
                                                 {"", "top.mp3", "00:01:00"},
                                                 {"Rock\\", "z.mp3", "00:03:26"}}));
        catalogue = loadCatalogue(station.request({"0"})).catalogue;
        ASSERT_EQ(catalogue.No_of_entries(), 6);
    }

    QStringList keysFor(const SongSearchCriteria& criteria) const
    {
        QStringList keys;
        for (const SongSearchRow& row : Find_song_sub(catalogue, criteria))
            keys.append(row.key());
        return keys;
    }

    CatalogueStation station;
    Catalogue catalogue;
};

SongSearchCriteria byName(const QString& name)
{
    SongSearchCriteria criteria;
    criteria.name = name;
    return criteria;
}

} // namespace

TEST_F(SongSearchTest, WithNoCriteriaEveryEntryIsListedUnderItsCategoryHeading)
{
    const QList<SongSearchRow> rows = Find_song_sub(catalogue, SongSearchCriteria());
    QStringList texts;
    QStringList keys;
    for (const SongSearchRow& row : rows) {
        texts.append(row.text);
        keys.append(row.key());
    }
    EXPECT_EQ(texts, QStringList({"00:00:00 - <<--Break-->>",
                                  "", "<<--Catagory Rock -->>", "00:03:25 - Lovesong.mp3",
                                  "", "<<--Catagory Rock\\Slow -->>", "00:02:00 - GLOVES.WAV",
                                  "", "<<--Catagory Pop -->>", "00:03:25 - x.mp3",
                                  "", "<<--Catagory  -->>", "00:01:00 - top.mp3",
                                  "", "<<--Catagory Rock -->>", "00:03:26 - z.mp3"}));
    EXPECT_EQ(keys, QStringList({"A1", "C-2", "B-2", "A2", "C-3", "B-3", "A3", "C-4", "B-4", "A4", "C-5", "B-5",
                                 "A5", "C-6", "B-6", "A6"}));
    EXPECT_EQ(rows[3].entry(), 2);
    EXPECT_EQ(rows[2].entry(), 0);
}

TEST_F(SongSearchTest, CriteriaAreCombined)
{
    auto timed = [](SongSearchCriteria::TimeMode mode, QTime start, QTime end, QTime exact) {
        SongSearchCriteria c;
        c.timeMode = mode;
        c.startTime = start;
        c.endTime = end;
        c.exactTime = exact;
        return c;
    };
    using Mode = SongSearchCriteria::TimeMode;
    SongSearchCriteria catalogNo;
    catalogNo.catalogNo = " ab1 ";
    SongSearchCriteria category;
    category.category = "slow";
    SongSearchCriteria anyCategory;
    anyCategory.category = "<<--ANY CATEGORY-->>";
    anyCategory.name = "top";
    SongSearchCriteria all = timed(Mode::Between, QTime(0, 3), QTime(0, 4), QTime());
    all.name = "MP3";
    all.category = "rock";
    // The exact time is ignored unless chosen.
    SongSearchCriteria betweenOnly = timed(Mode::Between, QTime(0, 1), QTime(0, 2), QTime(0, 3, 25));

    const struct {
        const char* what;
        SongSearchCriteria criteria;
        QStringList keys;
    } cases[] = {
        {"exact time", timed(Mode::Exact, QTime(), QTime(), QTime(0, 3, 25)),
         {"B-2", "A2", "C-4", "B-4", "A4"}},
        {"time between, inclusive", betweenOnly, {"B-3", "A3", "C-5", "B-5", "A5"}},
        {"start after end", timed(Mode::Between, QTime(0, 4), QTime(0, 3), QTime()), {"A7"}},
        {"name contained, any case", byName(" love "), {"B-2", "A2", "C-3", "B-3", "A3"}},
        {"catalogue number whole", catalogNo, {"B-2", "A2"}},
        {"category contained", category, {"B-3", "A3"}},
        {"any category", anyCategory, {"B-5", "A5"}},
        {"all together", all, {"B-2", "A2", "C-6", "B-6", "A6"}},
        {"nothing", byName("nothing"), {"A7"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keysFor(c.criteria), c.keys) << c.what;
}

TEST_F(SongSearchTest, ANoMatchRowNamesTheSlotPastTheLastEntry)
{
    const QList<SongSearchRow> rows = Find_song_sub(catalogue, byName("zzz"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text, "<<Search Did not find Any Matchs>>");
    EXPECT_EQ(rows[0].kind, SongSearchRow::Kind::NotFound);
    EXPECT_EQ(rows[0].key(), "A7");
    EXPECT_EQ(rows[0].entry(), 0); // nothing to program
}

TEST_F(SongSearchTest, TheHeadingFollowsTheFirstMatchInANewCategory)
{
    // Rock\Lovesong does not match but Rock\Slow\GLOVES does: its own heading only.
    EXPECT_EQ(keysFor(byName("gloves")), QStringList({"B-3", "A3"}));
}

TEST(SongSearchProgress, IsReportedEveryHundredEntries)
{
    CatalogueStation station;
    QList<TestRecord> records;
    for (int i = 0; i < 349; ++i)
        records.append(TestRecord{"", QStringLiteral("s%1.mp3").arg(i)});
    station.writeCatalogue(0, catalogueText(records));
    const Catalogue catalogue = loadCatalogue(station.request({"0"})).catalogue;
    QList<int> reached;
    Find_song_sub(catalogue, SongSearchCriteria(), [&](int n) { reached.append(n); });
    EXPECT_EQ(reached, QList<int>({100, 200, 300}));
}

TEST(SongSearchResults, ShowTheRowsAndDragOutAsSongSearch)
{
    SongSearchResultsModel model;
    model.setRows({{SongSearchRow::Kind::Heading, "<<--Catagory Rock -->>", -2},
                   {SongSearchRow::Kind::Entry, "00:03:25 - a.mp3", 2}});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Duration - Description / Name");
    EXPECT_EQ(model.index(1).data().toString(), "00:03:25 - a.mp3");
    EXPECT_EQ(model.index(1).data(SongSearchResultsModel::KeyRole).toString(), "A2");
    EXPECT_EQ(model.index(1).data(SongSearchResultsModel::EntryRole).toInt(), 2);
    EXPECT_EQ(model.index(0).data(SongSearchResultsModel::KeyRole).toString(), "B-2");
    EXPECT_EQ(model.index(0).data(SongSearchResultsModel::EntryRole).toInt(), 0);
    EXPECT_TRUE(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
    std::unique_ptr<QMimeData> mime(model.mimeData({model.index(0), model.index(1)}));
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->text(), "Song_Search");
}
