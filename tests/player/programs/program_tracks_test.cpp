/*
 * Runs ProgramListFiles against a catalogue of three songs. It checks that song lines match
 * catalogue entries without regard to case and are saved back in the catalogue's spelling. It also
 * checks that unknown songs are listed while the rest load, and that cart files fill carts line by
 * line.
 */
#include "../catalogue/catalogue_files.h"
#include "program_fixture.h"

using namespace zarvo;

namespace {

// Entries: 2 Rock\a.mp3, 3 Rock\b.mp3, 4 Jingles\j1.wav.
class ProgramTracks : public ProgramFilesFixture
{
protected:
    void SetUp() override
    {
        CatalogueStation music;
        music.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3"}, {"Rock\\", "b.mp3"}, {"Jingles\\", "j1.wav"}}));
        catalogue = loadCatalogue(music.request({"0"})).catalogue;
        // The count of four includes entry 1, which the fake targets treat as the break.
        ASSERT_EQ(catalogue.No_of_entries(), 4);
    }
};

} // namespace

TEST_F(ProgramTracks, TracksBreaksAndSpecialRowsGoRoundTrip)
{
    // rock\B.MP3 matches Rock\b.mp3, so the saved file carries the catalogue's spelling.
    station.write("in.prg", "Rock\\a.mp3\r\n<<--Break-->>\r\nrock\\B.MP3\r\n<<--Script-->>*Play*Player 1*\r\n");
    files.load_program(station.file("in.prg"), ProgramListFiles::LoadPlayer1);
    EXPECT_EQ(targets.lines(0),
              QStringList({"Rock\\a.mp3", "<<--Break-->>", "Rock\\b.mp3", "<<--Script-->>*Play*Player 1*"}));

    files.Save_program(station.file("out.prg"), ProgramListFiles::SavePlayer1);
    EXPECT_EQ(station.read("out.prg"),
              "Rock\\a.mp3\r\n<<--Break-->>\r\nRock\\b.mp3\r\n<<--Script-->>*Play*Player 1*\r\n");
}

TEST_F(ProgramTracks, UnknownSongsAreListedAndTheRestLoads)
{
    station.write("in.prg", "Rock\\a.mp3\r\nPop\\nothere.mp3\r\nOther\\b.mp3\r\n");
    files.load_program(station.file("in.prg"), ProgramListFiles::LoadPlayer2);
    EXPECT_EQ(targets.lines(1), QStringList({"Rock\\a.mp3"}));
    // Paths are matched whole by default, so Other\b.mp3 is not found although Rock\b.mp3 exists.
    EXPECT_EQ(errorEntries(), QStringList({"Can't Find Pop\\nothere.mp3", "Can't Find Other\\b.mp3"}));

    // With "Match song names only" a moved song is still found by its name.
    errors.clear();
    settings.edit([](PlayerSettingsValues& v) { v.match_song_names_exact = true; });
    files.load_program(station.file("in.prg"), ProgramListFiles::LoadPlayer2);
    // Matching by name finds Other\b.mp3 as Rock\b.mp3 and appends after the rows of the first
    // load. Pop\nothere.mp3 has no such name.
    EXPECT_EQ(targets.lines(1), QStringList({"Rock\\a.mp3", "Rock\\a.mp3", "Rock\\b.mp3"}));
    EXPECT_EQ(errorEntries(), QStringList({"Can't Find Pop\\nothere.mp3"}));
}

TEST_F(ProgramTracks, ARowThatIsNotInsertedDoesNotMoveTheInsertionPoint)
{
    targets.players[0] = {{"x", "X"}, {"y", "Y"}};
    targets.missingFiles = {"Rock\\b.mp3"};
    station.write("in.prg", "Rock\\a.mp3\r\nRock\\b.mp3\r\nJingles\\j1.wav\r\n");
    // programEntry returns false for Rock\b.mp3, and the insertion point moves only after a row
    // goes in, so j1.wav lands straight after a.mp3.
    files.load_program(station.file("in.prg"), ProgramListFiles::LoadPlayer1, 1);
    EXPECT_EQ(targets.lines(0), QStringList({"X", "Rock\\a.mp3", "Jingles\\j1.wav", "Y"}));
}

TEST_F(ProgramTracks, CartFilesPutEachLineIntoItsCart)
{
    station.write("c.prg", "Jingles\\j1.wav\r\n\r\nRock\\a.mp3\r\n");
    // Line n goes to cart n. The empty second line leaves cart 1 blank, and carts past the file's
    // end stay blank.
    files.load_program(station.file("c.prg"), ProgramListFiles::LoadCarts);
    EXPECT_EQ(targets.entries[0], QStringLiteral("Jingles\\j1.wav"));
    EXPECT_EQ(targets.captions[1], QStringLiteral("Blank"));
    EXPECT_EQ(targets.entries[2], QStringLiteral("Rock\\a.mp3"));
    for (int cart = 3; cart < 9; ++cart)
        EXPECT_EQ(targets.captions[size_t(cart)], QStringLiteral("Blank"));

    files.setAuto_recover(true);
    files.Save_program(station.file("carts.prg"), ProgramListFiles::SaveRecoveryCarts);
    // A recovery save writes the header and then all nine carts, six of them empty here.
    EXPECT_EQ(station.read("carts.prg"),
              "AUTO RECOVER=1\r\nJingles\\j1.wav\r\n\r\nRock\\a.mp3\r\n" + QByteArray("\r\n").repeated(6));
    targets.emptyAll();
    files.load_program(station.file("carts.prg"), ProgramListFiles::RecoverCarts);
    EXPECT_EQ(targets.entries[0], QStringLiteral("Jingles\\j1.wav"));
    EXPECT_EQ(targets.entries[2], QStringLiteral("Rock\\a.mp3"));
}
