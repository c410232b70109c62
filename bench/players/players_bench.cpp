// Prints how far from its cross-over point each next track started over 50 segues, and
// the CPU time of four player decks and nine cart decks playing at once. Runs on the
// file backend at real-time pace (about 90 seconds).
#include "tests/player/players/tone_files.h"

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

void segues(const QString& dir)
{
    aurivo::AudioOutput output(std::make_unique<aurivo::FileBackend>(dir + "/out-segues"));
    zarvo::AudioDeckEngine engine(&output);
    zarvo::MediaPlayers decks(engine);
    zarvo::SystemClock clock;
    zarvo::PlayerSettings settings;
    settings.edit([](zarvo::PlayerSettingsValues& v) { v.Use_volume = true; });
    const zarvo::PlayerColours colours;
    zarvo::ErrorLog log(dir + "/Errors Encountered.txt", [] { return QDateTime::currentDateTime(); });
    zarvo::ErrorListModel errors;
    zarvo::TrackTable tracks;
    std::deque<zarvo::CatalogueEntry> entries;
    zarvo::Players players({settings, colours, clock, log, errors, tracks, decks, [&](int n) -> const zarvo::CatalogueEntry* {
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

    std::vector<double> lateness;
    bool first = true;  // the first start is the Play button, not a segue
    QObject::connect(&engine, &zarvo::DeckEngine::playbackStarted, [&](int deck, const QString&) {
        if (deck > 3)
            return;
        const int other = deck ^ 1;
        const double length = engine.length(other);
        if (length <= 0 || lateness.size() >= size_t(kSegues) + 1)
            return;
        if (first) {
            first = false;
            return;
        }
        lateness.push_back(engine.position(other) - (length - kFadeOut));
    });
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
    if (lateness.empty()) {
        std::printf("segues: none measured\n");
        return;
    }
    double sum = 0, worst = 0;
    for (double l : lateness) {
        sum += l;
        if (std::abs(l) > std::abs(worst))
            worst = l;
    }
    std::printf("segues measured: %zu\n", lateness.size());
    std::printf("next track started after its cross-over point: mean %.1f ms, worst %.1f ms\n",
                1000 * sum / double(lateness.size()), 1000 * worst);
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
    pumpFor(10000);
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
    segues(dir.path());
    cpuLoad(dir.path());
    return 0;
}
