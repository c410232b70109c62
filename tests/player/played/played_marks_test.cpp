/*
 * Tests how played material marks catalogue entries. A play marks its entry and sets its next play
 * time, and sponsorship plays add up time. Start-up rebuilds the list and the marks from the
 * current played log, and expired or cleared plays lose their marks. SetUp loads the catalogue the
 * class comment lists. logLine builds a played-log line from a day-number text, '=' and the file
 * name.
 */
#include "../catalogue/catalogue_files.h"
#include "played_fixture.h"

#include "common/day_number.h"
#include "common/text_file.h"
#include "player/played/played_report.h"

using namespace zarvo;

namespace {

// Entries: 2 Rock\a.mp3 (every 4 hours), 3 Ads\spot.mp3 (sponsorship, 30 s),
// 4 Rock\b.mp3.
class PlayedMarks : public PlayedFixture
{
protected:
    void SetUp() override
    {
        CatalogueStation music;
        music.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3", "00:03:00", {"NO. TIMES PER DAY=4"}},
                                               {"Ads\\", "spot.mp3", "00:00:30", {"SPONS AD=1"}},
                                               {"Rock\\", "b.mp3"}}));
        catalogue = loadCatalogue(music.request({"0"})).catalogue;
        ASSERT_EQ(catalogue.No_of_entries(), 4);
    }

    QString logLine(const QDateTime& at, const QString& file) const
    {
        return played_report::dayNumberText(dayNumberFromDateTime(at)) + "=" + file;
    }
};

} // namespace

TEST_F(PlayedMarks, APlayMarksItsEntryAndSetsTheReplayTime)
{
    int refreshes = 0;
    QObject::connect(&played(), &PlayedMaterial::catalogueMarksChanged, [&] { ++refreshes; });
    // The file name matches without regard to case. Four plays a day put the next play six hours
    // on, so 10:00 on the clock gives 16:00.
    played().write_to_played_file("ROCK\\A.MP3", "", false, 180);
    EXPECT_TRUE(catalogue.entry(2).played);
    EXPECT_EQ(dateTimeFromDayNumber(catalogue.entry(2).next_play_time), QDateTime(QDate(2026, 12, 12), QTime(16, 0)));
    EXPECT_FALSE(catalogue.entry(4).played);
    EXPECT_EQ(catalogue.entry(4).next_play_time, 0);
    EXPECT_EQ(refreshes, 1);
    // A play that is not sponsorship adds no sponsorship time.
    EXPECT_EQ(played().spon_time_play(), 0);

    played().write_to_played_file("Ads\\spot.mp3", "", true, 30.4);
    played().write_to_played_file("Ads\\spot.mp3", "", true, 30.4);
    // Two 30.4-second sponsorship plays add up to 60, not 60.8.
    EXPECT_DOUBLE_EQ(played().spon_time_play(), 60);
    played().resetSponsorshipTime();
    EXPECT_EQ(played().spon_time_play(), 0);

    // "Match song names only" finds a song that moved to another category.
    played().write_to_played_file("Oldies\\b.mp3", "", false, 10);
    // Until the setting is turned on, the other category keeps the song unmarked.
    EXPECT_FALSE(catalogue.entry(4).played);
    settings.edit([](PlayerSettingsValues& v) { v.match_song_names_exact = true; });
    played().write_to_played_file("Oldies\\b.mp3", "", false, 10);
    EXPECT_TRUE(catalogue.entry(4).played);
}

TEST_F(PlayedMarks, StartUpKeepsRecentPlaysOfCataloguedSongsOnly)
{
    const QDateTime now = clock.now();
    // From these lines, the play 25 hours old, the uncatalogued gone.mp3 and the line without '='
    // are dropped. The spaces around the last line do not stop it being read.
    station.write("Current_Played_Log.log",
                  encodeTextLines({logLine(now.addSecs(-25 * 3600), "Rock\\b.mp3"),
                                   logLine(now.addSecs(-23 * 3600), "Rock\\a.mp3"),
                                   logLine(now.addSecs(-3600), "Rock\\gone.mp3"),
                                   "no equals sign here",
                                   " " + logLine(now.addSecs(-60), "Ads\\spot.mp3") + " "}));
    // A mark set before start-up is cleared when no kept play backs it.
    catalogue.entry(4).played = true;
    QStringList progress;
    QObject::connect(&played(), &PlayedMaterial::readProgress, [&](const QString& text) { progress << text; });

    played().Read_played_material();

    QStringList files;
    for (const PlayedRow& row : played().played_songs_list().rows())
        files << row.file;
    EXPECT_EQ(files, QStringList({"Rock\\a.mp3", "Ads\\spot.mp3"}));
    EXPECT_TRUE(catalogue.entry(2).played);
    // Kept plays also set the replay time: 23 hours ago plus six hours.
    EXPECT_EQ(dateTimeFromDayNumber(catalogue.entry(2).next_play_time), now.addSecs(-23 * 3600 + 6 * 3600));
    EXPECT_TRUE(catalogue.entry(3).played);
    EXPECT_FALSE(catalogue.entry(4).played);
    // The last progress text carries 5, the number of lines in the log.
    EXPECT_EQ(progress.last(), QStringLiteral("Checking off used songs->5"));

    // The dropped lines do not come back with the minute's rewrite.
    played().check_played_material_log();
    EXPECT_EQ(readTextLines(station.file("Current_Played_Log.log")).value_or(QStringList{}),
              QStringList({logLine(now.addSecs(-23 * 3600), "Rock\\a.mp3"), logLine(now.addSecs(-60), "Ads\\spot.mp3")}));
}

TEST_F(PlayedMarks, WithoutALogStartUpLeavesTheListAlone)
{
    played().write_to_played_file("Rock\\a.mp3", "", false, 180);
    // With the log file gone, reading leaves the one earlier play and its mark in place.
    QFile::remove(station.file("Current_Played_Log.log"));
    played().Read_played_material();
    EXPECT_EQ(played().played_songs_list().rowCount(), 1);
    EXPECT_TRUE(catalogue.entry(2).played);
}

TEST_F(PlayedMarks, ExpiredPlaysLoseTheirMarkAndClearingDropsEveryMark)
{
    played().write_to_played_file("Rock\\a.mp3", "", false, 180);
    // Advancing the clock by 2 and then 23 hours makes a.mp3 25 hours old and b.mp3 23, so only
    // b.mp3 survives the check.
    clock.set(clock.now().addSecs(2 * 3600));
    played().write_to_played_file("Rock\\b.mp3", "", false, 180);

    clock.set(clock.now().addSecs(23 * 3600)); // a.mp3 is 25 hours old, b.mp3 23
    played().check_played_material_log();
    EXPECT_FALSE(catalogue.entry(2).played);
    EXPECT_TRUE(catalogue.entry(4).played);
    EXPECT_EQ(played().played_songs_list().rowCount(), 1);

    // Clearing drops every row and every mark.
    played().clear_played();
    EXPECT_FALSE(catalogue.entry(4).played);
    EXPECT_EQ(played().played_songs_list().rowCount(), 0);
}

TEST_F(PlayedMarks, StartUpSkipsLinesWhoseDayNumberNoDateHoldsWithOneErrorLineEach)
{
    const QDateTime now = clock.now();
    station.write("Current_Played_Log.log",
                  encodeTextLines({"1e300=Rock\\a.mp3", logLine(now.addSecs(-60), "Ads\\spot.mp3"),
                                   "463d69.474=Rock\\b.mp3", "-1e20=Rock\\b.mp3", "1e999=Rock\\b.mp3",
                                   logLine(now.addSecs(-120), "Rock\\b.mp3")}));

    played().Read_played_material();

    QStringList files;
    for (const PlayedRow& row : played().played_songs_list().rows())
        files << row.file;
    EXPECT_EQ(files, QStringList({"Ads\\spot.mp3", "Rock\\b.mp3"}));
    EXPECT_FALSE(catalogue.entry(2).played);
    EXPECT_TRUE(catalogue.entry(4).played);
    // The error log splits on CRLF into exactly one line per damaged log line.
    const QStringList errorLines = QString::fromLatin1(errors()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(errorLines.size(), 4) << errors().toStdString();
    const char* damaged[] = {"1 skipped: 1e300=Rock\\a.mp3", "3 skipped: 463d69.474=Rock\\b.mp3",
                             "4 skipped: -1e20=Rock\\b.mp3", "5 skipped: 1e999=Rock\\b.mp3"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(errorLines[i].contains(QStringLiteral("Function Read_played_material Damaged line ") + damaged[i]))
            << errorLines[i].toStdString();
    }

    // The rewrite keeps only the two readable lines.
    played().check_played_material_log();
    EXPECT_EQ(readTextLines(station.file("Current_Played_Log.log")).value_or(QStringList{}),
              QStringList({logLine(now.addSecs(-60), "Ads\\spot.mp3"), logLine(now.addSecs(-120), "Rock\\b.mp3")}));
}
