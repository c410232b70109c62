#pragma once

#include <cmath>

namespace zarvo::cataloguer {

// What one decode of an audio file tells the Cataloguer.
struct LoudnessMeasurement
{
    double seconds = 0;                  // length of the decoded sound
    double integratedLufs = -INFINITY;   // BS.1770 integrated loudness; -inf when all of it is below the gate
    double truePeakDbtp = -INFINITY;     // highest true peak of any channel, dB relative to full scale
    // Seconds from the start-next point to the end: how long before the end the next
    // track starts (the FADE OUT of an information file).
    double startNextSeconds = 0;

    // Silence (or near silence) has no loudness and so no start-next point.
    bool hasLoudness() const { return std::isfinite(integratedLufs); }
};

} // namespace zarvo::cataloguer
