#pragma once

#include <QString>

#include <cstdint>

namespace cvmixer {

// Control-type codes, in the fixed order the control table is built in.
namespace ControlType {
inline constexpr std::uint32_t VolumeFader = 0x50030001;
inline constexpr std::uint32_t MuteSwitch = 0x20010002;
inline constexpr std::uint32_t PeakMeter = 0x10020001;
inline constexpr std::uint32_t MuxList = 0x70010001;
} // namespace ControlType

// The number of known control types and the code at each position of the fixed order.
int controlTypeCount();
std::uint32_t controlTypeAt(int position);

// "VOLUME FADER" and its siblings; "UNKNOWN CONTROLTYPE" for any other code.
QString controlTypeName(std::uint32_t type);

// Whether a list control lets only one of its items be selected.
bool isSingleSelectList(std::uint32_t type);

} // namespace cvmixer
