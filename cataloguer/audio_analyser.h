#pragma once

#include "loudness_measurement.h"

#include <QString>

#include <optional>

namespace zarvo::cataloguer {

// Decodes a whole audio file and measures it.
class AudioAnalyser
{
public:
    virtual ~AudioAnalyser() = default;
    // The figures, or nullopt with the reason in `error` when the file cannot be decoded.
    virtual std::optional<LoudnessMeasurement> analyse(const QString& path, double cueNextDb, QString& error) = 0;
};

} // namespace zarvo::cataloguer
