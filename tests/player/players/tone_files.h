/*
 * Builds 16-bit stereo PCM WAV data holding a sine tone, reads back the first channel of such a
 * file, and measures one frequency's amplitude in a stretch of samples. A tone written by toneWav
 * can thus be found again by toneLevel in what readWavLeft returns.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <vector>

// 16-bit stereo PCM WAV files of a sine tone, and a reader for what the file backend
// wrote, for tests and benchmarks that listen to the decks.
inline QByteArray toneWav(double frequency, double seconds, double amplitude = 0.5, int rate = 48000)
{
    // Four bytes per frame: the same 16-bit sample goes to both channels.
    const int frames = int(std::lround(seconds * rate));
    QByteArray data(frames * 4, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i) {
        const auto s = std::int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * frequency * i / rate)));
        qToLittleEndian(s, data.data() + 4 * i);
        qToLittleEndian(s, data.data() + 4 * i + 2);
    }
    QByteArray out("RIFF");
    auto put32 = [&](std::uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto put16 = [&](std::uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    // The RIFF size counts all that follows this field, 36 header bytes plus the data. For
    // example, 1 s at 48000 Hz is 192000 data bytes, so the field holds 192036.
    put32(std::uint32_t(36 + data.size()));
    out.append("WAVEfmt ");
    // A 16-byte fmt chunk: PCM format 1, two channels, byte rate rate * 4, block align 4 and 16
    // bits per sample.
    put32(16);
    put16(1);
    put16(2);
    put32(std::uint32_t(rate));
    put32(std::uint32_t(rate * 4));
    put16(4);
    put16(16);
    out.append("data");
    put32(std::uint32_t(data.size()));
    out.append(data);
    return out;
}

// The left channel of a 16-bit PCM WAV file as floats; `rate` gets its sample rate.
inline std::vector<float> readWavLeft(const QString& path, int* rate, int* channels = nullptr)
{
    QFile f(path);
    std::vector<float> left;
    // A file that cannot be opened gives an empty vector and leaves rate untouched.
    if (!f.open(QIODevice::ReadOnly))
        return left;
    const QByteArray bytes = f.readAll();
    // Skips the 12-byte RIFF/WAVE header and walks the chunks. The channel count stays 2 if no fmt
    // chunk comes before data.
    int pos = 12;
    int fileChannels = 2;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const auto size = qFromLittleEndian<std::uint32_t>(bytes.constData() + pos + 4);
        if (id == "fmt ") {
            // The channel count sits 2 bytes into the chunk body and the rate 4 bytes into it, and
            // rate is only written here.
            fileChannels = qFromLittleEndian<std::uint16_t>(bytes.constData() + pos + 10);
            *rate = int(qFromLittleEndian<std::uint32_t>(bytes.constData() + pos + 12));
        } else if (id == "data") {
            const qsizetype end = std::min<qsizetype>(bytes.size(), pos + 8 + qsizetype(size));
            // Takes the first sample of each frame and stops at the end of the chunk or of the
            // file, whichever comes first, dropping a partial last frame.
            for (qsizetype i = pos + 8; i + 2 * fileChannels <= end; i += 2 * fileChannels)
                left.push_back(qFromLittleEndian<std::int16_t>(bytes.constData() + i) / 32768.0f);
            break;
        }
        // Chunks are padded to an even size.
        pos += 8 + int(size) + int(size & 1);
    }
    if (channels)
        *channels = fileChannels;
    return left;
}

// Amplitude of one frequency in samples[from, from + count), Hann-windowed.
inline double toneLevel(const std::vector<float>& samples, size_t from, size_t count, double frequency, int rate)
{
    // A window that reaches past the samples gives 0.
    if (from + count > samples.size())
        return 0;
    // Correlates the window with a complex tone at that frequency, one DFT bin. Doubling and
    // dividing by the window sum makes a sine of amplitude A filling the window read about A.
    const double w = 2 * M_PI * frequency / rate;
    double re = 0, im = 0, windowSum = 0;
    for (size_t i = 0; i < count; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(count - 1));
        re += samples[from + i] * hann * std::cos(w * double(i));
        im -= samples[from + i] * hann * std::sin(w * double(i));
        windowSum += hann;
    }
    return 2 * std::sqrt(re * re + im * im) / windowSum;
}
