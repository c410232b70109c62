#include "player/players/players.h"

#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "player/players/track_from_entry.h"

#include <QFileInfo>

namespace zarvo {

Players::Players(PlayersDependencies d, QObject* parent)
    : QObject(parent),
      settings_(d.settings),
      clock_(d.clock),
      errorLog_(d.errorLog),
      errors_(d.errors),
      tracks_(d.tracks),
      decks_(d.decks),
      catalogue_(std::move(d.catalogue))
{
    const QDate today = clock_.now().date();
    for (auto& player : players_) {
        player.Auto_start_date = today;
        player.Auto_Start_time = QTime(0, 0);
    }
}

int Players::slotAt(int player, int position) const
{
    if (!isPlayer(player))
        return -1;
    const auto& list = players_[size_t(player)].Player_list;
    return position >= 0 && position < list.size() ? list[position] : -1;
}

int Players::listLength(int player) const
{
    return isPlayer(player) ? int(players_[size_t(player)].Player_list.size()) : 0;
}

double Players::songFadeTime() const
{
    return numericPrefix(settings_.values().Song_fade_time);
}

QDateTime Players::stationNow() const
{
    const double shift = numericPrefix(settings_.values().Time_shift);
    return clock_.now().addMSecs(qint64(shift * 1000.0));
}

bool Players::fileExists(const PlayerTrack& track) const
{
    const QFileInfo info(track.filePath());
    return info.exists() && info.isFile();
}

void Players::markLoadedFromPosition2(int player)
{
    const auto& list = players_[size_t(player)].Player_list;
    for (int position = 2; position < list.size(); ++position) {
        if (!tracks_.inUse(list[position]))
            continue;
        PlayerTrack& track = tracks_[list[position]];
        track.status = TrackStatus::Loaded;
        track.deck = kNoDeck;
    }
}

// -- program --------------------------------------------------------------------

void Players::Program_Track(int player, int position)
{
    trapErrors(errorLog_, QStringLiteral("Sub Program_Track()"), [&] {
        if (!isPlayer(player))
            return;
        programEntry(player, position, integerPrefix(linkSong_));
    });
    if (isPlayer(player))
        markLoadedFromPosition2(player);
}

void Players::programEntry(int player, int position, int entryNumber)
{
    const int slot = tracks_.lowestFreeSlot();
    if (!TrackTable::isValidSlot(slot) || entryNumber < 0 || entryNumber >= TrackTable::kSlotCount)
        return;
    const CatalogueEntry* entry = catalogue_ ? catalogue_(entryNumber) : nullptr;
    if (!entry) {
        // An entry that is not loaded copies as an empty row: nothing to play.
        reportError(QStringLiteral("Err Load "));
        return;
    }

    PlayerTrack track = trackFromEntry(*entry);
    if (track.isSpecial() || (!offline() && !fileExists(track)))
        track.duration = 0;
    else if (track.duration <= 0 && !offline())
        track.duration = measureLength(track.filePath());
    track.remaining = track.duration;

    if (track.duration <= 0 && !track.isSpecial()) {
        reportError(QStringLiteral("Err Load ") + track.relative_path);
        return;
    }
    track.status = TrackStatus::Loaded;
    insertRow(player, position, std::move(track));
}

double Players::measureLength(const QString& path)
{
    // A catalogue record without a length (a very short sound, or one nothing
    // measured when it was catalogued): the probe deck decides.
    decks_.media_player_filename(kProbeDeck, path);
    const double length = decks_.media_player_duration(kProbeDeck);
    decks_.media_player_filename(kProbeDeck, QString());
    return length > 0 ? length : 0;
}

bool Players::insertRow(int player, int position, PlayerTrack track)
{
    const int slot = tracks_.lowestFreeSlot();
    if (!TrackTable::isValidSlot(slot))
        return false;
    tracks_[slot] = std::move(track);
    auto& list = mutableState(player).Player_list;
    if (position < 0 || position >= list.size())
        list.append(slot);
    else
        list.insert(position, slot);
    Update_Player_display(player);
    Que_Tracks(player);
    return true;
}

void Players::Program_button_Click(int player)
{
    if (!isPlayer(player) || !lockAllows())
        return;
    Program_Track(player, -1);
}

void Players::Break_button_Click(int player)
{
    if (!isPlayer(player))
        return;
    const QString saved = linkSong_;
    linkSong_ = QStringLiteral("1");
    Program_Track(player, -1);
    linkSong_ = saved;
}

// -- cue ------------------------------------------------------------------------

QString Players::Que_Tracks(int player)
{
    QString result;
    trapErrors(errorLog_, QStringLiteral("Function Que_Tracks()"), [&] {
        if (!isPlayer(player))
            return;
        const int deckA = 2 * player;
        const int deckB = 2 * player + 1;
        const int slot0 = slotAt(player, 0);
        const int slot1 = slotAt(player, 1);
        constexpr int kNoTrack = -99;
        int d0 = tracks_.inUse(slot0) ? tracks_[slot0].deck : kNoTrack;
        int d1 = tracks_.inUse(slot1) ? tracks_[slot1].deck : kNoTrack;

        int deckFor0 = deckA;
        int deckFor1 = deckB;
        if ((d0 == deckB && d1 == kNoDeck) || (d0 == kNoDeck && d1 == deckA)) {
            deckFor0 = deckB;
            deckFor1 = deckA;
        }
        if (d0 == d1 && d0 >= 0 && d0 <= 3) {
            tracks_[slot0].deck = kNoDeck;
            tracks_[slot1].deck = kNoDeck;
            d0 = d1 = kNoDeck;
        }
        if (d0 == kNoTrack && d1 == kNoTrack) {
            decks_.media_player_stop(deckA);
            decks_.media_player_stop(deckB);
            result = QStringLiteral("OK");
            return;
        }

        int failedPosition = -1;
        const std::array<int, 2> deckOf{deckFor0, deckFor1};
        for (int position = 0; position < 2; ++position) {
            const int slot = slotAt(player, position);
            if (!tracks_.inUse(slot) || offline())
                continue;
            PlayerTrack& track = tracks_[slot];
            if (track.deck != kNoDeck || track.isSpecial())
                continue;
            const int deck = deckOf[size_t(position)];
            decks_.media_player_stop(deck);
            decks_.media_player_filename(deck, QString());

            const bool exists = fileExists(track);
            const double sponsored = hooks_.spon_time_play ? hooks_.spon_time_play() : 0;
            const bool allowed = !track.spons_ad
                                 || sponsored + track.duration <= numericPrefix(settings_.values().Max_spons_time);
            const QString path = track.filePath();
            if (exists && allowed) {
                decks_.media_player_filename(deck, path);
                track.duration = decks_.media_player_duration(deck);
            }
            const QString loaded = decks_.media_player_filename(deck, QStringLiteral("*Ret*"));
            const bool confirmed = exists && allowed && !loaded.isEmpty()
                                   && loaded.toUpper().endsWith(storedPathToNative(track.relative_path).toUpper())
                                   && track.duration > 0;
            if (confirmed) {
                // A fresh load stands stopped at the start: no reset or second load needed.
                track.duration = decks_.media_player_duration(deck);
                track.position = 0;
                track.remaining = track.duration;
                int volume = int(track.volume / 100.0 * 10000 - 10000);
                if (volume < kSilentVolume || volume > kFullVolume || !volumeControl())
                    volume = kFullVolume;
                decks_.media_player_volume(deck, volume);
                decks_.media_player_pause(deck);
                track.deck = deck;
                track.status = TrackStatus::Paused;
                Check_player_state(player, slot);
            } else {
                QString text;
                if (!allowed)
                    text = position == 0 ? QStringLiteral("Time Error ") : QStringLiteral("Err Time ");
                else
                    text = position == 0 ? QStringLiteral("Err Load ") : QStringLiteral("Err. Load ");
                reportError(text + track.relative_path);
                // The track below moves up and is tried on the next cue.
                failedPosition = position;
                break;
            }
        }
        if (failedPosition >= 0) {
            Delete_track(player, failedPosition);
            return;
        }
        markLoadedFromPosition2(player);
        Update_Player_display(player);
        result = QStringLiteral("OK");
    });
    return result;
}

// -- delete, move, clear ----------------------------------------------------------

void Players::Delete_track(int player, int position)
{
    trapErrors(errorLog_, QStringLiteral("Sub Delete_track()"), [&] {
        if (!isPlayer(player) || position < 0 || position >= listLength(player))
            return;
        const int slot = slotAt(player, position);
        if (TrackTable::isValidSlot(slot)) {
            PlayerTrack& track = tracks_[slot];
            tracks_.release(slot);
            if (track.holdsPlayerDeck()) {
                decks_.media_player_stop(track.deck);
                decks_.media_player_filename(track.deck, QString());
            }
            track.deck = kNoDeck;
        }
        mutableState(player).Player_list.removeAt(position);
        Que_Tracks(player);
        Update_Player_display(player);
    });
}

void Players::Move_Track(int fromPosition, int fromPlayer, int toPosition, int toPlayer)
{
    trapErrors(errorLog_, QStringLiteral("Sub Move_Track()"), [&] {
        if (!isPlayer(fromPlayer) || !isPlayer(toPlayer))
            return;
        if (fromPosition < 0 || fromPosition >= listLength(fromPlayer) || toPosition < 0)
            return;
        const bool samePlayer = fromPlayer == toPlayer;
        if (samePlayer && fromPosition == toPosition)
            return;
        const int slot = slotAt(fromPlayer, fromPosition);
        const int targetSlot = slotAt(toPlayer, toPosition);
        if (tracks_[slot].status == TrackStatus::Playing)
            return;
        if (targetSlot >= 0 && tracks_[targetSlot].status == TrackStatus::Playing)
            return;

        auto& from = mutableState(fromPlayer).Player_list;
        auto& to = mutableState(toPlayer).Player_list;
        int removeAt = fromPosition;
        if (toPosition >= to.size()) {
            to.append(slot);
        } else if (samePlayer && toPosition <= fromPosition) {
            to.insert(toPosition, slot);
            removeAt = fromPosition + 1;
        } else {
            to.insert(toPosition + (samePlayer ? 1 : 0), slot);
        }
        tracks_[slot].deck = kNoDeck;
        from.removeAt(removeAt);

        Que_Tracks(toPlayer);
        Update_Player_display(toPlayer);
        if (!samePlayer) {
            Que_Tracks(fromPlayer);
            Update_Player_display(fromPlayer);
        }
    });
}

void Players::Query_clear_program(int player, bool ask)
{
    trapErrors(errorLog_, QStringLiteral("Sub Query_clear_program()"), [&] {
        if (!isPlayer(player) || !lockAllows())
            return;
        if (ask && listLength(player) > 0 && hooks_.confirm
            && !hooks_.confirm(QStringLiteral("Are you sure you want to clear Program?")))
            return;
        Pause_button_click_run(player);
        for (int position = listLength(player) - 1; position >= 0; --position)
            Delete_track(player, position);
        Update_Player_display(player);
        // The end, remain and talk read-outs empty with the list, not a second later.
        update_player_display_time(player);
    });
}

void Players::Clear_button_Click(int player)
{
    Query_clear_program(player, true);
}

// -- selection ------------------------------------------------------------------

void Players::Select_track_in_player(int player, int position, const QString& mode)
{
    trapErrors(errorLog_, QStringLiteral("Sub Select_track_in_player()"), [&] {
        const int slot = slotAt(player, position);
        if (!tracks_.inUse(slot))
            return;
        PlayerTrack& track = tracks_[slot];
        const QString upper = mode.toUpper();
        if (upper == QLatin1String("TRUE"))
            track.selected = true;
        else if (upper == QLatin1String("FALSE"))
            track.selected = false;
        else if (upper == QLatin1String("TOGGLE"))
            track.selected = !track.selected;
        emit playerChanged(player);
    });
}

void Players::setRangeSelection(int player, int from, int to, bool selected)
{
    if (from > to)
        std::swap(from, to);
    for (int position = from; position <= to; ++position) {
        const int slot = slotAt(player, position);
        if (tracks_.inUse(slot))
            tracks_[slot].selected = selected;
    }
}

void Players::Select_Track_Click(int row, RowClick modifiers)
{
    trapErrors(errorLog_, QStringLiteral("Sub Select_Track_Click()"), [&] {
        if (row < 0 || row >= kPlayerCount * kVisibleRows)
            return;
        const int player = row / kVisibleRows;
        const int position = row - kVisibleRows * player + players_[size_t(player)].scrollValue;
        if (!tracks_.inUse(slotAt(player, position)))
            return;
        const auto& list = players_[size_t(player)].Player_list;
        auto firstWith = [&](bool selected) {
            for (int i = 0; i < list.size(); ++i)
                if (tracks_.inUse(list[i]) && tracks_[list[i]].selected == selected)
                    return i;
            return -1;
        };
        if (modifiers == RowClick::Shift && firstWith(true) >= 0) {
            setRangeSelection(player, firstWith(true), position, true);
        } else if (modifiers == RowClick::Shift || modifiers == RowClick::Ctrl) {
            const int firstUnselected = firstWith(false);
            if (firstUnselected >= 0)
                setRangeSelection(player, firstUnselected, position, false);
        } else {
            PlayerTrack& track = tracks_[slotAt(player, position)];
            track.selected = !track.selected;
        }
        Update_Player_display(player);
    });
}

// -- visible rows -------------------------------------------------------------------

QString Players::Update_Player_display(int player)
{
    if (!isPlayer(player))
        return {};
    PlayerState& state = mutableState(player);
    const int length = int(state.Player_list.size());
    state.scrollMaximum = length > 6 ? length - 6 : 0;
    state.scrollValue = std::clamp(state.scrollValue, 0, state.scrollMaximum);
    for (int row = 0; row < kVisibleRows; ++row) {
        const int position = state.scrollValue + row;
        state.link_number[size_t(row)] = position < length ? state.Player_list[position] : kEmptyRow;
    }
    emit playerChanged(player);
    return QStringLiteral("OK");
}

void Players::Scroll_display_up(int player)
{
    if (!isPlayer(player) || !settings_.values().Scoll_player)
        return;
    PlayerState& state = mutableState(player);
    if (state.scrollValue > 0) {
        --state.scrollValue;
        Update_Player_display(player);
    }
}

void Players::Scroll_display_down(int player)
{
    if (!isPlayer(player) || !settings_.values().Scoll_player)
        return;
    PlayerState& state = mutableState(player);
    if (state.scrollValue < state.scrollMaximum) {
        ++state.scrollValue;
        Update_Player_display(player);
    }
}

void Players::Player_scroll_Change(int player, int value)
{
    if (!isPlayer(player) || !lockAllows())
        return;
    mutableState(player).scrollValue = value;
    Update_Player_display(player);
}

QString Players::trackInformation(int row) const
{
    if (row < 0 || row >= kPlayerCount * kVisibleRows)
        return {};
    const int slot = players_[size_t(row / kVisibleRows)].link_number[size_t(row % kVisibleRows)];
    return tracks_.inUse(slot) ? tracks_[slot].description : QString();
}

} // namespace zarvo
