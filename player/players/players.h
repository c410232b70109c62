#pragma once

#include "player/core/error_list_model.h"
#include "player/core/player_settings.h"
#include "player/players/file_list_track.h"
#include "player/players/media_players.h"
#include "player/players/player_hooks.h"
#include "player/players/player_row_view.h"
#include "player/players/player_state.h"
#include "player/players/track_table.h"

#include "common/clock.h"
#include "common/error_log.h"

#include <QObject>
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
    const Clock& clock;
    const ErrorLog& errorLog;
    ErrorListModel& errors;
    TrackTable& tracks;
    MediaPlayers& decks;
    CatalogueLookup catalogue;
};

// Modifier keys held while a row button is clicked.
enum class RowClick { Plain, Shift, Ctrl };

// Player 1 and Player 2: their track lists, the transport, the sequencing step that
// runs from one track to the next at each cross-over point, and the timing and row
// texts the player panels show. Runs on the UI thread; every public routine traps its
// own errors.
class Players : public QObject
{
    Q_OBJECT
public:
    explicit Players(PlayersDependencies dependencies, QObject* parent = nullptr);

    PlayerHooks& hooks() { return hooks_; }
    PlayerRowColours& colours() { return colours_; }
    const PlayerState& state(int player) const { return players_[size_t(player)]; }
    TrackTable& tracks() { return tracks_; }
    const TrackTable& tracks() const { return tracks_; }
    MediaPlayers& decks() { return decks_; }
    // The slot at a list position, or -1 when there is none.
    int slotAt(int player, int position) const;
    int listLength(int player) const;

    // The current catalogue entry, as text (a number).
    QString Link_song() const { return linkSong_; }
    void setLink_song(const QString& entryNumber) { linkSong_ = entryNumber; }

    // -- track list --------------------------------------------------------------
    void Program_Track(int player, int position);
    // An auto or script row: `fullName` as it stands (as read from a program list
    // file), or else an auto row made of the category and the start-date text.
    // `position` -1 (or past the end) appends. Returns whether a row went in.
    bool Program_Track_Auto(int player, int position, const QString& category, const QString& startDate,
                            const QString& fullName);
    // A row made straight from a file of the "Files" tab, in the lowest free slot.
    bool programFileTrack(int player, int position, const FileListTrack& track);
    QString Que_Tracks(int player);
    void Delete_track(int player, int position);
    void Move_Track(int fromPosition, int fromPlayer, int toPosition, int toPlayer);
    void Select_track_in_player(int player, int position, const QString& mode);
    // A click on screen row 0..13 (7..13 belong to Player 2).
    void Select_Track_Click(int row, RowClick modifiers);
    void Query_clear_program(int player, bool ask);
    QString Update_Player_display(int player);
    QString Check_status(int slot) const { return tracks_.Check_status(slot); }
    void Scroll_display_up(int player);
    void Scroll_display_down(int player);
    // The scroll bar moved by the operator.
    void Player_scroll_Change(int player, int value);
    // "<<Program>>" and "<<Break>>".
    void Program_button_Click(int player);
    void Break_button_Click(int player);
    void Clear_button_Click(int player);
    // The description the "<" button of a screen row shows; empty for an empty row.
    QString trackInformation(int row) const;

    // -- transport ----------------------------------------------------------------
    void Play_button_Click(int player);
    void Play_button_click_run(int player);
    void Pause_button_Click(int player);
    void Pause_button_click_run(int player);
    void Stop_button_Click(int player);
    void Next_Track_button_Click(int player);
    void Check_player_state(int player, int slot);
    void fade_out_song_function(int index);
    void Fade_out_track_Click(int index) { fade_out_song_function(index); }
    void Mute_player_Click(int player, bool on);
    void progressbar1_Scroll(int index, double seconds);
    void setAutoStart(int player, bool on, QDate date, QTime time);
    // The player tick's timed start: Play (without the lock) at the auto-start second.
    void Check_Auto_start(int player);

    // -- sequencing ---------------------------------------------------------------
    QString quick_update(int player);

    // -- timing and display -------------------------------------------------------
    void update_player_display_time_sub(int player, int auto_calc_time);
    void update_player_display_time(int player) { update_player_display_time_sub(player, 0); }
    PlayerRowView rowView(int row) const;

signals:
    // The player's rows, sliders or read-outs changed and should be painted again.
    void playerChanged(int player);

private:
    static bool isPlayer(int player) { return player == 0 || player == 1; }
    PlayerState& mutableState(int player) { return players_[size_t(player)]; }
    bool offline() const { return settings_.values().off_line_check_box; }
    bool volumeControl() const { return settings_.values().Use_volume; }
    double songFadeTime() const;
    bool lockAllows() const { return zarvo::lockAllows(hooks_); }
    // Station time: the clock plus the displayed-time shift.
    QDateTime stationNow() const;
    void reportError(const QString& text) { errors_.addError(text); }
    bool fileExists(const PlayerTrack& track) const;
    void markLoadedFromPosition2(int player);
    void programEntry(int player, int position, int entryNumber);
    // The length the probe deck measures for a file; 0 when it measures nothing.
    double measureLength(const QString& path);
    // Puts a prepared row into the lowest free slot and the list, then redraws and cues
    // as every way of programming does. False when the table is full.
    bool insertRow(int player, int position, PlayerTrack track);
    void applyStatus(int player, int position, const QString& status, bool clearFade);
    void setRangeSelection(int player, int from, int to, bool selected);

    // One step of the sequencing for the track at a position, as read from its deck.
    struct StepResult
    {
        bool finished = false;
        bool special = false;
        QString programFile;
        QString runText;
    };
    StepResult stepTop(int player, int slot);
    StepResult stepSecond(int player, int slot, int topSlot);
    // Reads the position into the track; true when its deck ended while it played.
    bool readDeck(int player, int position, PlayerTrack& track);
    double fadeFactor(PlayerTrack& track, bool& finished) const;
    int deckVolume(double factor, const PlayerTrack& track) const;
    void rememberSpecialRow(const PlayerTrack& track, StepResult& result);
    void runRemembered(int player, const QString& text);
    void updateTalkTime(int player);
    QString startTimeText(int player, int rowOfPlayer, const PlayerTrack& track) const;

    PlayerSettings& settings_;
    const Clock& clock_;
    const ErrorLog& errorLog_;
    ErrorListModel& errors_;
    TrackTable& tracks_;
    MediaPlayers& decks_;
    CatalogueLookup catalogue_;
    PlayerHooks hooks_;
    PlayerRowColours colours_;
    QString linkSong_;
    std::array<PlayerState, kPlayerCount> players_;
};

} // namespace zarvo
