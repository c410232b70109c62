/*
 * Measures a file by decoding it block by block with the audio component's PCM reader and feeding
 * each block to a LoudnessMeter, whose finish() gives the result. It returns nullopt, with the
 * reason in `error`, when the file cannot be opened, when the meter rejects its sample rate and
 * channel count, or when no frames are decoded.
 */
#include "aurivo_audio_analyser.h"

#include "loudness_meter.h"

#include "aurivo/player/pcm_file_reader.h"

#include <vector>

namespace zarvo::cataloguer {

AurivoAudioAnalyser::AurivoAudioAnalyser() : reader_(std::make_unique<aurivo::PcmFileReader>()) {}

AurivoAudioAnalyser::~AurivoAudioAnalyser() = default;

std::optional<LoudnessMeasurement> AurivoAudioAnalyser::analyse(const QString& path, double cueNextDb, QString& error)
{
    if (!reader_->open(path)) {
        error = QStringLiteral("No decoder can decode ") + path;
        return std::nullopt;
    }
    LoudnessMeter meter(reader_->sampleRate(), reader_->channels(), cueNextDb);
    if (!meter.isValid()) {
        reader_->close();
        error = QStringLiteral("Cannot measure %1 Hz, %2 channels: ").arg(reader_->sampleRate()).arg(reader_->channels())
                + path;
        return std::nullopt;
    }
    constexpr int kBlockFrames = 8192;
    std::vector<float> block(std::size_t(kBlockFrames) * std::size_t(reader_->channels()));
    std::int64_t frames = 0;
    // The loop stops after the first short read. A file whose length is an exact multiple of 8192
    // frames therefore ends with one more read that returns no frames.
    for (int got = kBlockFrames; got == kBlockFrames;) {
        got = reader_->read(block.data(), kBlockFrames);
        meter.add(block.data(), got);
        frames += got;
    }
    reader_->close();
    if (frames == 0) {
        error = QStringLiteral("No sound could be decoded from ") + path;
        return std::nullopt;
    }
    return meter.finish();
}

} // namespace zarvo::cataloguer
