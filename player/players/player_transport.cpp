/*
 * Keeps each deck of a player's two top rows doing what its track's status says. Every button sets
 * a status through applyStatus, which then calls Check_player_state, so the status leads and the
 * deck follows. pausedInPlay_ ties Pause to the next Play: a track paused mid-play carries on
 * without a second played-file record, while a rewind forgets the pause. Next ends a playing top
 * track by seeking its deck to the end and running one sequencing step. A fade here only marks a
 * start position that the sequencing tick acts on.
 */
#include "player/players/player_transport.h"

#include "common/routine_error.h"
#include "player/players/auto_start_check.h"
#include "player/players/player_list_editing.h"
#include "player/players/player_selection.h"
#include "player/players/player_sequencing.h"
#include "player/players/players_context.h"

namespace zarvo {

PlayerTransport::PlayerTransport(PlayersContext& context, PlayerSelection& selection, PlayerListEditing& list,
                                 PlayerSequencing& sequencing)
    : context_(context), selection_(selection), list_(list), sequencing_(sequencing)
{
}

// Returns without any change when the row's slot is not in use.
void PlayerTransport::applyStatus(int player, int position, const QString& status, bool clearFade)
{
    const int slot = context_.slotAt(player, position);
    if (!context_.tracks.inUse(slot))
        return;
    PlayerTrack& track = context_.tracks[slot];
    track.status = status;
    // Play and Stop pass true and drop any fade mark; Pause passes false and leaves fade_start as
    // it was.
    if (clearFade)
        track.fade_start = 0;
    Check_player_state(player, slot);
}

void PlayerTransport::Check_player_state(int player, int slot)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub Check_player_state()"), [&] {
        if (context_.offline() || !context_.tracks.inUse(slot))
            return;
        PlayerTrack& track = context_.tracks[slot];
        // Only decks 0 to kProbeDeck are driven; a row with no deck, or a special row, has no
        // audio to start or stop.
        if (track.deck < 0 || track.deck > kProbeDeck || track.isSpecial())
            return;
        const int deck = track.deck;
        const int recorded = context_.decks.media_player_playstate(deck);
        // The wanted status is compared with the deck's own play state, so a repeated call with
        // nothing changed sends no command.
        if (track.status == TrackStatus::Playing && recorded != MediaPlayers::StatePlaying) {
            // With no hook, or no position from it, the deck plays on from where it stands and
            // position is left as it was.
            const std::optional<double> resumeAt =
                context_.hooks.restartPosition ? context_.hooks.restartPosition(player, slot) : std::nullopt;
            if (resumeAt) {
                // Seeks, then reads the position back with the -1 form used throughout as a read,
                // so position and remaining follow what the deck took.
                context_.decks.media_player_currentposition(deck, *resumeAt);
                track.position = context_.decks.media_player_currentposition(deck, -1);
                track.remaining = track.duration - track.position;
            }
            // take removes the entry in every case; the pause counts only when the slot still
            // holds the same relative path, so another track in that slot is recorded as a new
            // play.
            const bool paused = pausedInPlay_.take(slot) == track.relative_path;
            context_.decks.media_player_play(deck);
            // A track picking up after a restart was recorded when it first began.
            if (!resumeAt && !paused && context_.hooks.writeToPlayedFile)
                context_.hooks.writeToPlayedFile(
                    PlayedStart{track.relative_path, track.catalog_no, track.spons_ad, context_.decks.media_player_duration(deck)});
        } else if (track.status == TrackStatus::Paused && recorded != MediaPlayers::StatePaused) {
            context_.decks.media_player_pause(deck);
        } else if (track.status == TrackStatus::Stopped && recorded != MediaPlayers::StateStopped) {
            // Rewound: Play begins a new play.
            pausedInPlay_.remove(slot);
            context_.decks.media_player_stop(deck);
            // Stopping rewinds: for a 180 s track the deck is set to 0, giving position 0 and
            // remaining 180.
            track.position = context_.decks.media_player_currentposition(deck, 0);
            track.remaining = track.duration - track.position;
        }
    });
}

void PlayerTransport::Play_button_Click(int player)
{
    if (PlayersContext::isPlayer(player) && context_.lockAllows())
        Play_button_click_run(player);
}

void PlayerTransport::Play_button_click_run(int player)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub Play_button_click_run()"), [&] {
        // Any Play, by hand or by the timed start, ends the operator's chosen silence.
        if (PlayersContext::isPlayer(player))
            context_.mutableState(player).operatorSilence = false;
        const int slot = context_.slotAt(player, 0);
        if (!context_.tracks.inUse(slot))
            return;
        PlayerTrack& top = context_.tracks[slot];
        // Three cases: a top row not playing is started; a playing top row under a fade has its
        // fade cancelled; a playing top row with no fade and auto start off makes row 1 start as
        // well. With auto start on, that last Play only refreshes the display.
        if (top.status != TrackStatus::Playing) {
            applyStatus(player, 0, TrackStatus::Playing, true);
        } else if (top.fade_start != 0) {
            // Play during a fade cancels it; the next tick gives the volume back.
            top.fade_start = 0;
        } else if (!context_.state(player).AutoStart) {
            // A second Play starts the next track at once, overlapping.
            applyStatus(player, 1, TrackStatus::Playing, true);
        }
        selection_.Update_Player_display(player);
    });
}

void PlayerTransport::Pause_button_Click(int player)
{
    if (PlayersContext::isPlayer(player) && context_.lockAllows())
        Pause_button_click_run(player);
}

void PlayerTransport::Pause_button_click_run(int player)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub Pause_button_Click()"), [&] {
        if (!PlayersContext::isPlayer(player))
            return;
        context_.mutableState(player).operatorSilence = true;
        // The playing rows are noted before their status changes, because once both read Paused a
        // mid-play row can no longer be told from one that was only cued.
        for (int position : {0, 1}) {
            const int slot = context_.slotAt(player, position);
            if (context_.tracks.inUse(slot) && context_.tracks[slot].status == TrackStatus::Playing)
                pausedInPlay_.insert(slot, context_.tracks[slot].relative_path);
        }
        applyStatus(player, 1, TrackStatus::Paused, false);
        applyStatus(player, 0, TrackStatus::Paused, false);
        selection_.Update_Player_display(player);
    });
}

void PlayerTransport::Stop_button_Click(int player)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub Stop_button_Click()"), [&] {
        if (!PlayersContext::isPlayer(player) || !context_.lockAllows())
            return;
        context_.mutableState(player).operatorSilence = true;
        // Both rows lose any fade and are rewound; Check_player_state also drops their
        // pausedInPlay_ entries, so the next Play is recorded as a new play.
        applyStatus(player, 1, TrackStatus::Stopped, true);
        applyStatus(player, 0, TrackStatus::Stopped, true);
        selection_.Update_Player_display(player);
    });
}

void PlayerTransport::Next_Track_button_Click(int player)
{
    if (PlayersContext::isPlayer(player) && context_.lockAllows())
        Next_Track_run(player);
}

void PlayerTransport::Next_Track_run(int player)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub Next_Track_button_Click()"), [&] {
        if (!PlayersContext::isPlayer(player))
            return;
        const int slot = context_.slotAt(player, 0);
        if (!context_.tracks.inUse(slot) || context_.offline())
            return;
        const PlayerTrack& top = context_.tracks[slot];
        // Only decks 0 to 3 belong to the players; a top row on any other deck, or on none, is
        // left alone.
        if (!top.holdsPlayerDeck())
            return;
        if (top.status == TrackStatus::Playing) {
            // Seeking the deck to the track's full duration lets the sequencing step that follows
            // handle it as a track that reached its end.
            context_.decks.media_player_currentposition(top.deck, top.duration);
            sequencing_.quick_update(player);
        } else {
            // A top row that is not playing is simply taken off the list.
            list_.Delete_track(player, 0);
        }
    });
}

void PlayerTransport::fade_out_song_function(int index)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub fade_out_song_function()"), [&] {
        // index is a player deck: player index / 2, row index % 2, so index 3 means player 1, row
        // 1.
        if (index < 0 || index >= kPlayerDeckCount)
            return;
        const int slot = context_.slotAt(index / 2, index % 2);
        if (!context_.tracks.inUse(slot) || context_.offline())
            return;
        PlayerTrack& track = context_.tracks[slot];
        if (track.isSpecial() || track.status != TrackStatus::Playing)
            return;
        // The deck's live position is used while the track holds a player deck, otherwise the last
        // stored position.
        const double position = track.holdsPlayerDeck() ? context_.decks.media_player_currentposition(track.deck, -1) : track.position;
        // A fade start of 0 means "no fade", so a fade from the very first instant
        // starts a hair later.
        track.fade_start = position > 0 ? position : 1e-3;
    });
}

void PlayerTransport::Mute_player_Click(int player, bool on)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub Mute_player_Click()"), [&] {
        if (!PlayersContext::isPlayer(player))
            return;
        context_.mutableState(player).Mute_player = on;
        // Player p owns decks 2p and 2p + 1, so muting player 1 mutes decks 2 and 3; the flag is
        // also kept in the state.
        context_.decks.media_player_mute(2 * player, on);
        context_.decks.media_player_mute(2 * player + 1, on);
        context_.changed(player);
    });
}

void PlayerTransport::progressbar1_Scroll(int index, double seconds)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub progressbar1_Scroll()"), [&] {
        if (index < 0 || index >= kPlayerDeckCount || !context_.lockAllows())
            return;
        const int player = index / 2;
        const int slot = context_.slotAt(player, index % 2);
        if (!context_.tracks.inUse(slot))
            return;
        PlayerTrack& track = context_.tracks[slot];
        if (!track.holdsPlayerDeck())
            return;
        // The slider is set to the position the deck reports after the seek, not to the seconds
        // asked for.
        context_.decks.media_player_currentposition(track.deck, seconds);
        track.position = context_.decks.media_player_currentposition(track.deck, -1);
        track.remaining = track.duration - track.position;
        context_.mutableState(player).sliderValue[size_t(index % 2)] = track.position;
        context_.changed(player);
    });
}

// No lock check here; the values are only stored, and Check_Auto_start tests them on each player
// tick.
void PlayerTransport::setAutoStart(int player, bool on, QDate date, QTime time)
{
    if (!PlayersContext::isPlayer(player))
        return;
    PlayerState& state = context_.mutableState(player);
    state.AutoStart = on;
    state.Auto_start_date = date;
    state.Auto_Start_time = time;
    context_.changed(player);
}

void PlayerTransport::Check_Auto_start(int player)
{
    if (!PlayersContext::isPlayer(player))
        return;
    const PlayerState& st = context_.state(player);
    // When due, Play runs without the lock check, as nobody is there to pass it.
    if (autoStartDue(st.AutoStart, st.Auto_start_date, st.Auto_Start_time, context_.stationNow()))
        Play_button_click_run(player);
}

} // namespace zarvo
