/*
 * Writes 16-bit PCM WAV files. open truncates the file and writes a 44-byte header with zero
 * sizes. Each write appends the converted samples, then rewrites the header with the new data size
 * and flushes. close only closes the file.
 */
#include "aurivo/output/wav_file_writer.h"

#include "aurivo/decoders/wave_format.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace aurivo {

namespace {

QByteArray le32(std::uint32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

} // namespace

bool WavFileWriter::open(const QString& path, int sampleRate, int channels, QString* error)
{
    close();
    file_.setFileName(path);
    sampleRate_ = sampleRate;
    channels_ = std::max(1, channels);
    dataBytes_ = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate) || !writeHeader()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, file_.errorString());
        file_.close();
        return false;
    }
    return true;
}

bool WavFileWriter::writeHeader()
{
    // The header holds RIFF, the RIFF size (36 plus the data bytes), WAVE, a 16-byte fmt chunk cut
    // from the PCM format's bytes, then data and its size: 44 bytes in all.
    const WaveFormat format = MakePCMFormat(std::uint32_t(sampleRate_), std::uint16_t(channels_), 16);
    const QByteArray fmt = format.toBytes().left(16);
    const QByteArray header = "RIFF" + le32(4 + 8 + 16 + 8 + dataBytes_) + "WAVE" + "fmt " + le32(16) + fmt + "data"
                              + le32(dataBytes_);
    const qint64 end = file_.pos();
    if (!file_.seek(0) || file_.write(header) != header.size())
        return false;
    // Seeks back to where writing stopped, or to 44 right after open, so samples always land
    // behind the header.
    return file_.seek(std::max<qint64>(end, header.size()));
}

bool WavFileWriter::write(const float* interleaved, int frames, QString* error)
{
    if (!file_.isOpen())
        return false;
    const std::size_t n = std::size_t(frames) * std::size_t(channels_);
    scratch_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Clamping to 32767/32768 keeps the product inside int16: 1.0 becomes 32767 and -1.0
        // becomes -32768.
        const float s = std::clamp(interleaved[i], -1.0f, 32767.0f / 32768.0f);
        scratch_[i] = qToLittleEndian(std::int16_t(std::lrint(s * 32768.0f)));
    }
    const qint64 bytes = qint64(n * sizeof(std::int16_t));
    if (file_.write(reinterpret_cast<const char*>(scratch_.data()), bytes) != bytes) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(file_.fileName(), file_.errorString());
        return false;
    }
    dataBytes_ += std::uint32_t(bytes);
    if (!writeHeader() || !file_.flush()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(file_.fileName(), file_.errorString());
        return false;
    }
    return true;
}

void WavFileWriter::close()
{
    if (file_.isOpen())
        file_.close();
}

} // namespace aurivo
