// Prints how far from its cross-over frame each next track started over 50 segues (read
// from the sound the device played), the longest time any engine call takes on the
// window thread over 1,000 loads and seeks, and the CPU time of four player decks and
// nine cart decks playing at once. Runs on the file backend at real-time pace (about
// 100 seconds).
//
//   players_bench [segues|calls|cpu]   (one part only)
#include "tests/player/players/tone_files.h"

#include "bench/aurivo/bench_files.h"

#include "aurivo/output/audio_output.h"
#include "aurivo/output/file_backend.h"
#include "common/clock.h"
#include "common/error_log.h"
#include "player/catalogue/catalogue_entry.h"
#include "player/models/error_list_model.h"
#include "player/models/player_colours.h"
#include "player/models/player_settings.h"
#include "player/players/audio_deck_engine.h"
#include "player/players/media_players.h"
#include "player/players/players.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <string>

namespace {

constexpr int kSegues = 50;
constexpr double kTrackSeconds = 2.0;
constexpr double kFadeOut = 0.5;

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void pumpFor(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Finds every segue in what the device played: each track is a tone whose first
// sample is 0 and the next ones are not, so with the tracks before it known exactly,
// the next one shows as the first sample where the sound leaves what they make.
std::string measureSegues(const QString& heardFile)
{
    int rate = 0;
    const std::vector<float> heard = readWavLeft(heardFile, &rate);
    if (heard.empty() || rate <= 0)
        return "segues: nothing heard\n";
    const long length = std::lround(kTrackSeconds * rate);
    const long crossOffset = std::lround((kTrackSeconds - kFadeOut) * rate);
    auto lsb = [](double x) { return std::lrint(x * 32767) / 32768.0; };
    auto trackSample = [&](int index, long at) {
        if (at < 0 || at >= length)
            return 0.0;
        const double frequency = index % 2 ? 880 : 440;
        return lsb(0.5 * std::sin(2 * M_PI * frequency * double(at) / rate));
    };
    long first = -1;
    for (size_t i = 0; i < heard.size() && first < 0; ++i)
        if (heard[i] != 0.0f)
            first = long(i) - 1;
    if (first < 0)
        return "segues: nothing heard\n";
    std::vector<long> starts{first};
    std::vector<double> errors;
    for (int track = 1; track <= kSegues; ++track) {
        const long cross = starts.back() + crossOffset;
        long found = -1;
        for (long f = cross - rate / 2; f < std::min<long>(long(heard.size()), cross + rate / 2) && found < 0; ++f) {
            double expected = 0;
            for (size_t k = 0; k < starts.size(); ++k)
                expected += trackSample(int(k), f - starts[k]);
            if (std::fabs(heard[size_t(f)] - expected) > 4.0 / 32768)
                found = f - 1;
        }
        if (found < 0)
            break;
        starts.push_back(found);
        errors.push_back(1000.0 * double(found - cross) / rate);
    }
    if (errors.empty())
        return "segues: none measured\n";
    double sum = 0, worst = 0;
    for (double e : errors) {
        sum += std::fabs(e);
        worst = std::max(worst, std::fabs(e));
    }
    char text[200];
    std::snprintf(text, sizeof text,
                  "segues measured: %zu\nnext track's first sample against its cross-over frame: mean %.3f ms, worst "
                  "%.3f ms\n",
                  errors.size(), sum / double(errors.size()), worst);
    return text;
}

void segues(const QString& dir)
{
    aurivo::AudioOutput output(std::make_unique<aurivo::FileBackend>(dir + "/out-segues"));
    zarvo::AudioDeckEngine engine(&output);
    zarvo::MediaPlayers decks(engine);
    zarvo::SystemClock clock;
    zarvo::PlayerSettings settings;
    const zarvo::StationClock stationClock(clock, settings);
    // No fade (the fade time is longer than a track): each next track is then the only
    // change in the sound at its start, which is what is measured.
    settings.edit([](zarvo::PlayerSettingsValues& v) {
        v.Use_volume = true;
        v.Song_fade_time = QStringLiteral("10");
    });
    const zarvo::PlayerColours colours;
    zarvo::ErrorLog log(dir + "/Errors Encountered.txt", [] { return QDateTime::currentDateTime(); });
    zarvo::ErrorListModel errors;
    zarvo::TrackTable tracks;
    std::deque<zarvo::CatalogueEntry> entries;
    zarvo::Players players({settings, colours, stationClock, log, errors, tracks, decks, [&](int n) -> const zarvo::CatalogueEntry* {
                                return n >= 1 && n <= int(entries.size()) ? &entries[size_t(n - 1)] : nullptr;
                            }});
    for (int i = 0; i <= kSegues; ++i) {
        const QString name = QStringLiteral("t%1.wav").arg(i);
        writeFile(dir + "/music/" + name, toneWav(i % 2 ? 880 : 440, kTrackSeconds));
        zarvo::CatalogueEntry entry;
        entry.display_name = name;
        entry.relative_path = QStringLiteral("music\\") + name;
        entry.directory = dir + "/";
        entry.duration = kTrackSeconds;
        entry.fade_out = kFadeOut;
        entries.push_back(entry);
    }
    // Keep the list topped up so every track has a successor.
    int next = 1;
    auto topUp = [&] {
        while (players.listLength(0) < 3 && next <= int(entries.size())) {
            players.setLink_song(QString::number(next++));
            players.Program_Track(0, -1);
        }
    };
    topUp();
    players.update_player_display_time(0);

    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        players.quick_update(0);
        topUp();
        if (++ticks % 10 == 0)
            players.update_player_display_time(0);
    });
    tick.start(100);
    players.Play_button_Click(0);
    QDeadlineTimer deadline(int((kSegues + 5) * (kTrackSeconds - kFadeOut) * 1000 + 20000));
    while (players.listLength(0) > 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    tick.stop();
    const QString heardFile = static_cast<aurivo::FileBackend&>(output.backend()).outputFile(0);
    players.disconnect();
    std::printf("%s", measureSegues(heardFile).c_str());
}

void windowThreadCalls(const QString& dir)
{
    // Every engine call the window thread makes while 1,000 files are loaded and
    // sought through, with two decks playing on the side. Half the loads are
    // three-minute MP3 files, whose exact length needs the whole file read.
    aurivo::AudioOutput output(std::make_unique<aurivo::FileBackend>(dir + "/out-calls"));
    zarvo::AudioDeckEngine engine(&output);
    QString files[] = {dir + "/music/calls1.wav", dir + "/music/calls2.wav", QString(), QString()};
    writeFile(files[0], toneWav(440, 30, 0.1));
    writeFile(files[1], toneWav(660, 8, 0.1, 44100));
    files[2] = makeBenchFile(dir + "/music/cbr.mp3", {"-c:a", "libmp3lame", "-b:a", "192k", "-write_xing", "0"}, 180);
    files[3] = makeBenchFile(dir + "/music/vbr.mp3", {"-c:a", "libmp3lame", "-q:a", "2"}, 180);
    if (files[2].isEmpty() || files[3].isEmpty()) {
        std::printf("ffmpeg could not make the MP3 files\n");
        return;
    }
    engine.setFileName(2, files[0]);
    engine.setFileName(3, files[1]);
    engine.play(2);
    engine.play(3);
    // Per kind of call: the first call (which pays the libraries' one-time set-up),
    // the longest of the others on the clock, and the longest the window thread itself
    // ran for (the difference is time it waited or was not scheduled).
    const char* kinds[] = {"load WAV", "load MP3", "play", "seek", "position", "volume"};
    constexpr int kindCount = int(std::size(kinds));
    double first[kindCount] = {}, longest[kindCount] = {}, longestCpu[kindCount] = {}, total = 0;
    int count[kindCount] = {};
    int calls = 0;
    auto timed = [&](int kind, auto&& call) {
        const double cpu0 = threadCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        call();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (count[kind]++ == 0) {
            first[kind] = ms;
        } else {
            longest[kind] = std::max(longest[kind], ms);
            longestCpu[kind] = std::max(longestCpu[kind], 1000 * (threadCpuSeconds() - cpu0));
        }
        total += ms;
        ++calls;
    };
    for (int i = 0; i < 1000; ++i) {
        const int deck = i % 2;
        const int file = i % 4;
        timed(file < 2 ? 0 : 1, [&] { engine.setFileName(deck, files[file]); });
        timed(2, [&] { engine.play(deck); });
        timed(3, [&] { engine.setPosition(deck, double((i * 7919) % 7000) / 1000.0); });
        timed(4, [&] { (void)engine.position(deck); });
        timed(5, [&] { engine.setVolume(deck, -(i % 30) * 100); });
        if (i % 10 == 0)
            pumpFor(5);
    }
    std::printf("1,000 loads and seeks: %d engine calls, longest after the first of each kind %.3f ms, mean %.4f ms\n",
                calls, *std::max_element(std::begin(longest), std::end(longest)), total / calls);
    for (int kind = 0; kind < kindCount; ++kind)
        std::printf("  %-8s first %.3f ms; after it longest %.3f ms (of which running %.3f ms at most)\n", kinds[kind],
                    first[kind], longest[kind], longestCpu[kind]);
}

void cpuLoad(const QString& dir)
{
    aurivo::AudioOutput output(std::make_unique<aurivo::FileBackend>(dir + "/out-load"));
    zarvo::AudioDeckEngine engine(&output);
    const QString file = dir + "/music/long.wav";
    writeFile(file, toneWav(440, 12, 0.05));
    std::vector<int> decks{0, 1, 2, 3};
    for (int cart = 0; cart < zarvo::kCartDeckCount; ++cart)
        decks.push_back(zarvo::kFirstCartDeck + cart);
    for (int deck : decks)
        engine.setFileName(deck, file);
    pumpFor(300);
    const double cpuBefore = processCpuSeconds();
    const auto started = std::chrono::steady_clock::now();
    for (int deck : decks)
        engine.play(deck);
    // Asleep in the event loop as the program is, so that only the engine is counted.
    QEventLoop playing;
    QTimer::singleShot(10000, Qt::PreciseTimer, &playing, &QEventLoop::quit);
    playing.exec();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double cpu = processCpuSeconds() - cpuBefore;
    std::printf("4 player decks + 9 cart decks playing for %.1f s: CPU %.2f s (%.1f%% of one core)\n", wallSeconds,
                cpu, 100 * cpu / wallSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // One part only when named: segues, calls or cpu.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (only.isEmpty() || only == QLatin1String("segues"))
        segues(dir.path());
    if (only.isEmpty() || only == QLatin1String("calls"))
        windowThreadCalls(dir.path());
    if (only.isEmpty() || only == QLatin1String("cpu"))
        cpuLoad(dir.path());
    return 0;
}
