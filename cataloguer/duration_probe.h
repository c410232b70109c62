#pragma once

#include <QString>

namespace zarvo::cataloguer {

// Measures the length of an audio file for a new information file.
class DurationProbe
{
public:
    virtual ~DurationProbe() = default;
    // Seconds, or 0 when the file cannot be opened or measured.
    virtual double secondsOf(const QString& path) = 0;
};

} // namespace zarvo::cataloguer
