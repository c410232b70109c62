/*
 * Builds the waveform polyline: a start point at mid-height, one point for each column from the
 * mean of that column's share of the samples, and two closing points back at mid-height.
 */
#include "aurivo/graph/waveform_path.h"

#include <algorithm>
#include <cmath>

namespace aurivo {

namespace {

constexpr int HighestSample = 1023;
constexpr double FullScale = 32767.0;

} // namespace

std::vector<QPoint> waveformPath(const std::int16_t* samples, int width, int height)
{
    const int middle = height / 2;
    std::vector<QPoint> points{QPoint(0, middle)};
    if (width <= 0)
        return points;
    // A surface wider than the block still gets one sample per column.
    const int perColumn = std::max(1, int(std::nearbyint(double(HighestSample) / double(width))));
    int position = 0;
    double sum = 0;
    for (int x = 1; x <= width; ++x) {
        for (int i = 0; i < perColumn; ++i, ++position) {
            // Positions at or past HighestSample add nothing; the carried value is then divided by
            // 32767 again, so columns beyond the block fall to the middle line.
            if (position < HighestSample)
                sum += samples[position];
        }
        // The clamped, normalised value is carried into the next column; with height 100, middle
        // is 50, so +1 maps to y 98 and -1 to y 2.
        sum = std::clamp(sum / perColumn / FullScale, -1.0, 1.0);
        points.emplace_back(2 * x, int(std::nearbyint((middle - 2) * sum + middle)));
    }
    points.emplace_back(width + 1, middle);
    points.emplace_back(width + 2, middle);
    return points;
}

} // namespace aurivo
