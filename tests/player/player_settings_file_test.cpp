/*
 * Tests how player settings move between PlayerSettings and the player.ini text file.
 * Read_config_file parses lines on top of the values the object already holds, so keys the file
 * leaves out keep them. Save_config_file mends a few values, then writes settingsFileLines in a
 * fixed order. Both report bad lines to an ErrorLog. The file is Windows-1252 with CR LF lines. An
 * unopenable file makes reading throw RoutineError, while a failed save returns false.
 */
#include "player/models/player_settings_file.h"

#include "common/error_log.h"
#include "common/routine_error.h"
#include "common/text_file.h"
#include "common/windows1252.h"
#include "player/models/password_digest.h"
#include "temp_station.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

using namespace zarvo;

namespace {

// Fixture owning a temporary station, the settings under test, and an error log in "Errors
// Encountered.txt" whose clock is fixed so logged stamps are known.
class SettingsFileTest : public ::testing::Test
{
protected:
    TempStation station;
    ErrorLog log{station.file(QStringLiteral("Errors Encountered.txt")), [] {
                     return QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
                 }};
    PlayerSettings settings;

    QString iniPath() const { return station.file(QStringLiteral("player.ini")); }

    // Writes the lines as player.ini, reads them into the settings and returns a reference to the
    // settings' values, which later edits and reads of the same object change. Devices, when
    // given, are the names the device slots may take.
    const PlayerSettingsValues& readLines(const QStringList& lines, const KnownDevices& devices = {})
    {
        station.write(QStringLiteral("player.ini"), encodeTextLines(lines));
        Read_config_file(settings, iniPath(), devices, log);
        return settings.values();
    }
    // Reads back whatever the log holds, decoded from Windows-1252; a log never written reads as
    // empty.
    QString errorLogText() const { return decodeWindows1252(station.read(QStringLiteral("Errors Encountered.txt"))); }
    // Splits the saved file back into lines to compare with expected keys.
    QStringList savedLines() const { return splitTextLines(decodeWindows1252(station.read(QStringLiteral("player.ini")))); }
};

// One reading case: a name for the trace, the file's lines and the checks to run on the values
// read.
struct ReadCase
{
    const char* name;
    QStringList lines;
    std::function<void(const PlayerSettingsValues&)> check;
};

// Numbers lines from 1, so ("p", 3) gives p1, p2, p3; used to push past the list limits.
QStringList numbered(const QString& prefix, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << prefix + QString::number(i);
    return lines;
}

// Each reading case starts from default values, so it sees only what its own lines change.
TEST_F(SettingsFileTest, ReadingRules)
{
    const std::vector<ReadCase> cases = {
        {"keys absent take the values in force", {QStringLiteral("UNKNOWN=1")},
         [](const PlayerSettingsValues& v) {
             // Defaults in force when the file names none of these keys, including "Default" in
             // the first and last device slots.
             EXPECT_EQ(v.Cross_fade_percent, "97");
             EXPECT_EQ(v.cross_fade_percent_talk, "96");
             EXPECT_EQ(v.Song_fade_time, "5");
             EXPECT_EQ(v.Log_extension, "sch");
             EXPECT_EQ(v.reload_catalog_interval, "3000");
             EXPECT_EQ(v.Max_spons_time, "300");
             EXPECT_EQ(v.Log_of_no_of_days, "1");
             EXPECT_TRUE(v.Log_to_player);
             EXPECT_TRUE(v.Event_break);
             EXPECT_EQ(v.Log_type, LogType::Other);
             EXPECT_EQ(v.devicesbox[0], "Default");
             EXPECT_EQ(v.devicesbox[14], "Default");
         }},
        {"lower-case keys and blanks around '=' read as capitals",
         {QStringLiteral("  song_fade_time   =  8 "), QStringLiteral("default_Cross_Fade_Percent= 90"),
          QStringLiteral("Song_Search_Directory = /srv/music/ ")},
         [](const PlayerSettingsValues& v) {
             // Keys match whatever their case, and blanks around key and value are trimmed.
             EXPECT_EQ(v.Song_fade_time, "8");
             EXPECT_EQ(v.Cross_fade_percent, "90");
             EXPECT_EQ(v.Search_dir_listbox[SongSearchList], QStringList{"/srv/music/"});
         }},
        {"the last line of a single key wins",
         {QStringLiteral("SONG_FADE_TIME=3"), QStringLiteral("SONG_FADE_TIME=4")},
         [](const PlayerSettingsValues& v) { EXPECT_EQ(v.Song_fade_time, "4"); }},
        {"percentages and fade time are taken verbatim",
         {QStringLiteral("DEFAULT_TALK_TIME_PERCENT=9x"), QStringLiteral("SONG_FADE_TIME=abc")},
         [](const PlayerSettingsValues& v) {
             EXPECT_EQ(v.cross_fade_percent_talk, "9x");
             EXPECT_EQ(v.Song_fade_time, "abc");
         }},
        {"number-text keys go through a number",
         {QStringLiteral("LOG_GROUP_SECONDS=abc"), QStringLiteral("LEVEL_TIME_2=12.50"),
          QStringLiteral("LEVEL_NUMBER_3=0.5x"), QStringLiteral("LOG_FOR_NO_OF_DAYS= 7 days")},
         [](const PlayerSettingsValues& v) {
             // These keys are read as numbers and stored as the number's text: "abc" gives 0,
             // "12.50" gives 12.5, "0.5x" gives .5 with no leading zero, and " 7 days" gives 7.
             EXPECT_EQ(v.log_group_sec, "0");
             EXPECT_EQ(v.Level_time[2], "12.5");
             EXPECT_EQ(v.Level_number[3], ".5");
             EXPECT_EQ(v.Log_of_no_of_days, "7");
         }},
        {"BOLD_FONTS needs capitals, its neighbours do not",
         {QStringLiteral("BOLD_FONTS=true"), QStringLiteral("REMOTES_ON_OFF=true"), QStringLiteral("USE_AIN_VOLUME=True"),
          QStringLiteral("SONG_NAMES_EXACT=yes")},
         [](const PlayerSettingsValues& v) {
             // BOLD_FONTS is on only for "TRUE" in capitals, while REMOTES_ON_OFF and
             // USE_AIN_VOLUME accept other cases; "yes" is not a true value.
             EXPECT_FALSE(v.Bold_fonts);
             EXPECT_TRUE(v.Remotes_on_off);
             EXPECT_TRUE(v.Use_volume);
             EXPECT_FALSE(v.match_song_names_exact);
         }},
        {"BOLD_FONTS in capitals", {QStringLiteral("BOLD_FONTS=TRUE")},
         [](const PlayerSettingsValues& v) { EXPECT_TRUE(v.Bold_fonts); }},
        {"0-or-1 boxes ignore other values",
         {QStringLiteral("LEVEL_MONITOR_ENABLE_1=1"), QStringLiteral("LEVEL_MONITOR_ENABLE_2=2"),
          QStringLiteral("LOG_TO_PLAYER=5"), QStringLiteral("EVENT_BREAK=0")},
         [](const PlayerSettingsValues& v) {
             // Only 0 or 1 changes these boxes: "2" leaves monitor 2 off and "5" leaves
             // Log_to_player at its default true.
             EXPECT_TRUE(v.Monitor_level[1]);
             EXPECT_FALSE(v.Monitor_level[2]);
             EXPECT_TRUE(v.Log_to_player);
             EXPECT_FALSE(v.Event_break);
         }},
        {"integer check boxes",
         {QStringLiteral("WORK_OFFLINE=1"), QStringLiteral("SCROLL_PLAYER= 1"), QStringLiteral("AUTO PROGRAM LOAD RELATIVE=0")},
         [](const PlayerSettingsValues& v) {
             // " 1" with a leading blank still counts as 1.
             EXPECT_TRUE(v.off_line_check_box);
             EXPECT_TRUE(v.Scoll_player);
             EXPECT_FALSE(v.Auto_program_load_Relative);
         }},
        {"log type in any case", {QStringLiteral("LOG_TYPE=nova_log")},
         [](const PlayerSettingsValues& v) { EXPECT_EQ(v.Log_type, LogType::NovaLog); }},
        {"an unknown log type leaves Other", {QStringLiteral("LOG_TYPE=DALET")},
         [](const PlayerSettingsValues& v) { EXPECT_EQ(v.Log_type, LogType::Other); }},
        {"values keep their own '='", {QStringLiteral("COLOUR_LIST=Play colour=12648447"), QStringLiteral("KEYBOARD_COMMAND=<=>*Stop*")},
         [](const PlayerSettingsValues& v) {
             // Only the first '=' splits key from value; the rest stays in the value.
             EXPECT_EQ(v.Colour_List_box, QStringList{"Play colour=12648447"});
             EXPECT_EQ(v.Keyboard_command_list, QStringList{"<=>*Stop*"});
         }},
        {"indexed keys land in their slot",
         {QStringLiteral("PLAYBACK_DEVICE_NO_10=Card B"), QStringLiteral("LEVEL_MONITOR_2=Mic"),
          QStringLiteral("WEB_TAB_NO_4=News"), QStringLiteral("WEB_ADDRESS_NO_0=http://example.org/")},
         [](const PlayerSettingsValues& v) {
             // Playback devices fill slots 0 to 10 and level monitors follow from slot 11, so
             // LEVEL_MONITOR_2 lands in slot 13.
             EXPECT_EQ(v.devicesbox[10], "Card B");
             EXPECT_EQ(v.devicesbox[13], "Mic");
             EXPECT_EQ(v.Web_tab_name[4], "News");
             EXPECT_EQ(v.Web_address[0], "http://example.org/");
         }},
        {"the 51st directory and extension are ignored",
         numbered(QStringLiteral("SONG_SEARCH_DIRECTORY=/d"), 51) + numbered(QStringLiteral("PLAYABLE_EXTENSION=e"), 51),
         [](const PlayerSettingsValues& v) {
             // Directories and extensions stop at 50 each, so the 51st line of each is dropped.
             EXPECT_EQ(v.Search_dir_listbox[SongSearchList].size(), 50);
             EXPECT_EQ(v.Search_dir_listbox[SongSearchList].last(), "/d50");
             EXPECT_EQ(v.Search_dir_listbox[ExtensionList].last(), "e50");
         }},
        {"the 53rd password is ignored", numbered(QStringLiteral("PASSWORD=p"), 53),
         [](const PlayerSettingsValues& v) {
             // Passwords stop at 52.
             EXPECT_EQ(v.password_list_box.size(), 52);
             EXPECT_EQ(v.password_list_box.last(), "p52");
         }},
        {"ignored keys and lines without '='",
         {QStringLiteral("VERSION=9"), QStringLiteral("MODE_OF_OPERATION=2"), QStringLiteral("garbage line"),
          QStringLiteral("DEFAULT_VOLUME_PERCENT=40")},
         [](const PlayerSettingsValues& v) { EXPECT_EQ(v, PlayerSettingsValues{}); }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each case, because readLines reads on top of the values already held.
        settings.replace(PlayerSettingsValues{});
        c.check(readLines(c.lines));
    }
    // None of the reading cases logs an error, not even the ignored or malformed lines.
    EXPECT_FALSE(station.exists(QStringLiteral("Errors Encountered.txt")));
}

// Saving the values a hand-written file produced and reading them back gives the same values, so
// the saved form keeps everything the loose form said.
TEST_F(SettingsFileTest, HandWrittenFileReadsLikeTheSavedForm)
{
    const PlayerSettingsValues hand = readLines({
        QStringLiteral("song_search_directory = /srv/a/"), QStringLiteral("work_offline = 1"),
        QStringLiteral("Log_File_Name_Extension =  txt"), QStringLiteral("time_shift = -30"),
        QStringLiteral("reload_catalog_interval = 10"), QStringLiteral("remotes_on_off = True"),
    });
    ASSERT_TRUE(Save_config_file(settings, iniPath(), log));
    PlayerSettings again;
    Read_config_file(again, iniPath(), {}, log);
    EXPECT_EQ(again.values(), hand);
    EXPECT_TRUE(hand.off_line_check_box);
    EXPECT_EQ(hand.Log_extension, "txt");
}

// Devices are checked against known outputs (first list) and inputs (second list). A name missing
// from the right list is logged, and the slot keeps what it had. Monitor slots not named take the
// first input.
TEST_F(SettingsFileTest, UnknownDeviceIsReportedAndTheSlotKeepsItsDevice)
{
    const KnownDevices devices{{QStringLiteral("Default"), QStringLiteral("Card A")}, {QStringLiteral("Line In"), QStringLiteral("Mic")}};
    const PlayerSettingsValues& v = readLines({QStringLiteral("PLAYBACK_DEVICE_NO_3=Card A"),
                                               QStringLiteral("PLAYBACK_DEVICE_NO_4=Card Z"),
                                               QStringLiteral("LEVEL_MONITOR_0=Mic"),
                                               QStringLiteral("LEVEL_MONITOR_1=Card A"), QStringLiteral("SONG_FADE_TIME=7")},
                                              devices);
    EXPECT_EQ(v.devicesbox[3], "Card A");
    EXPECT_EQ(v.devicesbox[4], "Default");
    EXPECT_EQ(v.devicesbox[11], "Mic");
    EXPECT_EQ(v.devicesbox[12], "Line In");  // the bad name left the first input in place
    EXPECT_EQ(v.devicesbox[14], "Line In");  // not named: the first input
    EXPECT_EQ(v.Song_fade_time, "7");  // reading went on after the bad lines
    const QString logged = errorLogText();
    // The logged line carries the fixed stamp, the routine's name and the whole offending line.
    EXPECT_TRUE(logged.contains("05/03/2024 10:20:30 --> Sub Read_config_file() Invalid property value PLAYBACK_DEVICE_NO_4=Card Z  380"))
        << logged.toStdString();
    EXPECT_TRUE(logged.contains("LEVEL_MONITOR_1=Card A"));
}

// Unlike the 0-or-1 boxes, an integer check box with another value is set off and logged.
TEST_F(SettingsFileTest, CheckBoxValueOtherThanZeroOrOneIsReported)
{
    const PlayerSettingsValues& v = readLines({QStringLiteral("WORK_OFFLINE=7"), QStringLiteral("SCROLL_PLAYER=1")});
    EXPECT_FALSE(v.off_line_check_box);
    EXPECT_TRUE(v.Scoll_player);
    EXPECT_TRUE(errorLogText().contains("Invalid property value WORK_OFFLINE=7"));
}

// A numeric shift beyond a day either way is held to plus or minus 86400 and logged, even one too
// large for a double. Exactly 86400 passes silently. Text that is not a number is kept as it is,
// with no report.
TEST_F(SettingsFileTest, TimeShiftBeyondADayIsHeldToADayAndReported)
{
    const struct {
        const char* line;
        const char* kept;
        bool reported;
    } cases[] = {
        {"TIME_SHIFT=1e300", "86400", true},
        {"TIME_SHIFT=-90000", "-86400", true},
        {"TIME_SHIFT=1e999", "86400", true},
        {"TIME_SHIFT=86400", "86400", false},
        {"TIME_SHIFT=-3600.5", "-3600.5", false},
        {"TIME_SHIFT=abc", "abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The log is removed before each case, so its line count belongs to that case alone.
        QFile::remove(log.filePath());
        EXPECT_EQ(readLines({QString::fromLatin1(c.line)}).Time_shift, QString::fromLatin1(c.kept));
        const QStringList logged = errorLogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        if (c.reported) {
            ASSERT_EQ(logged.size(), 1);
            EXPECT_TRUE(logged[0].contains(QStringLiteral("Invalid property value ") + c.line)) << logged[0].toStdString();
        } else {
            EXPECT_TRUE(logged.isEmpty());
        }
    }
}

// Catalog_filename is never read from the file; the held value survives the read and is what gets
// saved.
TEST_F(SettingsFileTest, CatalogFilenameIsNeverTakenFromTheFile)
{
    settings.edit([](PlayerSettingsValues& v) { v.Catalog_filename = QStringLiteral("c:\\held"); });
    readLines({QStringLiteral("CATALOG_FILENAME=/elsewhere")});
    EXPECT_EQ(settings.values().Catalog_filename, "c:\\held");
    ASSERT_TRUE(Save_config_file(settings, iniPath(), log));
    EXPECT_TRUE(savedLines().contains("CATALOG_FILENAME=c:\\held"));
}

// Reading a missing file writes a default player.ini and then reads it in. The expected bytes pin
// its keys, spacing, mixed case and CR LF endings. The music folder is the station's music
// subdirectory as an absolute path with a trailing slash.
TEST_F(SettingsFileTest, MissingFileBecomesTheDefaultFileByteForByte)
{
    Read_config_file(settings, iniPath(), {}, log);
    const QByteArray music = QDir(station.path()).absoluteFilePath("music").toUtf8() + "/";
    // The non-ASCII bytes are Windows-1252 and read back as the matching characters, as the check
    // on command 12 shows.
    const QByteArray expected = "SONG_SEARCH_DIRECTORY=" + music + "\r\n"
                                "LOG_SEARCH_DIRECTORY=" + music + "\r\n"
                                "KEYBOARD_COMMAND=< >*Play*Player 1*\r\n"
                                "KEYBOARD_COMMAND=< ><SHIFT>*Play*Player 2*\r\n"
                                "KEYBOARD_COMMAND=<P>*Pause*Player 1*\r\n"
                                "KEYBOARD_COMMAND=<P><SHIFT>*Pause*Player 2*\r\n"
                                "KEYBOARD_COMMAND=<S>*Stop*Player 1*\r\n"
                                "KEYBOARD_COMMAND=<S><SHIFT>*Stop*Player 2*\r\n"
                                "KEYBOARD_COMMAND=<N>*Next Track*Player 1*\r\n"
                                "KEYBOARD_COMMAND=<N><SHIFT>*Next Track*Player 2*\r\n"
                                "KEYBOARD_COMMAND=<Q>*Program*Player 1*\r\n"
                                "KEYBOARD_COMMAND=<Q><SHIFT>*Program*Player 2*\r\n"
                                "KEYBOARD_COMMAND=<B>*Break*Player 1*\r\n"
                                "KEYBOARD_COMMAND=<B><SHIFT>*Break*Player 2*\r\n"
                                "KEYBOARD_COMMAND=<\xBE>*Track>*\r\n"
                                "KEYBOARD_COMMAND=<\xBC>*Track<*\r\n"
                                "KEYBOARD_COMMAND=<\xBE><SHIFT>*Category>*\r\n"
                                "KEYBOARD_COMMAND=<\xBC><SHIFT>*Category<*\r\n"
                                "LOG_FILE_NAME_EXTENSION = Log\r\n"
                                "CATALOG_FILENAME=c:\\music\r\n"
                                "SCROLL_PLAYER = 0\r\n"
                                "WORK_OFFLINE = 0\r\n"
                                "AUTO PROGRAM LOAD RELATIVE= 1\r\n"
                                "Song_fade_time = 6\r\n"
                                "DEFAULT_TALK_TIME_PERCENT = 98\r\n"
                                "DEFAULT_CROSS_FADE_PERCENT = 97\r\n"
                                "USE_AIN_VOLUME = True\r\n"
                                "PLAYED_FILE_DIRECTORY=" + music + "\r\n"
                                "Log_to_player = 1\r\n"
                                "Event_break = 1\r\n"
                                "reload_catalog_interval = 0\r\n";
    EXPECT_EQ(station.read("player.ini"), expected);

    const PlayerSettingsValues& v = settings.values();
    EXPECT_EQ(v.Search_dir_listbox[SongSearchList], QStringList{QString::fromUtf8(music)});
    EXPECT_EQ(v.Played_file_dir, QString::fromUtf8(music));
    EXPECT_EQ(v.Keyboard_command_list.size(), 16);
    EXPECT_EQ(v.Keyboard_command_list[12], QStringLiteral("<\u00BE>*Track>*"));
    // Values come from the file just written, so the fade time is 6 rather than the 5 in force
    // before.
    EXPECT_EQ(v.Song_fade_time, "6");
    EXPECT_EQ(v.cross_fade_percent_talk, "98");
    EXPECT_EQ(v.reload_catalog_interval, "0");
    EXPECT_TRUE(v.Auto_program_load_Relative);
    EXPECT_TRUE(v.Use_volume);
    EXPECT_EQ(v.Log_extension, "Log");
}

// A directory named player.ini cannot be opened as a file, so reading throws RoutineError for the
// caller and leaves the values untouched.
TEST_F(SettingsFileTest, FileThatCannotBeOpenedRaisesForTheCallersTrap)
{
    QDir(station.path()).mkdir(QStringLiteral("player.ini"));
    EXPECT_THROW(Read_config_file(settings, iniPath(), {}, log), RoutineError);
    EXPECT_EQ(settings.values(), PlayerSettingsValues{});
}

// Pins the saved order and spacing. Lists come first, then level monitors taken from slot 11
// onward. Boxes are written as "KEY= 0" or "KEY= 1" with a blank, followed by fixed values such as
// the catalogue name. Then come all eleven playback devices and five web slots, and the stream
// keys last.
TEST_F(SettingsFileTest, SavedLinesInOrderAndForm)
{
    PlayerSettingsValues v;
    v.Search_dir_listbox[SongSearchList] = {"/m/a/", "*/m/b/"};
    v.Search_dir_listbox[LogSearchList] = {"/logs/"};
    // The blank extension is left out of the saved lines.
    v.Search_dir_listbox[ExtensionList] = {"mp3", " ", "wav"};
    v.password_list_box = {"pbkdf2-sha256$1000$c2FsdA==$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="};
    v.Colour_List_box = {"Play colour=255"};
    v.Keyboard_command_list = {"<P>*Pause*Player 1*"};
    v.log_group_sec = "4";
    v.devicesbox[11] = "Mic";
    v.Level_time = {"1", "2", "3", "4"};
    v.Monitor_level = {true, false, false, true};
    v.Log_extension = "Log";
    v.Scoll_player = true;
    v.Song_fade_time = "6";
    v.cross_fade_percent_talk = "98";
    // Saved as LOG_TYPE=AUDIO_VAULT.
    v.Log_type = LogType::AudioVault;
    v.Use_volume = true;
    v.Bold_fonts = true;
    v.Played_file_dir = "/played/";
    v.Event_break = false;
    v.reload_catalog_interval = "0";
    v.Max_spons_time = "-2";
    v.devicesbox[2] = "Card A";
    v.Web_address[1] = "http://x/";
    v.Web_tab_name[1] = "X";
    v.Time_shift = "30";
    v.Stream_address = "10.0.0.1";
    v.Stream_port = "8000";
    const QStringList expected = {
        "SONG_SEARCH_DIRECTORY=/m/a/", "SONG_SEARCH_DIRECTORY=*/m/b/",
        "PASSWORD=pbkdf2-sha256$1000$c2FsdA==$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=",
        "LOG_SEARCH_DIRECTORY=/logs/", "PLAYABLE_EXTENSION=mp3", "PLAYABLE_EXTENSION=wav",
        "COLOUR_LIST=Play colour=255", "KEYBOARD_COMMAND=<P>*Pause*Player 1*",
        "LOG_GROUP_SECONDS=4", "LEVEL_MONITOR_0=Mic", "LEVEL_MONITOR_1=Default", "LEVEL_MONITOR_2=Default",
        "LEVEL_MONITOR_3=Default", "LEVEL_TIME_0=1", "LEVEL_TIME_1=2", "LEVEL_TIME_2=3", "LEVEL_TIME_3=4",
        "LEVEL_NUMBER_0=0", "LEVEL_NUMBER_1=0", "LEVEL_NUMBER_2=0", "LEVEL_NUMBER_3=0",
        "LEVEL_MONITOR_ENABLE_0= 1", "LEVEL_MONITOR_ENABLE_1= 0", "LEVEL_MONITOR_ENABLE_2= 0",
        "LEVEL_MONITOR_ENABLE_3= 1",
        "LOG_FILE_NAME_EXTENSION=Log", "CATALOG_FILENAME=c:\\music", "SCROLL_PLAYER= 1", "WORK_OFFLINE= 0",
        "AUTO PROGRAM LOAD RELATIVE= 0",
        "SONG_FADE_TIME= 6", "DEFAULT_TALK_TIME_PERCENT=98", "DEFAULT_CROSS_FADE_PERCENT=97",
        "LOG_TYPE=AUDIO_VAULT",
        "USE_AIN_VOLUME=TRUE", "SONG_NAMES_EXACT=FALSE", "REMOTES_ON_OFF=FALSE", "BOLD_FONTS=TRUE",
        "PLAYED_FILE_DIRECTORY=/played/", "LOG_TO_PLAYER= 1", "EVENT_BREAK= 0", "RELOAD_CATALOG_INTERVAL= 0",
        "MAX_SPONS_TIME=-2", "LOG_FOR_NO_OF_DAYS= 1",
        "PLAYBACK_DEVICE_NO_0=Default", "PLAYBACK_DEVICE_NO_1=Default", "PLAYBACK_DEVICE_NO_2=Card A",
        "PLAYBACK_DEVICE_NO_3=Default", "PLAYBACK_DEVICE_NO_4=Default", "PLAYBACK_DEVICE_NO_5=Default",
        "PLAYBACK_DEVICE_NO_6=Default", "PLAYBACK_DEVICE_NO_7=Default", "PLAYBACK_DEVICE_NO_8=Default",
        "PLAYBACK_DEVICE_NO_9=Default", "PLAYBACK_DEVICE_NO_10=Default",
        "WEB_ADDRESS_NO_0=", "WEB_TAB_NO_0=", "WEB_ADDRESS_NO_1=http://x/", "WEB_TAB_NO_1=X",
        "WEB_ADDRESS_NO_2=", "WEB_TAB_NO_2=", "WEB_ADDRESS_NO_3=", "WEB_TAB_NO_3=", "WEB_ADDRESS_NO_4=",
        "WEB_TAB_NO_4=",
        "TIME_SHIFT=30", "STREAM_ADDRESS=10.0.0.1", "STREAM_PORT=8000",
    };
    EXPECT_EQ(settingsFileLines(v), expected);
}

// LogType::Other is the default and writes no LOG_TYPE line at all.
TEST_F(SettingsFileTest, LogTypeOtherWritesNoLine)
{
    for (const QString& line : settingsFileLines(PlayerSettingsValues{}))
        EXPECT_FALSE(line.startsWith("LOG_TYPE")) << line.toStdString();
}

// Keys the saver does not write vanish from the file once saved, and the file then holds exactly
// settingsFileLines of the values.
TEST_F(SettingsFileTest, SavingDropsKeysItDoesNotWrite)
{
    readLines({QStringLiteral("DEFAULT_NO_OF_TIMES_PER_HOUR=4"), QStringLiteral("DEFAULT_GENERATE_CATALOGUE_NO=1"),
               QStringLiteral("DEFAULT_VOLUME_PERCENT=80"), QStringLiteral("VERSION=2"),
               QStringLiteral("TCP_IP_LISTEN_PORT=99"), QStringLiteral("SONG_FADE_TIME=4")});
    ASSERT_TRUE(Save_config_file(settings, iniPath(), log));
    const QStringList lines = savedLines();
    EXPECT_EQ(lines, settingsFileLines(settings.values()));
    for (const char* dropped : {"DEFAULT_NO_OF_TIMES_PER_HOUR", "DEFAULT_GENERATE_CATALOGUE_NO", "DEFAULT_VOLUME_PERCENT",
                                "VERSION", "TCP_IP_LISTEN_PORT"}) {
        EXPECT_TRUE(lines.filter(QString::fromLatin1(dropped)).isEmpty()) << dropped;
    }
    EXPECT_TRUE(lines.contains("SONG_FADE_TIME= 4"));
}

// Saving changes a fade time that is not a positive number to 5, and a cross-fade that is 0 or not
// a number to 97. The change applies in memory as well as in the file. 2.5 and 90 pass unchanged.
TEST_F(SettingsFileTest, SavingMendsFadeTimeAndCrossFade)
{
    struct Case
    {
        QString fade, crossFade, expectedFade, expectedCrossFade;
    };
    for (const Case& c : {Case{"0", "0", "5", "97"}, Case{"-3", "95", "5", "95"}, Case{"abc", "abc", "5", "97"},
                          Case{"2.5", "90", "2.5", "90"}}) {
        SCOPED_TRACE(c.fade.toStdString());
        settings.edit([&](PlayerSettingsValues& v) {
            v.Song_fade_time = c.fade;
            v.Cross_fade_percent = c.crossFade;
        });
        ASSERT_TRUE(Save_config_file(settings, iniPath(), log));
        EXPECT_EQ(settings.values().Song_fade_time, c.expectedFade);
        EXPECT_EQ(settings.values().Cross_fade_percent, c.expectedCrossFade);
        EXPECT_TRUE(savedLines().contains("SONG_FADE_TIME= " + c.expectedFade));
        EXPECT_TRUE(savedLines().contains("DEFAULT_CROSS_FADE_PERCENT=" + c.expectedCrossFade));
    }
}

// Plain passwords read from the file are accepted, then saved as pbkdf2-sha256 digests so the
// plain text never reaches the file. Matching is exact, so a change of case or an empty entry is
// refused.
TEST_F(SettingsFileTest, PasswordsAreSavedHashedAndPlainOnesStillAccepted)
{
    readLines({QStringLiteral("PASSWORD=letmein"), QStringLiteral("PASSWORD=studio 2")});
    EXPECT_TRUE(passwordListAccepts(settings.values().password_list_box, "letmein"));
    ASSERT_TRUE(Save_config_file(settings, iniPath(), log));

    const QByteArray file = station.read("player.ini");
    EXPECT_FALSE(file.contains("letmein"));
    EXPECT_FALSE(file.contains("studio 2"));
    PlayerSettings reread;
    Read_config_file(reread, iniPath(), {}, log);
    const QStringList stored = reread.values().password_list_box;
    ASSERT_EQ(stored.size(), 2);
    for (const QString& entry : stored) {
        EXPECT_TRUE(isPasswordDigest(entry)) << entry.toStdString();
        EXPECT_TRUE(entry.startsWith("pbkdf2-sha256$"));
    }
    EXPECT_TRUE(passwordListAccepts(stored, "letmein"));
    EXPECT_TRUE(passwordListAccepts(stored, "studio 2"));
    EXPECT_FALSE(passwordListAccepts(stored, "Letmein"));
    EXPECT_FALSE(passwordListAccepts(stored, ""));

    // A digest is kept as it is on the next save, so the salt does not change.
    ASSERT_TRUE(Save_config_file(reread, iniPath(), log));
    // The re-saved list is compared with the one read, entry for entry.
    EXPECT_EQ(reread.values().password_list_box, stored);
}

// A save whose target is a directory returns false, fills the error text and logs the routine's
// name.
TEST_F(SettingsFileTest, FailedSaveIsReportedAndLogged)
{
    readLines({QStringLiteral("SONG_FADE_TIME=4")});
    const QString blocked = station.file("blocked/player.ini");
    QDir(station.path()).mkpath("blocked/player.ini");
    QString error;
    EXPECT_FALSE(Save_config_file(settings, blocked, log, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(errorLogText().contains("Sub Save_config_file()"));
}

// A line holding a character outside Windows-1252 is dropped and logged, and the rest of the file
// is still saved.
TEST_F(SettingsFileTest, LineOutsideTheCodePageIsLeftOutAndLogged)
{
    settings.edit([](PlayerSettingsValues& v) {
        v.Search_dir_listbox[SongSearchList] = {QStringLiteral("/m/\u4E2D/"), QStringLiteral("/m/ok/")};
    });
    ASSERT_TRUE(Save_config_file(settings, iniPath(), log));
    const QStringList lines = savedLines();
    EXPECT_TRUE(lines.contains("SONG_SEARCH_DIRECTORY=/m/ok/"));
    EXPECT_TRUE(lines.filter("SONG_SEARCH_DIRECTORY").size() == 1);
    EXPECT_TRUE(errorLogText().contains("Sub Save_config_file()"));
}

// Builds the file browser's pattern from the extensions, skipping blank ones; with none left it
// falls back to the default pattern.
TEST(ReadFileExtensions, BuildsTheBrowserPattern)
{
    struct Case
    {
        QStringList extensions;
        QString pattern;
    };
    for (const Case& c : {Case{{"mp3", "wav"}, "*.mp3;*.wav"}, Case{{}, kDefaultFilePattern},
                          Case{{" ", ""}, kDefaultFilePattern}, Case{{"ogg", "  ", "flac"}, "*.ogg;*.flac"}}) {
        EXPECT_EQ(read_file_extensions(c.extensions), c.pattern);
    }
    EXPECT_EQ(kDefaultFilePattern, "*.wav;*.mp3;*.avi;*.mpeg;*.prg;*.wma;*.prg;*.fil;*.mac");
}

} // namespace

// COM_PORT_n fills slot n-1, and each slot defaults to /dev/ttyS followed by its index. Port keys
// are saved after STREAM_PORT, and only when they differ from those defaults.
TEST_F(SettingsFileTest, PortKeysAreReadAndSavedLastOnlyWhenChanged)
{
    const PlayerSettingsValues& read =
        readLines({QStringLiteral("com_port_2 = /dev/ttyUSB0"), QStringLiteral("SIMULATED_LPT_PORTS=true")});
    EXPECT_EQ(read.comPortDevices[0], "/dev/ttyS0");
    EXPECT_EQ(read.comPortDevices[1], "/dev/ttyUSB0");
    EXPECT_EQ(read.comPortDevices[4], "/dev/ttyS4");
    EXPECT_TRUE(read.simulatedParallelPorts);

    ASSERT_TRUE(Save_config_file(settings, iniPath(), log));
    const QStringList lines = savedLines();
    ASSERT_GE(lines.size(), 3);
    // STREAM_PORT is empty here because the read left it at its default.
    EXPECT_EQ(lines.mid(lines.size() - 3),
              (QStringList{"STREAM_PORT=", "COM_PORT_2=/dev/ttyUSB0", "SIMULATED_LPT_PORTS=TRUE"}));

    // Back at their defaults they leave the file as it always was.
    settings.replace(PlayerSettingsValues{});
    for (const QString& line : settingsFileLines(settings.values()))
        EXPECT_FALSE(line.startsWith("COM_PORT") || line.startsWith("SIMULATED_LPT")) << line.toStdString();
}

// Dead-air seconds default to 15. Any other value, 0 included, is saved as the last line, and 15
// writes no line.
TEST_F(SettingsFileTest, DeadAirSecondsIsReadAndSavedOnlyWhenNotTheDefault)
{
    EXPECT_EQ(PlayerSettingsValues{}.deadAirSeconds(), 15);
    EXPECT_TRUE(settingsFileLines(PlayerSettingsValues{}).filter(QStringLiteral("DEAD_AIR")).isEmpty());

    struct Case
    {
        const char* line;
        double seconds;
        const char* saved;  // nullptr: no line
    };
    for (const Case& c : {Case{"DEAD_AIR_SECONDS=30", 30, "DEAD_AIR_SECONDS=30"}, Case{"dead_air_seconds = 0", 0, "DEAD_AIR_SECONDS=0"},
                          Case{"DEAD_AIR_SECONDS=15", 15, nullptr}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(readLines({QString::fromLatin1(c.line)}).deadAirSeconds(), c.seconds);
        ASSERT_TRUE(Save_config_file(settings, iniPath(), log));
        const QStringList lines = savedLines();
        if (c.saved)
            EXPECT_EQ(lines.last(), QString::fromLatin1(c.saved));
        else
            EXPECT_TRUE(lines.filter(QStringLiteral("DEAD_AIR")).isEmpty());
    }
}

// Auto pilot and the dead-air command are saved only when set, near the end after the dead-air
// keys and the master password. AUTO_PILOT takes 0 or 1; any other value is logged and leaves it
// off.
TEST_F(SettingsFileTest, AutoPilotAndTheDeadAirCommandAreReadAndSavedOnlyWhenSet)
{
    for (const QString& line : settingsFileLines(PlayerSettingsValues{}))
        EXPECT_FALSE(line.startsWith("AUTO_PILOT") || line.startsWith("DEAD_AIR_COMMAND")) << line.toStdString();

    // The command keeps its quotes and inner blanks as one value.
    const QString command = QStringLiteral("\"/opt/alert dir/page.sh\" --to studio");
    const PlayerSettingsValues& read =
        readLines({QStringLiteral("auto_pilot = 1"), QStringLiteral("DEAD_AIR_COMMAND=") + command});
    EXPECT_TRUE(read.autoPilot);
    EXPECT_EQ(read.deadAirCommand, command);
    // A master password is set so that its place between the dead-air command and the pilot can be
    // checked.
    settings.edit([](PlayerSettingsValues& v) { v.masterPassword = QStringLiteral("secret"); });
    ASSERT_TRUE(Save_config_file(settings, iniPath(), log));
    const QStringList lines = savedLines();
    // In the suite's own order: the dead-air keys, the master password, then the pilot.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[lines.size() - 3], QStringLiteral("DEAD_AIR_COMMAND=") + command);
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("MASTER_PASSWORD=")) << lines[lines.size() - 2].toStdString();
    EXPECT_EQ(lines.last(), "AUTO_PILOT=1");

    struct Case
    {
        const char* line;
        bool on;
        bool reported;
    };
    for (const Case& c : {Case{"AUTO_PILOT=0", false, false}, Case{"AUTO_PILOT=2", false, true},
                          Case{"AUTO_PILOT=1", true, false}}) {
        SCOPED_TRACE(c.line);
        QFile::remove(station.file(QStringLiteral("Errors Encountered.txt")));
        // Defaults first, so each AUTO_PILOT line is read on its own.
        settings.replace(PlayerSettingsValues{});
        EXPECT_EQ(readLines({QString::fromLatin1(c.line)}).autoPilot, c.on);
        EXPECT_EQ(errorLogText().contains(QStringLiteral("Invalid property value ") + c.line), c.reported);
        EXPECT_EQ(settingsFileLines(settings.values()).contains("AUTO_PILOT=1"), c.on);
    }
}
