// The visualiser: its bars from a known tone, how they fall, the meter, the
// waveform line, its properties and a drawn picture.
#include "aurivo/graph/c_audio_graph.h"
#include "aurivo/graph/spectrum_bands.h"
#include "aurivo/graph/waveform_path.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace aurivo;

namespace {

using Block = std::array<std::int16_t, 1024>;

// A tone exactly on bin 10 of the 1024-point transform.
Block toneOnBin10(double amplitude)
{
    Block block{};
    for (int k = 0; k < 1024; ++k)
        block[std::size_t(k)] = std::int16_t(std::lround(amplitude * std::sin(2 * std::numbers::pi * 10 * k / 1024.0)));
    return block;
}

// The bars that tone gives, worked out from the Blackman window's spectrum: the tone's
// bin holds 0.42 of A·N/2, its neighbours 0.25 and the next ones 0.04; every other
// bin is empty.
std::vector<double> expectedBars(double amplitude, int bands)
{
    // A bin's level is A*512*share, scaled by 256 and 32767, capped at 0.1 and then stretched to
    // 0..1. At amplitude 3000: share 0.42 gives about 0.769, 0.25 about 0.458 and 0.04 about
    // 0.073. At 32767 the tone's bin is capped to 1.0.
    auto level = [&](double share) { return std::min(amplitude * 512 * share / 256 / 32767, 0.1) / 0.1; };
    std::vector<double> bins(513, 0.0);
    bins[10] = level(0.42);
    bins[9] = bins[11] = level(0.25);
    bins[8] = bins[12] = level(0.04);
    std::vector<double> bars;
    double sum = 0;
    for (int b = 0; b < bands; ++b) {
        // Band b adds bins 4b+1 to 4b+4, so bin 0 is never used and the tone's bins 9 to 12 fall
        // in band 2. The sum is carried on to later bands and weighted each time. For example,
        // band 1 gets bin 8's 0.073 times (1 + w) / 3 with w about 0.68, about 0.041.
        for (int i = 4 * b + 1; i <= 4 * b + 4; ++i)
            sum += bins[std::size_t(i)];
        const double w = (1 - std::cos(2 * std::numbers::pi * (b + 3) / (bands + 3))) / 2;
        sum *= (1 + w) / 3;
        bars.push_back(std::min(sum, 1.0));
    }
    return bars;
}

TEST(SpectrumBands, BarsOfAKnownTone)
{
    for (const double amplitude : {3000.0, 32767.0}) {
        SpectrumBands spectrum;
        const Block block = toneOnBin10(amplitude);
        spectrum.update(block.data(), 10);
        const std::vector<double> expected = expectedBars(amplitude, 10);
        ASSERT_EQ(spectrum.peaks().size(), 10u);
        for (int b = 0; b < 10; ++b)
            EXPECT_NEAR(spectrum.peaks()[std::size_t(b)], expected[std::size_t(b)], 1e-3) << amplitude << " band " << b;
        // Band 2 holds bin 10, so the tone must show there clearly.
        EXPECT_GT(spectrum.peaks()[2], 0.2);
    }
}

TEST(SpectrumBands, BarsFallBySevenHundredthsAfterTheSoundStops)
{
    SpectrumBands spectrum;
    const Block loud = toneOnBin10(32767);
    const Block silence{};
    spectrum.update(loud.data(), 10);
    std::vector<double> previous = spectrum.peaks();
    ASSERT_GT(*std::max_element(previous.begin(), previous.end()), 0.5);
    for (int display = 0; display < 20; ++display) {
        spectrum.update(silence.data(), 10);
        for (std::size_t b = 0; b < previous.size(); ++b)
            EXPECT_NEAR(spectrum.peaks()[b], std::max(0.0, previous[b] - 0.07), 1e-12) << "band " << b;
        previous = spectrum.peaks();
    }
    for (const double peak : previous)
        EXPECT_EQ(peak, 0.0);
    EXPECT_EQ(spectrum.meter(), 0);
}

TEST(SpectrumBands, MeterIsTheMeanOfTheFirstNineBars)
{
    SpectrumBands spectrum;
    const Block block = toneOnBin10(3000);
    spectrum.update(block.data(), 10);
    double total = 0;
    for (int b = 0; b < 9; ++b)
        total = std::nearbyint(total + spectrum.peaks()[std::size_t(b)] * 100);
    EXPECT_EQ(spectrum.meter(), std::lround(total / 9));
    EXPECT_GT(spectrum.meter(), 0);
}

TEST(AudioGraph, BandsOutsideTenToHundredAreIgnored)
{
    cAudioGraph graph;
    EXPECT_EQ(graph.Bands(), 50);
    // Each pair is a value and the count expected after it. An out-of-range value leaves the
    // setting unchanged, so 5 and 101 keep 50, 9 keeps the 10 set before it, and 0 and -10 keep
    // 100.
    for (const auto& [value, kept] : std::vector<std::pair<int, int>>{{5, 50}, {101, 50}, {10, 10}, {9, 10}, {100, 100}, {0, 100}, {-10, 100}}) {
        graph.setBands(value);
        EXPECT_EQ(graph.Bands(), kept) << value;
    }
}

TEST(AudioGraph, NewAndStoredControlDefaults)
{
    cAudioGraph fresh;
    EXPECT_EQ(fresh.GraphStyle(), FREQUENCY_STYLE);
    EXPECT_EQ(fresh.BandsSpace(), 1);
    EXPECT_EQ(fresh.BandsWidth(), 3);
    EXPECT_EQ(fresh.BackgroundColor(), 0x404040);
    EXPECT_EQ(fresh.AmplitudeColor(), 0x00FF00);
    EXPECT_EQ(fresh.FreqColor(), 0x00FF00);
    EXPECT_EQ(fresh.BorderStyle(), StyleNone);
    EXPECT_FALSE(fresh.propertiesChanged());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings empty(dir.filePath(QStringLiteral("empty.ini")), QSettings::IniFormat);
    cAudioGraph stored;
    // Read from an empty file, the defaults differ from a fresh control only in the background
    // colour: 0 instead of 0x404040.
    stored.ReadProperties(empty);
    EXPECT_EQ(stored.BackgroundColor(), 0);  // a stored control without the entry is black
    EXPECT_EQ(stored.GraphStyle(), FREQUENCY_STYLE);
    EXPECT_EQ(stored.Bands(), 50);
    EXPECT_EQ(stored.FreqColor(), 0x00FF00);
}

TEST(AudioGraph, PropertiesSurviveWritingAndReading)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings bag(dir.filePath(QStringLiteral("graph.ini")), QSettings::IniFormat);
    cAudioGraph graph;
    graph.setGraphStyle(AMPLITUDE_STYLE);
    EXPECT_TRUE(graph.propertiesChanged());
    graph.setBands(20);
    graph.setBandsSpace(4);
    graph.setBandsWidth(6);
    graph.setBackgroundColor(0x123456);
    graph.setAmplitudeColor(0x0000FF);
    graph.setFreqColor(0xFF0000);
    graph.setBorderStyle(StyleFixed);
    graph.WriteProperties(bag);
    // Writing the properties clears the changed flag that any setter raised; sync() puts them on
    // disk before a second control reads them.
    EXPECT_FALSE(graph.propertiesChanged());
    bag.sync();

    cAudioGraph read;
    read.ReadProperties(bag);
    EXPECT_EQ(read.GraphStyle(), AMPLITUDE_STYLE);
    EXPECT_EQ(read.Bands(), 20);
    EXPECT_EQ(read.BandsSpace(), 4);
    EXPECT_EQ(read.BandsWidth(), 6);
    EXPECT_EQ(read.BackgroundColor(), 0x123456);
    EXPECT_EQ(read.AmplitudeColor(), 0x0000FF);
    EXPECT_EQ(read.FreqColor(), 0xFF0000);
    EXPECT_EQ(read.BorderStyle(), StyleFixed);
}

TEST(AudioGraph, WaveformStyleStillReportsTheSpectrumLevel)
{
    const Block block = toneOnBin10(3000);
    // Indexed by the style's own enum value.
    std::int32_t levels[2] = {};
    for (const AudioGraphStyle style : {AMPLITUDE_STYLE, FREQUENCY_STYLE}) {
        cAudioGraph graph;
        graph.resize(120, 40);
        graph.setGraphStyle(style);
        QSignalSpy meter(&graph, &cAudioGraph::Meter);
        EXPECT_EQ(graph.SetAudioData(block.data()), 0);
        ASSERT_EQ(meter.size(), 1);
        EXPECT_EQ(meter.last().at(0).toInt(), 0);  // nothing displayed yet
        graph.Display();
        // The meter SetAudioData reports comes from what the last Display worked out, so the
        // tone's level appears only on the call after Display.
        graph.SetAudioData(block.data());
        levels[style] = meter.last().at(0).toInt();
    }
    SpectrumBands spectrum;
    // Fifty bands, the graph's default count, so both styles must match this meter.
    spectrum.update(block.data(), 50);
    EXPECT_GT(spectrum.meter(), 0);
    EXPECT_EQ(levels[AMPLITUDE_STYLE], spectrum.meter());
    EXPECT_EQ(levels[FREQUENCY_STYLE], spectrum.meter());
}

TEST(AudioGraph, DrawnBarsMatchTheExpectedBars)
{
    constexpr int width = 60, height = 40;
    cAudioGraph graph;
    graph.resize(width, height);
    graph.setBands(10);
    graph.setBandsWidth(3);
    graph.setBandsSpace(2);
    graph.setBackgroundColor(0);
    graph.setFreqColor(0x0000FF);  // red: colour numbers keep red in the low byte
    EXPECT_EQ(graph.Init(), 0);
    const Block block = toneOnBin10(3000);
    graph.SetAudioData(block.data());
    graph.Display();
    const QImage picture = graph.grab().toImage();
    ASSERT_EQ(picture.size(), QSize(width, height));

    const std::vector<double> bars = expectedBars(3000, 10);
    const QRgb red = qRgb(255, 0, 0), black = qRgb(0, 0, 0);
    int redPixels = 0;
    for (int x = 0; x < width; ++x) {
        // After a one-pixel margin each band takes 3 drawn columns plus 2 of space: band b covers
        // x = 1 + 5b to 3 + 5b, and columns 51 to 59 stay black. A bar of 1.0 fills all 40 rows.
        const int band = (x - 1) / 5;
        const bool inBar = x >= 1 && (x - 1) % 5 < 3 && band < 10;
        const int top = inBar ? height - int(std::lround(bars[std::size_t(band)] * height)) : height;
        for (int y = 0; y < height; ++y) {
            const QRgb expected = y >= top ? red : black;
            ASSERT_EQ(picture.pixel(x, y) & 0xFFFFFF, expected & 0xFFFFFF) << "x " << x << " y " << y;
            redPixels += y >= top;
        }
    }
    EXPECT_GT(redPixels, 0);

    // Clearing paints the whole surface in the background colour, black here.
    EXPECT_EQ(graph.ClearGraph(), 0);
    const QImage cleared = graph.grab().toImage();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(cleared.pixel(x, y) & 0xFFFFFF, black & 0xFFFFFF);
}

TEST(WaveformPath, ColumnsCarryTheRunningMean)
{
    Block block{};
    std::fill(block.begin(), block.begin() + 512, std::int16_t(32767));
    const int width = 100, height = 50, middle = 25;
    const std::vector<QPoint> points = waveformPath(block.data(), width, height);
    // Width + 3 points: a start on the middle line, one point per column, and two closing points
    // on the middle line.
    ASSERT_EQ(points.size(), std::size_t(width + 3));
    EXPECT_EQ(points.front(), QPoint(0, middle));
    EXPECT_EQ(points[std::size_t(width + 1)], QPoint(width + 1, middle));
    EXPECT_EQ(points[std::size_t(width + 2)], QPoint(width + 2, middle));
    // 10 samples a column (1023 / 100): the first 51 columns are full scale (clamped),
    // then the loud run ends inside column 52 and the carried value fades.
    for (int x = 1; x <= 51; ++x)
        EXPECT_EQ(points[std::size_t(x)], QPoint(2 * x, 2 * middle - 2)) << x;
    double value = 1.0;
    value = std::clamp((value + 2 * 32767.0) / 10 / 32767, -1.0, 1.0);  // column 52 holds samples 510 and 511
    // value is about 0.2, so y = 23 * 0.2 + 25 = 29.6, rounded to 30.
    EXPECT_EQ(points[52].y(), std::lround((middle - 2) * value + middle));
    // Column 53 holds no loud samples, so its value is the carried 0.2 divided by 10: about 0.02,
    // y = 25.
    value /= 10;
    EXPECT_EQ(points[53].y(), std::lround((middle - 2) * value + middle));
}

TEST(WaveformPath, WideSurfacesTakeOneSampleAColumn)
{
    Block block;
    block.fill(-32768);
    const std::vector<QPoint> points = waveformPath(block.data(), 3000, 40);
    ASSERT_EQ(points.size(), 3003u);
    // Full negative scale is clamped at -1, so y = 20 - 18 = 2.
    EXPECT_EQ(points[1].y(), 2);       // clamped at -1
    EXPECT_EQ(points[1500].y(), 20);   // past the block: the carried value fades to nothing
}

} // namespace
