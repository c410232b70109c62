#pragma once

#include <QString>

namespace zarvo {

class PlayersContext;

// Modifier keys held while a row button is clicked.
enum class RowClick { Plain, Shift, Ctrl };

// Which tracks are selected and which part of each list the seven screen rows show.
class PlayerSelection
{
public:
    explicit PlayerSelection(PlayersContext& context);

    void Select_track_in_player(int player, int position, const QString& mode);
    // A click on screen row 0..13 (7..13 belong to Player 2).
    void Select_Track_Click(int row, RowClick modifiers);

    // Fits the scroll range to the list and fills the screen rows from it.
    QString Update_Player_display(int player);
    void Scroll_display_up(int player);
    void Scroll_display_down(int player);
    // The scroll bar moved by the operator.
    void Player_scroll_Change(int player, int value);
    // The description the "<" button of a screen row shows; empty for an empty row.
    QString trackInformation(int row) const;

private:
    void setRangeSelection(int player, int from, int to, bool selected);

    PlayersContext& context_;
};

} // namespace zarvo
