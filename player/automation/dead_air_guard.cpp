/*
 * Watches the on-air output for silence on every tick. Once silence outlasts the configured limit
 * while the guard is watching, it opens an episode and climbs a ladder of remedies: start the next
 * track, play default music, run the dead-air macro, then start an alert command. Remedies are
 * tried in that order; one that acts delays the next by kStepSeconds, and one that cannot act lets
 * the next be tried at once. When sound returns or watching stops, the episode is logged and
 * appended as a comma-separated line to the record file.
 */
#include "player/automation/dead_air_guard.h"

#include "common/atomic_append.h"
#include "common/day_number.h"
#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "player/models/error_list_model.h"
#include "player/models/player_settings.h"
#include "player/players/cart_players.h"
#include "player/players/cart_set.h"
#include "player/players/deck_engine.h"
#include "player/players/players.h"

#include <QFileInfo>
#include <QProcess>

#include <cmath>

namespace zarvo {

namespace {

// Routine name under which every log entry and trapped error of the guard is reported.
const QString kRoutine = QStringLiteral("Sub Dead_air_guard()");

QString secondsText(double seconds)
{
    // Whole seconds, rounded half up: 12.5 prints as 13.
    return numberText(std::floor(seconds + 0.5));
}

const char* stepName(DeadAirGuard::Step step)
{
    switch (step) {
    case DeadAirGuard::Step::NextTrack: return "Next track";
    case DeadAirGuard::Step::DefaultMusic: return "Default music";
    case DeadAirGuard::Step::Macro: return "DeadAir.mac";
    case DeadAirGuard::Step::AlertCommand: return "Alert command";
    case DeadAirGuard::Step::Done: break;
    }
    // Done has no name and yields an empty string.
    return "";
}

} // namespace

DeadAirGuard::DeadAirGuard(Services services) : services_(std::move(services)) {}

bool DeadAirGuard::onAirSound()
{
    // The on-air player's output is looked up as deck 2 × player, and each playing cart adds its
    // deck from kFirstCartDeck.
    QList<int> devices{services_.engine.outputDevice(2 * onAir_)};
    for (int cart = 0; services_.carts && cart < CartPlayers::kCartCount; ++cart)
        if (services_.carts->isPlaying(cart))
            devices << services_.engine.outputDevice(kFirstCartDeck + cart);
    bool sound = false;
    for (int device : devices) {
        const aurivo::OutputLevels levels = services_.engine.outputLevels(device);
        // A device whose meter stopped counting plays nothing either.
        const bool moving = !lastWindows_.contains(device) || levels.windows != lastWindows_.value(device);
        const bool counted = levels.windows != 0;
        // The counter is stored for every device before the sound check, so all devices stay up to
        // date even after sound is found.
        lastWindows_.insert(device, levels.windows);
        sound = sound || (moving && counted && levels.peak >= kSilenceLevel);
    }
    return sound;
}

bool DeadAirGuard::hasCuedAudio(int player) const
{
    const Players& players = services_.players;
    for (int position = 0; position < players.listLength(player); ++position) {
        const int slot = players.slotAt(player, position);
        // A track flagged special does not count as cued audio.
        if (players.tracks().inUse(slot) && !players.tracks()[slot].isSpecial())
            return true;
    }
    return false;
}

bool DeadAirGuard::silenceChosen(bool pilot) const
{
    // With the off-line option set, silence is always treated as intended.
    if (services_.settings.values().off_line_check_box)
        return true;
    // A playing cart is meant to be heard, whatever the players do.
    for (int cart = 0; services_.carts && cart < CartPlayers::kCartCount; ++cart)
        if (services_.carts->isPlaying(cart))
            return false;
    const Players& players = services_.players;
    const PlayerState& state = players.state(onAir_);
    // A muted player, or silence chosen by the operator, is not dead air.
    if (state.Mute_player || state.operatorSilence)
        return true;
    // A player held at a break waits for the presenter, who talks on a microphone the
    // guard does not hear; with the pilot on nobody is there to talk.
    return !pilot && !players.isPlaying(onAir_) && hasCuedAudio(onAir_);
}

void DeadAirGuard::tick()
{
    trapErrors(services_.errorLog, kRoutine, [&] {
        const QDateTime now = services_.now();
        Players& players = services_.players;
        // If the remembered player stopped, a playing one takes over; with both playing, the
        // higher index wins.
        if (!players.isPlaying(onAir_)) {
            for (int player = 0; player < kPlayerCount; ++player)
                if (players.isPlaying(player))
                    onAir_ = player;
        }
        // Once anything has played, the guard stays armed. Before that, only the auto pilot arms
        // it.
        heard_ = heard_ || players.isPlaying(onAir_);
        const bool pilot = services_.autoPilotOn && services_.autoPilotOn();
        const double limit = services_.settings.values().deadAirSeconds();
        const bool sound = onAirSound();
        const bool watching = limit > 0 && (heard_ || pilot) && !silenceChosen(pilot);
        // Sound, or not watching, clears the timer and closes any open episode. If watching
        // stopped without sound, the episode is closed as "left to the operator".
        if (sound || !watching) {
            silentSince_.reset();
            if (episode_)
                endEpisode(now, sound ? QString() : QStringLiteral("left to the operator"));
            return;
        }
        // The first silent tick only starts the timer, so the limit is measured from there.
        if (!silentSince_) {
            silentSince_ = now;
            return;
        }
        const double silent = double(silentSince_->msecsTo(now)) / 1000.0;
        if (silent < limit)
            return;
        if (!episode_) {
            // The first step, NextTrack, falls due at the limit itself. A blank line and "Dead
            // air" head the episode in the error list.
            episode_ = Episode{*silentSince_, Step::NextTrack, limit, {}};
            services_.errors.addError(QString());
            services_.errors.addError(QStringLiteral("Dead air"));
        }
        climb(silent);
    });
}

void DeadAirGuard::climb(double seconds)
{
    // Several steps can run in one tick when they fail. For example, with limit 10, NextTrack
    // finds nothing at 10 s, so DefaultMusic is tried at once; if it acts, the next step waits
    // until 10 + kStepSeconds.
    while (episode_ && episode_->next != Step::Done && seconds >= episode_->nextAtSeconds) {
        const Step step = episode_->next;
        // next advances before the step runs, so a failed step is not retried.
        episode_->next = Step(int(step) + 1);
        QString said;
        const bool acted = carryOut(step, seconds, said);
        // Every step's outcome is logged, whether or not it acted.
        say(seconds, said);
        if (acted) {
            episode_->done << QString::fromLatin1(stepName(step));
            episode_->nextAtSeconds = seconds + kStepSeconds;
        }
    }
}

bool DeadAirGuard::startNextTrack(int player)
{
    Players& players = services_.players;
    if (players.isPlaying(player)) {
        // A silent file or a stalled decoder: on to what follows it.
        players.Next_Track_run(player);
        return true;
    }
    if (!hasCuedAudio(player))
        return false;
    players.Play_button_click_run(player);
    return true;
}

bool DeadAirGuard::carryOut(Step step, double seconds, QString& said)
{
    // Built from onAir_ before NextTrack may change it; only DefaultMusic uses it.
    const QString player = QStringLiteral("Player %1").arg(onAir_ + 1);
    switch (step) {
    case Step::NextTrack:
        // The on-air player is tried first, then the other; the one started becomes on air.
        for (int p : {onAir_, 1 - onAir_}) {
            if (startNextTrack(p)) {
                onAir_ = p;
                said = QStringLiteral("next track started on Player %1").arg(p + 1);
                return true;
            }
        }
        said = QStringLiteral("no track to start");
        return false;
    case Step::DefaultMusic:
        if (services_.fillFromDefaultMusic && services_.fillFromDefaultMusic(onAir_)) {
            // If the player is not already playing after the fill, it is started.
            if (!services_.players.isPlaying(onAir_))
                services_.players.Play_button_click_run(onAir_);
            said = QStringLiteral("default music played on ") + player;
            return true;
        }
        said = QStringLiteral("no default music to play");
        return false;
    case Step::Macro: {
        // The macro path is resolved case-insensitively, and the macro runs through a macro
        // command string.
        const QString macro = resolvePathCaseInsensitive(services_.stationDirectory + kMacroFile);
        if (QFileInfo::exists(macro) && services_.runMacroCommand) {
            services_.runMacroCommand(QStringLiteral("*Run Macro*Filename*") + macro + QLatin1Char('*'));
            said = kMacroFile + QStringLiteral(" started");
            return true;
        }
        said = QStringLiteral("no ") + kMacroFile;
        return false;
    }
    case Step::AlertCommand:
        return startAlertCommand(seconds, said);
    case Step::Done:
        break;
    }
    return false;
}

bool DeadAirGuard::startAlertCommand(double seconds, QString& said) const
{
    const QString command = services_.settings.values().deadAirCommand.trimmed();
    // splitCommand honours quoting; an empty or blank setting gives no arguments.
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty()) {
        said = QStringLiteral("no alert command");
        return false;
    }
    const QString program = arguments.takeFirst();
    // The event text is one argument of its own: no shell ever reads the line, so
    // nothing in it can change what runs.
    arguments << QStringLiteral("Dead air since %1: %2 seconds without sound on air")
                     .arg(formatLogStamp(episode_->start), secondsText(seconds));
    // The process starts detached in the station directory and is not waited on.
    if (!QProcess::startDetached(program, arguments, services_.stationDirectory)) {
        said = QStringLiteral("alert command could not start: ") + program;
        return false;
    }
    said = QStringLiteral("alert command started: ") + program;
    return true;
}

void DeadAirGuard::say(double seconds, const QString& what)
{
    const QString text = QStringLiteral("Dead air for %1 seconds: %2").arg(secondsText(seconds), what);
    // Each message goes to both the error log and the error list.
    services_.errorLog.Error_handle_all_modules(kRoutine, text, 0);
    services_.errors.addError(text);
}

void DeadAirGuard::endEpisode(const QDateTime& now, const QString& how)
{
    // The episode is copied and reset before the write, so a throw leaves no open episode and the
    // next silence starts a fresh one.
    const Episode episode = *episode_;
    episode_.reset();
    // The duration counts from the first silent tick, not from when the limit was reached.
    const double seconds = double(episode.start.msecsTo(now)) / 1000.0;
    QStringList done = episode.done;
    // "None" is recorded when no step acted.
    if (done.isEmpty())
        done << QStringLiteral("None");
    if (!how.isEmpty())
        done << how;
    services_.errorLog.Error_handle_all_modules(
        kRoutine, QStringLiteral("Dead air ended after %1 seconds").arg(secondsText(seconds)), 0);
    const QString path = resolvePathCaseInsensitive(services_.stationDirectory + kRecordFile);
    QStringList lines;
    // The header is written only when the file does not yet exist.
    if (!QFileInfo::exists(path))
        lines << kRecordHeader;
    // For example: stamp,45,Next track; Default music.
    lines << formatLogStamp(episode.start) + QLatin1Char(',') + secondsText(seconds) + QLatin1Char(',')
                 + done.join(QStringLiteral("; "));
    QString error;
    // A failed append is thrown as a RoutineError, with PermissionDenied, to trapErrors.
    if (!appendTextLinesAtomically(path, lines, &error))
        throw RoutineError(error, RoutineError::PermissionDenied);
}

} // namespace zarvo
