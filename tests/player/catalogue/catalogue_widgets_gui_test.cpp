/*
 * Drives the catalogue widgets against a real load. SongCatalogFrame's slider, labels and category
 * combo sit over CatalogueBrowser, and FindSongWindow provides the search, time pickers and
 * remembered place. The fixture builds one CatalogueService from a three-entry cat0 and shares it
 * with the browser, the window and the frame. Widgets are reached by object name, so renaming a
 * child breaks these tests. Tests that read catalogue data call load() first; the window-place
 * tests need no catalogue.
 */
#include "catalogue_files.h"

#include "player/catalogue/catalogue_browser.h"
#include "player/ui/catalogue/find_song_window.h"
#include "player/ui/catalogue/song_catalog_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimeEdit>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// Browse order: break, Rock\a.mp3 (2), Rock\z.mp3 (4), Rock\Slow\b.mp3 (3).
class CatalogueWidgets : public ::testing::Test
{
protected:
    // Members are built in declaration order: the service needs station and log, and the browser,
    // window and frame need the service, so that order must stay. Sources are given as request,
    // name-only matching (false), played songs read at load time, and an empty fourth callback.
    CatalogueWidgets()
        : log(station.file("errors.txt"), [] { return QDateTime(); }),
          service(log, {[this] { return station.request({"0"}); }, [] { return false; },
                        [this] { return played; }, {}}),
          browser(service), window(service), frame(browser, service, window)
    {
        // Written before any load; nothing is read until load() asks.
        station.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3", "00:03:25", {"CATALOG NO=R1"}},
                                                 {"Rock\\Slow\\", "b.mp3", "00:02:00"},
                                                 {"Rock\\", "z.mp3", "00:03:25"}}));
    }

    // The connection captures the local counter by reference, so it is removed before returning;
    // left connected, later replacements would write to a variable that no longer exists.
    void load()
    {
        int replaced = 0;
        auto connection = QObject::connect(&service, &CatalogueService::catalogueReplaced, [&] { ++replaced; });
        service.Read_catalog();
        ASSERT_TRUE(waitUntil([&] { return replaced > 0; }));
        QObject::disconnect(connection);
    }

    template <typename T>
    T* frameChild(const char* name)
    {
        // A missing child is recorded as a failure here, and the null pointer is still returned.
        T* child = frame.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    template <typename T>
    T* windowChild(const char* name)
    {
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // sendEvent delivers the key at once, so the caller can check the results on its next line.
    static void pressEnter(QWidget* target)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(target, &press);
    }

    QStringList resultTexts()
    {
        QStringList texts;
        for (const SongSearchRow& row : window.results().rows())
            texts.append(row.text);
        return texts;
    }

    CatalogueStation station;
    QList<PlayedSong> played;
    ErrorLog log;
    CatalogueService service;
    CatalogueBrowser browser;
    FindSongWindow window;
    SongCatalogFrame frame;
};

} // namespace

// Four browsed entries give slider values 0 to 3. The value is a 0-based place in the browse
// order, so 1 shows entry 2 (a.mp3), and Link_song returns that entry number as text. The two
// buttons step the slider by one.
TEST_F(CatalogueWidgets, TheBrowserPanelShowsTheEntryAtTheSlider)
{
    load();
    auto* slider = frameChild<QSlider>("Song_scroll");
    EXPECT_EQ(slider->maximum(), 3);
    EXPECT_EQ(frameChild<QLabel>("Song_catalog")->text(), "<<--Break-->>");
    slider->setValue(1);
    EXPECT_EQ(browser.Link_song(), "2");
    EXPECT_EQ(frameChild<QLabel>("Song_catalog")->text(), "a.mp3");
    EXPECT_EQ(frameChild<QLabel>("Song_ref")->text(), "R1");
    EXPECT_EQ(frameChild<QLabel>("Song_catalog_duration")->text(), "00:03:25");
    EXPECT_EQ(frameChild<QLineEdit>("category_display_box")->text(), "Rock");
    frameChild<QPushButton>("scroll_click_1")->click();
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(frameChild<QLabel>("Song_catalog")->text(), "z.mp3");
    frameChild<QPushButton>("scroll_click_0")->click();
    EXPECT_EQ(frameChild<QLabel>("Song_catalog")->text(), "a.mp3");
}

TEST_F(CatalogueWidgets, TheCategoryComboJumpsToTheCategory)
{
    load();
    auto* combo = frameChild<QComboBox>("Catalog_catagory_combo");
    const int slow = combo->findText("Rock\\Slow");
    ASSERT_GT(slow, 0);
    EXPECT_EQ(combo->itemText(0), "<<--Break-->>");
    combo->setCurrentIndex(slow);
    // setCurrentIndex does not emit activated, so the signal is raised by hand as a user's pick
    // would raise it. Rock\Slow starts at browse position 4, which is slider value 3.
    emit combo->activated(slow);
    EXPECT_EQ(frameChild<QSlider>("Song_scroll")->value(), 3);
    EXPECT_EQ(frameChild<QLabel>("Song_catalog")->text(), "b.mp3");
    EXPECT_EQ(frameChild<QLineEdit>("category_display_box")->text(), "Rock\\Slow");
}

TEST_F(CatalogueWidgets, PlayedEntriesAreShownInThePausedColour)
{
    played = {{"Rock\\z.mp3", 46000}};
    load();
    // Colours are given as 0x00BBGGRR; the first shows played entries and the second the rest, so
    // z.mp3 at slider 2 is red and a.mp3 green.
    browser.setStatusColours(0x0000FF, 0x00FF00); // red, green (red in the low byte)
    frameChild<QSlider>("Song_scroll")->setValue(2);
    for (const char* name : {"Song_catalog", "Song_catalog_duration", "Song_catalog_Inf"})
        EXPECT_EQ(frameChild<QLabel>(name)->palette().color(QPalette::Window), QColor(255, 0, 0)) << name;
    frameChild<QSlider>("Song_scroll")->setValue(1);
    EXPECT_EQ(frameChild<QLabel>("Song_catalog")->palette().color(QPalette::Window), QColor(0, 255, 0));
}

TEST_F(CatalogueWidgets, FindSongOpensTheSearchWindowUnlessLocked)
{
    load();
    bool allowed = false;
    // The lock check is asked on each click, and while it returns false the window stays hidden.
    frame.setLockCheck([&] { return allowed; });
    frameChild<QPushButton>("Find_song_button")->click();
    EXPECT_FALSE(window.isVisible());
    allowed = true;
    frameChild<QPushButton>("Find_song_button")->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Zarvo Find Song");
    auto* category = windowChild<QComboBox>("find_Category");
    QStringList items;
    for (int i = 0; i < category->count(); ++i)
        items.append(category->itemText(i));
    // In the window's list, "<<--Any Category-->>" takes the place of the break row.
    EXPECT_EQ(items, QStringList({"<<--Any Category-->>", Catalogue::markerName(station.directory(0)), "Rock",
                                  "Rock\\Slow"}));
    EXPECT_EQ(category->currentText(), "<<--Any Category-->>");
}

// The combo is filled when the window is first shown and again only after it was closed, so a load
// while it is open leaves the old list: 1 item before the load, 4 after reopening.
TEST_F(CatalogueWidgets, CategoryChoicesAreRefilledOnlyAfterTheWindowWasClosed)
{
    window.showAtRememberedPlace(); // before the first load: nothing but "any"
    EXPECT_EQ(windowChild<QComboBox>("find_Category")->count(), 1);
    load();
    window.showAtRememberedPlace();
    EXPECT_EQ(windowChild<QComboBox>("find_Category")->count(), 1);
    window.close();
    window.showAtRememberedPlace();
    EXPECT_EQ(windowChild<QComboBox>("find_Category")->count(), 4);
}

TEST_F(CatalogueWidgets, EnterInAnyFieldSearches)
{
    load();
    window.showAtRememberedPlace();
    windowChild<QLineEdit>("Find_Name")->setText("A.MP3");
    pressEnter(windowChild<QLineEdit>("Find_Name"));
    // Name search ignores case and groups hits under a category heading, each hit showing its
    // duration before its name.
    EXPECT_EQ(resultTexts(), QStringList({"<<--Catagory Rock -->>", "00:03:25 - a.mp3"}));

    windowChild<QLineEdit>("Find_Name")->clear();
    windowChild<QLineEdit>("Find_catalog_no")->setText("nothing");
    // Enter in the combo's editor also searches, and a catalogue number that matches nothing gives
    // a single message row.
    pressEnter(windowChild<QComboBox>("find_Category")->lineEdit());
    EXPECT_EQ(resultTexts(), QStringList({"<<Search Did not find Any Matchs>>"}));

    windowChild<QLineEdit>("Find_catalog_no")->clear();
    // With every field empty, every entry matches.
    windowChild<QPushButton>("Find_Search")->click();
    EXPECT_EQ(resultTexts().size(), 10); // break, then three headings with a blank row each
    auto* list = windowChild<QTreeView>("Find_results");
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Duration - Description / Name");
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(list->dragEnabled());
}

// Clicking inside a time picker selects the radio button of its mode: the exact-time editor picks
// Time_exact, and the end-time picker picks Option1, which criteria() reports as Between. An exact
// time of 00:02:00 finds only b.mp3.
TEST_F(CatalogueWidgets, ClickingATimePickerChoosesItsTimeMode)
{
    load();
    window.showAtRememberedPlace();
    auto click = [](QWidget* target) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };
    EXPECT_TRUE(windowChild<QRadioButton>("Not_time")->isChecked());
    auto* exact = windowChild<QTimeEdit>("Find_song_exact_time");
    // The press goes to the editor's inner line edit, where a real click would land.
    click(exact->findChild<QLineEdit*>());
    EXPECT_TRUE(windowChild<QRadioButton>("Time_exact")->isChecked());
    exact->setTime(QTime(0, 2, 0));
    windowChild<QPushButton>("Find_Search")->click();
    EXPECT_EQ(resultTexts(), QStringList({"<<--Catagory Rock\\Slow -->>", "00:02:00 - b.mp3"}));
    click(windowChild<QTimeEdit>("Find_song_end_time"));
    EXPECT_TRUE(windowChild<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(window.criteria().timeMode, SongSearchCriteria::TimeMode::Between);
}

// The place is stored in twips, 15 per pixel: position from frameGeometry and size from the client
// area, so a 700 by 600 window records 10500 by 9000. position_rec_Timer records only while the
// window is visible.
TEST_F(CatalogueWidgets, TheWindowPlaceIsRememberedInTwips)
{
    window.showAtRememberedPlace();
    window.move(100, 50);
    window.resize(700, 600);
    window.position_rec_Timer();
    EXPECT_EQ(window.place().find_song_pos_x, window.frameGeometry().x() * 15);
    EXPECT_EQ(window.place().find_song_pos_y, window.frameGeometry().y() * 15);
    EXPECT_EQ(window.place().find_song_width, 700 * 15);
    EXPECT_EQ(window.place().find_song_height, 600 * 15);
    window.hide();
    window.resize(650, 550);
    window.position_rec_Timer(); // hidden: nothing recorded
    EXPECT_EQ(window.place().find_song_width, 700 * 15);
    window.showAtRememberedPlace();
    EXPECT_EQ(window.size(), QSize(700, 600));
}

// A place still inside the primary screen's available area is used as it is. A place 2000 pixels
// right of the screen, or slightly above and left of it, is brought back so that a 120 by 20 strip
// at the window's corner lies inside that area.
TEST_F(CatalogueWidgets, TheWindowReopensWhereItWasWhileThatPlaceIsOnAScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window.showAtRememberedPlace();
    window.resize(400, 300);
    window.move(screen.topLeft() + QPoint(120, 80));
    window.position_rec_Timer();
    window.hide();
    window.showAtRememberedPlace();
    EXPECT_EQ(window.pos(), screen.topLeft() + QPoint(120, 80));

    // Left where no screen is any more (a second screen unplugged, a place above the
    // screen's top): it comes back on the primary screen, title bar in sight.
    for (const QPoint& lost : {QPoint(screen.right() + 2000, screen.top() + 50), QPoint(-4, -4)}) {
        window.move(lost);
        window.position_rec_Timer();
        window.hide();
        window.showAtRememberedPlace();
        EXPECT_TRUE(screen.contains(QRect(window.pos(), QSize(120, 20)))) << window.pos().x() << "," << window.pos().y();
    }
}
