// The real decks over the file backend: what the players do is heard in the WAV file
// the backend writes, at real-time pace.
#include "tone_files.h"

#include "aurivo/decoders/ffmpeg_audio_reader.h"
#include "aurivo/output/audio_output.h"
#include "aurivo/output/fade_curve.h"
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
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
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
    // `pace`: the cards run that many times faster than real time, as for an
    // accelerated station.
    void start(double pace = 1.0)
    {
        output = std::make_unique<aurivo::AudioOutput>(std::make_unique<aurivo::FileBackend>(
            station.path() + "out", aurivo::FileBackend::kDefaultSampleRate, pace));
        engine = std::make_unique<zarvo::AudioDeckEngine>(output.get());
        decks = std::make_unique<zarvo::MediaPlayers>(*engine);
        players = std::make_unique<zarvo::Players>(zarvo::PlayersDependencies{
            settings, colours, stationClock, errorLog, errors, tracks, *decks, [this](int n) -> const zarvo::CatalogueEntry* {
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
    static long firstNonZero(const std::vector<float>& s, size_t from)
    {
        for (size_t i = from; i < s.size(); ++i)
            if (s[i] != 0.0f)
                return long(i);
        return -1;
    }
    // Runs the event loop for a while.
    static void wait(int milliseconds)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    TempStation station;
    zarvo::SystemClock clock;
    zarvo::PlayerSettings settings;
    zarvo::StationClock stationClock{clock, settings};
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
    // Each tone starts with a zero sample and goes on with non-zero ones, so the frame
    // A starts on is exact; B is found as what is left once A, faded, is taken away.
    const long aStart = firstNonZero(heard, 0) - 1;
    ASSERT_GE(aStart, 0);
    const long cross = aStart + 4 * rate;  // the cross-over point is 4 s into A
    auto toneAt = [&](double frequency, long frame) { return 0.5 * std::sin(2 * M_PI * frequency * double(frame) / rate); };
    auto lsb = [](double x) { return std::lrint(x * 32767) / 32768.0; };  // as the tone file holds it
    auto aHeard = [&](long f) {
        const long at = f - aStart;
        if (at < 0 || at >= 6 * rate)
            return 0.0;
        // Over the fade (the 2 s rest of A) the level falls as -100 (e/L)^2 dB.
        const double e = std::max(0.0, double(at - 4 * rate) / double(2 * rate));
        return lsb(toneAt(440, at)) * aurivo::FadeCurve::gainOf(-10000 * std::min(1.0, e * e));
    };
    long bStart = -1;
    for (long f = cross - rate; f < cross + rate && bStart < 0; ++f)
        if (std::fabs(heard[size_t(f)] - aHeard(f)) > 4.0 / 32768)
            bStart = f - 1;
    ASSERT_GE(bStart, 0);
    const double startErrorMs = 1000.0 * double(bStart - cross) / rate;
    EXPECT_LE(std::fabs(startErrorMs), 1.0) << "B started " << startErrorMs << " ms off the cross-over frame";
    // Sample by sample: A on its curve plus B at full level, to the quantisation step.
    long worst = 0;
    double worstError = 0;
    for (long f = aStart; f < std::min<long>(long(heard.size()), bStart + 3 * rate); ++f) {
        const long b = f - bStart;
        const double expected = aHeard(f) + (b >= 0 && b < 3 * rate ? lsb(toneAt(880, b)) : 0.0);
        const double error = std::fabs(heard[size_t(f)] - expected);
        if (error > worstError) {
            worstError = error;
            worst = f;
        }
    }
    EXPECT_LE(worstError * 32768, 3.0) << "off the curve at " << double(worst - cross) / rate << " s from the cross-over";
}

TEST_F(DeckPlaybackTest, ADeckAtMinus20dBIsNeverHeardLouderEvenAcrossLoadsAndSeeks)
{
    start();
    station.write(QStringLiteral("music/T.wav"), toneWav(440, 2.0, 0.9));
    const QString path = station.file(QStringLiteral("music/T.wav"));
    engine->setVolume(0, -2000);
    engine->setFileName(0, path);
    engine->play(0);
    wait(300);
    engine->setPosition(0, 1.0);
    wait(200);
    engine->setFileName(0, path);
    engine->play(0);
    wait(300);
    int rate = 0;
    const std::vector<float> heard = finish(&rate);
    ASSERT_GT(heard.size(), size_t(rate / 2));
    float loudest = 0;
    for (float x : heard)
        loudest = std::max(loudest, std::fabs(x));
    EXPECT_GT(loudest, 0.085f);
    EXPECT_LE(loudest, 0.09f + 2.0f / 32768) << "-20 dB of a 0.9 tone";
}

TEST_F(DeckPlaybackTest, StopEndsPlaybackAndRewinds)
{
    start();
    station.write(QStringLiteral("music/T.wav"), toneWav(440, 2.0));
    engine->setFileName(6, station.file(QStringLiteral("music/T.wav")));
    engine->play(6);
    wait(600);
    // Well under the 0.6 s waited: a loaded machine starts the device late.
    EXPECT_GT(engine->position(6), 0.2);
    engine->stop(6);
    EXPECT_EQ(engine->position(6), 0.0);
    wait(100);
    EXPECT_EQ(engine->position(6), 0.0) << "stopped means not playing";
    engine->play(6);
    wait(200);
    EXPECT_GT(engine->position(6), 0.05);
    EXPECT_LT(engine->position(6), 0.4) << "played again from its start";
}

TEST_F(DeckPlaybackTest, OutputLevelsFollowWhatIsPlayed)
{
    start();
    station.write(QStringLiteral("music/T.wav"), toneWav(440, 1.0, 0.5));
    engine->setFileName(0, station.file(QStringLiteral("music/T.wav")));
    engine->play(0);
    wait(500);
    const aurivo::OutputLevels playing = engine->outputLevels(0);
    EXPECT_GT(playing.windows, 0u);
    EXPECT_NEAR(playing.peak, 0.5, 0.01);
    EXPECT_NEAR(playing.rms, 0.5 / std::sqrt(2.0), 0.02);
    bool ended = false;
    QObject::connect(engine.get(), &zarvo::DeckEngine::endOfMedia, [&](int deck) { ended = ended || deck == 0; });
    QDeadlineTimer deadline(5000);
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The meter's windows after the last sound.
    wait(300);
    const aurivo::OutputLevels after = engine->outputLevels(0);
    EXPECT_GT(after.windows, playing.windows);
    EXPECT_EQ(after.peak, 0.0f) << "silence once the file has ended";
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

TEST_F(DeckPlaybackTest, AnMp3LoadsByItsHeaderAndTakesItsCountedLengthOnceTheDeckHasReadIt)
{
    // A VBR MP3 without a Xing header: the header only estimates the length from the
    // bit rate, and counting it means reading the whole file, which the window thread
    // leaves to the deck's worker.
    const QString path = station.file(QStringLiteral("music/vbr.mp3"));
    ASSERT_TRUE(QDir().mkpath(station.file(QStringLiteral("music"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(AURIVO_FIXTURE_DIR "/vbr_plain.mp3"), path));
    auto lengthOf = [&](aurivo::FfmpegAudioReader::LengthRule rule) {
        aurivo::FfmpegAudioReader reader;
        EXPECT_EQ(reader.open(path, nullptr, rule), aurivo::FfmpegAudioReader::OpenResult::Ok);
        return double(reader.totalFrames()) / reader.sampleRate();
    };
    const double estimate = lengthOf(aurivo::FfmpegAudioReader::LengthRule::FromHeader);
    const double counted = lengthOf(aurivo::FfmpegAudioReader::LengthRule::Counted);
    ASSERT_GT(std::abs(estimate - counted), 0.01) << "the fixture must show the estimate's error";

    start();
    // The silent probe deck only measures: it counts at once (to the millisecond its
    // decoder reports lengths in).
    decks->media_player_filename(zarvo::kProbeDeck, path);
    EXPECT_NEAR(decks->media_player_duration(zarvo::kProbeDeck), counted, 0.001);
    decks->media_player_filename(zarvo::kProbeDeck, QString());

    // A player's track: the tick takes the count over whatever the load gave.
    const int entry = addEntry(QStringLiteral("vbr"), 0, 0);
    entries.back().relative_path = QStringLiteral("music\\vbr.mp3");
    program(entry);
    ASSERT_TRUE(players->tracks().inUse(players->slotAt(0, 0)));
    const zarvo::PlayerTrack& track = players->tracks()[players->slotAt(0, 0)];
    EXPECT_TRUE(runTicks([&] { return std::abs(track.duration - counted) < 0.001; }, 3000)) << track.duration;
    EXPECT_NEAR(engine->length(track.deck), counted, 0.001);
    // Played to its end, the deck stops at the counted length.
    engine->setPosition(track.deck, counted - 0.2);
    players->Play_button_Click(0);
    EXPECT_TRUE(runTicks([&] { return players->listLength(0) == 0; }, 5000));
}

TEST_F(DeckPlaybackTest, AChainedOggFileLastsAsLongAsItsPartsAndItsLastPartIsHeard)
{
    // 20 s of 44.1 kHz stereo at 440 Hz, then 15 s of 22.05 kHz mono at 1000 Hz: the
    // deck's length is both parts' own, and the end of the second part is played.
    const QString path = station.file(QStringLiteral("music/chained.ogg"));
    ASSERT_TRUE(QDir().mkpath(station.file(QStringLiteral("music"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(AURIVO_FIXTURE_DIR "/chained.ogg"), path));
    start();
    decks->media_player_filename(zarvo::kProbeDeck, path);
    EXPECT_NEAR(decks->media_player_duration(zarvo::kProbeDeck), 35.0, 0.01);
    decks->media_player_filename(zarvo::kProbeDeck, QString());

    const int entry = addEntry(QStringLiteral("chained"), 0, 0);
    entries.back().relative_path = QStringLiteral("music\\chained.ogg");
    program(entry);
    ASSERT_TRUE(players->tracks().inUse(players->slotAt(0, 0)));
    const zarvo::PlayerTrack& track = players->tracks()[players->slotAt(0, 0)];
    EXPECT_NEAR(engine->length(track.deck), 35.0, 0.01);
    engine->setPosition(track.deck, 34.0);
    players->Play_button_Click(0);
    EXPECT_TRUE(runTicks([&] { return players->listLength(0) == 0; }, 8000));

    int rate = 0;
    const std::vector<float> heard = finish(&rate);
    ASSERT_GT(rate, 0);
    const long first = firstNonZero(heard, 0);
    ASSERT_GE(first, 0) << "the last second is heard";
    int crossings = 0;
    long last = first;
    for (size_t i = size_t(first) + 1; i < heard.size(); ++i) {
        if (heard[i - 1] < 0 && heard[i] >= 0)
            ++crossings;
        if (heard[i] != 0.0f)
            last = long(i);
    }
    const double seconds = double(last - first) / rate;
    EXPECT_NEAR(seconds, 1.0, 0.15);
    EXPECT_NEAR(crossings / seconds, 1000, 30) << "the second part's tone";
}

TEST_F(DeckPlaybackTest, APlayingDeckReportsItsEndOnce)
{
    // A cart deck: nothing here stops it at its end, so it stays where it ended. (The
    // players stop theirs, and a stopped deck is rewound.)
    start();
    station.write(QStringLiteral("music/T.wav"), toneWav(440, 0.5));
    const int cartDeck = zarvo::kFirstCartDeck + 1;
    int ended = 0;
    QObject::connect(engine.get(), &zarvo::DeckEngine::endOfMedia,
                     [&](int deck) { ended += deck == cartDeck ? 1 : 100; });
    engine->setFileName(cartDeck, station.file(QStringLiteral("music/T.wav")));
    engine->play(cartDeck);
    QDeadlineTimer deadline(5000);
    while (ended == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(engine->position(cartDeck), 0.5, 0.02);
}

TEST_F(DeckPlaybackTest, AFileWhoseHeaderNoDeviceCouldPlayIsRefusedAndTheNextTrackPlays)
{
    // Headers found by fuzzing: a sample rate that asked for 2 GB of buffers, and
    // 32,768 channels whose block did not fit its 16-bit field. And a coded format no
    // decoder knows, which the header alone gives away (the converter is only opened
    // once the deck's worker has the file).
    QByteArray huge = toneWav(440, 0.1);
    qToLittleEndian<std::uint32_t>(0x40000000, huge.data() + 24);
    QByteArray wide = toneWav(440, 0.1);
    qToLittleEndian<std::uint16_t>(32768, wide.data() + 22);
    qToLittleEndian<std::uint16_t>(32768, wide.data() + 32);
    QByteArray coded = toneWav(440, 0.1);
    qToLittleEndian<std::uint16_t>(0x7A7A, coded.data() + 20);
    station.write(QStringLiteral("music/Huge.wav"), huge);
    station.write(QStringLiteral("music/Wide.wav"), wide);
    station.write(QStringLiteral("music/Coded.wav"), coded);
    const int hugeEntry = addEntry(QStringLiteral("Huge"), 5, 0);
    const int wideEntry = addEntry(QStringLiteral("Wide"), 5, 0);
    const int codedEntry = addEntry(QStringLiteral("Coded"), 5, 0);
    const int a = addTone(QStringLiteral("A"), 440, 1, 0);
    start();
    program(hugeEntry);
    program(wideEntry);
    program(codedEntry);
    program(a);
    ASSERT_EQ(errors.entries(),
              QStringList({QStringLiteral("Err Load music\\Huge.wav"), QStringLiteral("Err Load music\\Wide.wav"),
                           QStringLiteral("Err Load music\\Coded.wav")}));
    // Each is named once in the error log too.
    const QByteArray log = station.read(QStringLiteral("Errors Encountered.txt"));
    for (const char* name : {"Huge.wav", "Wide.wav", "Coded.wav"})
        EXPECT_EQ(log.count(("Function Que_Tracks() Can't load " + station.file(QStringLiteral("music/")) + name).toUtf8()), 1)
            << log.constData();
    ASSERT_EQ(players->listLength(0), 1);
    players->update_player_display_time(0);
    players->Play_button_Click(0);
    ASSERT_TRUE(runTicks([&] { return players->listLength(0) == 0; }, 10000));

    int rate = 0;
    const std::vector<float> heard = finish(&rate);
    ASSERT_GT(rate, 0);
    // The good track after the two refused ones is heard.
    EXPECT_GE(firstNonZero(heard, 0), 0);
}

TEST_F(DeckPlaybackTest, OnACardTwentyTimesFasterEverySampleIsStillPlayedOnceAndInOrder)
{
    start(20);
    const double seconds = 3;
    station.write(QStringLiteral("music/T.wav"), toneWav(440, seconds));
    bool ended = false;
    QObject::connect(engine.get(), &zarvo::DeckEngine::endOfMedia, [&](int deck) { ended = ended || deck == 0; });
    engine->setFileName(0, station.file(QStringLiteral("music/T.wav")));
    engine->play(0);
    QDeadlineTimer deadline(20000);
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(ended);

    int rate = 0;
    const std::vector<float> heard = finish(&rate);
    ASSERT_EQ(rate, aurivo::FileBackend::kDefaultSampleRate);
    const long start = firstNonZero(heard, 0) - 1;
    ASSERT_GE(start, 0);
    const long frames = long(seconds * rate);
    ASSERT_GE(long(heard.size()), start + frames);
    long worst = -1;
    double worstError = 0;
    for (long i = 0; i < frames; ++i) {
        const double expected = std::lrint(0.5 * std::sin(2 * M_PI * 440 * double(i) / rate) * 32767) / 32768.0;
        const double error = std::fabs(heard[size_t(start + i)] - expected);
        if (error > worstError) {
            worstError = error;
            worst = i;
        }
    }
    EXPECT_LE(worstError * 32768, 1.0) << "a gap or a repeat " << double(worst) / rate << " s into the tone";
    EXPECT_EQ(firstNonZero(heard, size_t(start + frames)), -1) << "something played after the tone's end";
}
