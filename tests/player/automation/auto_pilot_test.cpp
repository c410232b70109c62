#include "auto_program_fixture.h"

#include "player/automation/auto_pilot.h"

#include <QSignalSpy>

using namespace zarvo;

namespace {

// The pilot over the auto program fixture; 5 March 2024 is a Tuesday. Its loads go
// into the players, so what it plays can be seen.
class AutoPilotTest : public AutoProgramFixture
{
protected:
    AutoPilotTest() : pilot(services()) { loadIntoPlayers = true; }

    AutoPilot::Services services()
    {
        return AutoPilot::Services{errorLog,
                                   errors,
                                   settings,
                                   station.path(),
                                   [this] { return clock.now(); },
                                   autoProgram,
                                   players,
                                   [this](const QString& file, int player) {
                                       appended << QStringLiteral("%1>%2").arg(file).arg(player);
                                       if (programListsIntoPlayers)
                                           programLines(player, -1, readTextLines(file).value_or(QStringList()));
                                   },
                                   [this] {
                                       ++saves;
                                       return true;
                                   },
                                   &groupTimes,
                                   [this](const QDateTime& since) {
                                       askedSince = since;
                                       return heard;
                                   }};
    }

    QStringList fileLines() const { return readTextLines(station.file(AutoPilot::kFileName)).value_or(QStringList{"<none>"}); }

    // A schedule entry for Tuesday.
    void addWindow(AutoPilot& to, QTime start, QTime end, const QString& file)
    {
        to.setWeekDay_combo(1);
        to.setA_P_end(end);
        to.setA_P_Start(start);
        to.addEntry(file);
    }
    // A plan of A at 10:00, B after it and C timed when B ends: no bracket to fill.
    QString saveItemsPlan()
    {
        addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0));
        addSong(QStringLiteral("Items\\B.wav"), AutoProgramRow::kNoDeviation, AutoProgramRow::kNoDeviation, 0);
        addSong(QStringLiteral("Items\\C.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 6, 20));
        const QString file = station.file(QStringLiteral("Items.apg"));
        EXPECT_TRUE(autoProgram.Auto_program_save(file));
        autoProgram.Clear_all_From_auto_program_Click();
        return file;
    }
    const PlayerTrack& top(int player) const { return tracks[players.slotAt(player, 0)]; }
    double total(const QStringList& lines) const
    {
        double seconds = 0;
        for (const QString& line : lines)
            seconds += lengthOf(line);
        return seconds;
    }
    // Empties both players row by row: unlike Clear, not a silence the operator chose.
    void clearPlayers()
    {
        for (int player = 0; player < kPlayerCount; ++player)
            while (players.listLength(player) > 0)
                players.Delete_track(player, players.listLength(player) - 1);
    }

    // A log group handed to Player 1 as the schedule log does: a break and its event
    // at the end, the event carrying the group's time.
    void handOverGroup(const QString& event, const QDateTime& at)
    {
        const int before = players.listLength(0);
        players.setLink_song(QStringLiteral("1"));
        players.Program_Track(0, -1);
        programLines(0, -1, {event});
        ASSERT_TRUE(groupTimes.handedOver(players, 0, before, at));
    }

    QStringList appended;
    // Program lists the pilot appends also go into the player.
    bool programListsIntoPlayers = false;
    // What the played list holds since the moment last asked.
    QStringList heard;
    QDateTime askedSince;
    int saves = 0;
    LogGroupTimes groupTimes;
    AutoPilot pilot;
};

} // namespace

TEST_F(AutoPilotTest, StartUpCreatesAMissingScheduleAndReadsAnExistingOne)
{
    pilot.load();
    EXPECT_TRUE(station.exists(AutoPilot::kFileName));
    EXPECT_TRUE(station.read(AutoPilot::kFileName).isEmpty());
    EXPECT_TRUE(pilot.A_P_Def_Mus().isEmpty());
    EXPECT_TRUE(pilot.A_P_Mus_Schedule().isEmpty());
    EXPECT_EQ(pilot.A_P_Start(), QTime(0, 0));
    EXPECT_EQ(pilot.A_P_end(), QTime(1, 0));

    station.write(AutoPilot::kFileName, "Pop\r\n<Wed 06:00:00 To 09:00:00> - /a/w.apg\r\n\r\n"
                                        "<fri 10:00:00 To 11:00:00> - /a/f.prg\r\n");
    AutoPilot second(services());
    second.load();
    EXPECT_EQ(second.A_P_Def_Mus(), "Pop");
    EXPECT_EQ(second.A_P_Mus_Schedule(),
              QStringList({"<fri 10:00:00 To 11:00:00> - /a/f.prg", "<Wed 06:00:00 To 09:00:00> - /a/w.apg"}));

    station.write(AutoPilot::kFileName, "\r\n");
    AutoPilot third(services());
    third.load();
    EXPECT_TRUE(third.A_P_Def_Mus().isEmpty());
    EXPECT_TRUE(third.A_P_Mus_Schedule().isEmpty());
}

TEST_F(AutoPilotTest, TheEditorBuildsSortedEntriesAndSavesThem)
{
    struct Step
    {
        int weekday;
        QTime start;
        QTime end;
        const char* file;
    };
    for (const Step& step : {Step{0, QTime(6, 0), QTime(9, 0), "/auto/Morning.apg"},
                             Step{4, QTime(20, 0), QTime(22, 0), "/auto/Friday.prg"},
                             Step{0, QTime(5, 0), QTime(6, 0), "/auto/Early.apg"}}) {
        pilot.setWeekDay_combo(step.weekday);
        pilot.setA_P_end(step.end);
        pilot.setA_P_Start(step.start);
        pilot.addEntry(QString::fromLatin1(step.file));
    }
    pilot.addEntry(QString());  // a cancelled dialog
    const QStringList expected = {"<Fri 20:00:00 To 22:00:00> - /auto/Friday.prg",
                                  "<Mon 05:00:00 To 06:00:00> - /auto/Early.apg",
                                  "<Mon 06:00:00 To 09:00:00> - /auto/Morning.apg"};
    EXPECT_EQ(pilot.A_P_Mus_Schedule(), expected);

    pilot.setA_P_Def_Mus(QStringLiteral("Rock"));
    ASSERT_TRUE(pilot.save());
    EXPECT_EQ(fileLines(), QStringList{"Rock"} + expected);

    pilot.setSelectedEntry(1);
    pilot.deleteSelected();
    pilot.deleteSelected();  // nothing selected any more
    EXPECT_EQ(pilot.A_P_Mus_Schedule(), QStringList({expected[0], expected[2]}));
}

TEST_F(AutoPilotTest, AStartTimeAtOrAfterTheEndMovesTheEnd)
{
    struct Case
    {
        QTime end;
        QTime start;
        QTime expectedEnd;
    };
    for (const Case& c : {Case{QTime(1, 0), QTime(23, 30), QTime(23, 59, 59)},
                          Case{QTime(12, 0), QTime(10, 0), QTime(12, 0)},
                          Case{QTime(10, 0), QTime(10, 0), QTime(11, 0)},
                          Case{QTime(1, 0), QTime(22, 59, 59), QTime(23, 59, 59)}}) {
        pilot.setA_P_end(c.end);
        pilot.setA_P_Start(c.start);
        EXPECT_EQ(pilot.A_P_end(), c.expectedEnd) << c.start.toString().toStdString();
    }
}

TEST_F(AutoPilotTest, TheSwitchIsTheAutoPilotSettingAndIsSavedAsItChanges)
{
    QSignalSpy changed(&pilot, &AutoPilot::changed);
    EXPECT_FALSE(pilot.Auto_pilot_checkbox());
    pilot.setAuto_pilot_checkbox(true);
    EXPECT_TRUE(settings.values().autoPilot);
    EXPECT_EQ(saves, 1);
    pilot.setAuto_pilot_checkbox(true);  // no change, nothing to save
    EXPECT_EQ(saves, 1);
    // A settings file read (or a script) that switches it off reaches the panel.
    settings.edit([](PlayerSettingsValues& v) { v.autoPilot = false; });
    EXPECT_FALSE(pilot.Auto_pilot_checkbox());
    EXPECT_EQ(changed.count(), 2);
    // A pilot made over settings that have it on starts on.
    settings.edit([](PlayerSettingsValues& v) { v.autoPilot = true; });
    AutoPilot restarted(services());
    EXPECT_TRUE(restarted.Auto_pilot_checkbox());
}

TEST_F(AutoPilotTest, AWindowsPlanRunsOnceIntoTheOnAirPlayerAndPlayIsPressed)
{
    // A plan of A at 10:00 and B at 10:30 (+/- 15 min) that an entry for Tuesday 06:00
    // moves to that morning.
    addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("900"), QStringLiteral("900"), moment(10, 0));
    addFill(QStringLiteral("Pop"), AutoProgramRow::kNoDeviation, AutoProgramRow::kNoDeviation, moment(10, 0));
    addSong(QStringLiteral("Items\\B.wav"), QStringLiteral("900"), QStringLiteral("900"), moment(10, 30));
    ASSERT_TRUE(autoProgram.Auto_program_save(station.file(QStringLiteral("Morning.apg"))));
    autoProgram.Clear_all_From_auto_program_Click();
    addWindow(pilot, QTime(6, 0), QTime(9, 0), station.file(QStringLiteral("Morning.apg")));
    addWindow(pilot, QTime(11, 0), QTime(12, 0), QStringLiteral("/lists/Late.prg"));

    clock.set(QDateTime(QDate(2024, 3, 5), QTime(6, 0, 5)));
    pilot.tick();
    EXPECT_TRUE(loads.empty());  // not switched on
    pilot.setAuto_pilot_checkbox(true);
    pilot.tick();
    pilot.tick();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(autoProgram.list().row(0).startText, "05/03/24 06:00:00 AM");
    EXPECT_EQ(autoProgram.list().row(2).startText, "05/03/24 06:30:00 AM");
    // Nothing played: into Player 1, whatever the panel's player, and started.
    EXPECT_EQ(autoProgram.panel().Auto_program_option_player(), 1);
    EXPECT_EQ(loads[0].player, 0);
    EXPECT_EQ(loads[0].position, -1);
    EXPECT_EQ(loads[0].lines.first(), "Items\\A.wav");
    EXPECT_EQ(loads[0].lines.last(), "Items\\B.wav");
    EXPECT_EQ(playerPaths(0), loads[0].lines);
    EXPECT_EQ(top(0).status, TrackStatus::Playing);

    // Later in the window nothing more; the next window's list goes to the player
    // playing then, which needs no Play.
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(7, 0)));
    pilot.tick();
    players.Stop_button_Click(0);
    programLines(1, -1, {QStringLiteral("Items\\C.wav")});
    players.Play_button_Click(1);
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(11, 0, 30)));
    pilot.tick();
    pilot.tick();
    EXPECT_EQ(appended, QStringList{"/lists/Late.prg>1"});
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(top(0).status, TrackStatus::Stopped);
}

TEST_F(AutoPilotTest, OutsideEveryWindowALowPlayerIsFilledFromTheDefaultMusic)
{
    pilot.setAuto_pilot_checkbox(true);
    pilot.tick();
    EXPECT_TRUE(loads.empty());  // no default music

    struct Case
    {
        const char* music;
        QString category;  // of every song drawn; empty: the template's sequence
    };
    for (const Case& c : {Case{"pop", QStringLiteral("Pop")}, Case{"MIX", QString()}}) {
        SCOPED_TRACE(c.music);
        clearPlayers();
        loads.clear();
        pilot.setA_P_Def_Mus(QString::fromLatin1(c.music));
        pilot.tick();
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].player, 0);
        EXPECT_EQ(loads[0].position, -1);
        double total = 0;
        for (qsizetype i = 0; i < loads[0].lines.size(); ++i) {
            const QString& line = loads[0].lines[i];
            EXPECT_EQ(categoryOf(line), c.category.isEmpty() ? (i % 3 == 2 ? "Pop" : "Rock") : c.category);
            total += lengthOf(line);
        }
        EXPECT_NEAR(total, AutoPilot::kFillSeconds, 1);
    }

    // A list that lasts longer than ten minutes is left alone.
    clearPlayers();
    players.setLink_song(QString::number(entryOf(QStringLiteral("Hourly\\H.wav"))));
    players.Program_Track(0, -1);
    loads.clear();
    pilot.tick();
    EXPECT_TRUE(loads.empty());
}

TEST_F(AutoPilotTest, AStartInsideAWindowCarriesOutTheRestOfIt)
{
    // The window runs A 06:00-06:03, B to 06:06:20, C to 06:10:20.
    const QString plan = saveItemsPlan();
    struct Case
    {
        const char* name;
        QTime now;
        bool onAtStart;          // the program starts with AUTO_PILOT on; else switched on
        QStringList playerHolds;  // what the player has already (a recovered list)
        QStringList added;
    };
    const QString A = QStringLiteral("Items\\A.wav"), B = QStringLiteral("Items\\B.wav"),
                  C = QStringLiteral("Items\\C.wav");
    for (const Case& c : {Case{"switched on at 06:04", QTime(6, 4), false, {}, {B, C}},
                          Case{"program start at 06:07", QTime(6, 7), true, {}, {C}},
                          Case{"switched on at 06:04, 3 min in the player", QTime(6, 4), false, {A}, {C}},
                          Case{"switched on in the first minute", QTime(6, 0, 30), false, {A}, {A, B, C}},
                          Case{"program start after the window", QTime(9, 0, 1), true, {}, {}}}) {
        SCOPED_TRACE(c.name);
        clearPlayers();
        loads.clear();
        programLines(0, -1, c.playerHolds);
        settings.edit([&](PlayerSettingsValues& v) { v.autoPilot = c.onAtStart; });
        AutoPilot started(services());
        addWindow(started, QTime(6, 0), QTime(9, 0), plan);
        clock.set(QDateTime(QDate(2024, 3, 5), c.now));
        started.tick();
        if (!c.onAtStart) {
            EXPECT_TRUE(loads.empty());
            started.setAuto_pilot_checkbox(true);
            started.tick();
        }
        started.tick();
        if (c.added.isEmpty()) {
            EXPECT_TRUE(loads.empty());
            continue;
        }
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].lines, c.added);
        EXPECT_EQ(playerPaths(0), c.playerHolds + c.added);
        EXPECT_EQ(top(0).status, TrackStatus::Playing);
    }
}

TEST_F(AutoPilotTest, TheDefaultMusicAlsoFillsAWindowWhosePlanRunsShortButNotPastTheNextWindow)
{
    // A window whose plan is A alone, 09:00 to 10:00, and one starting at 11:00.
    addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0));
    ASSERT_TRUE(autoProgram.Auto_program_save(station.file(QStringLiteral("Short.apg"))));
    autoProgram.Clear_all_From_auto_program_Click();
    addWindow(pilot, QTime(9, 0), QTime(10, 0), station.file(QStringLiteral("Short.apg")));
    addWindow(pilot, QTime(11, 0), QTime(12, 0), QStringLiteral("/lists/Late.prg"));
    pilot.setA_P_Def_Mus(QStringLiteral("Pop"));
    pilot.setAuto_pilot_checkbox(true);
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 0, 5)));
    pilot.tick();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].lines, QStringList{"Items\\A.wav"});
    EXPECT_EQ(loads[1].player, 0);
    for (const QString& line : loads[1].lines)
        EXPECT_EQ(categoryOf(line), "Pop") << line.toStdString();
    // Half an hour of music from what was left: A's three minutes.
    EXPECT_NEAR(total(loads[1].lines), AutoPilot::kFillSeconds - 180, 1);

    // Close to the next window the fill ends where the window begins.
    clearPlayers();
    loads.clear();
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 40)));
    pilot.tick();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NEAR(total(loads[0].lines), 20 * 60, 1);
    EXPECT_EQ(top(0).status, TrackStatus::Playing);

    // A player the operator stopped gets its music but stays stopped.
    players.Stop_button_Click(0);
    clearPlayers();
    loads.clear();
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 41)));
    pilot.tick();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NE(top(0).status, TrackStatus::Playing);
}

TEST_F(AutoPilotTest, WithNoSongToReplayTheLeastRecentlyPlayedAreUsedAndSaidOnceAnHour)
{
    // Three's songs may come back once an hour; each was played within the hour.
    const double now = moment(9, 0);
    const std::vector<std::pair<const char*, int>> playedMinutesAgo = {{"T1", 10}, {"T2", 30}, {"T3", 20}};
    for (const auto& [name, minutes] : playedMinutesAgo) {
        CatalogueEntry& e = catalogue->entry(entryOf(QStringLiteral("Three\\%1.wav").arg(QLatin1String(name))));
        e.replay_interval = 3600;
        e.played = true;
        e.next_play_time = now - minutes / 1440.0 + 1 / 24.0;
    }
    // The least recently played first, as far as the time asked for.
    EXPECT_EQ(autoProgram.fillPlayerFromDefault(0, QStringLiteral("three"), 150, -1),
              AutoProgram::DefaultFill::LeastRecentlyPlayed);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].lines, QStringList({"Three\\T2.wav", "Three\\T3.wav"}));
    EXPECT_TRUE(errors.entries().isEmpty());  // no run messages for unattended fills
    EXPECT_EQ(autoProgram.fillPlayerFromDefault(0, QStringLiteral("No such music"), 150, -1),
              AutoProgram::DefaultFill::Nothing);

    // The pilot fills every minute (the player is emptied in between) and says so once
    // an hour.
    clearPlayers();
    pilot.setA_P_Def_Mus(QStringLiteral("Three"));
    pilot.setAuto_pilot_checkbox(true);
    const QString said =
        QStringLiteral("Auto Pilot: no song of Three may be played again yet; the least recently played are used");
    for (int minute = 0; minute < 60; ++minute) {
        clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 0)).addSecs(60 * minute));
        pilot.tick();
        ASSERT_FALSE(playerPaths(0).isEmpty());
        clearPlayers();
    }
    EXPECT_EQ(errors.entries(), QStringList{said});
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    pilot.tick();
    EXPECT_EQ(errors.entries(), QStringList({said, said}));
    const QString log = QString::fromLatin1(station.read(QStringLiteral("Errors Encountered.txt")));
    EXPECT_EQ(log.count(said), 2);
}

TEST_F(AutoPilotTest, MusicReachesALogGroupAndTheGroupCutsInOnItsTime)
{
    pilot.setAuto_pilot_checkbox(true);
    pilot.setA_P_Def_Mus(QStringLiteral("Rock"));
    const QDateTime due(QDate(2024, 3, 5), QTime(9, 20, 0));
    handOverGroup(QStringLiteral("Items\\A.wav"), due);

    // Twenty minutes to the group: music up to it and a little past, in before its
    // break, and on air.
    pilot.tick();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].player, 0);
    EXPECT_EQ(loads[0].position, 0);
    EXPECT_NEAR(total(loads[0].lines), 1200 + AutoPilot::kOverrunSeconds, 1);
    QStringList rows = playerPaths(0);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.mid(0, rows.size() - 2), loads[0].lines);
    EXPECT_EQ(tracks[players.slotAt(0, int(rows.size()) - 2)].kind(), RowKind::Break);
    EXPECT_EQ(rows.last(), "Items\\A.wav");
    EXPECT_EQ(top(0).status, TrackStatus::Playing);
    // Enough: nothing more goes in while the music reaches the group.
    pilot.tick();
    EXPECT_EQ(loads.size(), 1u);

    // Not a moment early; on its time everything before it gives way.
    clock.set(due.addMSecs(-100));
    pilot.airDueLogGroups();
    EXPECT_EQ(playerPaths(0), rows);
    clock.set(due);
    pilot.airDueLogGroups();
    EXPECT_EQ(playerPaths(0), QStringList{"Items\\A.wav"});
    EXPECT_EQ(top(0).status, TrackStatus::Playing);

    // On air, the group is done with: what follows it is the ordinary fill at the end.
    loads.clear();
    pilot.tick();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].position, -1);
}

TEST_F(AutoPilotTest, AGroupTimeBelongsToItsRowOnly)
{
    // A row that left its player, or whose slot another track took, is no group.
    const QDateTime due(QDate(2024, 3, 5), QTime(9, 20, 0));
    handOverGroup(QStringLiteral("Items\\A.wav"), due);
    ASSERT_TRUE(groupTimes.nextGroup(players, 0).has_value());
    EXPECT_EQ(groupTimes.nextGroup(players, 0)->position, 1);
    EXPECT_EQ(groupTimes.nextGroup(players, 0)->at, due);
    EXPECT_FALSE(groupTimes.nextGroup(players, 1).has_value());
    players.Delete_track(0, 1);
    programLines(0, -1, {QStringLiteral("Items\\B.wav")});
    EXPECT_FALSE(groupTimes.nextGroup(players, 0).has_value());

    // An event whose file did not go in leaves nothing to time.
    clearPlayers();
    const int before = players.listLength(0);
    players.setLink_song(QStringLiteral("1"));
    players.Program_Track(0, -1);
    EXPECT_FALSE(groupTimes.handedOver(players, 0, before, due));
    EXPECT_FALSE(groupTimes.handedOver(players, 0, players.listLength(0), due));

    // Without the pilot a group waits for the presenter, as a break does.
    clearPlayers();
    handOverGroup(QStringLiteral("Items\\A.wav"), due);
    clock.set(due.addSecs(5));
    pilot.airDueLogGroups();
    EXPECT_EQ(players.listLength(0), 2);
    EXPECT_NE(top(0).status, TrackStatus::Playing);
}

TEST_F(AutoPilotTest, AProgramListWindowStartedLateGivesWhatHasNeitherAiredNorWaits)
{
    programListsIntoPlayers = true;
    station.write(QStringLiteral("Late.prg"), "Items\\A.wav\r\nItems\\B.wav\r\nItems\\C.wav\r\n");
    addWindow(pilot, QTime(11, 0), QTime(12, 0), station.file(QStringLiteral("Late.prg")));
    pilot.setAuto_pilot_checkbox(true);

    // Started again at 11:20: A aired at the window's start, B waits in the list the
    // recovery file gave back.
    programLines(0, -1, {QStringLiteral("Items\\B.wav")});
    heard = {QStringLiteral("items\\a.wav")};
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(11, 20)));
    pilot.tick();
    EXPECT_EQ(askedSince, QDateTime(QDate(2024, 3, 5), QTime(11, 0)));
    EXPECT_EQ(playerPaths(0), (QStringList{"Items\\B.wav", "Items\\C.wav"}));

    // In its first minute a window gives its whole list, whatever aired before it.
    clearPlayers();
    addWindow(pilot, QTime(13, 0), QTime(14, 0), station.file(QStringLiteral("Late.prg")));
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(13, 0, 30)));
    pilot.tick();
    EXPECT_EQ(playerPaths(0), (QStringList{"Items\\A.wav", "Items\\B.wav", "Items\\C.wav"}));
}
