/*
 * Presents both players as one QObject whose routines forward to the five parts under the names
 * the rest of the program uses. The parts are members built in declaration order around one
 * PlayersContext, and the constructor hands each part the others it works with. Accessors reach
 * the context's hooks, state, track table and decks directly, and playerChanged is emitted
 * whenever the context reports a change.
 */
#pragma once

#include "player/players/player_list_editing.h"
#include "player/players/player_row_display.h"
#include "player/players/player_selection.h"
#include "player/players/player_sequencing.h"
#include "player/players/player_transport.h"
#include "player/players/players_context.h"

#include <QObject>
#include <QString>

namespace zarvo {

// Player 1 and Player 2 under the routine names the rest of the program calls. The
// work is done by the parts, which share one context: list editing, selection and
// scrolling, transport, sequencing and fades, and row and talk-time display. Runs on
// the UI thread; every public routine traps its own errors.
class Players : public QObject
{
    Q_OBJECT
public:
    // The dependencies are taken by value and moved into the context.
    explicit Players(PlayersDependencies dependencies, QObject* parent = nullptr);

    // Returned by reference, so callers can set hooks such as restartPosition and
    // writeToPlayedFile after construction; transport reads them on each use.
    PlayerHooks& hooks() { return context_.hooks; }
    const PlayerState& state(int player) const { return context_.state(player); }
    // The same track table that the dependencies supplied, shared with every part.
    TrackTable& tracks() { return context_.tracks; }
    const TrackTable& tracks() const { return context_.tracks; }
    MediaPlayers& decks() { return context_.decks; }
    // The slot at a list position, or -1 when there is none.
    int slotAt(int player, int position) const { return context_.slotAt(player, position); }
    // 0 for any player number other than 0 or 1.
    int listLength(int player) const { return context_.listLength(player); }
    // Whether a track at position 0 or 1 of the player is "Playing".
    bool isPlaying(int player) const
    {
        // Only the two top rows are looked at, the ones transport drives; after a second Play both
        // may be playing.
        for (int position = 0; position < 2; ++position) {
            const int slot = slotAt(player, position);
            if (context_.tracks.inUse(slot) && context_.tracks[slot].status == TrackStatus::Playing)
                return true;
        }
        return false;
    }

    PlayerListEditing& listEditing() { return list_; }
    PlayerSelection& selection() { return selection_; }
    PlayerTransport& transport() { return transport_; }
    PlayerSequencing& sequencing() { return sequencing_; }
    PlayerRowDisplay& rowDisplay() { return display_; }

    // The current catalogue entry, as text (a number).
    QString Link_song() const { return context_.linkSong; }
    // The entry number Program_Track loads from; PlayersProgramList sets it for one call and then
    // restores the operator's entry.
    void setLink_song(const QString& entryNumber) { context_.linkSong = entryNumber; }

    // -- track list --------------------------------------------------------------
    void Program_Track(int player, int position) { list_.Program_Track(player, position); }
    bool Program_Track_Auto(int player, int position, const QString& category, const QString& startDate,
                            const QString& fullName)
    {
        return list_.Program_Track_Auto(player, position, category, startDate, fullName);
    }
    bool programFileTrack(int player, int position, const FileListTrack& track)
    {
        return list_.programFileTrack(player, position, track);
    }
    QString Que_Tracks(int player) { return list_.Que_Tracks(player); }
    void Delete_track(int player, int position) { list_.Delete_track(player, position); }
    void Move_Track(int fromPosition, int fromPlayer, int toPosition, int toPlayer)
    {
        list_.Move_Track(fromPosition, fromPlayer, toPosition, toPlayer);
    }
    void Query_clear_program(int player, bool ask) { list_.Query_clear_program(player, ask); }
    void Program_button_Click(int player) { list_.Program_button_Click(player); }
    void Break_button_Click(int player) { list_.Break_button_Click(player); }
    void Clear_button_Click(int player) { list_.Clear_button_Click(player); }
    // Read straight from the track table by slot, with no player involved.
    QString Check_status(int slot) const { return context_.tracks.Check_status(slot); }

    // -- selection and scrolling ----------------------------------------------------
    void Select_track_in_player(int player, int position, const QString& mode)
    {
        selection_.Select_track_in_player(player, position, mode);
    }
    void Select_Track_Click(int row, RowClick modifiers) { selection_.Select_Track_Click(row, modifiers); }
    QString Update_Player_display(int player) { return selection_.Update_Player_display(player); }
    void Scroll_display_up(int player) { selection_.Scroll_display_up(player); }
    void Scroll_display_down(int player) { selection_.Scroll_display_down(player); }
    void Player_scroll_Change(int player, int value) { selection_.Player_scroll_Change(player, value); }
    QString trackInformation(int row) const { return selection_.trackInformation(row); }

    // -- transport ----------------------------------------------------------------
    void Play_button_Click(int player) { transport_.Play_button_Click(player); }
    // The _run routines skip the lock check and serve unattended callers; the Click routines check
    // it first.
    void Play_button_click_run(int player) { transport_.Play_button_click_run(player); }
    void Pause_button_Click(int player) { transport_.Pause_button_Click(player); }
    void Pause_button_click_run(int player) { transport_.Pause_button_click_run(player); }
    // Stop has only this one routine, and it checks the lock inside its error trap.
    void Stop_button_Click(int player) { transport_.Stop_button_Click(player); }
    void Next_Track_button_Click(int player) { transport_.Next_Track_button_Click(player); }
    void Next_Track_run(int player) { transport_.Next_Track_run(player); }
    void Check_player_state(int player, int slot) { transport_.Check_player_state(player, slot); }
    // Both names run the same routine; index is the deck index 2 * player + row.
    void fade_out_song_function(int index) { transport_.fade_out_song_function(index); }
    void Fade_out_track_Click(int index) { transport_.fade_out_song_function(index); }
    void Mute_player_Click(int player, bool on) { transport_.Mute_player_Click(player, on); }
    void progressbar1_Scroll(int index, double seconds) { transport_.progressbar1_Scroll(index, seconds); }
    void setAutoStart(int player, bool on, QDate date, QTime time) { transport_.setAutoStart(player, on, date, time); }
    void Check_Auto_start(int player) { transport_.Check_Auto_start(player); }

    // -- sequencing ---------------------------------------------------------------
    QString quick_update(int player) { return sequencing_.quick_update(player); }

    // -- timing and display -------------------------------------------------------
    void update_player_display_time_sub(int player, int auto_calc_time)
    {
        display_.update_player_display_time_sub(player, auto_calc_time);
    }
    // Shorthand for the timing refresh with auto_calc_time 0.
    void update_player_display_time(int player) { display_.update_player_display_time_sub(player, 0); }
    PlayerRowView rowView(int row) const { return display_.rowView(row); }

signals:
    // The player's rows, sliders or read-outs changed and should be painted again.
    void playerChanged(int player);

private:
    // The parts hold references to each other; each is built before any routine runs.
    PlayersContext context_;
    // Members are built in the order declared here, whatever the initializer list says, so
    // context_ comes first because every part takes it.
    PlayerSelection selection_;
    PlayerRowDisplay display_;
    PlayerListEditing list_;
    PlayerTransport transport_;
    // sequencing_ is built last, so transport_ and list_ receive references to members that are
    // not yet constructed.
    PlayerSequencing sequencing_;
};

} // namespace zarvo
