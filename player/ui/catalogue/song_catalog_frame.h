#pragma once

#include "player/catalogue/catalogue_browser.h"
#include "player/models/window_colours.h"

#include <QFrame>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace zarvo {

class ControlDragLabel;
class FindSongWindow;

// The catalogue browser panel of the main window (Song_catalog_frame): the slider and
// its step buttons, the category choice, the current entry's fields, the "<<Break>>"
// box and "Find Song". It shows a CatalogueBrowser and hands it the operator's actions.
class SongCatalogFrame : public QFrame
{
    Q_OBJECT

public:
    SongCatalogFrame(CatalogueBrowser& browser, CatalogueService& catalogue, FindSongWindow& findSong,
                     QWidget* parent = nullptr);

    // check_if_locked of the player lock: "Find Song" does nothing while it refuses.
    void setLockCheck(std::function<bool()> accessAllowed) { accessAllowed_ = std::move(accessAllowed); }

    // "Find Song" (Find_song_button).
    void Find_song_button_Click();

    QLineEdit* categoryBox() const { return category_display_box; }
    // The five title labels ("Desc.", "Cat No.", "Duration", "Category", "Other Inf").
    const std::array<QLabel*, 5>& titleLabels() const { return titles_; }
    // The colour settings' catalogue area: the panel's back, and the back and the text
    // of its title labels; an area without a colour keeps the design's.
    void setAreaColours(std::optional<ColourNumber> back, std::optional<ColourNumber> titlesText);

private:
    void showBrowser();

    CatalogueBrowser& browser_;
    FindSongWindow& findSong_;
    std::function<bool()> accessAllowed_;

    QSlider* Song_scroll;
    QPushButton* scroll_back;
    QPushButton* scroll_on;
    QComboBox* Catalog_catagory_combo;
    QLineEdit* category_display_box;
    ControlDragLabel* Song_catalog;
    ControlDragLabel* Song_ref;
    ControlDragLabel* Song_catalog_Inf;
    QLabel* Song_catalog_duration;
    ControlDragLabel* break_drag_box;
    QPushButton* Find_song_button;
    std::array<QLabel*, 5> titles_{};
};

} // namespace zarvo
