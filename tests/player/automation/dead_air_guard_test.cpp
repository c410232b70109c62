// The dead-air guard over the real decks and the file backend: a track of silence on
// air is noticed by the output meters and the next track started; a muted player is
// silent at the meters but left alone.
#include "../players/tone_files.h"

#include "aurivo/output/audio_output.h"
#include "aurivo/output/file_backend.h"
#include "common/clock.h"
#include "common/error_log.h"
#include "player/automation/dead_air_guard.h"
#include "player/catalogue/catalogue_entry.h"
#include "player/models/error_list_model.h"
#include "player/models/player_settings.h"
#include "player/players/audio_deck_engine.h"
#include "player/players/media_players.h"
#include "player/players/players.h"
#include "tests/support/temp_station.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <deque>

using namespace zarvo;

namespace {

class DeadAirGuardTest : public ::testing::Test
{
protected:
    DeadAirGuardTest()
    {
        // A one-second threshold keeps each run down to a few seconds of wall time; the value is
        // text, and "0" switches the guard off in the second test.
        settings.edit([](PlayerSettingsValues& v) { v.Dead_air_seconds = QStringLiteral("1"); });
        // The output writes through a file backend at the station path with "out" appended, so the
        // real deck chain runs with no sound device.
        output = std::make_unique<aurivo::AudioOutput>(std::make_unique<aurivo::FileBackend>(station.path() + "out"));
        engine = std::make_unique<AudioDeckEngine>(output.get());
        decks = std::make_unique<MediaPlayers>(*engine);
        // The catalogue lookup is 1-based: number n gives entries[n-1], and anything outside
        // 1..size gives nullptr. After two program() calls, 2 gives the second entry and 3 gives
        // nullptr.
        players = std::make_unique<Players>(PlayersDependencies{
            settings, colours, stationClock, errorLog, errors, tracks, *decks, [this](int n) -> const CatalogueEntry* {
                return n >= 1 && n <= int(entries.size()) ? &entries[size_t(n - 1)] : nullptr;
            }});
        // The guard gets the wall clock and the station folder, and false from the two callbacks
        // that the ladder test uses for the pilot and the default music. Its command runner only
        // records each command in commands.
        guard = std::make_unique<DeadAirGuard>(DeadAirGuard::Services{
            errorLog, errors, settings, *players, *engine, [] { return QDateTime::currentDateTime(); }, station.path(),
            [] { return false; }, [this](int) { return false; },
            [this](const QString& command) { commands << command; }});
    }
    // Releases the chain in the reverse of its building, so each part goes before the parts it was
    // built over: the guard and players before the decks, the engine and the output.
    ~DeadAirGuardTest() override
    {
        guard.reset();
        players.reset();
        decks.reset();
        engine.reset();
        output.reset();
    }

    // Writes a 440 Hz tone of the given amplitude and length under music/, catalogues it as the
    // next entry and programs it on player 0. Amplitude 0 gives a track of silence.
    void program(const QString& name, double amplitude, double seconds)
    {
        station.write(QStringLiteral("music/") + name + QStringLiteral(".wav"), toneWav(440, seconds, amplitude));
        CatalogueEntry entry;
        entry.display_name = name;
        entry.relative_path = QStringLiteral("music\\") + name + QStringLiteral(".wav");
        entry.directory = station.path();
        entry.duration = seconds;
        entries.push_back(entry);
        // After push_back, entries.size() is the new entry's 1-based number, which is the number
        // the lookup expects. A deque keeps earlier elements in place as it grows, so pointers the
        // lookup has handed out stay valid.
        players->setLink_song(QString::number(entries.size()));
        players->Program_Track(0, -1);
    }

    // The player tick every 100 ms and the guard every 250 ms, for a while.
    void run(int milliseconds)
    {
        QDeadlineTimer deadline(milliseconds);
        int ticks = 0;
        // Each pass sleeps 50 ms and spends up to 5 ms on events. quick_update runs on every pass,
        // the display-time update on every tenth pass and the guard on every second pass, all in
        // real time.
        while (!deadline.hasExpired()) {
            players->quick_update(0);
            if (++ticks % 10 == 0)
                players->update_player_display_time(0);
            if (ticks % 2 == 0)
                guard->tick();
            // Lets queued events of the output chain run on this thread between ticks.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(50);
        }
    }

    // Gives the description of the track in player 0's first slot, or an empty string when that
    // slot holds nothing.
    QString top() const
    {
        const int slot = players->slotAt(0, 0);
        return tracks.inUse(slot) ? tracks[slot].description : QString();
    }

    TempStation station;
    SystemClock clock;
    PlayerSettings settings;
    StationClock stationClock{clock, settings};
    PlayerColours colours;
    // The log file is read back by the first test to find the "Dead air" entry.
    ErrorLog errorLog{station.file(QStringLiteral("Errors Encountered.txt")), [] { return QDateTime::currentDateTime(); }};
    ErrorListModel errors;
    TrackTable tracks;
    std::deque<CatalogueEntry> entries;
    QStringList commands;
    std::unique_ptr<aurivo::AudioOutput> output;
    std::unique_ptr<AudioDeckEngine> engine;
    std::unique_ptr<MediaPlayers> decks;
    std::unique_ptr<Players> players;
    std::unique_ptr<DeadAirGuard> guard;
};

} // namespace

TEST_F(DeadAirGuardTest, ASilentTrackOnAirIsReportedAndTheNextTrackStarted)
{
    // The silent track is first in the program, so dead air starts as soon as Play is pressed; the
    // tone waits behind it for the guard to start it.
    program(QStringLiteral("Silence"), 0, 8);
    program(QStringLiteral("Tone"), 0.5, 8);
    players->Play_button_Click(0);
    run(3000);
    EXPECT_EQ(top(), "Tone");
    EXPECT_EQ(tracks[players->slotAt(0, 0)].status, TrackStatus::Playing);
    ASSERT_GE(errors.entries().size(), 3);
    // Only the first two entries are pinned, an empty line and then "Dead air"; any later entries
    // are left unchecked.
    EXPECT_EQ(errors.entries().mid(0, 2), QStringList({"", "Dead air"}));
    EXPECT_TRUE(station.read(QStringLiteral("Errors Encountered.txt")).contains("Dead air"));

    // Sound on air is left alone.
    errors.clear();
    // With the tone on air the meters stay above the silence level, so another two seconds add no
    // entries.
    run(2000);
    EXPECT_TRUE(errors.entries().isEmpty());
    EXPECT_EQ(top(), "Tone");
}

TEST_F(DeadAirGuardTest, AMutedToneIsSilentOnTheMixerButTheOperatorsChoiceAndZeroSwitchesTheGuardOff)
{
    program(QStringLiteral("Tone"), 0.5, 8);
    players->Play_button_Click(0);
    run(1000);
    // After a second of the tone, device 0 measures a peak at or above the guard's silence level,
    // so the later drop can only come from the mute.
    EXPECT_GE(engine->outputLevels(engine->outputDevice(0)).peak, DeadAirGuard::kSilenceLevel);
    players->Mute_player_Click(0, true);
    run(2500);
    // What the device plays is measured after the deck's gain: the mute is silence...
    EXPECT_LT(engine->outputLevels(engine->outputDevice(0)).peak, DeadAirGuard::kSilenceLevel);
    // ...that the operator chose.
    EXPECT_TRUE(errors.entries().isEmpty());
    EXPECT_EQ(top(), "Tone");
    EXPECT_EQ(tracks[players->slotAt(0, 0)].status, TrackStatus::Playing);

    // With a threshold of "0" the guard stays off. The silent track that follows stays on air for
    // 2.5 s, and no command runs and no error is listed.
    settings.edit([](PlayerSettingsValues& v) { v.Dead_air_seconds = QStringLiteral("0"); });
    players->Mute_player_Click(0, false);
    // Player 0 is unmuted and cleared first, so the second case starts from an empty program.
    players->Query_clear_program(0, false);
    program(QStringLiteral("Silence"), 0, 8);
    program(QStringLiteral("Tone"), 0.5, 8);
    players->Play_button_Click(0);
    run(2500);
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_TRUE(errors.entries().isEmpty());
    EXPECT_EQ(top(), "Silence");
}
