#pragma once

#include "aurivo/aurivo_export.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Writes 16-bit PCM WAV. The header's sizes are brought up to date after every block,
// so the file is complete at any moment, even if the program stops without closing it.
class WavFileWriter
{
public:
    bool open(const QString& path, int sampleRate, int channels, QString* error);
    // Rounds to 16 bits with the same clip as the mixer.
    bool write(const float* interleaved, int frames, QString* error);
    void close();
    bool isOpen() const { return file_.isOpen(); }

private:
    bool writeHeader();

    QFile file_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::uint32_t dataBytes_ = 0;
    std::vector<std::int16_t> scratch_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
