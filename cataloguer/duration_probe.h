#pragma once

#include <QString>

#include <optional>

namespace zarvo::cataloguer {

// Measures the length of an audio file for a new information file.
class DurationProbe
{
public:
    virtual ~DurationProbe() = default;
    // Seconds (0 when a decoder opens the file but measures nothing), or nullopt
    // when no decoder can open it.
    virtual std::optional<double> secondsOf(const QString& path) = 0;
};

} // namespace zarvo::cataloguer
