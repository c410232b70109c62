#pragma once

#include "common/error_log.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace zarvo {

class DeckEngine;
class ErrorListModel;
class PlayerSettings;
class Players;

// Keeps the station from falling silent unnoticed: when the on-air device has played
// nothing above -50 dBFS for DEAD_AIR_SECONDS while a track is "Playing" or the auto
// pilot is on, it says so in the error log and Errors_list, then runs "DeadAir.mac"
// from the station directory when there is one, and otherwise starts the next cued
// track (or, with nothing cued, fills from the auto pilot's default music).
class DeadAirGuard
{
public:
    // -50 dBFS as a linear sample value.
    static constexpr float kSilenceLevel = 0.0031622777f;
    static inline const QString kMacroFile = QStringLiteral("DeadAir.mac");

    struct Services
    {
        const ErrorLog& errorLog;
        ErrorListModel& errors;
        const PlayerSettings& settings;
        Players& players;
        const DeckEngine& engine;
        std::function<QDateTime()> now;
        QString stationDirectory;  // with its trailing "/"
        std::function<bool()> autoPilotOn;
        // Fills a player from the auto pilot's default music; false when nothing went in.
        std::function<bool(int player)> fillFromDefaultMusic;
        std::function<void(const QString& command)> runMacroCommand;
    };

    explicit DeadAirGuard(Services services);

    // Looks at the on-air output; called every second.
    void tick();

private:
    int onAirPlayer() const;
    int onAirDevice(int player) const;
    void act(int player, double seconds);

    Services services_;
    std::optional<QDateTime> silentSince_;
    quint64 lastWindows_ = 0;
};

} // namespace zarvo
