/*
 * Turns the player buttons, the slider, muting and auto start into row status changes and deck
 * calls. Most actions set a row's status through applyStatus; Check_player_state then brings the
 * row's deck into line, playing, pausing or stopping it. The button handlers check lockAllows
 * before acting, and each body runs inside trapErrors, which logs failures.
 */
#include "player/players/players.h"

#include "common/routine_error.h"
#include "player/players/auto_start_check.h"

namespace zarvo {

// Setting the status alone does nothing audible; Check_player_state is what moves the deck to
// match. clearFade drops any fade in progress so the row plays at its set volume.
void Players::applyStatus(int player, int position, const QString& status, bool clearFade)
{
    const int slot = slotAt(player, position);
    if (!tracks_.inUse(slot))
        return;
    PlayerTrack& track = tracks_[slot];
    track.status = status;
    if (clearFade)
        track.fade_start = 0;
    Check_player_state(player, slot);
}

// Acts only when the deck's play state differs from the row's status, so repeated calls are
// harmless. Rows without a deck in range, and special rows, are left alone.
void Players::Check_player_state(int player, int slot)
{
    trapErrors(errorLog_, QStringLiteral("Sub Check_player_state()"), [&] {
        Q_UNUSED(player);
        if (offline() || !tracks_.inUse(slot))
            return;
        PlayerTrack& track = tracks_[slot];
        if (track.deck < 0 || track.deck > kProbeDeck || track.isSpecial())
            return;
        const int deck = track.deck;
        const int recorded = decks_.media_player_playstate(deck);
        if (track.status == TrackStatus::Playing && recorded != MediaPlayers::StatePlaying) {
            decks_.media_player_play(deck);
            // Each move into playing is written to the played file, including a resume after a
            // pause.
            if (hooks_.write_to_played_file)
                hooks_.write_to_played_file(
                    PlayedStart{track.relative_path, track.catalog_no, track.spons_ad, decks_.media_player_duration(deck)});
        } else if (track.status == TrackStatus::Paused && recorded != MediaPlayers::StatePaused) {
            decks_.media_player_pause(deck);
        } else if (track.status == TrackStatus::Stopped && recorded != MediaPlayers::StateStopped) {
            decks_.media_player_stop(deck);
            // Position and remaining are read back from the deck after stopping, so the display
            // matches what the deck reports.
            track.position = decks_.media_player_currentposition(deck, 0);
            track.remaining = track.duration - track.position;
        }
    });
}

void Players::Play_button_Click(int player)
{
    if (isPlayer(player) && lockAllows())
        Play_button_click_run(player);
}

// The Play button, by the top row's state: not playing starts it. Playing while fading cancels the
// fade. Playing with no fade and auto start off starts the second row as well.
void Players::Play_button_click_run(int player)
{
    trapErrors(errorLog_, QStringLiteral("Sub Play_button_click_run()"), [&] {
        const int slot = slotAt(player, 0);
        if (!tracks_.inUse(slot))
            return;
        PlayerTrack& top = tracks_[slot];
        if (top.status != TrackStatus::Playing) {
            applyStatus(player, 0, TrackStatus::Playing, true);
        } else if (top.fade_start != 0) {
            // Play during a fade cancels it; the next tick gives the volume back.
            top.fade_start = 0;
        } else if (!state(player).AutoStart) {
            // A second Play starts the next track at once, overlapping.
            applyStatus(player, 1, TrackStatus::Playing, true);
        }
        Update_Player_display(player);
    });
}

void Players::Pause_button_Click(int player)
{
    if (isPlayer(player) && lockAllows())
        Pause_button_click_run(player);
}

void Players::Pause_button_click_run(int player)
{
    trapErrors(errorLog_, QStringLiteral("Sub Pause_button_Click()"), [&] {
        if (!isPlayer(player))
            return;
        // The second row is paused first, then the top.
        applyStatus(player, 1, TrackStatus::Paused, false);
        applyStatus(player, 0, TrackStatus::Paused, false);
        Update_Player_display(player);
    });
}

void Players::Stop_button_Click(int player)
{
    trapErrors(errorLog_, QStringLiteral("Sub Stop_button_Click()"), [&] {
        if (!isPlayer(player) || !lockAllows())
            return;
        applyStatus(player, 1, TrackStatus::Stopped, true);
        applyStatus(player, 0, TrackStatus::Stopped, true);
        Update_Player_display(player);
    });
}

// For a playing top row, the deck is sought to the track's end, and quick_update then sees the
// position at the duration. That starts the next row at the cross point and deletes the top as
// finished. A top row that is not playing is deleted at once. Special rows at the top are ignored.
void Players::Next_Track_button_Click(int player)
{
    trapErrors(errorLog_, QStringLiteral("Sub Next_Track_button_Click()"), [&] {
        if (!isPlayer(player) || !lockAllows())
            return;
        const int slot = slotAt(player, 0);
        if (!tracks_.inUse(slot) || offline())
            return;
        const PlayerTrack& top = tracks_[slot];
        if (!top.holdsPlayerDeck())
            return;
        if (top.status == TrackStatus::Playing) {
            decks_.media_player_currentposition(top.deck, top.duration);
            quick_update(player);
        } else {
            Delete_track(player, 0);
        }
    });
}

// The index is 2 * player + list position: index 3 is player 1, position 1. It records where the
// fade began, and the next ticks' fadeFactor lowers the volume from that point.
void Players::fade_out_song_function(int index)
{
    trapErrors(errorLog_, QStringLiteral("Sub fade_out_song_function()"), [&] {
        if (index < 0 || index >= kPlayerDeckCount)
            return;
        const int slot = slotAt(index / 2, index % 2);
        if (!tracks_.inUse(slot) || offline())
            return;
        PlayerTrack& track = tracks_[slot];
        if (track.isSpecial() || track.status != TrackStatus::Playing)
            return;
        const double position = track.holdsPlayerDeck() ? decks_.media_player_currentposition(track.deck, -1) : track.position;
        // A fade start of 0 means "no fade", so a fade from the very first instant
        // starts a hair later.
        track.fade_start = position > 0 ? position : 1e-3;
    });
}

void Players::Mute_player_Click(int player, bool on)
{
    trapErrors(errorLog_, QStringLiteral("Sub Mute_player_Click()"), [&] {
        if (!isPlayer(player))
            return;
        mutableState(player).Mute_player = on;
        decks_.media_player_mute(2 * player, on);
        decks_.media_player_mute(2 * player + 1, on);
        emit playerChanged(player);
    });
}

// Seeks the deck, then reads the position back, because the deck may land somewhere other than the
// requested second. The same index scheme as fade_out_song_function picks the row.
void Players::progressbar1_Scroll(int index, double seconds)
{
    trapErrors(errorLog_, QStringLiteral("Sub progressbar1_Scroll()"), [&] {
        if (index < 0 || index >= kPlayerDeckCount || !lockAllows())
            return;
        const int player = index / 2;
        const int slot = slotAt(player, index % 2);
        if (!tracks_.inUse(slot))
            return;
        PlayerTrack& track = tracks_[slot];
        if (!track.holdsPlayerDeck())
            return;
        decks_.media_player_currentposition(track.deck, seconds);
        track.position = decks_.media_player_currentposition(track.deck, -1);
        track.remaining = track.duration - track.position;
        mutableState(player).sliderValue[size_t(index % 2)] = track.position;
        emit playerChanged(player);
    });
}

void Players::setAutoStart(int player, bool on, QDate date, QTime time)
{
    if (!isPlayer(player))
        return;
    PlayerState& state = mutableState(player);
    state.AutoStart = on;
    state.Auto_start_date = date;
    state.Auto_Start_time = time;
    emit playerChanged(player);
}

// Calls Play_button_click_run directly, so a due auto start does not pass the lockAllows check
// that the Play button needs.
void Players::Check_Auto_start(int player)
{
    if (!isPlayer(player))
        return;
    const PlayerState& st = state(player);
    if (autoStartDue(st.AutoStart, st.Auto_start_date, st.Auto_Start_time, stationNow()))
        Play_button_click_run(player);
}

} // namespace zarvo
