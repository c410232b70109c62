/*
 * Builds the catalogue panel's widgets and grid, forwards each operator action to the
 * CatalogueBrowser, and repaints every field from the browser whenever it emits changed. The
 * browser holds the slider position, the chosen category and the shown entry; the frame only
 * forwards slider moves, step clicks and category picks to it and reads its display back in
 * showBrowser. "Find Song" consults an optional lock check before opening the find window. The
 * entry fields take their back colour from the browser, while the panel and its titles are painted
 * through setAreaColours.
 */
#include "player/ui/catalogue/song_catalog_frame.h"

#include "common/ui/colour_number.h"
#include "player/ui/control_drag_label.h"
#include "player/ui/catalogue/find_song_window.h"
#include "player/ui/paint_area.h"
#include "player/ui/text_field_focus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace zarvo {

namespace {

// Makes one of the sunken entry fields. Auto-fill lets the Window colour that showBrowser later
// sets in the palette paint the label's back. With no text interaction a press is not taken as a
// text selection. The name is both the control name the drag carries and the object name, since
// the index stays at -1.
ControlDragLabel* field(const QString& name)
{
    auto* label = new ControlDragLabel(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setMinimumWidth(120);
    return label;
}

} // namespace

SongCatalogFrame::SongCatalogFrame(CatalogueBrowser& browser, CatalogueService& catalogue, FindSongWindow& findSong,
                                   QWidget* parent)
    : QFrame(parent), browser_(browser), findSong_(findSong)
{
    setObjectName(QStringLiteral("Song_catalog_panel"));
    setFrameShape(QFrame::StyledPanel);

    // The range starts empty (0 to 0); showBrowser replaces it with the browser's maximum at the
    // end of the constructor.
    Song_scroll = new QSlider(Qt::Horizontal);
    Song_scroll->setObjectName(QStringLiteral("Song_scroll"));
    Song_scroll->setRange(0, 0);
    scroll_back = new QPushButton(QStringLiteral("<"));
    scroll_back->setObjectName(QStringLiteral("scroll_click_0"));
    scroll_on = new QPushButton(QStringLiteral(">"));
    scroll_on->setObjectName(QStringLiteral("scroll_click_1"));
    // Auto-repeat makes a held button emit clicked again and again, so each repeat steps the
    // browser once more through scroll_click.
    for (QPushButton* step : {scroll_back, scroll_on}) {
        step->setAutoRepeat(true);
        step->setFixedWidth(28);
    }

    Catalog_catagory_combo = new QComboBox;
    Catalog_catagory_combo->setObjectName(QStringLiteral("Catalog_catagory_combo"));
    // The combo uses the service's model, and its row indexes are the ones passed to
    // selectCategory and compared with categoryIndex in showBrowser.
    Catalog_catagory_combo->setModel(catalogue.categoryChoices());
    category_display_box = new QLineEdit;
    category_display_box->setObjectName(QStringLiteral("category_display_box"));
    category_display_box->setReadOnly(true);
    // The focus comes back here after a button so that keys reach the keyboard commands.
    markAsKeyCommandTarget(category_display_box);

    Song_catalog = field(QStringLiteral("Song_catalog"));
    Song_ref = field(QStringLiteral("Song_ref"));
    Song_catalog_Inf = field(QStringLiteral("Song_catalog_Inf"));
    Song_catalog_duration = new QLabel;
    Song_catalog_duration->setObjectName(QStringLiteral("Song_catalog_duration"));
    Song_catalog_duration->setFrameShape(QFrame::Panel);
    Song_catalog_duration->setFrameShadow(QFrame::Sunken);
    Song_catalog_duration->setAutoFillBackground(true);
    break_drag_box = new ControlDragLabel(QStringLiteral("Break_drag_box"));
    break_drag_box->setText(QStringLiteral("<<Break>>"));
    break_drag_box->setFrameShape(QFrame::Box);
    break_drag_box->setAlignment(Qt::AlignCenter);
    Find_song_button = new QPushButton(QStringLiteral("Find Song"));
    Find_song_button->setObjectName(QStringLiteral("Find_song_button"));

    auto* slider = new QHBoxLayout;
    slider->addWidget(scroll_back);
    slider->addWidget(Song_scroll, 1);
    slider->addWidget(scroll_on);
    auto* grid = new QGridLayout(this);
    // Row 0 holds the slider across all four columns. Below it, columns 0 and 2 hold titles and
    // columns 1 and 3 hold values; only the value columns stretch.
    grid->addLayout(slider, 0, 0, 1, 4);
    grid->addWidget(Catalog_catagory_combo, 1, 0, 1, 2);
    grid->addWidget(break_drag_box, 1, 2);
    grid->addWidget(Find_song_button, 1, 3);
    const char* const titleTexts[] = {"Desc.", "Cat No.", "Duration", "Category", "Other Inf"};
    // titles_ has five slots and titleTexts five strings, so the two must change together; the
    // titles get the object names Catalog_title_0 to Catalog_title_4.
    for (size_t t = 0; t < titles_.size(); ++t) {
        titles_[t] = new QLabel(QString::fromLatin1(titleTexts[t]));
        titles_[t]->setObjectName(QStringLiteral("Catalog_title_%1").arg(t));
    }
    grid->addWidget(titles_[0], 2, 0);
    grid->addWidget(Song_catalog, 2, 1, 1, 3);
    grid->addWidget(titles_[1], 3, 0);
    grid->addWidget(Song_ref, 3, 1);
    grid->addWidget(titles_[2], 3, 2);
    grid->addWidget(Song_catalog_duration, 3, 3);
    // Category and other information share a line, so the browser leaves the two
    // players and the carts their room in the window.
    grid->addWidget(titles_[3], 4, 0);
    grid->addWidget(category_display_box, 4, 1);
    grid->addWidget(titles_[4], 4, 2);
    grid->addWidget(Song_catalog_Inf, 4, 3);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Only the operator's moves reach the browser, because showBrowser blocks the slider's signals
    // while it writes the range and value back.
    connect(Song_scroll, &QSlider::valueChanged, &browser_, &CatalogueBrowser::setSong_scroll);
    connect(scroll_back, &QPushButton::clicked, &browser_, [this] { browser_.scroll_click(0); });
    connect(scroll_on, &QPushButton::clicked, &browser_, [this] { browser_.scroll_click(1); });
    // activated is emitted only for the user's choice, not for setCurrentIndex, so showBrowser's
    // updates of the combo never call selectCategory.
    connect(Catalog_catagory_combo, &QComboBox::activated, &browser_,
            [this](int index) { browser_.selectCategory(index); });
    connect(Find_song_button, &QPushButton::clicked, this, &SongCatalogFrame::Find_song_button_Click);
    // The constructor calls showBrowser once after connecting, so the panel matches the browser
    // before its first change.
    connect(&browser_, &CatalogueBrowser::changed, this, &SongCatalogFrame::showBrowser);
    showBrowser();
}

void SongCatalogFrame::showBrowser()
{
    {
        // The blocker covers setRange as well as setValue: setRange can clamp the current value
        // and emit valueChanged, which would otherwise send a stale position back to the browser.
        const QSignalBlocker blocker(Song_scroll);
        Song_scroll->setRange(0, browser_.Song_scroll_maximum());
        Song_scroll->setValue(browser_.Song_scroll());
    }
    // A negative categoryIndex leaves the combo alone, and the combo changes only when it differs.
    // For example, browser index 3 with the combo on 1 sets 3, while 3 and 3 do nothing.
    if (browser_.categoryIndex() >= 0 && Catalog_catagory_combo->currentIndex() != browser_.categoryIndex()) {
        const QSignalBlocker blocker(Catalog_catagory_combo);
        Catalog_catagory_combo->setCurrentIndex(browser_.categoryIndex());
    }
    const CatalogueBrowser::Display& shown = browser_.display();
    Song_catalog->setText(shown.Song_catalog);
    Song_ref->setText(shown.Song_ref);
    category_display_box->setText(shown.category_display_box);
    Song_catalog_Inf->setText(shown.Song_catalog_Inf);
    Song_catalog_duration->setText(shown.Song_catalog_duration);
    // Only the description, duration and other-information labels take the browser's back colour;
    // Song_ref and the category box keep their own.
    const QColor back = colourFromNumber(browser_.labelBackColour(), palette());
    for (QWidget* label : {static_cast<QWidget*>(Song_catalog), static_cast<QWidget*>(Song_catalog_duration),
                           static_cast<QWidget*>(Song_catalog_Inf)}) {
        QPalette coloured = label->palette();
        coloured.setColor(QPalette::Window, back);
        label->setPalette(coloured);
    }
}

void SongCatalogFrame::Find_song_button_Click()
{
    // With no check set, the window always opens; with a check that returns false, nothing happens
    // and focus is not moved.
    if (accessAllowed_ && !accessAllowed_())
        return;
    if (category_display_box->isVisible())
        category_display_box->setFocus();
    findSong_.showAtRememberedPlace();
}

void SongCatalogFrame::setAreaColours(std::optional<ColourNumber> back, std::optional<ColourNumber> titlesText)
{
    // The panel's own back gets only the back colour, while each title gets both the back and the
    // title text colour. A nullopt is passed on to paintArea unchanged.
    paintArea(this, back, std::nullopt);
    for (QLabel* title : titles_)
        paintArea(title, back, titlesText);
}

} // namespace zarvo
