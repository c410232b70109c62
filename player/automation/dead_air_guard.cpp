#include "player/automation/dead_air_guard.h"

#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "player/models/error_list_model.h"
#include "player/models/player_settings.h"
#include "player/players/deck_engine.h"
#include "player/players/players.h"

#include <QFileInfo>

#include <cmath>

namespace zarvo {

namespace {

const QString kRoutine = QStringLiteral("Sub Dead_air_guard()");

} // namespace

DeadAirGuard::DeadAirGuard(Services services) : services_(std::move(services)) {}

int DeadAirGuard::onAirPlayer() const
{
    const Players& players = services_.players;
    for (int player = 0; player < kPlayerCount; ++player)
        for (int position = 0; position < 2; ++position) {
            const int slot = players.slotAt(player, position);
            if (players.tracks().inUse(slot) && players.tracks()[slot].status == TrackStatus::Playing)
                return player;
        }
    return -1;
}

int DeadAirGuard::onAirDevice(int player) const
{
    const Players& players = services_.players;
    for (int position = 0; player >= 0 && position < 2; ++position) {
        const int slot = players.slotAt(player, position);
        if (players.tracks().inUse(slot) && players.tracks()[slot].status == TrackStatus::Playing
            && players.tracks()[slot].deck >= 0)
            return services_.engine.outputDevice(players.tracks()[slot].deck);
    }
    // Nothing playing: the device Player 1's first deck plays on.
    return services_.engine.outputDevice(0);
}

void DeadAirGuard::tick()
{
    trapErrors(services_.errorLog, kRoutine, [&] {
        const double limit = services_.settings.values().deadAirSeconds();
        const int player = onAirPlayer();
        const bool watching = limit > 0 && (player >= 0 || (services_.autoPilotOn && services_.autoPilotOn()));
        const aurivo::OutputLevels levels = services_.engine.outputLevels(onAirDevice(player));
        // A device that stopped measuring plays nothing either.
        const bool stalled = levels.windows == lastWindows_;
        lastWindows_ = levels.windows;
        const QDateTime now = services_.now();
        if (!watching || (!stalled && levels.peak >= kSilenceLevel)) {
            silentSince_.reset();
            return;
        }
        if (!silentSince_) {
            silentSince_ = now;
            return;
        }
        const double silent = double(silentSince_->msecsTo(now)) / 1000.0;
        if (silent < limit)
            return;
        silentSince_ = now;  // acts again only after another full period
        act(player < 0 ? 0 : player, silent);
    });
}

void DeadAirGuard::act(int player, double seconds)
{
    const QString text = QStringLiteral("No sound on air for %1 seconds").arg(numberText(std::floor(seconds)));
    services_.errorLog.Error_handle_all_modules(kRoutine, QStringLiteral("Dead air: ") + text, 0);
    services_.errors.addError(QString());
    services_.errors.addError(QStringLiteral("Dead air"));
    services_.errors.addError(text);

    const QString macro = resolvePathCaseInsensitive(services_.stationDirectory + kMacroFile);
    if (QFileInfo::exists(macro) && services_.runMacroCommand) {
        services_.runMacroCommand(QStringLiteral("*Run Macro*Filename*") + macro + QLatin1Char('*'));
        return;
    }
    Players& players = services_.players;
    const int top = players.slotAt(player, 0);
    if (players.tracks().inUse(top) && players.tracks()[top].status == TrackStatus::Playing)
        players.Next_Track_button_Click(player);
    if (players.listLength(player) == 0 && services_.fillFromDefaultMusic)
        services_.fillFromDefaultMusic(player);
    if (players.listLength(player) > 0 && onAirPlayer() != player)
        players.Play_button_Click(player);
}

} // namespace zarvo
