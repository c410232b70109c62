#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

// A 16-bit PCM WAV file holding `samples` (interleaved by channel).
inline QByteArray pcmWav(quint32 rate, quint16 channels, const std::vector<qint16>& samples)
{
    const auto dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray wav;
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav += "RIFF";
    u32(36 + dataBytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(channels);
    u32(rate);
    u32(rate * 2u * channels);
    u16(quint16(2 * channels));
    u16(16);
    wav += "data";
    u32(dataBytes);
    for (qint16 s : samples)
        u16(static_cast<quint16>(s));
    return wav;
}

// A 1 kHz sine in every channel whose peak, relative to full scale, follows
// `level(t)` (1 = full scale, 0 = silence) over `seconds`.
inline QByteArray toneWav(double seconds, const std::function<double(double)>& level, quint16 channels = 2,
                          quint32 rate = 48000)
{
    const auto frames = static_cast<qsizetype>(std::llround(seconds * rate));
    std::vector<qint16> samples;
    samples.reserve(size_t(frames) * channels);
    for (qsizetype i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double v = level(t) * std::sin(2 * std::numbers::pi * 1000 * t);
        for (quint16 c = 0; c < channels; ++c)
            samples.push_back(static_cast<qint16>(std::lround(v * 32767)));
    }
    return pcmWav(rate, channels, samples);
}

// A level `db` relative to full scale as a factor.
inline double dbfs(double db)
{
    return std::pow(10.0, db / 20);
}
