#pragma once

#include "audio_analyser.h"

#include <memory>

namespace aurivo {
class PcmFileReader;
} // namespace aurivo

namespace zarvo::cataloguer {

// Measures the samples the audio component decodes, as its player control would play them.
class AurivoAudioAnalyser final : public AudioAnalyser
{
public:
    AurivoAudioAnalyser();
    ~AurivoAudioAnalyser() override;

    std::optional<LoudnessMeasurement> analyse(const QString& path, double cueNextDb, QString& error) override;

private:
    std::unique_ptr<aurivo::PcmFileReader> reader_;
};

} // namespace zarvo::cataloguer
