// The real decks over the file backend: what the players do is heard in the WAV file
// the backend writes, at real-time pace.
#include "tone_files.h"

#include "aurivo/output/audio_output.h"
#include "aurivo/output/file_backend.h"
#include "common/clock.h"
#include "common/error_log.h"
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
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace {

class DeckPlaybackTest : public ::testing::Test
{
protected:
    DeckPlaybackTest()
    {
        settings.edit([](zarvo::PlayerSettingsValues& v) {
            v.Use_volume = true;
            v.Song_fade_time = QStringLiteral("5");
        });
    }

    int addTone(const QString& name, double frequency, double seconds, double fade_out)
    {
        station.write(QStringLiteral("music/") + name + QStringLiteral(".wav"), toneWav(frequency, seconds));
        return addEntry(name, seconds, fade_out);
    }
    int addEntry(const QString& name, double seconds, double fade_out)
    {
        zarvo::CatalogueEntry entry;
        entry.display_name = name;
        entry.relative_path = QStringLiteral("music\\") + name + QStringLiteral(".wav");
        entry.directory = station.path();
        entry.duration = seconds;
        entry.fade_out = fade_out;
        entries.push_back(entry);
        return int(entries.size());
    }
    void program(int entry)
    {
        players->setLink_song(QString::number(entry));
        players->Program_Track(0, -1);
    }
    void start()
    {
        output = std::make_unique<aurivo::AudioOutput>(std::make_unique<aurivo::FileBackend>(station.path() + "out"));
        engine = std::make_unique<zarvo::AudioDeckEngine>(output.get());
        decks = std::make_unique<zarvo::MediaPlayers>(*engine);
        players = std::make_unique<zarvo::Players>(zarvo::PlayersDependencies{
            settings, colours, clock, errorLog, errors, tracks, *decks, [this](int n) -> const zarvo::CatalogueEntry* {
                return n >= 1 && n <= int(entries.size()) ? &entries[size_t(n - 1)] : nullptr;
            }});
    }
    // The player tick every 100 ms and the timing every second, until `done` or the
    // time is up.
    template <typename Done>
    bool runTicks(Done done, int milliseconds)
    {
        int count = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            players->quick_update(0);
            if (++count % 10 == 0)
                players->update_player_display_time(0);
        });
        tick.start(100);
        QDeadlineTimer deadline(milliseconds);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return done();
    }
    // Closes the device so its file is complete, and reads it back.
    std::vector<float> finish(int* rate)
    {
        const QString file = static_cast<aurivo::FileBackend&>(output->backend()).outputFile(0);
        players.reset();
        decks.reset();
        engine.reset();
        output.reset();
        return readWavLeft(file, rate);
    }
    // Start of the first 10 ms window from `from` whose level of `frequency` exceeds `level`.
    static double onset(const std::vector<float>& s, int rate, double frequency, double level, size_t from = 0)
    {
        const size_t window = size_t(rate / 100);
        for (size_t i = from; i + window <= s.size(); i += window / 4)
            if (toneLevel(s, i, window, frequency, rate) > level)
                return double(i) / rate;
        return -1;
    }

    TempStation station;
    zarvo::SystemClock clock;
    zarvo::PlayerSettings settings;
    zarvo::PlayerColours colours;
    zarvo::ErrorLog errorLog{station.file(QStringLiteral("Errors Encountered.txt")), [] { return QDateTime::currentDateTime(); }};
    zarvo::ErrorListModel errors;
    zarvo::TrackTable tracks;
    std::deque<zarvo::CatalogueEntry> entries;
    std::unique_ptr<aurivo::AudioOutput> output;
    std::unique_ptr<zarvo::AudioDeckEngine> engine;
    std::unique_ptr<zarvo::MediaPlayers> decks;
    std::unique_ptr<zarvo::Players> players;
};

} // namespace

TEST_F(DeckPlaybackTest, TheNextTrackStartsAtTheCrossOverAndTheTopFadesOnTheShapedCurve)
{
    // A: 440 Hz for 6 s, B starts 2 s before A's end; B: 880 Hz for 3 s.
    const int a = addTone(QStringLiteral("A"), 440, 6, 2);
    const int b = addTone(QStringLiteral("B"), 880, 3, 0);
    station.write(QStringLiteral("music/Bad.wav"), QByteArray("RIFF----WAVEjunkjunkjunk"));
    const int bad = addEntry(QStringLiteral("Bad"), 5, 0);
    start();
    program(bad);
    program(a);
    program(b);
    ASSERT_EQ(errors.entries(), QStringList{QStringLiteral("Err Load music\\Bad.wav")});
    ASSERT_EQ(players->listLength(0), 2);
    players->update_player_display_time(0);
    players->Play_button_Click(0);
    ASSERT_TRUE(runTicks([&] { return players->listLength(0) == 0; }, 20000));

    int rate = 0;
    const std::vector<float> heard = finish(&rate);
    ASSERT_GT(rate, 0);
    const double aStart = onset(heard, rate, 440, 0.2);
    const double bStart = onset(heard, rate, 880, 0.2);
    ASSERT_GE(aStart, 0);
    ASSERT_GT(bStart, aStart);
    // The cross-over point is 4 s into A; the player tick is 100 ms.
    EXPECT_NEAR(bStart, aStart + 4.0, 0.1 + 0.01);

    // Over the fade (2 s, the rest of A) the level falls as -100 (e/L)^2 dB, set
    // once a tick: at e the heard level lies between the curve at e and at e - 0.2 s.
    const size_t window = size_t(rate / 50);
    const double full = toneLevel(heard, size_t((aStart + 1) * rate), window, 440, rate);
    for (double e : {0.5, 1.0}) {
        const double at = bStart + e;
        const double level = toneLevel(heard, size_t(at * rate) - window / 2, window, 440, rate);
        const double db = 20 * std::log10(level / full);
        auto curve = [](double x) { return -100 * (x / 2) * (x / 2); };
        EXPECT_LE(db, curve(e - 0.2) + 1.5) << "at " << e;
        EXPECT_GE(db, curve(e) - 1.5) << "at " << e;
    }
    // B plays at full level once A is gone.
    EXPECT_NEAR(toneLevel(heard, size_t((bStart + 2.5) * rate), window, 880, rate), 0.5, 0.05);
    EXPECT_LT(toneLevel(heard, size_t((bStart + 2.5) * rate), window, 440, rate), 0.01);
}

TEST_F(DeckPlaybackTest, DecksMeasureSeekAndUnload)
{
    start();
    station.write(QStringLiteral("music/T.wav"), toneWav(440, 2.5));
    const QString path = station.file(QStringLiteral("music/T.wav"));
    engine->setFileName(0, path);
    EXPECT_EQ(engine->fileName(0), path);
    EXPECT_NEAR(engine->length(0), 2.5, 0.001);
    engine->setPosition(0, 1.25);
    EXPECT_NEAR(engine->position(0), 1.25, 1e-6);
    engine->setPosition(0, 99);  // past the end: at the end
    EXPECT_NEAR(engine->position(0), 2.5, 0.001);
    engine->setFileName(0, station.file(QStringLiteral("music/missing.wav")));
    EXPECT_EQ(engine->fileName(0), QString());
    EXPECT_EQ(engine->length(0), 0);
}

TEST_F(DeckPlaybackTest, APlayingDeckReportsItsEndOnce)
{
    start();
    station.write(QStringLiteral("music/T.wav"), toneWav(440, 0.5));
    int ended = 0;
    QObject::connect(engine.get(), &zarvo::DeckEngine::endOfMedia, [&](int deck) { ended += deck == 2 ? 1 : 100; });
    engine->setFileName(2, station.file(QStringLiteral("music/T.wav")));
    engine->play(2);
    QDeadlineTimer deadline(5000);
    while (ended == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(engine->position(2), 0.5, 0.02);
}
