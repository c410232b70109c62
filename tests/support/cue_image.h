#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// A CUE/BIN disc image of audio tracks, written by the test: each track a tone of its
// own (44.1 kHz 16-bit stereo, little-endian as CUE "BINARY" data is), tracks one
// after the other in one data file.
struct CueImage
{
    QString cue;                 // the CUE sheet's path
    QString bin;                 // its data file
    QByteArray bytes;            // the data file's contents
    std::vector<int> starts;     // first sector of each track
    std::vector<int> lengths;    // sectors of each track

    static constexpr int SectorBytes = 2352;

    // The bytes of track `n` (from 1).
    QByteArray trackBytes(int n) const
    {
        return bytes.mid(qsizetype(starts[std::size_t(n - 1)]) * SectorBytes,
                         qsizetype(lengths[std::size_t(n - 1)]) * SectorBytes);
    }

    // `sectorsPerTrack` tracks in `directory`, named `name`.cue and `name`.bin.
    static CueImage write(const QString& directory, const QString& name, const std::vector<int>& sectorsPerTrack)
    {
        CueImage image;
        image.cue = QDir(directory).filePath(name + QStringLiteral(".cue"));
        image.bin = QDir(directory).filePath(name + QStringLiteral(".bin"));
        QByteArray sheet = "FILE \"" + (name + QStringLiteral(".bin")).toUtf8() + "\" BINARY\r\n";
        int start = 0;
        for (std::size_t t = 0; t < sectorsPerTrack.size(); ++t) {
            const int sectors = sectorsPerTrack[t];
            image.starts.push_back(start);
            image.lengths.push_back(sectors);
            const int m = start / 4500, s = start / 75 % 60, f = start % 75;
            sheet += QStringLiteral("  TRACK %1 AUDIO\r\n    INDEX 01 %2:%3:%4\r\n")
                         .arg(t + 1, 2, 10, QLatin1Char('0'))
                         .arg(m, 2, 10, QLatin1Char('0'))
                         .arg(s, 2, 10, QLatin1Char('0'))
                         .arg(f, 2, 10, QLatin1Char('0'))
                         .toUtf8();
            const double hz = 440.0 * double(t + 1);
            const std::int64_t frames = std::int64_t(sectors) * SectorBytes / 4;
            const qsizetype at = image.bytes.size();
            image.bytes.resize(at + qsizetype(frames) * 4);
            auto* out = reinterpret_cast<std::uint8_t*>(image.bytes.data() + at);
            for (std::int64_t i = 0; i < frames; ++i) {
                const auto left = std::int16_t(std::lround(12000.0 * std::sin(2 * std::numbers::pi * hz * double(i) / 44100.0)));
                const auto right = std::int16_t(i % 30000 - 15000);
                out[4 * i] = std::uint8_t(left & 0xFF);
                out[4 * i + 1] = std::uint8_t((left >> 8) & 0xFF);
                out[4 * i + 2] = std::uint8_t(right & 0xFF);
                out[4 * i + 3] = std::uint8_t((right >> 8) & 0xFF);
            }
            start += sectors;
        }
        QFile cueFile(image.cue);
        QFile binFile(image.bin);
        if (!cueFile.open(QIODevice::WriteOnly) || cueFile.write(sheet) != sheet.size() || !binFile.open(QIODevice::WriteOnly)
            || binFile.write(image.bytes) != image.bytes.size())
            image.cue.clear();
        return image;
    }
};
