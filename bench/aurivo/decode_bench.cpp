// Decode-and-convert throughput of DecWAV + cPCM, in multiples of real time, printed
// beside ffmpeg decoding the same file to nowhere (-f null).

#include "aurivo/decoders/dec_wav.h"
#include "aurivo/player/c_pcm.h"

#include "bench_files.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

using namespace aurivo;

namespace {

constexpr int Seconds = 120;

// Seconds of wall time to decode the whole file through the converter.
double aurivoDecode(const QString& file, bool force16, double* audioSeconds)
{
    // Opening and conversion setup come before the clock starts, so only decoding and converting
    // are timed.
    DecWAV dec;
    if (dec.OpenSource(file) != StreamOk)
        return -1;
    cPCM pcm;
    if (!pcm.InitConversion(dec, nullptr, force16))
        return -1;
    // Reads of 8000 bytes; the first read that returns fewer ends the loop as the end of the
    // stream.
    std::vector<std::uint8_t> buffer(8000);
    long long bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        std::int32_t got = 0;
        pcm.GetSamples(buffer.data(), 8000, got);
        bytes += got;
        if (got < 8000)
            break;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    *audioSeconds = double(bytes) / pcm.outputFormat().avgBytesPerSec;
    return took.count();
}

// ffmpeg's own wall time for decoding the file, from its -benchmark line.
double ffmpegDecode(const QString& file)
{
    const QString out = runFfmpeg({"-hide_banner", "-nostdin", "-benchmark", "-i", file, "-f", "null", "-"});
    // Takes the rtime figure from ffmpeg's benchmark output; returns -1 when it is missing.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("rtime=([0-9.]+)s")).match(out);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("Decode and convert, %d s of 44.1 kHz stereo, multiples of real time (best of 3)\n", Seconds);
    std::printf("%-16s %-10s %14s %14s\n", "format", "output", "aurivo", "ffmpeg -f null");
    for (const char* codec : {"pcm_s16le", "pcm_s24le", "adpcm_ima_wav", "adpcm_ms"}) {
        const QString file = makeBenchWav(dir.path(), QString::fromLatin1(codec), Seconds);
        if (file.isEmpty()) {
            std::printf("%-16s could not be made (is ffmpeg installed?)\n", codec);
            continue;
        }
        // Best of three; failed runs (zero or negative times) are skipped, and if all fail the 1e9
        // starting value stays.
        double ffBest = 1e9;
        for (int i = 0; i < 3; ++i) {
            const double t = ffmpegDecode(file);
            if (t > 0 && t < ffBest)
                ffBest = t;
        }
        // Each file is converted twice: at its natural width and forced to 16 bits.
        for (const bool force16 : {false, true}) {
            double best = 1e9, audio = 0;
            for (int i = 0; i < 3; ++i) {
                const double t = aurivoDecode(file, force16, &audio);
                if (t > 0 && t < best)
                    best = t;
            }
            // Speed is audio seconds over the best time; the ffmpeg figure uses the nominal
            // Seconds instead.
            std::printf("%-16s %-10s %13.0fx %13.0fx\n", codec, force16 ? "16-bit" : "natural", audio / best,
                        Seconds / ffBest);
        }
    }
    return 0;
}
