/*
 * Tests the Station's start-up, its timers, its error log, settings saving and closing, all
 * against a temporary directory and a manual clock set to 09:00 on 1 June 2024. Form_Load writes a
 * default player.ini when none exists and fills the window state, the colours and the date
 * pickers. Most timers wait until the start-up gate opens after the first catalogue load, and
 * waitForStartUp runs the event loop until that happens. Closing goes through end_program_timer:
 * Form_QueryUnload only starts the timer, and the close question is asked on its tick. A
 * ScriptedCloseQuestion stands in for that question.
 */
#include "catalogue/catalogue_files.h"
#include "player/automation/auto_pilot.h"
#include "player/core/station.h"

#include "common/text_file.h"
#include "common/windows1252.h"
#include "temp_station.h"

#include <QDir>
#include <QEventLoop>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// Records each question in asked and returns the answer fixed at construction, so a test can check
// both what was asked and how the station reacted.
class ScriptedCloseQuestion : public CloseQuestion
{
public:
    explicit ScriptedCloseQuestion(Answer answer) : answer_(answer) {}
    Answer ask(const QString& question) override
    {
        asked.append(question);
        return answer_;
    }
    QStringList asked;

private:
    Answer answer_;
};

class StationTest : public ::testing::Test
{
protected:
    TempStation dir;
    // A fixed clock makes the date pickers and the error-log stamps predictable.
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    // The station is declared after dir and clock because it is built from the directory's path
    // and the clock.
    Station station{dir.path(), clock};

    QString errorLogText() const { return decodeWindows1252(dir.read(QStringLiteral("Errors Encountered.txt"))); }
    // Lists every entry except . and .., so a test can tell that no extra file was written.
    QStringList stationFiles() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
    // The event loop until the first catalogue load has ended and the start-up is through.
    bool waitForStartUp() { return waitUntil([&] { return station.startupGate().isOpen(); }); }
};

TEST_F(StationTest, StartUpInAnEmptyStation)
{
    // These readings are set before Form_Load, and the check at 229 expects them back at their
    // defaults afterwards.
    station.window().readings() = ReadingState{1, 2, 3, QStringLiteral("01/01/2024 10:00:00")};
    station.Form_Load();
    // In an empty directory, Form_Load writes the default lines. The first of these points song
    // search at the music folder inside the station directory.
    EXPECT_EQ(dir.read("player.ini"), encodeTextLines(defaultSettingsLines(dir.path())));
    EXPECT_TRUE(dir.read("player.ini").startsWith("SONG_SEARCH_DIRECTORY=" + QDir(dir.path()).absolutePath().toUtf8() +
                                                   "/music/\r\n"));
    EXPECT_EQ(stationFiles(), QStringList{"player.ini"});

    EXPECT_TRUE(station.Error_checking());
    EXPECT_EQ(station.maximumEntries(), 200000);
    EXPECT_EQ(station.playedOutputFileName(), "Logged_output.log");
    // Fade time "6" comes from the default file. Compare it with the failed-read test, where it
    // stays "5".
    EXPECT_EQ(station.settings().values().Song_fade_time, "6");
    EXPECT_EQ(station.settings().values().Catalog_filename, "c:\\music");
    EXPECT_EQ(station.window().filePattern(), kDefaultFilePattern);

    const QDate today(2024, 6, 1);
    EXPECT_EQ(station.datePickers().logDate(), today);
    EXPECT_EQ(station.datePickers().autoEventDate(), today);
    EXPECT_EQ(station.datePickers().Auto_start_date(0), today);
    EXPECT_EQ(station.datePickers().Auto_start_date(1), today);

    EXPECT_EQ(station.colours().playing_colour, 0xC0FFFFu);
    EXPECT_EQ(station.colours().Normal_colour, kSystemWindowBackground);
    EXPECT_EQ(station.colourNames().size(), 24);
    EXPECT_EQ(station.colourNames().last(), "Video Background colour");
    EXPECT_EQ(station.colourNameText(), "Play colour");

    MainWindowState& window = station.window();
    EXPECT_EQ(window.visibleLowerFrame(), LowerFrame::Time);
    EXPECT_FALSE(window.playerOptionsVisible(1));
    // The splash stays until the catalogue, the recovery files and the played log are in.
    EXPECT_TRUE(window.splashVisible());
    EXPECT_EQ(window.splashProgressText(), "Checking off used songs->0");
    EXPECT_EQ(window.lockFramePositionTwips(), QPoint(0, -15));
    EXPECT_EQ(window.readings(), ReadingState{});
    EXPECT_FALSE(window.lockFrameVisible());
    EXPECT_EQ(window.autoTimeTabWidthTwips(), 8000);
    const QList<AutoTimeTab> tabs = {{"Time Display", "", LowerFrame::Time},
                                     {"Auto Program", "", LowerFrame::AutoProgram},
                                     {"Player 2", "", LowerFrame::Player2},
                                     {"Carts", "Carts_frame", LowerFrame::Carts},
                                     {"Macros", "macros_frame", LowerFrame::Macro},
                                     {"Internet", "internet_frame", LowerFrame::Internet},
                                     {"Auto Pilot", "auto_pilot_frame", LowerFrame::AutoPilot}};
    EXPECT_EQ(window.autoTimeTabs(), tabs);

    // Holds a reference to each timer so that one table drives both the check before start-up and
    // the check after it. beforeTheCatalogue is true only for Log_timer.
    struct TimerCase
    {
        const char* name;
        QTimer& timer;
        int interval;
        bool beforeTheCatalogue;
    };
    const TimerCase timers[] = {{"update_time_timer_1", station.update_time_timer_1(), 100, false},
                                {"reload_catalog_timer", station.reload_catalog_timer(), 30000, false},
                                {"Macro_run_timer", station.Macro_run_timer(), 100, false},
                                {"Log_timer", station.Log_timer(), 1000, true}};
    // Until the first catalogue and the recovery files are in, only the clock's timer runs.
    for (const TimerCase& t : timers)
        EXPECT_EQ(t.timer.isActive(), t.beforeTheCatalogue) << t.name;
    EXPECT_FALSE(station.startupGate().isOpen());

    // ASSERT stops the test here if the gate never opens, because the checks that follow assume
    // start-up has finished.
    ASSERT_TRUE(waitForStartUp());
    for (const TimerCase& t : timers) {
        EXPECT_TRUE(t.timer.isActive()) << t.name;
        EXPECT_EQ(t.timer.interval(), t.interval) << t.name;
    }
    // The 100 ms interval is already set, but the timer stays stopped until a close is asked for.
    EXPECT_FALSE(station.end_program_timer().isActive());
    EXPECT_EQ(station.end_program_timer().interval(), 100);
    EXPECT_FALSE(window.splashVisible());
    // The missing recovery files are not made up from empty players.
    EXPECT_TRUE(dir.exists(AutoPilot::kFileName));
    for (const char* name : {"player1.prg", "player2.prg", "carts.prg", "player_positions.dat"})
        EXPECT_FALSE(dir.exists(QString::fromLatin1(name))) << name;
}

TEST_F(StationTest, EndOfStartUpTimersWaitForStartUp)
{
    // Without Form_Load, none of these timers are started.
    EXPECT_FALSE(station.update_time_timer_1().isActive());
    EXPECT_FALSE(station.reload_catalog_timer().isActive());
    EXPECT_FALSE(station.Log_timer().isActive());
}

TEST_F(StationTest, SettingsThatCannotBeReadAreLoggedUnderFormLoadAndStartUpGoesOn)
{
    // A directory named player.ini makes the settings file unreadable. The single error line
    // starts with the station time in dd/MM/yyyy form and the routine name.
    QDir(dir.path()).mkdir("player.ini");
    station.Form_Load();
    EXPECT_TRUE(errorLogText().startsWith("01/06/2024 09:00:00 --> Sub Form_Load() ")) << errorLogText().toStdString();
    EXPECT_EQ(errorLogText().count("\r\n"), 1);
    // The steps after the failed one still ran.
    EXPECT_EQ(station.maximumEntries(), 200000);
    EXPECT_EQ(station.colourNames().size(), 24);
    EXPECT_EQ(station.playedOutputFileName(), "Logged_output.log");
    EXPECT_EQ(station.window().autoTimeTabs().size(), 7);
    // The fade time stays "5" here, unlike the "6" seen after the default file is written at 206.
    EXPECT_EQ(station.settings().values().Song_fade_time, "5");
    ASSERT_TRUE(waitForStartUp());
    EXPECT_TRUE(station.update_time_timer_1().isActive());
}

TEST_F(StationTest, BinaryGarbageInTheSettingsFileIsSurvived)
{
    QByteArray garbage;
    // Because 7919 is odd, i*7919 mod 256 passes through all 256 byte values in every run of 256
    // values of i. For example, i = 0 gives 13 and i = 1 gives 7932 mod 256 = 252.
    for (int i = 0; i < 70000; ++i)
        garbage.append(static_cast<char>((i * 7919 + 13) % 256));
    garbage.append("\r\nSONG_FADE_TIME=\x01\xff\x00 9\r\nPASSWORD=\x80\x81\r\n");
    dir.write("player.ini", garbage);
    station.Form_Load();
    EXPECT_EQ(station.maximumEntries(), 200000);
    ASSERT_TRUE(waitForStartUp());
    EXPECT_TRUE(station.update_time_timer_1().isActive());
    // The unreadable content is left byte for byte as written.
    EXPECT_EQ(dir.read("player.ini"), garbage);  // reading never rewrites an existing file
}

TEST_F(StationTest, ErrorLogIsStampedWithStationTime)
{
    // A shift of -90 seconds moves the 09:00:00 clock to 08:58:30, which stamps the line. Two
    // spaces separate the message from the number.
    dir.write("player.ini", "TIME_SHIFT=-90\r\n");
    station.Form_Load();
    station.errorLog().Error_handle_all_modules("Sub Test()", "Failed", 5);
    EXPECT_EQ(errorLogText(), "01/06/2024 08:58:30 --> Sub Test() Failed  5\r\n");
}

TEST_F(StationTest, SavingWritesTheStationFileAndRebuildsThePattern)
{
    station.Form_Load();
    // Two extensions produce two PLAYABLE_EXTENSION lines and the pattern "*.ogg;*.flac". The file
    // never uses the "Song_fade_time = 6" form.
    station.settings().edit([](PlayerSettingsValues& v) { v.Search_dir_listbox[ExtensionList] = {"ogg", "flac"}; });
    ASSERT_TRUE(station.Save_config_file());
    EXPECT_EQ(station.window().filePattern(), "*.ogg;*.flac");
    EXPECT_TRUE(dir.read("player.ini").contains("PLAYABLE_EXTENSION=ogg\r\nPLAYABLE_EXTENSION=flac\r\n"));
    EXPECT_FALSE(dir.read("player.ini").contains("Song_fade_time = 6"));
}

TEST_F(StationTest, AddingAnErrorSelectsTheErrorsTab)
{
    // The Files tab is selected first so that the switch to Errors can be seen.
    station.window().selectLogFileTab(LogFileTab::Files);
    station.errors().addError("Error Program Does Not Exist");
    EXPECT_EQ(station.window().selectedLogFileTab(), LogFileTab::Errors);
    EXPECT_EQ(station.errors().entries(), QStringList{"Error Program Does Not Exist"});
    station.errors().clear();
    EXPECT_EQ(station.errors().rowCount(), 0);
}

TEST_F(StationTest, CloseAnsweredNoLeavesEverythingRunning)
{
    station.Form_Load();
    ASSERT_TRUE(waitForStartUp());
    const QStringList filesBefore = stationFiles();
    const QByteArray settingsBefore = dir.read("player.ini");
    const PlayerSettingsValues valuesBefore = station.settings().values();
    ScriptedCloseQuestion question(CloseQuestion::Answer::No);
    station.setCloseQuestion(&question);
    QSignalSpy ended(&station, &Station::endProgram);

    // Form_QueryUnload returns false and only starts the timer. Calling end_program_timer_Timer
    // directly stands for the timer's tick.
    EXPECT_FALSE(station.Form_QueryUnload());
    EXPECT_TRUE(station.end_program_timer().isActive());
    EXPECT_TRUE(question.asked.isEmpty());  // the question waits for the timer's tick

    // An answer of No sends no endProgram, stops the close timer and leaves the other timers, the
    // settings and the files as they were.
    station.end_program_timer_Timer();
    EXPECT_EQ(question.asked, QStringList{"Are You Sure You wish to close Player"});
    EXPECT_EQ(ended.count(), 0);
    EXPECT_FALSE(station.end_program_timer().isActive());
    EXPECT_TRUE(station.update_time_timer_1().isActive());
    EXPECT_TRUE(station.reload_catalog_timer().isActive());
    EXPECT_EQ(station.settings().values(), valuesBefore);
    EXPECT_EQ(dir.read("player.ini"), settingsBefore);
    EXPECT_EQ(stationFiles(), filesBefore);
}

TEST_F(StationTest, AnyAnswerButNoEndsWithoutWritingAFile)
{
    station.Form_Load();
    station.settings().edit([](PlayerSettingsValues& v) { v.Song_fade_time = "9"; });
    const QByteArray settingsBefore = dir.read("player.ini");
    // Both Yes and Dismissed end the program, yet the fade-time edit made at 365 never reaches
    // player.ini.
    for (CloseQuestion::Answer answer : {CloseQuestion::Answer::Yes, CloseQuestion::Answer::Dismissed}) {
        ScriptedCloseQuestion question(answer);
        station.setCloseQuestion(&question);
        QSignalSpy ended(&station, &Station::endProgram);
        station.Form_QueryUnload();
        station.end_program_timer_Timer();
        EXPECT_EQ(ended.count(), 1);
    }
    EXPECT_EQ(dir.read("player.ini"), settingsBefore);
    EXPECT_EQ(stationFiles(), QStringList{"player.ini"});
}

TEST_F(StationTest, ReloadTimerCountsHalfMinutes)
{
    // Ticks come every 30 seconds, so an interval of 2 is reached every 4 ticks: a reload follows
    // ticks 4 and 8. Housekeeping follows every second tick, once a minute.
    dir.write("player.ini", "RELOAD_CATALOG_INTERVAL=2\r\n");
    station.Form_Load();
    QSignalSpy reloads(&station, &Station::catalogueReloadDue);
    QSignalSpy housekeeping(&station, &Station::housekeepingDue);
    QList<int> reloadsAfterTick;
    QList<int> housekeepingAfterTick;
    for (int tick = 1; tick <= 8; ++tick) {
        station.reload_catalog_timer_Timer();
        reloadsAfterTick << reloads.count();
        housekeepingAfterTick << housekeeping.count();
    }
    EXPECT_EQ(reloadsAfterTick, (QList<int>{0, 0, 0, 1, 1, 1, 1, 2}));
    EXPECT_EQ(housekeepingAfterTick, (QList<int>{0, 1, 1, 2, 2, 3, 3, 4}));
}

TEST_F(StationTest, ReloadIntervalZeroNeverReloadsAndLogDateFollowsToday)
{
    // With an interval of 0, 20 ticks bring no reload, and each tick resets the log date to the
    // station's today. Once the clock passes midnight, the next tick moves the date to 2 June.
    station.Form_Load();  // the default file sets the interval to 0
    QSignalSpy reloads(&station, &Station::catalogueReloadDue);
    station.datePickers().setLogDate(QDate(2024, 5, 20));
    for (int tick = 0; tick < 20; ++tick)
        station.reload_catalog_timer_Timer();
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_EQ(station.datePickers().logDate(), QDate(2024, 6, 1));
    clock.set(QDateTime(QDate(2024, 6, 2), QTime(0, 0, 10)));
    station.reload_catalog_timer_Timer();
    EXPECT_EQ(station.datePickers().logDate(), QDate(2024, 6, 2));
}

TEST_F(StationTest, PlayerTickRepaintsAndIsNeverReentered)
{
    station.Form_Load();
    int entries = 0;
    int deepest = 0;
    int depth = 0;
    // The first call runs a nested event loop for 450 ms, during which the timer comes due several
    // times. deepest staying at 1 shows the handler never ran inside itself, and entries of 2 or
    // more shows the ticks went on once it returned.
    QObject::connect(&station, &Station::repaintRequested, [&] {
        ++entries;
        deepest = std::max(deepest, ++depth);
        if (entries == 1) {
            // Something inside the tick runs an event loop long enough for the
            // 100 ms timer to come due several times.
            QEventLoop loop;
            QTimer::singleShot(450, &loop, &QEventLoop::quit);
            loop.exec();
        }
        --depth;
    });
    QEventLoop outer;
    QTimer::singleShot(700, &outer, &QEventLoop::quit);
    outer.exec();
    EXPECT_GE(entries, 2);
    EXPECT_EQ(deepest, 1);
}

TEST(MainWindowStateTest, AutoTimeTabShowsItsFrame)
{
    MainWindowState state;
    state.addStartupTabs();
    const LowerFrame expected[] = {LowerFrame::Time, LowerFrame::AutoProgram, LowerFrame::Player2,
                                   LowerFrame::Carts, LowerFrame::Macro, LowerFrame::Internet};
    // Indexes 0 to 5 each show their own frame. Selecting 6 leaves Internet, the frame shown
    // before, in view.
    for (int i = 0; i < 6; ++i) {
        state.selectAutoTimeTab(i);
        EXPECT_EQ(state.visibleLowerFrame(), expected[i]) << i;
        EXPECT_EQ(state.selectedAutoTimeTab(), i);
    }
    state.selectAutoTimeTab(6);
    EXPECT_EQ(state.visibleLowerFrame(), LowerFrame::Internet);
}

TEST(MainWindowStateTest, NormalGeometryInPixels)
{
    // With true, the rectangle is 38 pixels taller: 793 against 755.
    EXPECT_EQ(MainWindowState::normalGeometry(false), QRect(-4, -4, 1024, 755));
    EXPECT_EQ(MainWindowState::normalGeometry(true), QRect(-4, -4, 1024, 793));
}

} // namespace
