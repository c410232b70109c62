#pragma once

#include "common/error_log.h"
#include "player/models/player_settings.h"
#include "player/services/input_level_recorder.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

namespace aurivo {
class AudioBackend;
}

namespace zarvo {

// The input level monitor: up to four sound-card inputs, each with a level display
// (0 to 10000) and a signal-present indicator (level_over) that rises once the level
// has stayed above its trigger for 2 x T seconds and falls once it has stayed below
// for as long. Its switches and trigger boxes are settings ("Monitor Level", "Level
// Trigger (%)", "Time Trigger (s)"), changed by the dialog and by macro commands.
class LevelMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int kChannels = kLevelMonitors;
    static constexpr int kTickMs = 100;
    static constexpr int kMaximumLevel = 10000;

    // `backend`: where the inputs are recorded from; null when there is no audio layer.
    // `stationTime`: the hold times run on it, however often the timer manages to tick.
    LevelMonitor(PlayerSettings& settings, const ErrorLog& errorLog, std::function<aurivo::AudioBackend*()> backend,
                 std::function<QDateTime()> stationTime, QObject* parent = nullptr);
    ~LevelMonitor() override;

    // Monitor_level(c): (re)starts or stops channel c as its "Monitor Level" box says.
    // Runs whenever the box changes, from the dialog, the settings file or a command.
    void Monitor_level(int channel);

    // level_monitor_timer's tick: the trigger of every channel, then its buffer step.
    // The hold counters move by the station time since the previous tick (the first
    // tick counts as one timer period), so a station whose clock runs faster than its
    // timer can tick still holds for the seconds it was asked to.
    void level_monitor_timer_Timer();
    QTimer& level_monitor_timer() { return timer_; }

    // do_disp: the mean absolute amplitude of the samples recorded, as a part of full
    // scale from 0 to 9999 (a silent input reads about 0.3).
    static double do_disp(const std::int16_t* samples, int count);

    int Level_disp(int channel) const { return channels_[size_t(channel)].level; }
    bool level_over(int channel) const { return channels_[size_t(channel)].over; }
    bool recording(int channel) const { return channels_[size_t(channel)].recorder.isOpen(); }
    // Whether the channel's input has a new block for the next tick.
    bool blockReady(int channel) const { return channels_[size_t(channel)].recorder.blockReady(); }

signals:
    // A level display or an indicator changed.
    void changed();

private:
    struct Channel
    {
        InputLevelRecorder recorder;
        int level = 0;
        bool over = false;
        double holdCounter = 0;
        // What the recorder was started with, to see a change of box or device.
        bool monitored = false;
        QString device;
    };

    void followSettings();
    void monitor_disp(int channel);
    void trigger(int channel, double seconds);
    double secondsSinceLastTick();
    int inputDeviceIndex(aurivo::AudioBackend& backend, const QString& name) const;

    PlayerSettings& settings_;
    const ErrorLog& errorLog_;
    std::function<aurivo::AudioBackend*()> backend_;
    std::function<QDateTime()> stationTime_;
    QDateTime lastTick_;
    std::array<Channel, kChannels> channels_;
    QTimer timer_;
};

} // namespace zarvo
