/*
 * Checks that a station writes its players' and carts' recovery files during the housekeeping
 * minute and puts them back on the next start, and that a program file named on the command line
 * is loaded after them. Each test builds a ProgramStation folder with a real catalogue and
 * playable audio files, runs a Station over a ManualClock and fires its timers by hand. The first
 * test destroys its first station before checking the files, then builds a second one over the
 * same folder.
 */
#include "../catalogue/catalogue_files.h"
#include "../players/tone_files.h"
#include "station_start_up.h"

#include "common/text_file.h"
#include "player/core/station.h"
#include "player/players/cart_set.h"
#include "player/players/players.h"
#include "player/players/program_list_files.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// A station whose catalogue holds two songs and a jingle that really play.
class ProgramStation : public CatalogueStation
{
public:
    ProgramStation()
    {
        // Two songs and a jingle; each entry gets an audio file at the matching path under cat0 so
        // it can really play.
        writeCatalogue(0, catalogueText({{"Rock\\", "a.wav"}, {"Rock\\", "b.wav"}, {"Jingles\\", "j.wav"}}));
        for (const char* file : {"cat0/Rock/a.wav", "cat0/Rock/b.wav", "cat0/Jingles/j.wav"})
            write(QString::fromLatin1(file), toneWav(440, 20));
        // Points song lookup at catalogue 0's folder, where the files above were written.
        write("player.ini", ("SONG_SEARCH_DIRECTORY=" + directory(0) + "\r\n").toUtf8());
    }
    QStringList lines(const QString& name) const { return readTextLines(file(name)).value_or(QStringList{"<none>"}); }
};

// The entry number of a relative path in the loaded catalogue; setLink_song takes it as text, the
// carts as an int.
int entryOf(Station& station, const QString& relativePath)
{
    return station.catalogue().Find_song_in_catalog(relativePath).toInt();
}

} // namespace

TEST(StationPrograms, AStationThatWasPlayingComesBackWithItsPlayersAndCartsAndPlaysOn)
{
    ProgramStation dir;
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 0))};
    {
        Station station(dir.path(), clock);
        ASSERT_TRUE(startUp(station));
        Players& players = station.players();
        for (const char* song : {"Rock\\a.wav", "Rock\\b.wav"}) {
            players.setLink_song(QString::number(entryOf(station, QString::fromLatin1(song))));
            players.Program_Track(0, -1);
        }
        // Player 2 gets a break row, and cart 2 is the third cart line of carts.prg, after the
        // header.
        players.Break_button_Click(1);
        station.carts().program_track_from_Catalog_to_cart(2, entryOf(station, "Jingles\\j.wav"));
        // Auto recover is switched on after the edits; the housekeeping minute below is what
        // writes the files.
        station.programLists().setAuto_recover(true);
        // Because Player 1 is playing, player1.prg gains a script row that presses Play on
        // recovery.
        players.Play_button_Click(0);
        ASSERT_EQ(players.tracks()[players.slotAt(0, 0)].status, QStringLiteral("Playing"));

        // The housekeeping minute: two ticks of half a minute.
        station.reload_catalog_timer_Timer();
        station.reload_catalog_timer_Timer();
    }
    EXPECT_EQ(dir.lines("player1.prg"), (QStringList{"AUTO RECOVER=1", "<<--Script-->>*Play*Player 1*",
                                                     "Rock\\a.wav", "Rock\\b.wav"}));
    EXPECT_EQ(dir.lines("player2.prg"), (QStringList{"AUTO RECOVER=1", "<<--Break-->>"}));
    // A header, then one line for each of the nine carts.
    EXPECT_EQ(dir.lines("carts.prg"), (QStringList{"AUTO RECOVER=1", "", "", "Jingles\\j.wav", "", "", "", "", "", ""}));

    // A fresh station over the same folder reads the files back.
    Station station(dir.path(), clock);
    ASSERT_TRUE(startUp(station));
    EXPECT_TRUE(station.errors().entries().isEmpty()) << station.errors().entries().join('|').toStdString();
    EXPECT_TRUE(station.programLists().Auto_recover());
    EXPECT_EQ(playerPaths(station, 0),
              (QStringList{"<<--Script-->>*Play*Player 1*", "Rock\\a.wav", "Rock\\b.wav"}));
    ASSERT_EQ(station.players().listLength(1), 1);
    EXPECT_EQ(station.players().tracks()[station.players().slotAt(1, 0)].description, QStringLiteral("<<--Break-->>"));
    EXPECT_EQ(station.carts().cart(2).entryText, QStringLiteral("Jingles\\j.wav"));
    EXPECT_TRUE(station.carts().isLoaded(2));

    // The first player tick reaches the script row, which presses Play.
    station.update_time_timer_1_Timer();
    // That tick consumes the script row, leaving the two tracks.
    EXPECT_EQ(playerPaths(station, 0), (QStringList{"Rock\\a.wav", "Rock\\b.wav"}));
    Players& players = station.players();
    EXPECT_EQ(players.tracks()[players.slotAt(0, 0)].status, QStringLiteral("Playing"));
}

TEST(StationPrograms, TheCommandLineFileIsLoadedAndPlayedAfterTheRecoveryFilesWhichTheMinuteSparesUntilRead)
{
    ProgramStation dir;
    // player1.prg already holds a recovered track, and list.prg is the command-line program.
    dir.write("player1.prg", encodeTextLines({"AUTO RECOVER=1", "Rock\\a.wav"}));
    dir.write("list.prg", encodeTextLines({"Rock\\b.wav"}));
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 0))};
    // An existing list puts its track behind the recovered one; a missing file leaves only the
    // recovered track and logs an error.
    const struct {
        QString programFile;
        QStringList expectedPaths;
        bool missing;
    } cases[] = {
        {dir.file("list.prg"), {"Rock\\a.wav", "Rock\\b.wav"}, false},
        {dir.file("nothere.prg"), {"Rock\\a.wav"}, true},
    };
    for (const auto& c : cases) {
        Station station(dir.path(), clock, StationOptions{c.programFile, {}});
        bool finished = false;
        // Connected before Form_Load, so the flag is set as soon as the first catalogue load ends.
        QObject::connect(&station.catalogue(), &CatalogueService::loadFinished, [&] { finished = true; });
        station.Form_Load();
        // A housekeeping minute before the catalogue is in must not empty the file.
        station.reload_catalog_timer_Timer();
        // Both ticks run while the catalogue is still loading and the players are empty, so
        // writing now would replace the recovered track.
        station.reload_catalog_timer_Timer();
        EXPECT_EQ(dir.lines("player1.prg"), (QStringList{"AUTO RECOVER=1", "Rock\\a.wav"}));
        ASSERT_TRUE(waitUntil([&] { return finished; }));

        EXPECT_EQ(playerPaths(station, 0), c.expectedPaths) << c.programFile.toStdString();
        Players& players = station.players();
        EXPECT_EQ(players.tracks()[players.slotAt(0, 0)].status, QStringLiteral("Playing"));
        const QStringList errors = station.errors().entries();
        // The error is logged as the message followed by the path; at >= 1 keeps errors[at - 1] in
        // range, including when indexOf returns -1.
        const qsizetype at = errors.indexOf(c.programFile);
        EXPECT_EQ(at >= 1 && errors[at - 1] == QStringLiteral("Error Program Does Not Exist"), c.missing)
            << errors.join('|').toStdString();
    }
}
