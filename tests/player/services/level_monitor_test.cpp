#include "player/services/level_monitor.h"

#include "aurivo/output/file_backend.h"
#include "aurivo/output/wav_file_writer.h"
#include "player/core/station.h"
#include "player/macros/macro_interpreter.h"
#include "temp_station.h"

#include <QDateTime>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace zarvo;

namespace {

constexpr int kRate = InputLevelRecorder::kSampleRate;
constexpr int kBlock = InputLevelRecorder::kBlockSamples;
// A square wave of this amplitude reads 3000 (30 % of full scale on the monitor's scale).
constexpr float kLevel3000 = 9831.0f / 32767.0f;

// Writes what input "Input 1" of the file backend records: `samples` then silence.
void writeInput(const TempStation& dir, const std::vector<float>& samples)
{
    aurivo::WavFileWriter writer;
    QString error;
    ASSERT_TRUE(writer.open(dir.file("Input 1.wav"), kRate, 1, &error)) << error.toStdString();
    ASSERT_TRUE(writer.write(samples.data(), int(samples.size()), &error)) << error.toStdString();
    writer.close();
}

std::vector<float> square(int count, float amplitude)
{
    std::vector<float> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[size_t(i)] = (i % 2 ? -amplitude : amplitude);
    return samples;
}

class LevelMonitorTest : public ::testing::Test
{
protected:
    LevelMonitorTest()
    {
        settings.edit([](PlayerSettingsValues& v) {
            v.devicesbox[kOutputDeviceSlots] = QStringLiteral("Input 1");
            v.Level_number[0] = QStringLiteral("10");
            v.Level_time[0] = QStringLiteral("2");
        });
    }
    void monitor(bool on)
    {
        settings.edit([on](PlayerSettingsValues& v) { v.Monitor_level[0] = on; });
    }
    // One tick after `stationMs` of station time.
    void tick(int stationMs = LevelMonitor::kTickMs)
    {
        clock.advanceMs(stationMs);
        levels.level_monitor_timer_Timer();
    }
    // One tick once the input has a new block, so each tick reads the next block.
    // Returns whether the trigger saw the level above 10 %.
    bool tickOnBlock()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return levels.blockReady(0); }, 2000));
        const bool above = levels.Level_disp(0) > 1000;
        tick();
        return above;
    }

    TempStation dir;
    aurivo::FileBackend backend{dir.path()};
    ManualClock clock{QDateTime(QDate(2026, 3, 29), QTime(0, 59, 58))};
    ErrorLog errorLog{dir.file("Errors Encountered.txt"), [this] { return clock.now(); }};
    PlayerSettings settings;
    LevelMonitor levels{settings, errorLog, [this] { return &backend; }, [this] { return clock.now(); }};
};

TEST(LevelScale, MeanAmplitudeOfTheSamplesRecorded)
{
    const std::vector<std::int16_t> silence(kBlock, 0);
    EXPECT_NEAR(LevelMonitor::do_disp(silence.data(), kBlock), 0.3, 0.01);
    std::vector<std::int16_t> half(kBlock);
    for (int i = 0; i < kBlock; ++i)
        half[size_t(i)] = std::int16_t(i % 2 ? -16383 : 16383);
    EXPECT_NEAR(LevelMonitor::do_disp(half.data(), kBlock), 4999.5, 0.5);
    // Averaged over the samples given, not over a fixed length.
    EXPECT_DOUBLE_EQ(LevelMonitor::do_disp(half.data(), 100), LevelMonitor::do_disp(half.data(), kBlock));
    const std::int16_t fullScale[] = {-32768, 32767};
    EXPECT_NEAR(LevelMonitor::do_disp(fullScale, 2), 9999.5, 0.5);
}

TEST_F(LevelMonitorTest, ASteadySignalSetsTheIndicatorAfter40TicksAndClears40TicksAfterItStops)
{
    writeInput(dir, square(3 * kRate, kLevel3000));
    monitor(true);
    ASSERT_TRUE(levels.recording(0));

    int ticksAbove = 0;
    while (!levels.level_over(0)) {
        ticksAbove = tickOnBlock() ? ticksAbove + 1 : 0;
        ASSERT_LE(ticksAbove, 40);
    }
    EXPECT_EQ(ticksAbove, 40);
    EXPECT_NEAR(levels.Level_disp(0), 3000, 5);

    // The file ends: silence. The indicator holds for 40 ticks below the trigger.
    int ticksBelow = 0;
    while (levels.level_over(0)) {
        ticksBelow = tickOnBlock() ? 0 : ticksBelow + 1;
        ASSERT_LE(ticksBelow, 40);
    }
    EXPECT_EQ(ticksBelow, 40);
    EXPECT_LT(levels.Level_disp(0), 1);
}

TEST_F(LevelMonitorTest, ALevelThatCrossesTheTriggerEveryOtherTickNeverSetsIt)
{
    std::vector<float> samples;
    for (int block = 0; block < 240; ++block) {
        const std::vector<float> part = square(kBlock, block % 2 ? 0.0f : kLevel3000);
        samples.insert(samples.end(), part.begin(), part.end());
    }
    writeInput(dir, samples);
    monitor(true);
    int crossings = 0;
    bool previous = false;
    for (int tick = 0; tick < 80; ++tick) {
        const bool above = tickOnBlock();
        crossings += above != previous;
        previous = above;
        ASSERT_FALSE(levels.level_over(0)) << tick;
    }
    // The level did go up and down all along (a tick now and then may miss a block).
    EXPECT_GT(crossings, 60);
}

TEST_F(LevelMonitorTest, SwitchingOffClosesTheInputAndTheIndicatorFalls)
{
    writeInput(dir, square(3 * kRate, kLevel3000));
    monitor(true);
    while (!levels.level_over(0))
        tickOnBlock();
    monitor(false);
    EXPECT_FALSE(levels.recording(0));
    EXPECT_EQ(levels.Level_disp(0), 0);
    // Nothing records any more: the ticks run without waiting.
    for (int n = 1; n < 40; ++n) {
        tick();
        ASSERT_TRUE(levels.level_over(0)) << n;
    }
    tick();
    EXPECT_FALSE(levels.level_over(0));
}

TEST_F(LevelMonitorTest, TheHoldLastsItsStationSecondsHoweverFewTheTicks)
{
    // A station clock faster than its timer can tick moves further between ticks: the
    // indicator still falls once the level has been below its trigger for 2 x 2 s.
    const struct {
        int stationMsPerTick;
        int ticksToFall;
    } cases[] = {{100, 40}, {250, 16}, {1000, 4}, {1500, 3}, {3000, 2}};
    for (const auto& c : cases) {
        writeInput(dir, square(3 * kRate, kLevel3000));
        monitor(true);
        while (!levels.level_over(0))
            tickOnBlock();
        monitor(false);
        int ticks = 0;
        while (levels.level_over(0) && ticks < 100) {
            tick(c.stationMsPerTick);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticksToFall) << c.stationMsPerTick << " ms a tick";
    }
}

TEST_F(LevelMonitorTest, WithNoHoldTimeTheIndicatorFollowsTheLevel)
{
    settings.edit([](PlayerSettingsValues& v) { v.Level_time[0] = QStringLiteral("not a number"); });
    writeInput(dir, square(2 * kRate, kLevel3000));
    monitor(true);
    tickOnBlock();
    EXPECT_FALSE(levels.level_over(0));
    tickOnBlock();
    EXPECT_TRUE(levels.level_over(0));
}

TEST(StationLevelMonitor, CommandsAndTheSignalWaitReachTheMonitor)
{
    TempStation dir;
    ManualClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)));
    Station station(dir.path(), clock, StationOptions{QString(), QStringLiteral("file:") + dir.path() + "cards"});
    station.macros().Run_Macro_command(QStringLiteral("*Monitor Level*Channel 2*On*"));
    EXPECT_TRUE(station.settings().values().Monitor_level[1]);
    EXPECT_TRUE(station.levelMonitor().recording(1));
    station.macros().Run_Macro_command(QStringLiteral("*Monitor Level*Channel 2*Off*"));
    EXPECT_FALSE(station.levelMonitor().recording(1));
    EXPECT_EQ(station.levelMonitor().Level_disp(1), 0);
    // "Wait for Signal" reads the indicator.
    ASSERT_TRUE(station.macros().hooks().level_over);
    EXPECT_FALSE(station.macros().hooks().level_over(1));
    EXPECT_FALSE(station.macros().hooks().level_over(7));
}

} // namespace
