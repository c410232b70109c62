#pragma once

#include <QString>

namespace cvmixer {

// The standard wave formats a device supports, as the device lists show them: one
// "   (11.025 kHz - Mono - 8-bit)  ," piece per format flag in flag order, "<none>"
// without any, "<Invalid format>  ," for a flag beyond the twelve standard ones.
QString waveFormatsText(quint32 flags);

} // namespace cvmixer
