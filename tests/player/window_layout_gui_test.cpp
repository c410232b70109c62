/*
 * Drives the main window on screen and checks its layout: its size against the screen, that carts
 * and player rows show whole, drag-scrolling of a player, Escape on the search window, Simple
 * Mode's hiding and restoring of controls, and where the window reopens. The fixture builds a
 * folder, a fixed clock, a station and its form in that order, loads the station, shows the form
 * and runs pending events, so every test starts from a laid-out window. Tests change state through
 * the form's own controls and let queued events run before measuring, since Qt applies layout
 * changes through posted events.
 */
#include "player/core/station.h"
#include "player/players/players.h"
#include "player/ui/form1.h"
#include "player/ui/log/log_panel.h"
#include "player/ui/players/player_panel.h"
#include "temp_station.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace zarvo;

namespace {

class WindowLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loading comes before showing, so the first layout is already that of a loaded station.
        station.Form_Load();
        form.show();
        // Lets the shown window run its pending layout so that the sizes read by the tests are
        // settled.
        QCoreApplication::processEvents();
    }

    // player 0 is Player 1 and player 1 is Player 2, as the tests' step names use them.
    PlayerPanel* panel(int player) const { return form.playerFrame(player)->findChild<PlayerPanel*>(); }
    // Whether `widget` is shown whole inside `area` (no part of it scrolled or clipped away).
    static bool wholeInside(const QWidget* widget, const QWidget* area)
    {
        // mapTo gives the widget's top-left corner in the area's coordinates; a widget at (10,
        // 500) that is 40 high reaches row 539 and is not whole in an area 520 high, whose last
        // row is 519.
        const QRect inArea(widget->mapTo(area, QPoint(0, 0)), widget->size());
        // isVisibleTo is false when the widget or any ancestor up to area is hidden, so a widget
        // on a hidden page fails even when its geometry fits.
        return widget->isVisibleTo(area) && area->rect().contains(inArea);
    }
    // Posted layout requests and show or hide events run only from the event loop, so measurements
    // come after a settle.
    void settle() { QCoreApplication::processEvents(); }

    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    Form1 form{station};
};

} // namespace

TEST_F(WindowLayoutTest, TheWindowFitsTheScreenAndKeepsItsSizeAsFramesShowAndHide)
{
    // normalGeometry(false) is the normal window and normalGeometry(true) the Simple Mode window,
    // as the sizes checked after toggling Simple Mode show; both must fit a 1280 by 800 screen.
    const QRect normal = MainWindowState::normalGeometry(false);
    EXPECT_LE(normal.width(), 1280);
    EXPECT_LE(MainWindowState::normalGeometry(true).bottom(), 800);
    EXPECT_EQ(form.size(), normal.size());
    // Whatever shows, the content asks for no more room than the window has.
    const auto check = [&](const char* step) {
        settle();
        EXPECT_EQ(form.size(), normal.size()) << step;
        EXPECT_LE(form.centralWidget()->minimumSizeHint().height(), form.centralWidget()->height()) << step;
    };
    // Opening a player's options grows that player's frame, and the window must take that in
    // without growing.
    panel(0)->optionsCheck()->setChecked(true);
    check("Player 1 options");
    // Tab 2 of the lower strip shows Player 2 and tab 3 the carts, as the step names give them.
    form.autoTimeTab()->setCurrentIndex(2);
    check("Player 2");
    panel(1)->optionsCheck()->setChecked(true);
    check("Player 2 options");
    form.autoTimeTab()->setCurrentIndex(3);
    check("carts");
    // Every tab in turn, including those already visited, so the tallest page is checked as well.
    for (int tab = 0; tab < form.autoTimeTab()->count(); ++tab) {
        form.autoTimeTab()->setCurrentIndex(tab);
        check("lower tab");
    }
    // Simple Mode brings its own geometry; turning it off must give back the normal size.
    form.simpleModeBox()->setChecked(true);
    settle();
    EXPECT_EQ(form.size(), MainWindowState::normalGeometry(true).size());
    form.simpleModeBox()->setChecked(false);
    check("simple mode off");
}

TEST_F(WindowLayoutTest, EveryCartAndEveryPlayerRowShowsWithoutScrolling)
{
    // Player 1's options are open while the carts show, so the carts must fit alongside the taller
    // player.
    panel(0)->optionsCheck()->setChecked(true);
    form.autoTimeTab()->setCurrentIndex(3);
    settle();
    // The buttons are Cart_button_0 to Cart_button_8.
    for (int cart = 0; cart < 9; ++cart) {
        auto* button = form.cartsFrame()->findChild<QPushButton*>(QStringLiteral("Cart_button_%1").arg(cart));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(wholeInside(button, form.cartsFrame())) << cart;
        // If the carts sit in a scroll area, each button must also be whole in its viewport, so
        // none needs scrolling to be seen.
        if (auto* scroll = form.cartsFrame()->findChild<QScrollArea*>()) {
            EXPECT_TRUE(wholeInside(button, scroll->viewport())) << cart;
        }
    }
    form.autoTimeTab()->setCurrentIndex(2);
    panel(1)->optionsCheck()->setChecked(true);
    settle();
    for (int player = 0; player < 2; ++player) {
        for (int row = 0; row < 7; ++row) {
            // Rows are numbered across both players: Player 2's rows are Select_Track_7 to
            // Select_Track_13.
            const int screenRow = 7 * player + row;
            auto* select = panel(player)->findChild<QPushButton*>(QStringLiteral("Select_Track_%1").arg(screenRow));
            ASSERT_NE(select, nullptr);
            EXPECT_TRUE(wholeInside(select, form.playerFrame(player))) << screenRow;
        }
        // The talk box and the footer too.
        auto* remain = panel(player)->findChild<QLabel*>(QStringLiteral("Track_end_time"));
        EXPECT_TRUE(wholeInside(remain, form.playerFrame(player))) << player;
    }
    // The catalogue must stay whole in the central widget with both players' options open.
    EXPECT_TRUE(wholeInside(form.catalogueFrame(), form.centralWidget()));
}

TEST_F(WindowLayoutTest, DraggingOverTheTitlesOrTheFooterScrollsThePlayerWhenScrollingIsAllowed)
{
    Players& players = station.players();
    // Ten script rows give Player 1 more rows than the seven it shows, so its scroll can move both
    // ways.
    for (int i = 0; i < 10; ++i)
        players.Program_Track_Auto(0, -1, {}, {}, QStringLiteral("<<--Script-->>*Row %1*").arg(i));
    // Starting at 2 leaves room for one step up and several down, so each drag's direction shows
    // in the value.
    players.Player_scroll_Change(0, 2);
    ASSERT_EQ(players.state(0).scrollValue, 2);
    QMimeData data;
    data.setText(QStringLiteral("Song_Search"));
    // Each drag is an enter event, which the label must accept, followed by one move over it.
    const auto dragOver = [&](QWidget* label) {
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &move);
    };
    // One move over a title scrolls up by one and one over a footer down by one: 2 goes to 1 over
    // the title, then two footer moves take it to 3.
    QLabel* title = panel(0)->titleLabels().front();
    QLabel* footer = panel(0)->footerLabels().back();
    dragOver(title);
    // With the setting off, a drag over the title leaves the scroll at 2.
    EXPECT_EQ(players.state(0).scrollValue, 2);  // "Allow Scrolling in player" is off

    // Scoll_player is the setting's own spelling; the edit takes effect without rebuilding the
    // form.
    station.settings().edit([](PlayerSettingsValues& v) { v.Scoll_player = true; });
    dragOver(title);
    EXPECT_EQ(players.state(0).scrollValue, 1);
    dragOver(footer);
    dragOver(footer);
    EXPECT_EQ(players.state(0).scrollValue, 3);
    // Player 2's labels scroll Player 2 only.
    dragOver(panel(1)->footerLabels().front());
    // Player 1 must stay at 3 after a drag over Player 2's footer.
    EXPECT_EQ(players.state(0).scrollValue, 3);
}

TEST_F(WindowLayoutTest, EscapeClosesTheSearchWindow)
{
    // Find_song is hidden until its button opens it.
    auto* findSong = form.findChild<QWidget*>(QStringLiteral("Find_song"));
    ASSERT_NE(findSong, nullptr);
    form.findChild<QPushButton*>(QStringLiteral("Find_song_button"))->click();
    ASSERT_TRUE(findSong->isVisible());
    auto* field = findSong->findChild<QWidget*>(QStringLiteral("Find_Name"));
    // Escape goes to the Find_Name field where there is one, as a user typing there would send it,
    // otherwise to the search window itself.
    QTest::keyClick(field ? field : findSong, Qt::Key_Escape);
    EXPECT_FALSE(findSong->isVisible());
}

TEST_F(WindowLayoutTest, SimpleModeStripsTheWindowAndBoldFontsFollowTheSetting)
{
    // The carts tab is chosen first, so that its page is showing when Simple Mode hides the tab
    // strip.
    form.autoTimeTab()->setCurrentIndex(3);
    form.simpleModeBox()->setChecked(true);
    // The settings, lock and reload buttons, the off-line box and both tab strips are hidden in
    // Simple Mode.
    for (QWidget* w : std::initializer_list<QWidget*>{form.settingsButton(), form.lockButton(), form.reloadButton(),
                                                      form.offLineBox(), form.autoTimeTab(), form.logFileTabStrip()})
        EXPECT_FALSE(w->isVisibleTo(&form)) << w->objectName().toStdString();
    // Player 1's "Options" box is not among the controls the stripped window loses.
    EXPECT_TRUE(panel(0)->optionsCheck()->isVisibleTo(&form));
    // The clock and the log stay in Simple Mode.
    EXPECT_TRUE(form.timeFrame()->isVisibleTo(&form));
    EXPECT_TRUE(form.logFrame()->isVisibleTo(&form));
    form.simpleModeBox()->setChecked(false);
    EXPECT_TRUE(form.settingsButton()->isVisibleTo(&form));
    EXPECT_TRUE(form.autoTimeTab()->isVisibleTo(&form));
    // Turning Simple Mode off does not bring back the carts page chosen before, and Player 2 stays
    // hidden as it was on load.
    EXPECT_FALSE(form.cartsFrame()->isVisibleTo(&form));
    EXPECT_FALSE(form.playerFrame(1)->isVisibleTo(&form));

    // song_description_7 is Player 2's first row under the shared numbering; its font follows
    // Bold_fonts as soon as the setting is edited.
    auto* description = panel(1)->findChild<QLabel*>(QStringLiteral("song_description_7"));
    ASSERT_NE(description, nullptr);
    EXPECT_FALSE(description->font().bold());
    station.settings().edit([](PlayerSettingsValues& v) { v.Bold_fonts = true; });
    EXPECT_TRUE(description->font().bold());
}

TEST_F(WindowLayoutTest, SimpleModeHidesItsWholeListAndTurningItOffBringsItBack)
{
    // Before: the macros frame with "Create Macro" and Player 1's options are showing.
    int macrosTab = -1;
    // The macros tab is found by its text, so the test does not depend on its position.
    for (int tab = 0; tab < form.autoTimeTab()->count(); ++tab)
        if (form.autoTimeTab()->tabText(tab) == "Macros")
            macrosTab = tab;
    ASSERT_GE(macrosTab, 0);
    form.autoTimeTab()->setCurrentIndex(macrosTab);
    panel(0)->optionsCheck()->setChecked(true);
    auto* createMacro = form.findChild<QPushButton*>(QStringLiteral("Macros_button"));
    ASSERT_NE(createMacro, nullptr);
    EXPECT_TRUE(createMacro->isVisibleTo(&form));
    auto* clockLabel = form.findChild<QLabel*>(QStringLiteral("Current_time_1"));
    auto* words = form.findChild<QLabel*>(QStringLiteral("Time_in_words"));
    ASSERT_NE(clockLabel, nullptr);
    ASSERT_NE(words, nullptr);
    // The design sizes are kept, to check both the growth in Simple Mode and the exact return.
    const qreal clockPoints = clockLabel->font().pointSizeF();
    const qreal wordsPoints = words->font().pointSizeF();

    form.simpleModeBox()->setChecked(true);
    std::vector<QWidget*> stripped{form.catalogueReloadProgress(), form.findChild<QWidget*>("played_songs_list"),
                                   form.logPanel()->playerOption(0), form.logPanel()->playerOption(1),
                                   form.cartsFrame(), form.macroFrame(), form.autoProgramFrame(),
                                   form.playerFrame(1), form.filesFrame(), form.findChild<QWidget*>("Errors_frame"),
                                   form.videoFrame(), createMacro};
    // Each of these names is given to more than one widget, so findChildren collects them all.
    for (const char* name : {"AutoStart", "Auto_start_date", "Auto_Start_time"})
        for (QWidget* w : form.findChildren<QWidget*>(QString::fromLatin1(name)))
            stripped.push_back(w);
    // The Save and Load buttons are found by their text wherever they sit.
    for (QPushButton* button : form.findChildren<QPushButton*>())
        if (button->text() == "Save" || button->text() == "Load")
            stripped.push_back(button);
    for (QWidget* w : stripped) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisibleTo(&form)) << w->objectName().toStdString();
    }
    // "Create Macro" itself is hidden, not only the frame around it.
    EXPECT_TRUE(createMacro->isHidden());
    // The clock grows from 45 and 40 points of the design to 48 and 48.
    EXPECT_NEAR(clockLabel->font().pointSizeF(), clockPoints * 48 / 45, 0.01);
    EXPECT_NEAR(words->font().pointSizeF(), wordsPoints * 48 / 40, 0.01);
    EXPECT_TRUE(clockLabel->isVisibleTo(&form));

    form.simpleModeBox()->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{form.catalogueReloadProgress(), form.logPanel()->playerOption(0),
                                                      form.logPanel()->playerOption(1),
                                                      form.findChild<QWidget*>("played_songs_list")})
        EXPECT_TRUE(w->isVisibleTo(&form)) << w->objectName().toStdString();
    EXPECT_FALSE(createMacro->isHidden());
    // Exact equality: turning Simple Mode off must restore the sizes read before, not scale them
    // back.
    EXPECT_EQ(clockLabel->font().pointSizeF(), clockPoints);
    EXPECT_EQ(words->font().pointSizeF(), wordsPoints);
    // Both tab strips come back on their first tab, not on the macros tab chosen earlier.
    EXPECT_EQ(form.autoTimeTab()->currentIndex(), 0);
    EXPECT_EQ(form.logFileTabStrip()->currentIndex(), 0);
    // Player 1's options come back as they were; the macros come back with their tab.
    EXPECT_TRUE(panel(0)->optionsCheck()->isVisibleTo(&form));
    // The macros show again only once their tab is chosen.
    form.autoTimeTab()->setCurrentIndex(macrosTab);
    EXPECT_TRUE(createMacro->isVisibleTo(&form));
}

TEST_F(WindowLayoutTest, SimpleModeLeavesPlayer1sOptionsButTheFileButtonsAndTheAutoStart)
{
    // Player 1's Player_options frame holds the Save and Load buttons and the three auto-start
    // widgets that Simple Mode strips, along with Mute_player and Load_append_0, which it keeps.
    PlayerPanel* player1 = panel(0);
    auto* options = player1->findChild<QWidget*>(QStringLiteral("Player_options"));
    ASSERT_NE(options, nullptr);
    std::vector<QWidget*> stripped;
    for (QPushButton* button : options->findChildren<QPushButton*>())
        if (button->text() == "Save" || button->text() == "Load")
            stripped.push_back(button);
    for (const char* name : {"AutoStart", "Auto_start_date", "Auto_Start_time"})
        stripped.push_back(options->findChild<QWidget*>(QString::fromLatin1(name)));
    const std::vector<QWidget*> kept{player1->optionsCheck(), options, options->findChild<QWidget*>("Mute_player"),
                                     options->findChild<QWidget*>("Load_append_0")};
    // Two buttons found by text plus three named widgets, so a missing Save or Load button fails
    // here.
    ASSERT_EQ(stripped.size(), 5u);
    for (QWidget* w : stripped)
        ASSERT_NE(w, nullptr);
    for (QWidget* w : kept)
        ASSERT_NE(w, nullptr);
    // Each widget's name and text are printed, so buttons found only by their text can be told
    // apart in a failure.
    const auto expectShown = [&](const std::vector<QWidget*>& widgets, bool shown, const char* step) {
        for (QWidget* w : widgets)
            EXPECT_EQ(w->isVisibleTo(&form), shown) << step << ": " << w->objectName().toStdString() << " "
                                                    << w->property("text").toString().toStdString();
    };

    // Ticked before: the frame stays open with "Mute" and "Load  Append".
    player1->optionsCheck()->setChecked(true);
    // Simple Mode turned on while the options are open strips only part of the frame.
    form.simpleModeBox()->setChecked(true);
    expectShown(stripped, false, "simple, options open");
    expectShown(kept, true, "simple, options open");
    form.simpleModeBox()->setChecked(false);
    expectShown(stripped, true, "normal again");
    expectShown(kept, true, "normal again");

    // Ticked while the window is stripped: the frame opens without what is stripped.
    player1->optionsCheck()->setChecked(false);
    // Simple Mode turned on with the options closed keeps the whole frame hidden.
    form.simpleModeBox()->setChecked(true);
    EXPECT_FALSE(options->isVisibleTo(&form));
    player1->optionsCheck()->setChecked(true);
    expectShown(stripped, false, "options opened in simple mode");
    expectShown(kept, true, "options opened in simple mode");
    // Turning Simple Mode off leaves the "Options" box as the presenter set it.
    player1->optionsCheck()->setChecked(false);
    form.simpleModeBox()->setChecked(false);
    // Turning Simple Mode off does not reopen a frame closed during it, and the Options box itself
    // shows.
    EXPECT_FALSE(options->isVisibleTo(&form));
    EXPECT_TRUE(player1->optionsCheck()->isVisibleTo(&form));
    player1->optionsCheck()->setChecked(true);
    // Opened in normal mode, the stripped controls are back.
    expectShown(stripped, true, "options opened after simple mode");

    // Player 2 with its options stays hidden whatever Simple Mode does.
    EXPECT_FALSE(form.playerFrame(1)->isVisibleTo(&form));
}

// Runs four remembered positions, each through a new station and form: the form opens exactly at a
// position on the screen; otherwise its top-left 120 by 20 strip must lie on the available screen.
// Then a moved window must keep its place through minimising, restoring and Simple Mode, and the
// next form must open there.
TEST(WindowPlace, TheMainWindowOpensWhereItWasLastWhileThatPlaceIsOnAScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // 30 and 40 pixels in from the corner of the available area, so the point is surely on screen.
    const QPoint onScreen = screen.topLeft() + QPoint(30, 40);
    struct Case
    {
        const char* name;
        std::optional<QPoint> remembered;
        bool kept;
    };
    const Case cases[] = {
        {"nothing remembered", std::nullopt, false},
        {"on the screen", onScreen, true},
        {"title bar above the screen", QPoint(-4, -4), false},
        {"on a screen that is gone", QPoint(screen.right() + 2000, screen.top() + 40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The user settings under the ZarvoPlayer names are set or cleared for each case; the
            // object is destroyed at the end of the block, which writes the change before the form
            // is built.
            QSettings user(QStringLiteral("ZarvoPlayer"), QStringLiteral("ZarvoPlayer"));
            if (c.remembered)
                user.setValue(QStringLiteral("Form1/position"), *c.remembered);
            else
                user.remove(QStringLiteral("Form1/position"));
        }
        // Each case gets a new folder, station and form, so only the remembered position carries
        // over between cases.
        TempStation dir;
        ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
        Station station{dir.path(), clock};
        Form1 form{station};
        form.show();
        if (c.kept)
            EXPECT_EQ(form.pos(), *c.remembered);
        else
            EXPECT_TRUE(screen.contains(QRect(form.pos(), QSize(120, 20)))) << form.pos().x() << "," << form.pos().y();
        // The size is the normal geometry wherever the window opens.
        EXPECT_EQ(form.size(), MainWindowState::normalGeometry(false).size());
    }

    // Moved, it stays where it was put through changes of state and of layout, and the
    // next window opens there.
    const QPoint moved = screen.topLeft() + QPoint(60, 20);
    {
        TempStation dir;
        ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
        Station station{dir.path(), clock};
        Form1 form{station};
        form.show();
        // Moved, minimised, restored and switched to Simple Mode, which resizes the window; none
        // of these may shift its position.
        form.move(moved);
        form.showMinimized();
        form.showNormal();
        form.simpleModeBox()->setChecked(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.pos(), moved);
        EXPECT_EQ(form.size(), MainWindowState::normalGeometry(true).size()) << "the layout's size rule";
    }
    // This form is built after the previous one was destroyed and must open at the place it was
    // moved to.
    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    Form1 form{station};
    form.show();
    EXPECT_EQ(form.pos(), moved);
}
