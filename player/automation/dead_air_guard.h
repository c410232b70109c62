#pragma once

#include "common/error_log.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zarvo {

class CartSet;
class DeckEngine;
class ErrorListModel;
class PlayerSettings;
class Players;

// Keeps the station from falling silent unnoticed. Every second it reads what the
// on-air device has just played, after every deck's gain and the device's mixing: the
// device of the on-air player (the one playing, else the one that played last) and of
// every playing cart. Silence the operator chose is not dead air: a muted player, a
// Pause, Stop or Clear not followed by Play, "Work off line", or, without the auto
// pilot, a player waiting on a cued track (at a break, or never started). A list that
// ran out, a silent file, a stalled decoder or a dead stream cart is.
//
// After DEAD_AIR_SECONDS of dead air it climbs a ladder, one step at a time, giving
// each step kStepSeconds to bring sound back before the next: start the next cued
// track; fill from the auto pilot's default music and play it; run "DeadAir.mac" from
// the station directory; start DEAD_AIR_COMMAND. A step with nothing to do hands over
// to the next at once. Each step goes to the error log and Errors_list with the
// seconds of silence, and every episode, once it ends, gets a line in
// "Dead_Air_Log.csv" in the station directory: when it began, how long it lasted and
// what was done.
class DeadAirGuard
{
public:
    // -50 dBFS as a linear sample value.
    static constexpr float kSilenceLevel = 0.0031622777f;
    // Enough for a deck to load and start, or a macro or a relay to act, and short
    // enough that four steps stay within a minute.
    static constexpr int kStepSeconds = 5;
    static inline const QString kMacroFile = QStringLiteral("DeadAir.mac");
    static inline const QString kRecordFile = QStringLiteral("Dead_Air_Log.csv");
    static inline const QString kRecordHeader = QStringLiteral("Start,Seconds,Action");

    enum class Step { NextTrack, DefaultMusic, Macro, AlertCommand, Done };

    struct Services
    {
        const ErrorLog& errorLog;
        ErrorListModel& errors;
        const PlayerSettings& settings;
        Players& players;
        const DeckEngine& engine;
        // Station time.
        std::function<QDateTime()> now;
        QString stationDirectory;  // with its trailing "/"
        std::function<bool()> autoPilotOn;
        // Fills a player from the auto pilot's default music; false when nothing went in.
        std::function<bool(int player)> fillFromDefaultMusic;
        std::function<void(const QString& command)> runMacroCommand;
        // None: no carts to hear.
        const CartSet* carts = nullptr;
    };

    explicit DeadAirGuard(Services services);

    // Looks at the on-air output; called every second.
    void tick();

    // While dead air lasts: when it began and the step due next.
    bool inEpisode() const { return episode_.has_value(); }

private:
    struct Episode
    {
        QDateTime start;
        Step next = Step::NextTrack;
        double nextAtSeconds = 0;  // seconds of silence at which the next step is due
        QStringList done;          // the steps that acted, for the record
    };

    bool onAirSound();
    bool silenceChosen(bool pilot) const;
    bool hasCuedAudio(int player) const;
    void climb(double seconds);
    // Carries out one step; the words for the log, and whether it did anything.
    bool carryOut(Step step, double seconds, QString& said);
    bool startNextTrack(int player);
    bool startAlertCommand(double seconds, QString& said) const;
    void say(double seconds, const QString& what);
    void endEpisode(const QDateTime& now, const QString& how);

    Services services_;
    int onAir_ = 0;
    // Something has played since the program started: before that, silence is only
    // dead air while the auto pilot runs the station.
    bool heard_ = false;
    std::optional<QDateTime> silentSince_;
    std::optional<Episode> episode_;
    // Per device: the meter windows counted at the last look; a device whose count
    // stands still has stopped playing altogether.
    QHash<int, quint64> lastWindows_;
};

} // namespace zarvo
