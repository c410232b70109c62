#pragma once

#include <QByteArray>

// A mono 16-bit PCM WAV file of silence, `seconds` long at `rate` samples per second.
inline QByteArray silentWav(double seconds, quint32 rate = 8000)
{
    const auto dataBytes = static_cast<quint32>(seconds * rate) * 2;
    QByteArray wav;
    auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](quint16 v) {
        wav += char(v & 0xFF);
        wav += char(v >> 8);
    };
    wav += "RIFF";
    u32(36 + dataBytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(dataBytes);
    wav += QByteArray(static_cast<qsizetype>(dataBytes), '\0');
    return wav;
}
