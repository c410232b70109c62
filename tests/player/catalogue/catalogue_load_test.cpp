/*
 * Checks how loadCatalogue turns catalog.zarvo files into a Catalogue, and how CatalogueBuilder
 * caps its tables. Each test writes files into a fresh CatalogueStation, builds a request from
 * directory marks, loads synchronously and then inspects what came out. It looks at the entries,
 * numbered from 1 with entry 1 the break, and at the browse order from Song_catalog_list. It also
 * checks the category rows with their 1-based start positions in that order, the fill templates
 * and the problems list. The helpers only reshape these results for comparison.
 */
#include "catalogue_files.h"

#include "player/catalogue/catalogue_builder.h"
#include "player/catalogue/catalogue_load.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zarvo;

namespace {

// Song_catalog_list holds entry numbers in the order they are browsed, so its first element is
// browse position 1.
std::vector<int> browseOrder(const Catalogue& catalogue)
{
    return catalogue.Song_catalog_list();
}

// Flattens each category row to "name@start_position", where start_position is a 1-based place in
// the browse order; the last row is the "******" sentinel, starting one past the last browsed
// entry.
QStringList categoryRows(const Catalogue& catalogue)
{
    QStringList rows;
    for (const CatalogueCategory& row : catalogue.categories())
        rows.append(QStringLiteral("%1@%2").arg(row.name).arg(row.start_position));
    return rows;
}

// Linear search over entries 1 to No_of_entries, so the break is included; returns the first
// match, or nullptr when none matches, as a pointer into the catalogue that stays valid only while
// that catalogue lives.
const CatalogueEntry* entryNamed(const Catalogue& catalogue, const QString& displayName)
{
    for (int n = 1; n <= catalogue.No_of_entries(); ++n) {
        if (catalogue.entry(n).display_name == displayName)
            return &catalogue.entry(n);
    }
    return nullptr;
}

} // namespace

// The header must read exactly "VERSION 1.0". Another version, lower case, an empty first line or
// a record line in its place all leave only the break (1 entry), and none of them adds a problem,
// so a rejected file is skipped silently.
TEST(CatalogueLoad, OnlyAFileStartingWithTheVersionLineIsRead)
{
    const struct {
        const char* firstLine;
        int entries;
    } cases[] = {{"VERSION 1.0", 2}, {"VERSION 1.1", 1}, {"version 1.0", 1}, {"", 1}, {"FNAME=a.mp3", 1}};
    for (const auto& c : cases) {
        CatalogueStation station;
        station.writeCatalogue(0, catalogueText({{"", "a.mp3"}}, c.firstLine));
        const CatalogueLoadResult result = loadCatalogue(station.request({"0"}));
        EXPECT_EQ(result.catalogue.No_of_entries(), c.entries) << c.firstLine;
        EXPECT_TRUE(result.problems.isEmpty()) << c.firstLine;
        // The group's marker row is there either way.
        EXPECT_EQ(result.catalogue.categories()[1].name, Catalogue::markerName(station.directory(0)));
    }
}

// The break comes from the request rather than the file: its colour is the breakColour 0xFFFFC0
// that CatalogueStation::request sets, and it leads both the browse order and the category rows at
// position 1.
TEST(CatalogueLoad, EntryOneIsTheBreak)
{
    CatalogueStation station;
    station.writeCatalogue(0, catalogueText({{"", "a.mp3"}}));
    const Catalogue catalogue = loadCatalogue(station.request({"0"})).catalogue;
    const CatalogueEntry& brk = catalogue.entry(1);
    EXPECT_EQ(brk.display_name, "<<--Break-->>");
    EXPECT_EQ(brk.catalog_no, "<BR>");
    EXPECT_EQ(brk.colour, 0xFFFFC0);
    EXPECT_EQ(brk.text_colour, -2147483640);
    EXPECT_EQ(brk.replay_interval, -1);
    EXPECT_EQ(brk.status, "Loaded");
    EXPECT_EQ(brk.duration, 0);
    EXPECT_TRUE(brk.relative_path.isEmpty());
    EXPECT_EQ(catalogue.Song_catalog_list().front(), 1);
    EXPECT_EQ(categoryRows(catalogue).front(), "<<--Break-->>@1");
}

// Records are sorted by extension without regard to case. .fil files become fill templates and not
// entries, and .prg and .MAC entries get a prefixed display name. An empty FNAME yields nothing,
// so of nine records only five become entries 2 to 6.
TEST(CatalogueLoad, EntryKindsFollowTheFileExtension)
{
    CatalogueStation station;
    station.writeCatalogue(0, catalogueText({
                                  {"", "silent.mp3", "00:00:00"},
                                  {"", "nodur.wav", "", {"DURATION="}},
                                  {"Shows\\", "Drive.prg", "00:00:00"},
                                  {"", "Jingles.MAC", "00:00:00"},
                                  {"Fills\\", "Morning.fil", "00:00:00"},
                                  {"", "NIGHT.FIL"},
                                  {"", ".fil"},
                                  {"", "", "00:03:00"},
                                  {"", "song.mp3", "00:00:01"},
                              }));
    const CatalogueLoadResult result = loadCatalogue(station.request({"0"}));
    const Catalogue& catalogue = result.catalogue;

    QStringList names;
    // Starts at 2 to skip the break.
    for (int n = 2; n <= catalogue.No_of_entries(); ++n)
        names.append(catalogue.entry(n).display_name);
    // Audio without a length is kept: the deck measures it when it is programmed.
    EXPECT_EQ(names, QStringList({"silent.mp3", "nodur.wav", "<<--Program-->>Drive.prg", "<<--Macro-->>Jingles.MAC",
                                  "song.mp3"}));
    EXPECT_EQ(entryNamed(catalogue, "silent.mp3")->duration, 0);
    // relative_path joins the category as written, trailing backslash included, with the file
    // name; the prefix touches only display_name.
    EXPECT_EQ(entryNamed(catalogue, "<<--Program-->>Drive.prg")->relative_path, "Shows\\Drive.prg");

    // Morning.fil, NIGHT.FIL and .fil in reading order; the template's category loses its trailing
    // backslash and the name loses its extension.
    ASSERT_EQ(catalogue.fillTemplates().size(), 3u);
    const FillTemplateRef& morning = catalogue.fillTemplates()[0];
    EXPECT_EQ(morning.file_name, "Morning.fil");
    EXPECT_EQ(morning.name, "Morning");
    EXPECT_EQ(morning.category, "Fills");
    EXPECT_EQ(morning.directory, station.directory(0));
    EXPECT_EQ(catalogue.fillTemplates()[1].name, "NIGHT");
    EXPECT_EQ(catalogue.fillTemplates()[2].name, ".fil"); // too short to lose its extension
    // fillChoices ends with the "-----FILL-------" separator and then the template names in
    // reading order; slicing from the separator skips the category choices that come first.
    EXPECT_EQ(catalogue.fillChoices().mid(catalogue.fillChoices().indexOf("-----FILL-------")),
              QStringList({"-----FILL-------", "Morning", "NIGHT", ".fil"}));
}

// Each case appends its lines after the standard ones in catalogueText, so a repeated key
// overrides the earlier value. Every case loads a single a.mp3 record into entry 2 and runs its
// own check.
TEST(CatalogueLoad, ValuesAreReadWithTheirDefaultsAndLimits)
{
    const struct {
        QStringList lines;
        // Worked values: NO. TIMES PER DAY=4 gives 86400 / 4 = 21600 seconds, -4 gives the same,
        // .5 gives 86400 / 0.5 = 172800, and 0 stays 0. DURATION=01:02:03 gives 3600 + 120 + 3 =
        // 3723, while the unpadded 1:2:3 is expected to give only 3600. Out-of-range VOLUME values
        // (0, 150, -5) fall back to 100. COLOUR falls back to its default when empty or too large
        // for an int, and "&H" marks a hexadecimal value.
        std::function<void(const CatalogueEntry&)> check;
    } cases[] = {
        {{"VOLUME=0"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.volume, 100); }},
        {{"VOLUME=150"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.volume, 100); }},
        {{"VOLUME=-5"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.volume, 100); }},
        {{"VOLUME= 55"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.volume, 55); }},
        {{"COLOUR="}, [](const CatalogueEntry& e) { EXPECT_EQ(e.colour, -2147483643); }},
        {{"COLOUR=&HFF"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.colour, 255); }},
        {{"COLOUR=99999999999"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.colour, -2147483643); }},
        {{"COLOUR TEXT="}, [](const CatalogueEntry& e) { EXPECT_EQ(e.text_colour, -2147483640); }},
        {{"COLOUR TEXT=-2147483630"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.text_colour, -2147483630); }},
        {{"NO. TIMES PER DAY=4"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.replay_interval, 21600); }},
        {{"NO. TIMES PER DAY=-4"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.replay_interval, 21600); }},
        {{"NO. TIMES PER DAY=0"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.replay_interval, 0); }},
        {{"NO. TIMES PER DAY=.5"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.replay_interval, 172800); }},
        {{"SPONS AD=1"}, [](const CatalogueEntry& e) { EXPECT_TRUE(e.spons_ad); }},
        {{"SPONS AD=2"}, [](const CatalogueEntry& e) { EXPECT_FALSE(e.spons_ad); }},
        {{"DURATION=01:02:03"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.duration, 3723); }},
        {{"DURATION=1:2:3"}, [](const CatalogueEntry& e) { EXPECT_EQ(e.duration, 3600); }},
        {{"FADE OUT=3.5s", "TALK IN= 12.25", "TALK OUT=x"},
         [](const CatalogueEntry& e) {
             // FADE OUT takes the leading number of "3.5s" and TALK IN skips its leading space; an
             // unreadable value such as "x" becomes 0.
             EXPECT_EQ(e.fade_out, 3.5);
             EXPECT_EQ(e.talk_in, 12.25);
             EXPECT_EQ(e.talk_out, 0);
         }},
        {{"catalog no = AB123 ", "Additional Info= live take"},
         [](const CatalogueEntry& e) {
             // Keys match without regard to case or surrounding spaces, and values are trimmed.
             EXPECT_EQ(e.catalog_no, "AB123");
             EXPECT_EQ(e.additional_info, "live take");
         }},
        {{"no equals sign", "UNKNOWN KEY=7", "VOLUME=40", "VOLUME=60"},
         [](const CatalogueEntry& e) { EXPECT_EQ(e.volume, 60); }},
    };
    for (const auto& c : cases) {
        CatalogueStation station;
        station.writeCatalogue(0, catalogueText({{"", "a.mp3", "00:03:25", c.lines}}));
        const Catalogue catalogue = loadCatalogue(station.request({"0"})).catalogue;
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        // Exactly the break plus the one record, whatever the extra lines held.
        ASSERT_EQ(catalogue.No_of_entries(), 2);
        c.check(catalogue.entry(2));
        // Status and played are set by loading, never read from the file.
        EXPECT_EQ(catalogue.entry(2).status, "Loaded");
        EXPECT_FALSE(catalogue.entry(2).played);
    }
}

// A record with only FNAME and DURATION: every other field takes its default, and directory is the
// catalogue directory the file was found in.
TEST(CatalogueLoad, MissingKeysTakeTheDefaults)
{
    CatalogueStation station;
    station.write("cat0/catalog.zarvo", "VERSION 1.0\r\nFNAME=bare.mp3\r\nDURATION=00:01:00\r\n");
    const Catalogue catalogue = loadCatalogue(station.request({"0"})).catalogue;
    ASSERT_EQ(catalogue.No_of_entries(), 2);
    const CatalogueEntry& e = catalogue.entry(2);
    EXPECT_EQ(e.catalog_no, "----");
    EXPECT_EQ(e.volume, 100);
    EXPECT_EQ(e.colour, -2147483643);
    EXPECT_EQ(e.text_colour, -2147483640);
    EXPECT_EQ(e.category, "");
    EXPECT_EQ(e.relative_path, "bare.mp3");
    EXPECT_EQ(e.directory, station.directory(0));
    EXPECT_EQ(e.fade_out, 0);
    EXPECT_EQ(e.replay_interval, 0);
    EXPECT_FALSE(e.spons_ad);
}

// Three records must come out. A whitespace-only line ends a record like an empty one, and
// repeated blank lines add no empty records. Keys and values are trimmed and matched without
// regard to case. The last record is kept even with no blank line after it.
TEST(CatalogueLoad, RecordsEndAtBlankLinesWhateverTheLineEnds)
{
    CatalogueStation station;
    // LF alone, a line of spaces as the separator, several blank lines and a last
    // record without an empty line after it.
    station.write("cat0/catalog.zarvo",
                  "VERSION 1.0\nFNAME=one.mp3\nDURATION=00:00:10\n   \n\r\n\r\n"
                  "  fname = two.mp3  \r\nDURATION=00:00:20\r\n   \t\r\nFNAME=three.mp3\r\nDURATION=00:00:30");
    const Catalogue catalogue = loadCatalogue(station.request({"0"})).catalogue;
    ASSERT_EQ(catalogue.No_of_entries(), 4);
    EXPECT_EQ(catalogue.entry(2).display_name, "one.mp3");
    EXPECT_EQ(catalogue.entry(3).display_name, "two.mp3");
    EXPECT_EQ(catalogue.entry(4).duration, 30);
}

// The high bytes are decoded as Windows-1252 to give the expected text, and relative_path shows
// category and name joined.
TEST(CatalogueLoad, TextIsWindows1252)
{
    CatalogueStation station;
    station.write("cat0/catalog.zarvo", "VERSION 1.0\r\nCATAGORY=Caf\xe9\\\r\nFNAME=Na\xefve \x80.mp3\r\n"
                                        "DURATION=00:00:10\r\n\r\n");
    const Catalogue catalogue = loadCatalogue(station.request({"0"})).catalogue;
    ASSERT_EQ(catalogue.No_of_entries(), 2);
    EXPECT_EQ(catalogue.entry(2).relative_path, QString::fromUtf8("Café\\Naïve €.mp3"));
}

// Entries 2 to 7 are Rock\a, Rock\Slow\b, Rock\z, top, Jazz\C and jazz\b. Browsing puts the
// directory's own file first (top, 5). Then come the categories by name without regard to case,
// each sorted by file name: jazz b (7) before Jazz C (6), Rock a (2) and z (4), then Rock\Slow b
// (3).
TEST(CatalogueLoad, CategoriesAreBrowsedTogetherAheadOfTheirSubCategories)
{
    CatalogueStation station;
    station.writeCatalogue(0, catalogueText({
                                  {"Rock\\", "a.mp3"},
                                  {"Rock\\Slow\\", "b.mp3"},
                                  {"Rock\\", "z.mp3"},
                                  {"", "top.mp3"},
                                  {"Jazz\\", "C.mp3"},
                                  {"jazz\\", "b.mp3"},
                              }));
    const Catalogue catalogue = loadCatalogue(station.request({"0"})).catalogue;
    // Entries keep reading order; browsing groups them.
    EXPECT_EQ(catalogue.entry(2).relative_path, "Rock\\a.mp3");
    // category is CATAGORY without its trailing backslash.
    EXPECT_EQ(catalogue.entry(4).category, "Rock");
    EXPECT_EQ(browseOrder(catalogue), (std::vector<int>{1, 5, 7, 6, 2, 4, 3}));
    // Row starts count browse positions: marker at 2 (top.mp3), jazz at 3, Rock at 5, Rock\Slow at
    // 7, and the sentinel at 8, one past the seven browsed entries.
    const QString marker = Catalogue::markerName(station.directory(0));
    // Files of the catalogue directory itself follow the marker without a row; "Jazz"
    // and "jazz" are one category.
    EXPECT_EQ(categoryRows(catalogue), QStringList({"<<--Break-->>@1", marker + "@2", "jazz@3", "Rock@5",
                                                    "Rock\\Slow@7", "******@8"}));
    EXPECT_EQ(catalogue.categories()[3].directory, station.directory(0));
    // categoryChoices lists every row but the sentinel; fillChoices drops the break and appends
    // the fill separator, here with no templates after it.
    EXPECT_EQ(catalogue.categoryChoices(), QStringList({"<<--Break-->>", marker, "jazz", "Rock", "Rock\\Slow"}));
    EXPECT_EQ(catalogue.fillChoices(), QStringList({marker, "jazz", "Rock", "Rock\\Slow", "-----FILL-------"}));
}

// "*1" folds cat1 into cat0's group, while the leading "*0" has no group above it and starts one;
// "2" starts a new group. Inside a group, entries from all its directories are sorted as one: Pop
// p (4), then Rock b (3) before Rock m (2), then cat2's Rock a (5).
TEST(CatalogueLoad, MergedDirectoriesJoinTheGroupAboveThem)
{
    CatalogueStation station;
    station.writeCatalogue(0, catalogueText({{"Rock\\", "m.mp3"}}));
    station.writeCatalogue(1, catalogueText({{"Rock\\", "b.mp3"}, {"Pop\\", "p.mp3"}}));
    station.writeCatalogue(2, catalogueText({{"Rock\\", "a.mp3"}}));
    const Catalogue catalogue = loadCatalogue(station.request({"*0", "*1", "2"})).catalogue;
    ASSERT_EQ(catalogue.No_of_entries(), 5);
    EXPECT_EQ(catalogue.entry(3).directory, station.directory(1));
    EXPECT_EQ(browseOrder(catalogue), (std::vector<int>{1, 4, 3, 2, 5}));
    const QString marker0 = Catalogue::markerName(station.directory(0));
    const QString marker2 = Catalogue::markerName(station.directory(2));
    // With no top-level files, a marker shares its start with the first category of its group:
    // marker0 and Pop start at 2, marker2 and Rock at 5, and the sentinel at 6. Rock gets one row
    // per group.
    EXPECT_EQ(categoryRows(catalogue),
              QStringList({"<<--Break-->>@1", marker0 + "@2", "Pop@2", "Rock@3", marker2 + "@5", "Rock@5",
                           "******@6"}));
    // Even the sentinel row carries a directory, that of the last group.
    EXPECT_EQ(catalogue.categories().back().directory, station.directory(2));
    EXPECT_EQ(catalogue.categories()[3].directory, station.directory(1)); // Rock, first met in cat1
}

// A directory without catalog.zarvo is accepted silently and still gets a marker row; only a
// directory that does not exist is reported, and its path gains a trailing slash in the message.
TEST(CatalogueLoad, MissingDirectoriesAreReportedButMissingFilesAreNot)
{
    CatalogueStation station;
    station.writeCatalogue(0, catalogueText({{"", "a.mp3"}}));
    QDir().mkpath(station.directory(1)); // not catalogued yet
    CatalogueLoadRequest request = station.request({"0", "1"});
    // Appended directly, not through request(), so the path has no trailing slash of its own.
    request.directories.append(station.path() + "gone");
    const CatalogueLoadResult result = loadCatalogue(request);
    ASSERT_EQ(result.problems.size(), 1);
    EXPECT_EQ(result.problems[0].operatorMessage, station.path() + "gone/ Can't Find Catalog Directory");
    EXPECT_EQ(result.catalogue.No_of_entries(), 2);
    EXPECT_EQ(result.catalogue.No_of_catagories(), 5); // break, three markers, sentinel
}

// Two equal files of 300 records each. Progress is a share of the bytes of all files, so it climbs
// steadily, ends at 100 and is near 50 where the first file ends. The entry count reaches 1 + 2 *
// 300 = 601 with the break.
TEST(CatalogueLoad, ProgressFollowsTheBytesRead)
{
    CatalogueStation station;
    QList<TestRecord> records;
    for (int i = 0; i < 300; ++i)
        records.append(TestRecord{"", QStringLiteral("s%1.mp3").arg(i)});
    station.writeCatalogue(0, catalogueText(records));
    station.writeCatalogue(1, catalogueText(records));
    QList<int> percents;
    int lastEntries = 0;
    loadCatalogue(station.request({"0", "1"}), [&](int percent, int entries) {
        percents.append(percent);
        lastEntries = entries;
    });
    // At least 50 reports, so progress is given many times during reading rather than once per
    // file.
    ASSERT_GE(percents.size(), 50);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(percents.contains(50) || percents.contains(49));
    EXPECT_EQ(lastEntries, 601);
}

// 305 fill records overflow the 300-slot table: f0 to f299 are kept, one problem is reported, and
// after.mp3 still loads as entry 2.
TEST(CatalogueLoad, FillTemplatesStopAtTheTableEnd)
{
    CatalogueStation station;
    QList<TestRecord> records;
    for (int i = 0; i < 305; ++i)
        records.append(TestRecord{"Fills\\", QStringLiteral("f%1.fil").arg(i)});
    records.append(TestRecord{"", "after.mp3"});
    station.writeCatalogue(0, catalogueText(records));
    const CatalogueLoadResult result = loadCatalogue(station.request({"0"}));
    EXPECT_EQ(result.catalogue.fillTemplates().size(), 300u);
    EXPECT_EQ(result.catalogue.fillTemplates().back().name, "f299");
    EXPECT_EQ(result.catalogue.No_of_entries(), 2); // what follows still loads
    ASSERT_EQ(result.problems.size(), 1);
    EXPECT_EQ(result.problems[0].operatorMessage, "Too many fill templates: only the first 300 were loaded");
}

// Drives CatalogueBuilder directly, without files. Entries stop one below kEntryLimit, counting
// the break. Since s0 is entry 2, s_i is entry i + 2, and the last one kept, entry kEntryLimit -
// 1, being s199997 ties the test to a limit of 200000. s199998 is dropped and cannot be found, and
// the sentinel row starts at kEntryLimit.
TEST(CatalogueBuilder, EntriesStopBelowTheEntryNumberLimit)
{
    CatalogueBuilder builder(0);
    builder.startGroup("/music/");
    CatalogueRecord record;
    record.information.duration = "00:00:01";
    // Five more than the limit, so the overflow is certain.
    for (int i = 0; i < Catalogue::kEntryLimit + 5; ++i) {
        record.fname = QStringLiteral("s%1.mp3").arg(i);
        builder.add(record);
    }
    EXPECT_TRUE(builder.entriesOverflowed());
    EXPECT_FALSE(builder.fillTemplatesOverflowed());
    // finish() still builds a usable catalogue after the overflow.
    const Catalogue catalogue = builder.finish();
    EXPECT_EQ(catalogue.No_of_entries(), Catalogue::kEntryLimit - 1);
    EXPECT_EQ(int(catalogue.Song_catalog_list().size()), Catalogue::kEntryLimit - 1);
    EXPECT_EQ(catalogue.categories().back().start_position, Catalogue::kEntryLimit);
    EXPECT_EQ(catalogue.findSong(u"s199997.mp3", false), Catalogue::kEntryLimit - 1);
    EXPECT_EQ(catalogue.findSong(u"s199998.mp3", false), 0);
}
