#pragma once

#include "player/models/error_list_model.h"
#include "player/models/player_colours.h"
#include "player/models/player_settings.h"
#include "player/players/media_players.h"
#include "player/players/player_hooks.h"
#include "player/players/player_state.h"
#include "player/players/track_table.h"

#include "player/models/station_clock.h"
#include "common/error_log.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>

namespace zarvo {

struct CatalogueEntry;

// The catalogue entry with a number, or nullptr when there is none (the catalogue is
// replaced on every reload, so the players ask each time).
using CatalogueLookup = std::function<const CatalogueEntry*(int entryNumber)>;

struct PlayersDependencies
{
    PlayerSettings& settings;
    // The station's colour model: rows are painted and auto rows made in its colours.
    const PlayerColours& colours;
    // Station time, for every time of day the players show or compare.
    const StationClock& clock;
    const ErrorLog& errorLog;
    ErrorListModel& errors;
    TrackTable& tracks;
    MediaPlayers& decks;
    CatalogueLookup catalogue;
};

// What every part of the players works on: the state of both players, the track table
// and the decks, with the station services they report to. The parts (list editing,
// selection, transport, sequencing, row display) share one context and no other state.
class PlayersContext : public PlayersDependencies
{
public:
    // `changed` is told whenever a player should be painted again.
    PlayersContext(PlayersDependencies dependencies, std::function<void(int player)> changed);

    static bool isPlayer(int player) { return player == 0 || player == 1; }
    const PlayerState& state(int player) const { return players_[size_t(player)]; }
    PlayerState& mutableState(int player) { return players_[size_t(player)]; }
    // The slot at a list position, or -1 when there is none.
    int slotAt(int player, int position) const;
    int listLength(int player) const;

    bool offline() const { return settings.values().off_line_check_box; }
    bool volumeControl() const { return settings.values().Use_volume; }
    double songFadeTime() const;
    bool lockAllows() const { return zarvo::lockAllows(hooks); }
    // Station time: the clock plus the displayed-time shift.
    QDateTime stationNow() const;
    // A message for Errors_list, kept in the error log under `routine` too.
    void reportError(const QString& routine, const QString& text) { errors.report(routine, {text}); }
    bool fileExists(const PlayerTrack& track) const;
    void changed(int player) const { changed_(player); }

    PlayerHooks hooks;
    // The current catalogue entry, as text (a number).
    QString linkSong;

private:
    std::function<void(int player)> changed_;
    std::array<PlayerState, kPlayerCount> players_;
};

} // namespace zarvo
