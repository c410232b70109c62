/*
 * Runs the level monitors from one 100 ms timer. Each tick measures the station-time step, runs
 * the hold-counter trigger of every channel, then turns the newest recorded block of each
 * switched-on channel into a 0 to 10000 level. Monitor_level (re)opens a channel's recorder from
 * the settings, and followSettings calls it only when a channel's switch or input name differs
 * from what it was last started with. Every step runs inside trapErrors, so a failure is logged
 * under its routine name and the other channels keep going.
 */
#include "player/services/level_monitor.h"

#include "player/services/input_device_choice.h"

#include "aurivo/output/audio_backend.h"
#include "common/numbers.h"
#include "common/routine_error.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zarvo {
namespace {

const QString kMonitorLevelRoutine = QStringLiteral("Funct Monitor_level");
const QString kMonitorDispRoutine = QStringLiteral("Funct Monitor_disp");
const QString kTimerRoutine = QStringLiteral("Sub level_monitor_timer_Timer()");

// The hold counter moves by a twentieth per 100 ms tick, so it counts seconds / 2.
constexpr double kCounterPerSecond = 0.5;
// 0.1 seconds, used for the first tick and whenever the station time cannot be read.
constexpr double kTickSeconds = LevelMonitor::kTickMs / 1000.0;
// A clock stepped forward (a new time shift) moves the counters by no more than this.
constexpr double kLongestStepSeconds = 5;
// The counter is a sum of twentieths, which binary fractions do not hold exactly:
// comparisons allow for the rounding so 40 ticks at T = 2 are 40, not 41.
constexpr double kCounterSlack = 1e-9;

} // namespace

LevelMonitor::LevelMonitor(PlayerSettings& settings, const ErrorLog& errorLog,
                           std::function<aurivo::AudioBackend*()> backend, std::function<QDateTime()> stationTime,
                           QObject* parent)
    : QObject(parent),
      settings_(settings),
      errorLog_(errorLog),
      backend_(std::move(backend)),
      stationTime_(std::move(stationTime))
{
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &LevelMonitor::level_monitor_timer_Timer);
    connect(&settings_, &PlayerSettings::changed, this, &LevelMonitor::followSettings);
}

LevelMonitor::~LevelMonitor() = default;

void LevelMonitor::followSettings()
{
    const PlayerSettingsValues& v = settings_.values();
    for (int c = 0; c < kChannels; ++c) {
        const Channel& channel = channels_[size_t(c)];
        const bool on = v.Monitor_level[size_t(c)];
        // The input names follow the output device slots in devicesbox, at kOutputDeviceSlots + c.
        const QString& device = v.devicesbox[size_t(kOutputDeviceSlots + c)];
        // A new input for a monitored channel is taken at once, as a fresh start would.
        if (on != channel.monitored || (on && device != channel.device))
            Monitor_level(c);
    }
}

int LevelMonitor::inputDeviceIndex(aurivo::AudioBackend& backend, const QString& name) const
{
    return chooseInputDevice(backend.inputDevices(), name);
}

void LevelMonitor::Monitor_level(int channel)
{
    if (channel < 0 || channel >= kChannels)
        return;
    Channel& ch = channels_[size_t(channel)];
    const PlayerSettingsValues& v = settings_.values();
    // These are stored before opening, so after a failed open followSettings does not try again
    // until the box or the device changes.
    ch.monitored = v.Monitor_level[size_t(channel)];
    ch.device = v.devicesbox[size_t(kOutputDeviceSlots + channel)];
    // The old recorder is closed even when the channel stays on, so a changed device gets a fresh
    // stream.
    trapErrors(errorLog_, kMonitorLevelRoutine, [&] { ch.recorder.close(); });
    if (!ch.monitored) {
        if (ch.level != 0) {
            ch.level = 0;
            emit changed();
        }
        return;
    }
    trapErrors(errorLog_, kMonitorLevelRoutine, [&] {
        // Without a backend the channel stays closed and no error is logged.
        aurivo::AudioBackend* backend = backend_ ? backend_() : nullptr;
        if (!backend)
            return;
        QString error;
        if (!ch.recorder.open(*backend, inputDeviceIndex(*backend, ch.device), &error))
            throw RoutineError(QStringLiteral("Level monitor %1 (%2): %3").arg(channel + 1).arg(ch.device, error),
                               RoutineError::InvalidProcedureCall);
    });
}

double LevelMonitor::do_disp(const std::int16_t* samples, int count)
{
    if (count <= 0)
        return 0;
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += (std::abs(int(samples[i])) + 1) / 327.68 / count;
    return sum / 100 * 9999;
}

void LevelMonitor::monitor_disp(int channel)
{
    Channel& ch = channels_[size_t(channel)];
    trapErrors(errorLog_, kMonitorDispRoutine, [&] {
        InputLevelRecorder::Block block;
        if (!ch.recorder.isOpen() || !ch.recorder.takeLatestBlock(block))
            return;
        // The level is capped at kMaximumLevel, then rounded, and changed fires only when the
        // whole-number level differs.
        const int level = int(std::lround(std::min<double>(do_disp(block.data(), int(block.size())), kMaximumLevel)));
        if (level != ch.level) {
            ch.level = level;
            emit changed();
        }
    });
}

void LevelMonitor::trigger(int channel, double seconds)
{
    const double step = seconds * kCounterPerSecond;
    Channel& ch = channels_[size_t(channel)];
    const PlayerSettingsValues& v = settings_.values();
    // The percentage box is multiplied by 100 to put it on the 0 to 10000 level scale.
    const double triggerLevel = numericPrefix(v.Level_number[size_t(channel)]) * 100;
    const double holdTime = numericPrefix(v.Level_time[size_t(channel)]);
    const bool wasOver = ch.over;
    if (ch.level > triggerLevel) {
        ch.holdCounter += step;
        // With T = 2 the step is 0.05 per 0.1 s tick, so 40 ticks (4 s, or 2 x T) reach 2. The
        // counter then jumps to 4, so falling takes another 40 ticks from 4 back down to 2.
        if (holdTime <= ch.holdCounter + kCounterSlack) {
            ch.over = true;
            ch.holdCounter = 2 * holdTime;
        }
    } else {
        ch.holdCounter -= step;
        // A tick below the trigger while the counter is still at or under T sets it back to 0, so
        // the rise must start over.
        if (holdTime >= ch.holdCounter - kCounterSlack) {
            ch.over = false;
            ch.holdCounter = 0;
        }
    }
    if (ch.over != wasOver)
        emit changed();
}

double LevelMonitor::secondsSinceLastTick()
{
    const QDateTime now = stationTime_();
    double seconds = kTickSeconds;
    // The real gap in station time is clamped to 0..5 s, so a clock set back adds nothing and a
    // jump forward adds at most 5 s.
    if (lastTick_.isValid())
        seconds = std::clamp(double(lastTick_.msecsTo(now)) / 1000.0, 0.0, kLongestStepSeconds);
    lastTick_ = now;
    return seconds;
}

void LevelMonitor::level_monitor_timer_Timer()
{
    double seconds = kTickSeconds;
    // If the station time throws, the step stays at one timer period.
    trapErrors(errorLog_, kTimerRoutine, [&] { seconds = secondsSinceLastTick(); });
    for (int c = 0; c < kChannels; ++c) {
        trapErrors(errorLog_, kTimerRoutine, [&] { trigger(c, seconds); });
        // The trigger runs for every channel, switched on or not, and before monitor_disp, so it
        // compares the level left by the previous tick.
        if (settings_.values().Monitor_level[size_t(c)])
            monitor_disp(c);
    }
}

} // namespace zarvo
