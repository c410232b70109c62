// CPU time the playback engine (decoder, converter, eight-buffer ring, mixer and
// device thread) uses while cPlayer plays a file to the null backend in real time.

#include "aurivo/output/audio_output.h"
#include "aurivo/output/null_backend.h"
#include "aurivo/player/c_player.h"

#include "bench_files.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <ctime>

using namespace aurivo;

namespace {

constexpr int Seconds = 10;

double processCpuSeconds()
{
    timespec ts{};
    // This clock counts CPU time of every thread in the process, so the decoder, mixer and device
    // threads are included.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("cPlayer playing %d s to the null backend\n", Seconds);
    std::printf("%-16s %10s %10s %12s %16s\n", "format", "wall s", "CPU s", "CPU % of one", "CPU ms per s");
    for (const char* codec : {"pcm_s16le", "adpcm_ima_wav"}) {
        const QString file = makeBenchWav(dir.path(), QString::fromLatin1(codec), Seconds);
        if (file.isEmpty()) {
            std::printf("%-16s could not be made (is ffmpeg installed?)\n", codec);
            continue;
        }
        // A fresh output and player for each codec, so nothing carries over between runs.
        AudioOutput output(std::make_unique<NullBackend>());
        cPlayer player(output);
        player.Init();
        QEventLoop loop;
        // The loop runs until the player emits DonePlayEvent.
        QObject::connect(&player, &cPlayer::DonePlayEvent, &loop, &QEventLoop::quit);
        const double cpu0 = processCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        // A nonzero result skips the codec without entering the loop.
        if (player.PlayStart(file, 1) != 0) {
            std::printf("%-16s could not be played\n", codec);
            continue;
        }
        loop.exec();
        const double cpu = processCpuSeconds() - cpu0;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall0;
        // CPU percent is CPU over wall time; milliseconds per second divide by the nominal
        // Seconds, so 0.05 s of CPU over 10 s gives 5 ms.
        std::printf("%-16s %10.2f %10.3f %11.2f%% %16.2f\n", codec, wall.count(), cpu, 100.0 * cpu / wall.count(),
                    1000.0 * cpu / Seconds);
    }
    return 0;
}
