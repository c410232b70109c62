// Measures the Cataloguer's loudness analysis over five generated files: the speed
// in multiples of real time on one core (thread CPU time), and the integrated
// loudness beside what FFmpeg's ebur128 filter reads for the same file.
#include "cataloguer/aurivo_audio_analyser.h"

#include "pcm_wav.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <numbers>
#include <optional>
#include <random>

using namespace zarvo::cataloguer;

namespace {

// Length of every generated test signal; the ending files below use their own lengths.
constexpr double kSeconds = 180;  // a song's length

// A test signal: the row label, the sample rate, the channel count, and a function giving each
// sample.
struct Signal
{
    const char* name;
    quint32 rate;
    quint16 channels;
    // Sample of channel `c` at time `t`, full scale 1.
    std::function<double(double t, int c)> sample;
};

// Renders kSeconds of interleaved 16-bit PCM: at 48 kHz stereo that is 8,640,000 frames,
// 17,280,000 samples. Each sample is clamped to [-1, 1] before scaling to 32767, so no value
// overflows qint16.
QByteArray render(const Signal& s)
{
    const auto frames = std::size_t(kSeconds * s.rate);
    std::vector<qint16> samples;
    samples.reserve(frames * s.channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / s.rate;
        for (int c = 0; c < s.channels; ++c)
            samples.push_back(qint16(std::lround(std::clamp(s.sample(t, c), -1.0, 1.0) * 32767)));
    }
    return pcmWav(s.rate, s.channels, samples);
}

// CPU time of the calling thread only, so time spent in ffmpeg's process or in waiting is not
// counted.
double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// FFmpeg's reading of the integrated loudness, from the summary its filter prints.
std::optional<double> ffmpegLoudness(const QString& ffmpeg, const QString& file)
{
    QProcess process;
    // "-f null -" throws the decoded output away; the loudness summary comes on standard error.
    process.start(ffmpeg, {"-hide_banner", "-nostats", "-i", file, "-filter_complex", "ebur128", "-f", "null", "-"});
    // A timeout of 120 s, a failed start or a nonzero exit gives no reference, and the table shows
    // "n/a".
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return std::nullopt;
    const QString summary = QString::fromUtf8(process.readAllStandardError());
    // The filter prints a summary each time its graph closes, the last one for the
    // whole file.
    std::optional<double> last;
    // Each match replaces the one before, so the value from the last summary is kept; with no
    // match the result stays empty.
    auto found = QRegularExpression(QStringLiteral("Integrated loudness:\\s*I:\\s*(-?[0-9.]+) LUFS")).globalMatch(summary);
    while (found.hasNext())
        last = found.next().captured(1).toDouble();
    return last;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Setting KEEP_BENCH_FILES keeps the generated WAV files after the run.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("KEEP_BENCH_FILES"));
    const double twoPi = 2 * std::numbers::pi;
    // A fixed seed, so the noise file is the same on every run.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 1);
    // Per-channel state of a one-pole low-pass filter. The lambda captures it by reference, so the
    // state carries over from sample to sample; this relies on render asking for samples in time
    // order.
    double pinkState[2] = {0, 0};
    const Signal sources[] = {
        {"sine 1 kHz, -23 dBFS, stereo 48 kHz", 48000, 2,
         [=](double t, int) { return dbfs(-23) * std::sin(twoPi * 1000 * t); }},
        {"sine 100 Hz, -18 dBFS, mono 44.1 kHz", 44100, 1,
         [=](double t, int) { return dbfs(-18) * std::sin(twoPi * 100 * t); }},
        {"steps -36/-26/-16 dBFS, stereo 48 kHz", 48000, 2,
         [=](double t, int) {
             // Three steps of 60 s each, at -36, -26 and -16 dBFS.
             const double db = t < kSeconds / 3 ? -36 : t < 2 * kSeconds / 3 ? -26 : -16;
             return dbfs(db) * std::sin(twoPi * 1000 * t);
         }},
        {"filtered noise, stereo 44.1 kHz", 44100, 2,
         [&](double, int c) {
             // y = 0.97·y + 0.03·x smooths white noise into low-frequency noise. Both channels
             // draw from the one generator, in turn.
             pinkState[c] = 0.97 * pinkState[c] + 0.03 * noise(random);
             return 0.8 * pinkState[c];
         }},
        {"chord with tremolo and 10 s fade, stereo 44.1 kHz", 44100, 2,
         [=](double t, int c) {
             // Falls linearly to 0 over the last 10 s: at t = 175 the fade is 0.5.
             const double fade = t < kSeconds - 10 ? 1.0 : (kSeconds - t) / 10;
             // Swings between 0.2 and 1.0 twice a second.
             const double tremolo = 0.6 + 0.4 * std::sin(twoPi * 2 * t);
             // 1.75 is the sum of the partials' weights (1 + 0.5 + 0.25), so the chord never
             // exceeds dbfs(-12). The middle partial is 330 Hz on the left and 331 Hz on the
             // right.
             return fade * tremolo * dbfs(-12)
                    * (std::sin(twoPi * 220 * t) + 0.5 * std::sin(twoPi * (330 + c) * t) + 0.25 * std::sin(twoPi * 440 * t)) / 1.75;
         }},
    };

    // Empty when ffmpeg is not on the PATH; every reference is then skipped.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    AurivoAudioAnalyser analyser;
    double audioSeconds = 0;
    double cpuSeconds = 0;
    std::printf("%-52s %10s %10s %8s %10s %10s\n", "file (180 s each)", "LUFS", "ffmpeg", "diff LU", "dBTP",
                "start-next");
    int index = 0;
    for (const Signal& s : sources) {
        const QString file = dir.filePath(QStringLiteral("signal%1.wav").arg(++index));
        QFile out(file);
        // A file that cannot be written ends the run with exit code 1.
        if (!out.open(QIODevice::WriteOnly) || out.write(render(s)) < 0)
            return 1;
        out.close();
        QString error;
        const double start = threadSeconds();
        const auto m = analyser.analyse(file, 10, error);
        // Only the analysis is summed into the CPU time; rendering the signal and the ffmpeg run
        // fall outside it.
        cpuSeconds += threadSeconds() - start;
        if (!m) {
            std::printf("%s: %s\n", s.name, qPrintable(error));
            return 1;
        }
        // The analysed audio length, summed for the real-time multiple printed at the end.
        audioSeconds += m->seconds;
        const std::optional<double> reference = ffmpeg.isEmpty() ? std::nullopt : ffmpegLoudness(ffmpeg, file);
        // "diff LU" is this analyser's reading minus ffmpeg's.
        std::printf("%-52s %10.2f %10s %8s %10.2f %10.2f\n", s.name, m->integratedLufs,
                    reference ? qPrintable(QString::number(*reference, 'f', 1)) : "n/a",
                    reference ? qPrintable(QString::number(m->integratedLufs - *reference, 'f', 2)) : "n/a",
                    m->truePeakDbtp, m->startNextSeconds);
    }
    // Where three kinds of ending start the next track (after 60 s of tone at -20 dBFS).
    std::printf("\n%-52s %10s %10s\n", "ending", "LUFS", "start-next");
    // Each level function is a gain from 0 to 1 over time, paired with the row label.
    const std::pair<const char*, std::function<double(double)>> endings[] = {
        {"5 s linear fade (10 dB down 1.58 s before the end)", [](double t) { return t < 60 ? 1 : 1 - (t - 60) / 5; }},
        {"cold ending", [](double) { return 1.0; }},
        {"cold ending and 3 s of silence", [](double t) { return t < 60 ? 1.0 : 0.0; }},
    };
    // File lengths in seconds, matched to the endings by index: the fade runs from 60 to 65 s, and
    // the silence fills 60 to 63 s.
    const double endingSeconds[] = {65, 60, 63};
    for (std::size_t i = 0; i < std::size(endings); ++i) {
        const QString file = dir.filePath(QStringLiteral("ending%1.wav").arg(i));
        QFile out(file);
        const auto& level = endings[i].second;
        // Each ending is a tone at -20 dBFS scaled by its level function.
        if (!out.open(QIODevice::WriteOnly)
            || out.write(toneWav(endingSeconds[i], [&](double t) { return dbfs(-20) * level(t); })) < 0)
            return 1;
        out.close();
        QString error;
        const auto m = analyser.analyse(file, 10, error);
        // A failed analysis here exits with code 1 and prints nothing.
        if (!m)
            return 1;
        std::printf("%-52s %10.2f %10.2f\n", endings[i].first, m->integratedLufs, m->startNextSeconds);
    }

    // Speed = audio seconds / CPU seconds, over the five signal files only; the endings are not
    // timed.
    std::printf("\nanalysis speed: %.0f x real time on one core (%.1f s of audio in %.3f s of CPU time)\n",
                audioSeconds / cpuSeconds, audioSeconds, cpuSeconds);
    // 10,000 songs × 210 s = 2,100,000 s of audio; at 500 × real time, for example, that is 4,200
    // s, or 70 minutes.
    std::printf("10,000 songs of 3.5 minutes (35,000 minutes of audio) would take %.0f minutes on one core\n",
                10000 * 210 / (audioSeconds / cpuSeconds) / 60);
    return 0;
}
