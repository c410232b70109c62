/*
 * Tests how an audio file's path becomes the path of its .ain information file under several
 * rules, some of which depend on the station's file pattern. It also tests writing the operator's
 * panel into the information files of a selection, and deleting those files. Update_ain writes
 * only what was edited in the panel and keeps each file's other fields, and files without
 * information start from the panel alone. Delete_AIN removes only the information files that exist
 * and counts them.
 */
#include "cataloguer/cataloguer_config.h"
#include "cataloguer/information_file_name.h"
#include "cataloguer/information_panel.h"
#include "cataloguer/selected_files_ain.h"

#include "cataloguer_test_support.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo::cataloguer;
using Field = InformationPanel::Field;

// The display rule drops the last four characters and adds ".ain", so "Song.mpeg" gives
// "Song..ain" and "v1.0/Song" gives "v1.0/.ain". The selection rule keeps everything up to the
// name's last dot and adds "ain", so "Song" without a dot gives "Songain".
TEST(InformationFileName, TheTwoRulesAgreeOnlyForThreeLetterExtensions)
{
    const struct {
        const char* audio;
        const char* display;
        const char* selection;
    } cases[] = {
        {"/m/Song.mp3", "/m/Song.ain", "/m/Song.ain"},
        {"/m/Song.mpeg", "/m/Song..ain", "/m/Song.ain"},
        {"/m/v1.0/Song", "/m/v1.0/.ain", "/m/v1.0/Songain"},
        {"/m/a.b.wav", "/m/a.b.ain", "/m/a.b.ain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(informationFileForDisplay(c.audio), c.display) << c.audio;
        EXPECT_EQ(informationFileForSelection(c.audio), c.selection) << c.audio;
    }
}

// A pattern passes when its extensions are three letters; the built-in one passes although it
// lists mpeg. Spaces and an empty last entry are allowed, while a longer extension or a wildcard
// inside one fails it.
TEST(InformationFileName, TheThreeLetterRuleHoldsUntilTheStationListsAnotherLength)
{
    const QString builtIn = CataloguerConfig::defaultFilePattern();
    const QString threeLetters = QStringLiteral("*.wav;*.mp3; *.ogg ;");
    const QString withFlac = QStringLiteral("*.wav;*.mp3;*.flac;*.au");
    EXPECT_TRUE(keepsThreeLetterRule(builtIn)) << "it lists mpeg, but a Windows station's catalogue stays";
    EXPECT_TRUE(keepsThreeLetterRule(threeLetters));
    EXPECT_FALSE(keepsThreeLetterRule(withFlac));
    EXPECT_FALSE(keepsThreeLetterRule(QStringLiteral("*.wav;*.m?3")));
    EXPECT_FALSE(keepsThreeLetterRule(QStringLiteral("*.wav;*")));

    // An empty build result means no information file for the build. Under a three-letter pattern,
    // the list falls back to the display rule. Under a pattern that breaks the rule, any listed
    // extension of any length becomes .ain, whatever its case. Unlisted files lose only their last
    // suffix in the list, for example "Song.flac.txt" gives "Song.flac.ain".
    const struct {
        const char* audio;
        QString pattern;
        const char* build;
        const char* list;
    } cases[] = {
        {"/m/Song.MP3", threeLetters, "/m/Song.ain", "/m/Song.ain"},
        {"/m/Song.mpeg", builtIn, "", "/m/Song..ain"},
        {"/m/Song.flac", threeLetters, "", "/m/Song..ain"},
        {"/m/Song.ogg", QStringLiteral("*.wav;*.mp3"), "", "/m/Song.ain"},
        {".mp3", threeLetters, "", ".ain"},
        {"/m/Song.MP3", withFlac, "/m/Song.ain", "/m/Song.ain"},
        {"/m/Song.flac", withFlac, "/m/Song.ain", "/m/Song.ain"},
        {"/m/Bell.AU", withFlac, "/m/Bell.ain", "/m/Bell.ain"},
        {"/m/v1.0/Song.flac", withFlac, "/m/v1.0/Song.ain", "/m/v1.0/Song.ain"},
        {"/m/Song.ogg", withFlac, "", "/m/Song.ain"},
        {"/m/Song.flac.txt", withFlac, "", "/m/Song.flac.ain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.audio) + " with " + c.pattern.toStdString());
        EXPECT_EQ(informationFileForBuild(c.audio, c.pattern), c.build);
        EXPECT_EQ(informationFileForList(c.audio, c.pattern), c.list);
    }
}

// The log file lies inside the station, so a test can check that nothing was logged by checking
// that the file does not exist.
class SelectedFilesTest : public ::testing::Test
{
protected:
    TempStation station;
    zarvo::ErrorLog log = testErrorLog(station.file("log.txt"));
    InformationPanel panel;
};

TEST_F(SelectedFilesTest, MarkedArtistGoesToEveryFileAndEachKeepsTheRest)
{
    station.write("A.ain", crlf({"DURATION=00:01:00", "ARTIST=Old A", "SONG NAME=Song A", "FADE IN=3"}));
    station.write("B.ain", crlf({"DURATION=00:02:00", "ARTIST=Old B", "SONG NAME=Song B", "COLOUR=255"}));
    panel.Read_AIN(station.file("A.ain"), 1, log);
    panel.editField(Field::Artist, "New Artist");

    // Only Artist was edited, so each file gets the new artist and keeps its own song name,
    // duration and colour; the return value counts the files written.
    const int written = Update_ain(panel, {station.file("A.mp3"), station.file("B.mp3")}, log);
    EXPECT_EQ(written, 2);
    InformationPanel check;
    check.Read_AIN(station.file("A.ain"), 1, log);
    EXPECT_EQ(check.field(Field::Artist), "New Artist");
    EXPECT_EQ(check.field(Field::SongName), "Song A");
    EXPECT_EQ(check.field(Field::FadeIn), " 3");
    check.Read_AIN(station.file("B.ain"), 1, log);
    EXPECT_EQ(check.field(Field::Artist), "New Artist");
    EXPECT_EQ(check.field(Field::SongName), "Song B");
    EXPECT_EQ(check.field(Field::Duration), "00:02:00");
    EXPECT_EQ(check.backgroundColour(), 255);
    // B had four lines, but the file written back has 19, one for each line of the full layout.
    EXPECT_EQ(check.lines().size(), 19);
}

TEST_F(SelectedFilesTest, AFileWithoutInformationGetsThePanelNotAnotherFile)
{
    station.write("A.ain", crlf({"SONG NAME=Song A", "DURATION=00:01:00"}));
    panel.clear();
    panel.editField(Field::Artist, "Typed");
    // B comes after A: it must not inherit A's song name or duration
    Update_ain(panel, {station.file("A.mp3"), station.file("B.mpeg")}, log);
    InformationPanel check;
    check.Read_AIN(station.file("B.ain"), 1, log);
    EXPECT_EQ(check.field(Field::Artist), "Typed");
    EXPECT_EQ(check.field(Field::SongName), "");
    EXPECT_EQ(check.field(Field::Duration), "");
    EXPECT_FALSE(station.exists("B..ain"));
    EXPECT_EQ(panel.field(Field::SongName), "") << "the panel is left as the operator had it";
}

TEST_F(SelectedFilesTest, DeleteRemovesOnlyExistingInformationFiles)
{
    station.write("A.ain", "DURATION=00:01:00\r\n");
    station.write("A.mp3", "audio");
    // B.mp3 has no information file, so the count is 1. The audio file stays, and no log file
    // appears, so a missing file is not reported.
    EXPECT_EQ(Delete_AIN({station.file("A.mp3"), station.file("B.mp3")}, log), 1);
    EXPECT_FALSE(station.exists("A.ain"));
    EXPECT_TRUE(station.exists("A.mp3"));
    EXPECT_FALSE(station.exists("log.txt"));
}
