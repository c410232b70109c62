/*
 * Tests the played-material recorder that PlayedFixture provides as played(). It runs on a
 * temporary station with a settable clock that starts at 10:00:00 on the day of the 12-12-26
 * files. Each write_to_played_file call spreads one play over several outputs: the dated CSV
 * reports, Current_song.txt, the stream query, Current_Played_Log.log (one line per play) and the
 * played list model. check_played_material_log later trims that list to the kept days, rewrites
 * the log from it and calls the recovery save. Failures are collected in errors(), which the tests
 * read as text.
 */
#include "played_fixture.h"

#include "common/day_number.h"
#include "common/text_file.h"
#include "player/played/played_report.h"
#include "player/services/stream_update.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zarvo;

namespace {

// Encodes each line as Latin-1 and ends it with CR LF, the form the report files take; {"a", "b"}
// gives "a\r\nb\r\n" and an empty list gives an empty array.
QByteArray crlf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += line.toLatin1() + "\r\n";
    return out;
}

} // namespace

using PlayedReports = PlayedFixture;

// Each row is one play and the whole line it must leave in each report. The rows show the routing:
// Material takes every play; a numbered sponsor goes to both sponsorship reports; a sponsor
// numbered "----" goes only to Sponsorship; a numbered non-sponsor goes only to CSA_Sponsorship; a
// play with neither goes only to Music.
TEST_F(PlayedReports, EachPlayGoesToTheReportsItBelongsTo)
{
    const struct {
        const char* song;
        const char* catNo;
        bool sponsor;
        // Play length in seconds; reports show it as hh:mm:ss.hh and the stream data as whole
        // milliseconds, so 185.37 gives 185370.
        double seconds;
        const char* material;
        const char* csa;      // empty: no line
        const char* sponsorship;
        const char* music;
        // Expected stream query: the title percent-encoded (a space as %20), then songtype A for a
        // sponsor, P for a numbered play and S otherwise, then the duration in milliseconds.
        const char* stream;
    } cases[] = {
        {"Spots\\Bank.mp3", "12", true, 185.37, "10:00:00 , 00:03:05.37 , Bank , Spots\\",
         "10:00:00 , 00:03:05.37 ,         12 , Spots\\Bank.mp3", "10:00:00 , 00:03:05.37 ,         12 , Spots\\Bank.mp3",
         "", "&title=Bank&songtype=A&duration=185370"},
        {"/st/carts/jingle one.wav", "", false, 180, "10:00:00 , 00:03:00.00 , jingle one , /st/carts/", "", "",
         "10:00:00 , 00:03:00.00 , /st/carts/jingle one.wav", "&title=jingle%20one&songtype=S&duration=180000"},
        {"Rock\\Song.mp3", "4711", false, 61.5, "10:00:00 , 00:01:01.50 , Song , Rock\\",
         "10:00:00 , 00:01:01.50 ,       4711 , Rock\\Song.mp3", "", "", "&title=Song&songtype=P&duration=61500"},
        {"Ads\\Shop.wav", "----", true, 30, "10:00:00 , 00:00:30.00 , Shop , Ads\\", "",
         "10:00:00 , 00:00:30.00 ,       ---- , Ads\\Shop.wav", "", "&title=Shop&songtype=A&duration=30000"},
    };
    // Turns an expected line into file bytes, or into an empty array where the report must get no
    // line at all.
    const auto lineOf = [](const char* text) { return *text ? crlf({QString::fromLatin1(text)}) : QByteArray(); };
    for (const auto& c : cases) {
        // The reports append, so they are deleted before each play to leave only that play's line
        // to compare; Current_song.txt and the stream data are expected to hold only the latest
        // play and are left in place.
        for (const char* name : {"Material", "CSA_Sponsorship", "Sponsorship", "Music"})
            QFile::remove(station.file(QStringLiteral("played/Played_%1_12-12-26.csv").arg(name)));

        // Arguments are the file, its catalogue number, whether it is a sponsor, and its length in
        // seconds.
        played().write_to_played_file(QString::fromLatin1(c.song), QString::fromLatin1(c.catNo), c.sponsor, c.seconds);

        EXPECT_EQ(station.read("played/Played_Material_12-12-26.csv"), lineOf(c.material)) << c.song;
        EXPECT_EQ(station.read("played/Played_CSA_Sponsorship_12-12-26.csv"), lineOf(c.csa)) << c.song;
        EXPECT_EQ(station.read("played/Played_Sponsorship_12-12-26.csv"), lineOf(c.sponsorship)) << c.song;
        EXPECT_EQ(station.read("played/Played_Music_12-12-26.csv"), lineOf(c.music)) << c.song;
        EXPECT_EQ(played().stream_data(), QString::fromLatin1(c.stream)) << c.song;
        // Current_song.txt holds only the title of the latest play, with no folder or extension.
        EXPECT_EQ(station.read("played/Current_song.txt"), crlf({played_report::title(QString::fromLatin1(c.song))}));
    }
    // No routing in the table may report an error.
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
}

// A play is stamped with the clock plus TIME_SHIFT seconds, and the stamp's day picks the file.
// 23:59:59 shifted by 2 s is 00:00:01, so the third play opens the 13-12-26 file while the first
// two share 12-12-26.
TEST_F(PlayedReports, PlaysAppendToTheDayFilesTheyFallIn)
{
    played().write_to_played_file("Rock\\a.mp3", "", false, 10);
    clock.set(QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59)));
    played().write_to_played_file("Rock\\b.mp3", "", false, 20);
    // TIME_SHIFT carries the station into the next day.
    settings.edit([](PlayerSettingsValues& v) { v.Time_shift = "2"; });
    played().write_to_played_file("Rock\\c.mp3", "", false, 30);

    EXPECT_EQ(station.read("played/Played_Music_12-12-26.csv"),
              crlf({"10:00:00 , 00:00:10.00 , Rock\\a.mp3", "23:59:59 , 00:00:20.00 , Rock\\b.mp3"}));
    EXPECT_EQ(station.read("played/Played_Music_13-12-26.csv"), crlf({"00:00:01 , 00:00:30.00 , Rock\\c.mp3"}));
    // Current_song.txt is rewritten, not appended, so it names only the last play.
    EXPECT_EQ(station.read("played/Current_song.txt"), crlf({"c"}));
}

// With no played-file directory, Material and Sponsorship are written at the station root and
// Material lines lose their title and folder fields. The numbered play goes to Sponsorship
// although it is not a sponsor. The sponsor with no number adds only its Material line. Music,
// CSA_Sponsorship and Current_song.txt are written nowhere.
TEST_F(PlayedReports, WithoutAPlayedFileDirectoryOnlyTheMaterialAndNumberedFilesAreWritten)
{
    settings.edit([](PlayerSettingsValues& v) { v.Played_file_dir.clear(); });
    played().write_to_played_file("Rock\\Song.mp3", "12", false, 185.37);
    played().write_to_played_file("Rock\\Other.mp3", "", true, 10);

    EXPECT_EQ(station.read("Played_Material_12-12-26.csv"),
              crlf({"10:00:00 , 00:03:05.37 ,  , ", "10:00:00 , 00:00:10.00 ,  , "}));
    EXPECT_EQ(station.read("Played_Sponsorship_12-12-26.csv"),
              crlf({"10:00:00 , 00:03:05.37 ,         12 , Rock\\Song.mp3"}));
    for (const char* name : {"Played_Music_12-12-26.csv", "Played_CSA_Sponsorship_12-12-26.csv", "Current_song.txt",
                             "played/Current_song.txt", "played/Played_Material_12-12-26.csv"})
        EXPECT_FALSE(station.exists(name)) << name;
    // The stream data still follows the last play whatever the directory setting.
    EXPECT_EQ(played().stream_data(), QStringLiteral("&title=Other&songtype=A&duration=10000"));
}

// A played-file directory that does not exist is not created. The failure is logged under the
// function's name, and the play still reaches the played list and the log at the station root.
TEST_F(PlayedReports, AMissingPlayedFileDirectoryIsReportedAndThePlayIsStillLogged)
{
    settings.edit([&](PlayerSettingsValues& v) { v.Played_file_dir = station.path() + "gone/"; });
    played().write_to_played_file("Rock\\Song.mp3", "", false, 5);

    EXPECT_TRUE(errors().contains("Function write_to_played_file")) << errors().toStdString();
    EXPECT_TRUE(errors().contains(" 76")) << errors().toStdString();
    EXPECT_FALSE(station.exists("gone"));
    EXPECT_EQ(played().played_songs_list().rows().size(), 1u);
    EXPECT_TRUE(station.read("Current_Played_Log.log").endsWith("=Rock\\Song.mp3\r\n"));
}

// A file name with a character that Windows-1252 has no byte for keeps the play out of the
// Material report and the log; only an error is recorded.
TEST_F(PlayedReports, ANameWindows1252CannotHoldIsReportedNotWrittenGarbled)
{
    played().write_to_played_file(QStringLiteral("/st/carts/\u4E2D.wav"), "", false, 5);
    EXPECT_FALSE(station.exists("played/Played_Material_12-12-26.csv"));
    EXPECT_FALSE(station.exists("Current_Played_Log.log"));
    EXPECT_TRUE(errors().contains("Function write_to_played_file")) << errors().toStdString();
}

using PlayedLog = PlayedFixture;

TEST_F(PlayedLog, EachPlayAddsALogLineAndAListRow)
{
    station.write("Current_Played_Log.log", "46000.5=Old\\song.mp3\r\n");
    clock.set(QDateTime(QDate(2026, 12, 12), QTime(18, 0, 0)));
    played().write_to_played_file("Rock\\Song.mp3", "", false, 5);

    const double at = dayNumberFromDateTime(clock.now());
    EXPECT_EQ(station.read("Current_Played_Log.log"),
              "46000.5=Old\\song.mp3\r\n" + crlf({played_report::dayNumberText(at) + "=Rock\\Song.mp3"}));
    const PlayedListModel& list = played().played_songs_list();
    ASSERT_EQ(list.rowCount(), 1);
    // Column 0 shows the date as dd-MM-yy, then two spaces and the time.
    EXPECT_EQ(list.index(0, 0).data().toString(), QStringLiteral("12-12-26  18:00:00"));
    EXPECT_EQ(list.index(0, 1).data().toString(), QStringLiteral("Rock\\Song.mp3"));
    // Column 2 displays a slashed date and time, while its UserRole data keeps the same day-number
    // text the log line uses.
    EXPECT_EQ(list.index(0, 2).data().toString(), QStringLiteral("12/12/26 18:00:00")) << "not the day number";
    EXPECT_EQ(list.index(0, 2).data(Qt::UserRole).toString(), played_report::dayNumberText(at));
}

// Plays are recorded 49, 25, 23 and 1 hours before now. The check drops the 49 h and 25 h rows and
// keeps the 23 h and 1 h ones, rewrites the log from what remains, and calls the recovery save
// once.
TEST_F(PlayedLog, TheMinuteCheckDropsExpiredRowsRewritesTheLogAndSavesTheRecoveryFiles)
{
    const QDateTime now = clock.now();
    for (int hoursAgo : {49, 25, 23, 1}) {
        clock.set(now.addSecs(-3600 * hoursAgo));
        played().write_to_played_file(QStringLiteral("Rock\\%1h.mp3").arg(hoursAgo), "", false, 5);
    }
    clock.set(now);
    int saves = 0;
    // Installed after the plays, so saves counts only calls made from here on.
    played().setRecoverySave([&] { ++saves; });

    played().check_played_material_log();

    QStringList files;
    for (const PlayedRow& row : played().played_songs_list().rows())
        files << row.file;
    EXPECT_EQ(files, QStringList({"Rock\\23h.mp3", "Rock\\1h.mp3"}));
    EXPECT_EQ(readTextLines(station.file("Current_Played_Log.log")).value_or(QStringList{}),
              QStringList({played_report::dayNumberText(dayNumberFromDateTime(now.addSecs(-23 * 3600))) + "=Rock\\23h.mp3",
                           played_report::dayNumberText(dayNumberFromDateTime(now.addSecs(-3600))) + "=Rock\\1h.mp3"}));
    EXPECT_EQ(saves, 1);

    // Two days kept: nothing of the remaining rows goes.
    settings.edit([](PlayerSettingsValues& v) { v.Log_of_no_of_days = "2"; });
    // A day later the remaining rows are 47 h and 25 h old, both inside the two days now kept, so
    // both stay, and the check still saves once more.
    clock.set(now.addSecs(3600 * 24));
    played().check_played_material_log();
    EXPECT_EQ(played().played_songs_list().rowCount(), 2);
    EXPECT_EQ(saves, 2);
}

// The check cannot rewrite the log, reports this under its own name, still calls the recovery save
// and keeps its in-memory row.
TEST_F(PlayedLog, AFailedRewriteIsReportedAndTheRecoveryFilesAreStillSaved)
{
    played().write_to_played_file("Rock\\a.mp3", "", false, 5);
    // Something in the way of the log: it cannot be replaced.
    QFile::remove(station.file("Current_Played_Log.log"));
    // mkpath makes Current_Played_Log.log a directory holding x, so no file can take its place.
    QDir().mkpath(station.file("Current_Played_Log.log/x"));
    int saves = 0;
    played().setRecoverySave([&] { ++saves; });

    played().check_played_material_log();

    EXPECT_TRUE(errors().contains("Function check_played_material_log()")) << errors().toStdString();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(played().played_songs_list().rowCount(), 1);
}

TEST_F(PlayedLog, AKilledWriterNeverLeavesAHalfWrittenLog)
{
    // The child records plays as fast as it can and is killed at some moment in the
    // middle; every line of what it leaves must be whole.
    const pid_t child = ::fork();
    // A negative pid means fork failed and there is no child to kill.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child never leaves this loop; only the SIGKILL below ends it.
        for (int i = 0;; ++i)
            played().write_to_played_file(QStringLiteral("Rock\\Song number %1 with a long name.mp3").arg(i), "", false,
                                          5);
    }
    // Killed once it has written some lines (however loaded the machine), and then
    // at a moment of its own choosing.
    const QString logPath = station.file("Current_Played_Log.log");
    // Waits in 10 ms steps until the log reaches 4096 bytes, giving up after 20000 ms of waiting,
    // which is 2000 steps.
    for (int waited = 0; waited < 20000 && QFileInfo(logPath).size() < 4096; waited += 10)
        ::usleep(10 * 1000);
    ::usleep(50 * 1000);
    ::kill(child, SIGKILL);
    // waitpid reaps the child, so nothing writes the files while they are read.
    int status = 0;
    ::waitpid(child, &status, 0);

    const QByteArray log = station.read("Current_Played_Log.log");
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.endsWith("\r\n"));
    // Line i must name play i, so a torn, lost or reordered line breaks either the numbering or
    // the ending.
    const QStringList lines = splitTextLines(QString::fromLatin1(log));
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral("Song number %1 with a long name.mp3").arg(i))) << lines[i].toStdString();
    // The Material report written by the same child must also end on a whole line.
    const QByteArray material = station.read("played/Played_Material_12-12-26.csv");
    EXPECT_TRUE(material.endsWith("\r\n"));
}

// clear_played empties only the list. The log keeps its line until the next check rewrites it from
// the now empty list.
TEST_F(PlayedLog, ClearEmptiesTheListAndTheLogFollowsAtTheNextCheck)
{
    played().write_to_played_file("Rock\\a.mp3", "", false, 5);
    played().clear_played();
    EXPECT_EQ(played().played_songs_list().rowCount(), 0);
    EXPECT_FALSE(station.read("Current_Played_Log.log").isEmpty());
    played().check_played_material_log();
    EXPECT_TRUE(station.read("Current_Played_Log.log").isEmpty());
}

TEST_F(PlayedReports, AStreamUpdateThatCannotStartIsLoggedAndThePlayGoesOn)
{
    settings.edit([](PlayerSettingsValues& v) {
        v.Stream_address = "127.0.0.1";
        v.Stream_port = "not a port";
    });
    // The server is read from the settings on each call; the port is not a number, so the update
    // cannot start.
    StreamUpdate update([this] { return StreamServer{settings.values().Stream_address, settings.values().Stream_port}; });
    // The fixture's stream pointer is aimed at this local object, which lives until the test ends.
    stream = &update;

    played().write_to_played_file("Rock\\Song.mp3", "", false, 180);

    EXPECT_TRUE(errors().contains("Function write_to_played_file")) << errors().toStdString();
    // The stream data is still built, and the play still logged and listed, despite the reported
    // failure.
    EXPECT_EQ(played().stream_data(), QStringLiteral("&title=Song&songtype=S&duration=180000"));
    EXPECT_TRUE(station.read("Current_Played_Log.log").endsWith("=Rock\\Song.mp3\r\n"));
    EXPECT_EQ(played().played_songs_list().rowCount(), 1);
}
