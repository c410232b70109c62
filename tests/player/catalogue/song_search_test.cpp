/*
 * Tests the song search on a catalogue written as a file and loaded as a station loads it. It also
 * covers the results model that shows the rows, how durations and program names are written,
 * matching beyond ASCII, how categories merge under headings, and the model's batched fetching. A
 * search yields entry rows keyed A with their number, headings keyed B- and blank rows keyed C-
 * with the number of the entry they precede. When nothing matches, it yields one NotFound row
 * instead.
 */
#include "catalogue_files.h"

#include "player/catalogue/catalogue_builder.h"
#include "player/catalogue/song_search.h"
#include "player/catalogue/song_search_results_model.h"

#include <QMimeData>

#include <memory>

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
        // The five records plus the break at entry 1.
        ASSERT_EQ(catalogue.No_of_entries(), 6);
    }

    // Reduces a search to its keys, which show both which entries matched and where headings and
    // blank rows were placed.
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

// Sets only the name; every other field keeps the default, which the first test shows matches
// every entry.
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
    // Each change of category gets a blank row and a heading, including the return to Rock at
    // entry 6 after the empty category. A heading drops the category's trailing backslash, and the
    // break at the top gets neither.
    EXPECT_EQ(texts, QStringList({"00:00:00 - <<--Break-->>",
                                  "", "<<--Catagory Rock -->>", "00:03:25 - Lovesong.mp3",
                                  "", "<<--Catagory Rock\\Slow -->>", "00:02:00 - GLOVES.WAV",
                                  "", "<<--Catagory Pop -->>", "00:03:25 - x.mp3",
                                  "", "<<--Catagory  -->>", "00:01:00 - top.mp3",
                                  "", "<<--Catagory Rock -->>", "00:03:26 - z.mp3"}));
    EXPECT_EQ(keys, QStringList({"A1", "C-2", "B-2", "A2", "C-3", "B-3", "A3", "C-4", "B-4", "A4", "C-5", "B-5",
                                 "A5", "C-6", "B-6", "A6"}));
    // A heading's entry is 0 while an entry row's is its catalogue number, so a heading carries no
    // entry to hand on.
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
    // Padded and in lower case, yet it must find AB1 only, not ab12. The number is compared whole,
    // after trimming and without regard to case.
    catalogNo.catalogNo = " ab1 ";
    SongSearchCriteria category;
    category.category = "slow";
    SongSearchCriteria anyCategory;
    anyCategory.category = "<<--ANY CATEGORY-->>";
    anyCategory.name = "top";
    // Three to four minutes, a name holding MP3 and a category holding rock. Lovesong at 3:25 and
    // z.mp3 at 3:26 pass. x.mp3 fails on Pop, and GLOVES.WAV fails on both its time and its name.
    SongSearchCriteria all = timed(Mode::Between, QTime(0, 3), QTime(0, 4), QTime());
    all.name = "MP3";
    all.category = "rock";
    // The exact time is ignored unless chosen.
    SongSearchCriteria betweenOnly = timed(Mode::Between, QTime(0, 1), QTime(0, 2), QTime(0, 3, 25));

    // An exact 3:25 picks entries 2 and 4. One to two minutes includes both ends, so GLOVES.WAV at
    // 2:00 and top.mp3 at 1:00 are found. A start after the end matches nothing, leaving only the
    // no-match row A7.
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
    // Six entries, so the slot past the last is 7.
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
    // 349 songs plus the break make 350 entries. A count is reported at each whole hundred
    // reached, and the 50 after 300 bring no report.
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
    // A heading stored with the negated number of the entry it precedes, then the entry row for
    // entry 2.
    model.setRows({{SongSearchRow::Kind::Heading, "<<--Catagory Rock -->>", -2},
                   {SongSearchRow::Kind::Entry, "00:03:25 - a.mp3", 2}});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Duration - Description / Name");
    EXPECT_EQ(model.index(1).data().toString(), "00:03:25 - a.mp3");
    EXPECT_EQ(model.index(1).data(SongSearchResultsModel::KeyRole).toString(), "A2");
    EXPECT_EQ(model.index(1).data(SongSearchResultsModel::EntryRole).toInt(), 2);
    EXPECT_EQ(model.index(0).data(SongSearchResultsModel::KeyRole).toString(), "B-2");
    EXPECT_EQ(model.index(0).data(SongSearchResultsModel::EntryRole).toInt(), 0);
    // Headings can be dragged as well, and a drag of several rows carries the text Song_Search.
    EXPECT_TRUE(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
    std::unique_ptr<QMimeData> mime(model.mimeData({model.index(0), model.index(1)}));
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->text(), "Song_Search");
}

namespace {

// The fields fed to CatalogueBuilder::add through a CatalogueRecord. The duration defaults to
// three minutes.
struct BuiltRecord
{
    QString catagory;
    QString fname;
    QString duration = QStringLiteral("00:03:00");
};

// A catalogue from records as the reader hands them over, for names no catalogue file
// can hold.
std::unique_ptr<Catalogue> builtCatalogue(const QList<BuiltRecord>& records)
{
    // A single group: the records become entries 2 onward after the break, in the order given.
    CatalogueBuilder builder(0);
    builder.startGroup(QStringLiteral("/music/"));
    for (const BuiltRecord& r : records) {
        CatalogueRecord record;
        record.catagory = r.catagory;
        record.fname = r.fname;
        record.information.duration = r.duration;
        builder.add(record);
    }
    return std::make_unique<Catalogue>(builder.finish());
}

QStringList keysOf(const SongSearchResults& rows)
{
    QStringList keys;
    for (const SongSearchRow& row : rows)
        keys.append(row.key());
    return keys;
}

} // namespace

TEST(SongSearchTexts, AreFormedForShownRowsAndOutliveTheCatalogue)
{
    auto catalogue = builtCatalogue({{"Rock\\Slow\\", "a.mp3", "00:00:01"},
                                     {"Rock\\Slow\\", "b.mp3", "01:02:03"},
                                     {"", "c.mp3", "23:59:59"},
                                     {"", "d.mp3", "24:00:00"},
                                     {"", "e.mp3", "99:99:99"},
                                     {"", "f.prg", "00:00:00"}});
    SongSearchResultsModel model;
    model.setResults(Find_song_sub(*catalogue, SongSearchCriteria()));
    // The rows name what the search found even once a reload has replaced it.
    catalogue.reset();
    // 99:99:99 is 356400 plus 5940 plus 99, or 362439 seconds. Less four whole days of 86400, that
    // leaves 16839 seconds, shown as 04:40:39. A .prg name is shown after the <<--Program-->>
    // marker. c.mp3 opens a heading for the empty category, and d, e and f stay under it.
    const QStringList expected = {"00:00:00 - <<--Break-->>",
                                  "",
                                  "<<--Catagory Rock\\Slow -->>",
                                  "00:00:01 - a.mp3",
                                  "01:02:03 - b.mp3",
                                  "",
                                  "<<--Catagory  -->>",
                                  "23:59:59 - c.mp3",
                                  "00:00:00 - d.mp3", // a day and more shows the time of day
                                  "04:40:39 - e.mp3",
                                  "00:00:00 - <<--Program-->>f.prg"};
    ASSERT_EQ(model.rowCount(), expected.size());
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_EQ(model.index(row).data().toString(), expected[row]) << row;
        // The model's display data and the rows it holds must give the same text.
        EXPECT_EQ(model.rows().text(row), expected[row]) << row;
    }
}

TEST(SongSearchKeys, MatchTextBeyondAsciiWithoutRegardToCase)
{
    // Omega has no Windows-1252 byte: such a name is searched in its own text.
    const auto catalogue = builtCatalogue({{"\u0178eah\\", "\u0160KODA blues.mp3"},
                                           {"", "Caf\u00e9.mp3"},
                                           {"", "\u03a9mega.mp3"},
                                           {"", "omega.mp3"}});
    // Entries 2 to 5 follow the break. The Škoda name is in its own category, and the rest share
    // the empty category, so A5 needs no heading after A4. A lowercase omega finds the capital
    // omega name but not omega.mp3, which is spelled with a Latin o; MEGA finds both. The snowman
    // matches nothing and gives the no-match row A6.
    const struct {
        const char* what;
        QString name;
        QString category;
        QStringList keys;
    } cases[] = {
        {"folded letter of the code page", "\u0161koda", "", {"B-2", "A2"}},
        {"accented capital", "CAF\u00c9", "", {"B-3", "A3"}},
        {"name without a byte form", "\u03c9MEGA", "", {"B-4", "A4"}},
        {"plain text finds both kinds", "MEGA", "", {"B-4", "A4", "A5"}},
        {"character no name holds", "\u2603", "", {"A6"}},
        {"category beyond ASCII", "", "\u00ffEAH", {"B-2", "A2"}},
    };
    for (const auto& c : cases) {
        SongSearchCriteria criteria;
        criteria.name = c.name;
        if (!c.category.isEmpty())
            criteria.category = c.category;
        EXPECT_EQ(keysOf(Find_song_sub(*catalogue, criteria)), c.keys) << c.what;
    }
}

TEST(SongSearchKeys, CategoriesThatDifferOnlyInCaseOrBlanksShareOneHeading)
{
    const auto catalogue = builtCatalogue(
        {{"Rock\\", "a.mp3"}, {"ROCK\\", "b.mp3"}, {" rock\\", "c.mp3"}, {"Pop\\", "d.mp3"}, {"rock\\", "e.mp3"}});
    const SongSearchResults rows = Find_song_sub(*catalogue, SongSearchCriteria());
    // Rock, ROCK and " rock" collapse under one heading at B-2 over entries 2 to 4. Pop breaks the
    // run, so rock at entry 6 gets a heading of its own.
    EXPECT_EQ(keysOf(rows), QStringList({"A1", "C-2", "B-2", "A2", "A3", "A4", "C-5", "B-5", "A5", "C-6", "B-6", "A6"}));
    // Row 2 is the first heading and keeps the spelling from entry 2. Row 10 is the later heading,
    // spelled as entry 6 spells it.
    EXPECT_EQ(rows.text(2), "<<--Catagory Rock -->>");
    EXPECT_EQ(rows.text(10), "<<--Catagory rock -->>");
}

TEST(SongSearchResults, TheViewGetsAScreenfulAtOnceAndTheRestAsItScrolls)
{
    QList<SongSearchRow> given;
    // One more batch and then ten rows beyond the first screenful, so fetching takes two steps: a
    // full batch, then the ten left over.
    const int total = SongSearchResultsModel::kFirstRows + SongSearchResultsModel::kMoreRows + 10;
    for (int i = 1; i <= total; ++i)
        given.append({SongSearchRow::Kind::Entry, QStringLiteral("row %1").arg(i), i});
    SongSearchResultsModel model;
    model.setRows(given);
    const int first = SongSearchResultsModel::kFirstRows;
    EXPECT_EQ(model.index(first - 1).data().toString(), QStringLiteral("row %1").arg(first));
    EXPECT_FALSE(model.index(first).isValid());
    QStringList inserted;
    // Records each insertion as the first and last row the model reports.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int from, int to) {
        inserted.append(QStringLiteral("%1-%2").arg(from).arg(to));
    });
    // Keeps fetching until the model reports nothing left to add.
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    EXPECT_EQ(inserted, QStringList({QStringLiteral("%1-%2").arg(first).arg(first + SongSearchResultsModel::kMoreRows - 1),
                                     QStringLiteral("%1-%2").arg(first + SongSearchResultsModel::kMoreRows).arg(total - 1)}));
    EXPECT_EQ(model.index(total - 1).data().toString(), QStringLiteral("row %1").arg(total));
    EXPECT_EQ(model.index(total - 1).data(SongSearchResultsModel::KeyRole).toString(), QStringLiteral("A%1").arg(total));
    // A new search starts again from one screenful.
    model.setRows(given.mid(0, 3));
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    EXPECT_EQ(model.index(2).data().toString(), "row 3");
    EXPECT_FALSE(model.index(3).isValid());
}
