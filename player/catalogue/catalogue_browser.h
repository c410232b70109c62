#pragma once

#include "player/catalogue/catalogue_service.h"

#include <QObject>
#include <QString>

namespace zarvo {

// The state of the catalogue browser panel (Song_catalog_frame): the slider position,
// the current entry Link_song and what the display fields show. The panel's widgets
// only show this and pass the operator's actions in.
class CatalogueBrowser : public QObject
{
    Q_OBJECT

public:
    struct Display
    {
        QString Song_catalog;          // "Desc."
        QString Song_ref;              // "Cat No."
        QString category_display_box;  // "Category"
        QString Song_catalog_Inf;      // "Other Inf"
        QString Song_catalog_duration; // "Duration"
    };

    explicit CatalogueBrowser(CatalogueService& catalogue, QObject* parent = nullptr);

    int Song_scroll() const { return scroll_; }
    int Song_scroll_maximum() const { return scrollMaximum_; }
    // The slider's Scroll and Change events: a value within range is taken and the
    // browser refreshed.
    void setSong_scroll(int value);
    // The step buttons beside the slider: 0 one item back, 1 one item on.
    void scroll_click(int index);

    // Refreshes the browser from the slider: "OK", or empty text (and nothing changed)
    // while the browse list is empty.
    QString Update_Song_catalog();

    // The current entry number as text. Routines that program an entry set it for a
    // moment and call Update_Song_catalog() afterwards to put it back.
    const QString& Link_song() const { return linkSong_; }
    void setLink_song(const QString& text);

    // Catalog_catagory_combo click: jump to the first entry of the chosen category.
    // False, leaving the browser as it was, when no category has that name.
    bool Catalog_catagory_combo_Click(const QString& text);
    // The combo's chosen item (-1 before any) and its number of items.
    int categoryIndex() const { return categoryIndex_; }
    int categoryCount() const;
    // Chooses item `index` of the combo, as a click on that item does.
    void selectCategory(int index);

    const Display& display() const { return display_; }
    // Back colour of Song_catalog, Song_catalog_duration and Song_catalog_Inf: the
    // paused colour when the current entry has been played today.
    qint32 labelBackColour() const { return played_ ? pausedColour_ : normalColour_; }
    void setStatusColours(qint32 pausedColour, qint32 normalColour);

    // Duration as the browser shows it: hours, minutes and seconds as two digits each.
    static QString durationText(double seconds);

signals:
    void changed();

private:
    void showLinkedEntry();

    CatalogueService& catalogue_;
    int scroll_ = 0;
    int scrollMaximum_ = 0;
    int categoryIndex_ = -1;
    QString linkSong_;
    Display display_;
    bool played_ = false;
    qint32 pausedColour_ = 0xC0C0FF;
    qint32 normalColour_ = qint32(kSystemWindowBackground);
};

} // namespace zarvo
