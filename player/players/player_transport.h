#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>

namespace zarvo {

class PlayerListEditing;
class PlayerSelection;
class PlayerSequencing;
class PlayersContext;

// Play, pause, stop and next on the two top rows of a player, fades, mute, the
// position sliders and the timed auto start; keeps each deck doing what its track's
// status says.
class PlayerTransport
{
public:
    PlayerTransport(PlayersContext& context, PlayerSelection& selection, PlayerListEditing& list,
                    PlayerSequencing& sequencing);

    void Play_button_Click(int player);
    void Play_button_click_run(int player);
    void Pause_button_Click(int player);
    void Pause_button_click_run(int player);
    void Stop_button_Click(int player);
    void Next_Track_button_Click(int player);
    // The Next action without the lock check, for unattended work.
    void Next_Track_run(int player);
    // Starts, pauses or stops the track's deck to match its status.
    void Check_player_state(int player, int slot);
    // Sets the status of the row at a position (0 or 1) and brings its deck in line.
    void applyStatus(int player, int position, const QString& status, bool clearFade);
    void fade_out_song_function(int index);
    void Mute_player_Click(int player, bool on);
    void progressbar1_Scroll(int index, double seconds);
    void setAutoStart(int player, bool on, QDate date, QTime time);
    // The player tick's timed start: Play (without the lock) at the auto-start second.
    void Check_Auto_start(int player);

private:
    // Rows the operator paused while they played, by slot, with their track: Play goes
    // on with the play they began, which is not recorded again.
    QHash<int, QString> pausedInPlay_;
    PlayersContext& context_;
    PlayerSelection& selection_;
    PlayerListEditing& list_;
    PlayerSequencing& sequencing_;
};

} // namespace zarvo
