// The dead-air guard over the fake engine and the manual clock: what counts as dead
// air, the ladder of steps it climbs, the alert command and the off-air record.
#include "../players/players_fixture.h"

#include "common/text_file.h"
#include "player/automation/dead_air_guard.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <functional>
#include <optional>

using namespace zarvo;

namespace {

// Fixture that builds the guard as a member, after the PlayersFixture base, so the base's players,
// engine, settings and clock exist when the guard takes them.
class DeadAirLadderTest : public PlayersFixture
{
protected:
    DeadAirLadderTest()
        : guard(DeadAirGuard::Services{errorLog, errors, settings, players, engine, [this] { return clock.now(); },
                                       station.path(), [this] { return pilotOn; },
                                       [this](int player) {
                                           // The default-music callback reports failure when
                                           // defaultSong is 0. Otherwise it programs that song on
                                           // the player it is given and reports success.
                                           if (defaultSong == 0)
                                               return false;
                                           program(player, defaultSong);
                                           return true;
                                       },
                                       [this](const QString& command) {
                                           // The command runner records each command. When
                                           // macroSong is set it also does what DeadAir.mac does:
                                           // it programs that song on player 0 and runs Play.
                                           commands << command;
                                           if (macroSong != 0) {
                                               program(0, macroSong);
                                               players.Play_button_click_run(0);
                                           }
                                       }})
    {
        // Fifteen seconds is the threshold that every expected guard line below is built on.
        settings.edit([](PlayerSettingsValues& v) { v.Dead_air_seconds = QStringLiteral("15"); });
    }

    // One second of the station: ten player ticks, then the guard's look.
    void seconds(int count)
    {
        // One simulated second is ten player ticks and then one guard look, so the guard always
        // sees the state after the ticks.
        for (int i = 0; i < count; ++i) {
            tick(10);
            guard.tick();
        }
    }

    QStringList errorLogLines() const
    {
        return readTextLines(station.file(QStringLiteral("Errors Encountered.txt"))).value_or(QStringList());
    }
    // The guard's sentences in the error log, without their stamps and numbers.
    QStringList guardLines() const
    {
        // Matches a final run of digits, with an optional minus sign, that follows one or more
        // spaces at the end of the line. Only that last number goes: "… on Player 1 7" keeps "… on
        // Player 1".
        static const QRegularExpression number(QStringLiteral(" +-?\\d+$"));
        const QString routine = QStringLiteral("Sub Dead_air_guard() ");
        QStringList said;
        for (const QString& line : errorLogLines()) {
            // Skips lines from other routines, and drops the stamp and routine name that come
            // before the guard's sentence.
            const qsizetype at = line.indexOf(routine);
            if (at >= 0)
                said << line.mid(at + routine.size()).remove(number);
        }
        return said;
    }
    // Clears the players and what the guard wrote, for the next case.
    void startAfresh()
    {
        // Unmutes first, so the next case does not start muted. The error log and the record are
        // removed so that each case reads only its own lines.
        players.Mute_player_Click(0, false);
        players.Query_clear_program(0, false);
        players.Query_clear_program(1, false);
        errors.clear();
        QFile::remove(station.file(QStringLiteral("Errors Encountered.txt")));
        QFile::remove(station.file(DeadAirGuard::kRecordFile));
    }
    QStringList record() const
    {
        // Gives an empty list when no episode has been recorded and the file is absent.
        return readTextLines(station.file(DeadAirGuard::kRecordFile)).value_or(QStringList());
    }
    // Runs until the guard's last look found the on-air device silent; that moment.
    QDateTime runUntilSilent()
    {
        // Stops at the first look where device 0's peak is below the silence level, after at most
        // 600 simulated seconds. If the output is already silent it returns at once with the
        // current time.
        for (int i = 0; i < 600 && engine.outputLevels(0).peak >= DeadAirGuard::kSilenceLevel; ++i)
            seconds(1);
        return clock.now();
    }
    // The same day/month/year, 24-hour stamp form that the record file and the alert text use.
    static QString stamp(const QDateTime& moment) { return moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

    // The guard reads pilotOn on each look, so setting it mid-test takes effect at the next
    // second.
    bool pilotOn = false;
    int defaultSong = 0;  // what the default music fills with; 0: nothing
    int macroSong = 0;    // what "DeadAir.mac" plays; 0: nothing
    QStringList commands;
    DeadAirGuard guard;
};

} // namespace

TEST_F(DeadAirLadderTest, SilenceTheOperatorChoseIsNotDeadAir)
{
    struct Case
    {
        const char* name;
        std::function<void(Players&)> silence;
    };
    // Each case silences player 0 by one of the operator's own actions while a song is playing.
    const std::vector<Case> cases = {
        {"Mute", [](Players& p) { p.Mute_player_Click(0, true); }},
        {"Pause", [](Players& p) { p.Pause_button_Click(0); }},
        {"Stop", [](Players& p) { p.Stop_button_Click(0); }},
        {"Clear", [](Players& p) { p.Query_clear_program(0, false); }},
        {"Stop, then Clear",
         [](Players& p) {
             p.Stop_button_Click(0);
             p.Query_clear_program(0, false);
         }},
    };
    const int song = addSong(QStringLiteral("Song"), 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program(0, song);
        players.Play_button_Click(0);
        seconds(3);
        ASSERT_TRUE(players.isPlaying(0));
        c.silence(players);
        // Sixty seconds is four times the threshold, so any count of that silence would have
        // opened an episode.
        seconds(60);
        EXPECT_LT(engine.outputLevels(0).peak, DeadAirGuard::kSilenceLevel);
        EXPECT_FALSE(guard.inEpisode());
        EXPECT_TRUE(guardLines().isEmpty()) << guardLines().join('\n').toStdString();
        EXPECT_TRUE(errors.entries().isEmpty());
        EXPECT_FALSE(station.exists(DeadAirGuard::kRecordFile));

        // Play undoes the choice: the same silence is dead air once it has lasted.
        players.Mute_player_Click(0, false);
        players.Query_clear_program(0, false);
        // Play on a cleared player is not a choice of silence, so the guard starts counting.
        players.Play_button_Click(0);
        seconds(15);  // silent from the first look after Play: 14 seconds
        EXPECT_FALSE(guard.inEpisode());
        seconds(1);
        EXPECT_TRUE(guard.inEpisode());
        // Sound returns, and the very next look ends the episode.
        program(0, song);
        players.Play_button_Click(0);
        seconds(1);
        EXPECT_FALSE(guard.inEpisode());
        // Empties both players and the guard's files, so the next case starts as this one did.
        startAfresh();
    }
}

TEST_F(DeadAirLadderTest, APlayerHeldAtABreakIsPresenterTimeUnlessThePilotRunsTheStation)
{
    program(0, addSong(QStringLiteral("First"), 30));
    // Between the two songs, so the player stops there once First has run out.
    program(0, 1);  // the break entry
    program(0, addSong(QStringLiteral("Second"), 600));
    players.Play_button_Click(0);
    // Forty seconds covers First's 30 s, and the break then holds the player with Second cued but
    // not playing.
    seconds(40);
    ASSERT_EQ(descriptions(0), QStringList{"Second"});
    ASSERT_FALSE(players.isPlaying(0));
    // A minute of silence at the break with the pilot off opens no episode.
    seconds(60);
    EXPECT_FALSE(guard.inEpisode());
    EXPECT_TRUE(guardLines().isEmpty());

    // Nobody talks at a break of an unattended station: the cued track is started.
    pilotOn = true;
    // With the pilot on, the count starts at the next look: the cued track starts on the sixteenth
    // look, and the line reports 15 seconds.
    seconds(15);
    EXPECT_FALSE(players.isPlaying(0));
    seconds(1);
    EXPECT_TRUE(players.isPlaying(0));
    EXPECT_EQ(guardLines(), QStringList{"Dead air for 15 seconds: next track started on Player 1"});
}

TEST_F(DeadAirLadderTest, BeforeAnythingPlayedOnlyThePilotMakesSilenceDeadAir)
{
    program(0, addSong(QStringLiteral("Waiting"), 600));
    seconds(60);
    EXPECT_FALSE(guard.inEpisode());
    players.Query_clear_program(0, false);
    // Play on an empty player still leaves nothing played, so this silence does not count either.
    players.Play_button_Click(0);  // an empty player: still nothing has played
    seconds(60);
    EXPECT_FALSE(guard.inEpisode());
    // With the pilot on, the same silence opens an episode on the sixteenth look.
    pilotOn = true;
    seconds(15);
    EXPECT_FALSE(guard.inEpisode());
    seconds(1);
    EXPECT_TRUE(guard.inEpisode());
}

TEST_F(DeadAirLadderTest, EachStepHasFiveSecondsAndTheOneThatBringsSoundBackEndsTheEpisode)
{
    // The macro file must exist for the ladder to try it. What it plays comes from macroSong
    // through the command callback.
    station.write(QStringLiteral("DeadAir.mac"), "*Play*Player 1*\r\n");
    const int silent = addSong(QStringLiteral("Silent"), 600);
    const int after = addSong(QStringLiteral("After"), 600);
    const int fill = addSong(QStringLiteral("Fill"), 600);
    const int rescue = addSong(QStringLiteral("Rescue"), 600);
    const int shortSong = addSong(QStringLiteral("Short"), 10);
    // Makes the file "Silent.wav" measure a peak of 0 on the engine, so the first case plays a
    // silent file.
    engine.setPeakOf(QStringLiteral("Silent.wav"), 0);
    const QString mac = QStringLiteral("Dead air for %1 seconds: DeadAir.mac started");
    const QString none = QStringLiteral("Dead air for %1 seconds: no default music to play");
    // The lines in said are the guard's first lines in order, and action is the third column of
    // the record row.
    struct Case
    {
        const char* name;
        std::vector<int> list;
        bool stalled;
        int defaultSong;
        int macroSong;
        int backAfter;  // seconds of silence until sound came back; 0: it did not
        QStringList said;
        QString action;
    };
    // A step that leaves silence gives the next step five seconds: in the stalled case the next
    // track at 15 s brings no sound, so the default music and the macro come at 20 s and the
    // missing alert command at 25 s. A step that has nothing to do passes to the next step in the
    // same look, as the 15 s lines of the second and third cases show. A backAfter of 16 is the
    // step at 15 s plus one look.
    const std::vector<Case> cases = {
        {"a silent file with a track after it", {silent, after}, false, 0, 0, 16,
         {"Dead air for 15 seconds: next track started on Player 1"}, "Next track"},
        {"a list that ran out, with default music", {shortSong}, false, fill, 0, 16,
         {"Dead air for 15 seconds: no track to start", "Dead air for 15 seconds: default music played on Player 1"},
         "Default music"},
        {"a list that ran out, rescued by the macro", {shortSong}, false, 0, rescue, 16,
         {"Dead air for 15 seconds: no track to start", none.arg(15), mac.arg(15)}, "DeadAir.mac"},
        {"a stalled output", {after, fill}, true, 0, 0, 0,
         {"Dead air for 15 seconds: next track started on Player 1", none.arg(20), mac.arg(20),
          "Dead air for 25 seconds: no alert command"},
         "Next track; DeadAir.mac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int entry : c.list)
            program(0, entry);
        // A stalled output counts as silent from the first look (see the check below), whatever
        // peak the engine reports.
        engine.setStalled(c.stalled);
        defaultSong = c.defaultSong;
        macroSong = c.macroSong;
        players.Play_button_Click(0);
        std::optional<QDateTime> silentFrom;
        int back = 0;
        // Stops after 60 s, or once the episode is seen to have ended.
        for (int s = 0; s < 60 && back == 0; ++s) {
            seconds(1);
            // silentFrom is the time of the first look that found silence.
            if (!silentFrom && (c.stalled || engine.outputLevels(0).peak < DeadAirGuard::kSilenceLevel))
                silentFrom = clock.now();
            // An episode cannot have ended before 15 s of silence, so the first look after that
            // with no episode marks its end. Silence from t, an episode at t+15 and sound at t+16
            // give back = 16.
            if (silentFrom && !guard.inEpisode() && clock.now() > silentFrom->addSecs(15))
                back = int(silentFrom->secsTo(clock.now()));
        }
        ASSERT_TRUE(silentFrom.has_value());
        EXPECT_EQ(back, c.backAfter);
        EXPECT_EQ(guardLines().mid(0, c.said.size()), c.said);
        // A stalled case never gets sound back from the ladder, so the test clears the stall,
        // plays a song by hand and measures the episode from silentFrom to that look.
        if (back == 0) {
            // The engineer arrives and puts music on.
            engine.setStalled(false);
            players.Query_clear_program(0, false);
            program(0, rescue);
            players.Play_button_Click(0);
            seconds(1);
            ASSERT_FALSE(guard.inEpisode());
            back = int(silentFrom->secsTo(clock.now()));
        }
        // Whichever way sound returned, the last guard line gives the length of the episode in
        // seconds.
        EXPECT_EQ(guardLines().last(), QStringLiteral("Dead air ended after %1 seconds").arg(back));
        // The record holds its header and one row per episode: start stamp, seconds and action.
        EXPECT_EQ(record(), QStringList({DeadAirGuard::kRecordHeader,
                                         stamp(*silentFrom) + ',' + QString::number(back) + ',' + c.action}));
        // A command was run exactly when one of the expected lines names DeadAir.mac.
        EXPECT_EQ(commands.isEmpty(), c.said.filter("DeadAir.mac").isEmpty());
        startAfresh();
        // The recorded commands are cleared here because startAfresh does not clear them.
        commands.clear();
    }
}

TEST_F(DeadAirLadderTest, TheRecordIsWindowsTextAndKeepsEveryEpisode)
{
    const int song = addSong(QStringLiteral("Song"), 20);
    // On each pass the 20 s song runs out, and the 40 s of silence that follow open an episode.
    // The next Play ends it, so the final Play closes the second episode.
    for (int episode = 0; episode < 2; ++episode) {
        program(0, song);
        players.Play_button_Click(0);
        seconds(60);
    }
    program(0, song);
    players.Play_button_Click(0);
    seconds(1);
    const QByteArray bytes = station.read(DeadAirGuard::kRecordFile);
    // Splitting at '\n' leaves one empty piece after a file that ends with a line end.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 4) << bytes.toStdString();  // three lines and the end after the last
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(lines[0], "Start,Seconds,Action\r");
    // With no default music, macro file or alert command set, the episode is recorded with the
    // action None.
    EXPECT_TRUE(lines[1].endsWith(",None\r")) << lines[1].toStdString();
}

TEST_F(DeadAirLadderTest, TheAlertCommandRunsWithoutAShellAndGetsTheEventAsItsLastArgument)
{
    // A program in a folder with a blank in its name, and an argument a shell would
    // take as two commands.
    const QString script = station.file(QStringLiteral("alert dir/notify.sh"));
    // The script lists every argument after the first, one per line, into a temporary file, then
    // renames it to the first argument's path. The rename keeps the test from reading a file that
    // is only partly written.
    station.write(QStringLiteral("alert dir/notify.sh"),
                  "#!/bin/sh\nout=\"$1\"\nshift\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
                  "mv \"$out.tmp\" \"$out\"\n");
    // Owner execute permission lets the script be started directly, without a shell.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString out = station.file(QStringLiteral("alert.txt"));
    const QString trap = station.file(QStringLiteral("shell-ran"));
    settings.edit([&](PlayerSettingsValues& v) {
        // The script path is quoted for the blank in its folder name. The third argument holds a
        // semicolon: had a shell read it, it would have run touch and created the trap file.
        v.deadAirCommand = QStringLiteral("\"%1\" %2 \"relay 1;touch %3\"").arg(script, out, trap);
    });
    program(0, addSong(QStringLiteral("Short"), 5));
    players.Play_button_Click(0);
    const QDateTime silentFrom = runUntilSilent();
    // Fourteen looks after the first silent one the alert has not run, and the fifteenth starts
    // it.
    seconds(14);
    EXPECT_FALSE(station.exists(QStringLiteral("alert.txt")));
    seconds(1);
    EXPECT_TRUE(guardLines().contains(QStringLiteral("Dead air for 15 seconds: alert command started: ") + script))
        << guardLines().join('\n').toStdString();

    // The program runs on its own: wait (at most a while) for what it wrote.
    QDeadlineTimer deadline(20000);
    // The script runs in real time, outside the manual clock, so this polls every 20 ms for up to
    // 20 s of wall time.
    while (!station.exists(QStringLiteral("alert.txt")) && !deadline.hasExpired())
        QThread::msleep(20);
    const QStringList arguments = readTextLines(out).value_or(QStringList{"<nothing written>"});
    // The output path was shifted off by the script. The quoted argument arrives whole, and the
    // guard's event text comes last.
    EXPECT_EQ(arguments, QStringList({"relay 1;touch " + trap,
                                      "Dead air since " + stamp(silentFrom) + ": 15 seconds without sound on air"}));
    EXPECT_FALSE(QFile::exists(trap));

    // A program that cannot start is said so, and the episode goes on.
    startAfresh();
    settings.edit([](PlayerSettingsValues& v) { v.deadAirCommand = QStringLiteral("/no/such/program --now"); });
    program(0, addSong(QStringLiteral("Again"), 5));
    players.Play_button_Click(0);
    // Twenty-one seconds pass the 15 s step while leaving the episode open, as no step brings
    // sound back.
    seconds(21);
    // The line names only the program, without its arguments.
    EXPECT_TRUE(guardLines().contains(
        QStringLiteral("Dead air for 15 seconds: alert command could not start: /no/such/program")))
        << guardLines().join('\n').toStdString();
    EXPECT_TRUE(guard.inEpisode());
}
