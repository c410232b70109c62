#pragma once

#include <QtGlobal>

namespace zarvo {

// Colour numbers are 32-bit: from 0 an RGB colour with red in the low byte, from
// 0x80000000 a system colour named by the low byte. These two are the defaults of
// rows and information files.
inline constexpr qint32 kWindowBackgroundColour = qint32(0x80000005u);
inline constexpr qint32 kWindowTextColour = qint32(0x80000008u);

} // namespace zarvo
