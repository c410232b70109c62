#pragma once

#include <QPoint>

#include <cstdint>
#include <vector>

namespace aurivo {

// The points of the waveform line across a surface of `width` × `height` pixels
// from a block of 1024 samples: each column shows the running mean of its share of
// the block, starting from the previous column's value.
std::vector<QPoint> waveformPath(const std::int16_t* samples, int width, int height);

} // namespace aurivo
