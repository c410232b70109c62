#include "../catalogue/catalogue_files.h"
#include "../players/tone_files.h"
#include "station_start_up.h"

#include "common/text_file.h"
#include "player/core/station.h"
#include "player/macros/keyboard_commands.h"
#include "player/players/cart_set.h"
#include "player/players/players.h"
#include "player/players/program_list_files.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

QByteArray record(const QString& category, const QString& file, const QString& catalogueNumber)
{
    return ("CATAGORY=" + category + "\r\nFNAME=" + file + "\r\nDURATION=00:00:20\r\nFADE OUT=2\r\nCATALOG NO="
            + catalogueNumber + "\r\n\r\n")
        .toLatin1();
}

// A station whose catalogue holds 150,000 entries, three of them songs that really
// play (catalogue numbers 501 to 503); its recovery files hold tracks, its start-up
// macro switches "Auto Recover" on and loads a program list, and the day's log has a
// group half a minute after the start.
class LargeStation : public CatalogueStation
{
public:
    LargeStation()
    {
        QByteArray catalogue = "VERSION 1.0\r\n";
        catalogue += record("Rock\\", "a.wav", "501") + record("Rock\\", "b.wav", "502")
                     + record("Rock\\", "c.wav", "503");
        // With the break entry, 150,000 entries.
        for (int i = 0; i < 149996; ++i)
            catalogue += record("Library\\", QStringLiteral("t%1.wav").arg(i, 6, 10, QLatin1Char('0')),
                                QString::number(100000 + i));
        writeCatalogue(0, catalogue);
        for (const char* file : {"cat0/Rock/a.wav", "cat0/Rock/b.wav", "cat0/Rock/c.wav"})
            write(QString::fromLatin1(file), toneWav(440, 20, 0.5, 22050));
        write("player.ini", ("SONG_SEARCH_DIRECTORY=" + directory(0) + "\r\n").toUtf8());
        write("player1.prg", encodeTextLines({"AUTO RECOVER=1", "Rock\\a.wav", "Rock\\b.wav"}));
        write("player2.prg", encodeTextLines({"AUTO RECOVER=1", "Rock\\c.wav"}));
        write("carts.prg", encodeTextLines({"AUTO RECOVER=1", "", "Rock\\c.wav"}));
        write("list.prg", encodeTextLines({"Rock\\b.wav"}));
        write("Autoexec.mac",
              encodeTextLines({"*Auto Recover*On*", "*Load Program*Player 2*Filename*" + file("list.prg") + "*"}));
        // The "Other" log of 1 June 2024: time in columns 1-8, reference 10-14, title
        // 16-44, length from 47.
        const auto logLine = [](const QString& time, const QString& reference, const QString& title) {
            return (time.leftJustified(8) + QLatin1Char(' ') + reference.leftJustified(5) + QLatin1Char(' ')
                    + title.leftJustified(29) + QStringLiteral("  0020\r\n"))
                .toLatin1();
        };
        write("l010624.sch", logLine("09:00:30", "503", "Station promo") + logLine("09:30:00", "502", "Next hour"));
    }
    QStringList lines(const QString& name) const { return readTextLines(file(name)).value_or(QStringList{"<none>"}); }
};

// The event loop until `done` holds; a catalogue this size takes a while to load in a
// sanitizer build.
bool waitLong(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(180000);
    QEventLoop loop;
    while (!done() && !deadline.hasExpired())
        loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

TEST(StationStartUpOrder, NothingActsOnThePlayersBeforeTheCatalogueAndTheRecoveryFilesAreIn)
{
    LargeStation dir;
    const QByteArray player1 = dir.read("player1.prg");
    const QByteArray player2 = dir.read("player2.prg");
    const QByteArray carts = dir.read("carts.prg");
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station(dir.path(), clock);
    bool loaded = false;
    QObject::connect(&station.catalogue(), &CatalogueService::loadFinished, [&] {
        // The test ticks the players, the macro runner and the log itself from here on.
        station.update_time_timer_1().stop();
        station.Macro_run_timer().stop();
        station.Log_timer().stop();
        loaded = true;
    });
    station.Form_Load();

    // The catalogue is loading on its worker: it reaches the station only through the
    // event loop. Every timer comes due meanwhile, and the operator presses the key
    // that plays Player 1.
    station.Log_timer_Timer();
    station.update_time_timer_1_Timer();
    station.Macro_run_timer_Timer();
    station.reload_catalog_timer_Timer();
    station.reload_catalog_timer_Timer();
    station.keyboard().Key_pressed(0x20, 0);
    EXPECT_EQ(station.players().listLength(0), 0);
    EXPECT_EQ(dir.read("player1.prg"), player1);
    EXPECT_TRUE(station.window().splashVisible());

    ASSERT_TRUE(waitLong([&] { return loaded; }));
    ASSERT_EQ(station.catalogue().catalogue().No_of_entries(), 150000);
    // The recovery files are as they were, and in the players and carts.
    EXPECT_EQ(dir.read("player1.prg"), player1);
    EXPECT_EQ(dir.read("player2.prg"), player2);
    EXPECT_EQ(dir.read("carts.prg"), carts);
    EXPECT_EQ(playerPaths(station, 0), (QStringList{"Rock\\a.wav", "Rock\\b.wav"}));
    EXPECT_EQ(playerPaths(station, 1), QStringList{"Rock\\c.wav"});
    EXPECT_EQ(station.carts().cart(1).entryText, "Rock\\c.wav");
    EXPECT_FALSE(station.window().splashVisible());
    // The key waited for them and played what they put back.
    Players& players = station.players();
    EXPECT_EQ(players.tracks()[players.slotAt(0, 0)].status, TrackStatus::Playing);

    // The start-up macro runs on the macro runner's ticks, one line a tick: "Auto
    // Recover" saves the players as they now are, and its program list is found.
    station.Macro_run_timer_Timer();
    station.Macro_run_timer_Timer();
    station.Macro_run_timer_Timer();
    EXPECT_TRUE(station.programLists().Auto_recover());
    EXPECT_EQ(dir.lines("player1.prg"),
              (QStringList{"AUTO RECOVER=1", "<<--Script-->>*Play*Player 1*", "Rock\\a.wav", "Rock\\b.wav"}));
    EXPECT_EQ(dir.lines("player2.prg"), (QStringList{"AUTO RECOVER=1", "Rock\\c.wav"}));
    EXPECT_EQ(playerPaths(station, 1), (QStringList{"Rock\\c.wav", "Rock\\b.wav"}));
    // The player tick writes what the macro's list changed.
    station.update_time_timer_1_Timer();
    EXPECT_EQ(dir.lines("player2.prg"), (QStringList{"AUTO RECOVER=1", "Rock\\c.wav", "Rock\\b.wav"}));

    // The first log group after the start goes into Player 1, behind its break.
    station.Log_timer_Timer();
    ASSERT_EQ(playerPaths(station, 0), (QStringList{"Rock\\a.wav", "Rock\\b.wav", "", "Rock\\c.wav"}));
    EXPECT_EQ(players.tracks()[players.slotAt(0, 2)].description, "<<--Break-->>");
    EXPECT_TRUE(station.errors().entries().isEmpty()) << station.errors().entries().join('|').toStdString();
}

} // namespace
