#pragma once

#include <QByteArray>
#include <QString>

namespace zarvo {

class Players;

// Dragging the main window's own controls: the drop target learns which control was
// dragged from its name (in capitals) and, for a control of a row array, its index.
inline constexpr char kControlDragMimeType[] = "application/x-zarvo-control";

struct ControlDrag
{
    QString name;
    int index = -1;

    QByteArray encode() const;
    static ControlDrag decode(const QByteArray& data);
};

// The "<<Break>>" box of the catalogue browser.
inline const QString kBreakDragBox = QStringLiteral("BREAK_DRAG_BOX");
// The command text of the macro editor.
inline const QString kMacroCommandText = QStringLiteral("MACRO_COMMAND_TEXT");
// The "<Auto>" box of the auto program: an auto event for its category box.
inline const QString kAutoFillProgramEvent = QStringLiteral("AUTO_FILL_PROGRAM_EVENT");
// The auto program's category box, dropped on its list: "Add Cat/Fill".
inline const QString kAutoCatalogCategoryBox = QStringLiteral("AUTO_CATALOG_CATAGORY");
// The "Empty" box of the carts.
inline const QString kEmptyCartBox = QStringLiteral("EMPTY_CART");

// The cells of a player row: "SONG_DESCRIPTION", "REF_NUMBER", "REMAINING_TIME",
// "DURATION" and "STATUS".
bool isPlayerRowCell(const QString& name);
// The cells of a visible log row: "LOG_TIME", "LOG_REF_NO", "LOG_DESCRIPTION_1",
// "LOG_DESCRIPTION_2" and "LOG_LEN"; the index is the display row.
bool isLogCell(const QString& name);
// The catalogue browser's fields that stand for its current entry (Link_song).
bool isCatalogueSource(const QString& name);

// A screen row (0..6 Player 1, 7..13 Player 2) as a player and the list position it
// shows, counted from the player's scroll value. Player -1 for a row outside them.
struct PlayerRowPlace
{
    int player = -1;
    int position = -1;
};
PlayerRowPlace playerRowPlace(const Players& players, int row);

} // namespace zarvo
