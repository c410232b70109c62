/*
 * Exercises the main window Form1 built over a Station on a temporary directory and a manual
 * clock, with Form_Load run before each test. The tests follow the tab strips to the stacked
 * frames they select, and check that a new error switches to the errors page until the operator
 * has looked. Other tests cover close handling, restored window geometry, the off-line box bound
 * to the settings, frame layouts and the lock frame, the splash screen, and the lock check on Find
 * Song. The window state is reached both through Form1's widgets and through station.window(), and
 * each test checks that the two agree.
 */
#include "player/ui/form1.h"

#include "player/core/station.h"
#include "player/players/players.h"
#include "player/ui/frm_splash.h"
#include "temp_station.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// Processes events in slices of up to 20 ms until done holds or 10 s have passed, then asks done
// once more, so a condition that turns true on the last pass still counts.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class Form1Test : public ::testing::Test
{
protected:
    // The start-up runs before every test, so its splash, error list and timers exist when the
    // test begins.
    void SetUp() override { station.Form_Load(); }

    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    Form1 form{station};
};

TEST_F(Form1Test, CloseRequestIsRefusedAndWaitsForTheQuestion)
{
    form.show();
    // The close is refused and the end-program timer is started instead, so the question to the
    // operator comes later from that timer.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(station.end_program_timer().isActive());
}

TEST_F(Form1Test, LowerRightFrameFollowsAutoTimeTab)
{
    QTabBar* tabs = form.autoTimeTab();
    ASSERT_EQ(tabs->count(), 7);
    const QStringList captions = {"Time Display", "Auto Program", "Player 2", "Carts", "Macros", "Internet",
                                  "Auto Pilot"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(tabs->tabText(i), captions[i]);
    EXPECT_EQ(form.lowerRightStack()->currentWidget(), form.timeFrame());
    // At 15 twips per pixel, 8000 twips is 533.3, kept as 533.
    EXPECT_EQ(tabs->width(), 533);  // 8000 twips

    struct Case
    {
        int tab;
        QGroupBox* frame;
    };
    // The tabs are visited out of order and end on 0, so each switch starts from a different frame
    // than the one it selects.
    for (const Case& c : {Case{3, form.cartsFrame()}, Case{2, form.playerFrame(1)}, Case{4, form.macroFrame()},
                          Case{5, form.internetFrame()}, Case{1, form.autoProgramFrame()}, Case{0, form.timeFrame()}}) {
        tabs->setCurrentIndex(c.tab);
        EXPECT_EQ(form.lowerRightStack()->currentWidget(), c.frame) << c.tab;
    }
    // The Auto Pilot frame is reached through the station's window state rather than through the
    // tab strip.
    station.window().showLowerFrame(LowerFrame::AutoPilot);
    EXPECT_EQ(form.lowerRightStack()->currentWidget(), form.autoPilotFrame());
}

TEST_F(Form1Test, NewErrorShowsTheErrorsPageAndClearEmptiesIt)
{
    // The operator has dealt with what the start-up listed.
    form.clearErrorsButton()->click();
    // Index 1 is the Files page; the errors page is index 2.
    form.logFileTabStrip()->setCurrentIndex(1);
    EXPECT_EQ(form.leftColumnStack()->currentWidget(), form.filesFrame());
    station.errors().addError("Error Program Does Not Exist /x.prg");
    EXPECT_EQ(form.logFileTabStrip()->currentIndex(), 2);
    // The left column shows the widget that holds the errors list, not the list itself.
    EXPECT_EQ(form.leftColumnStack()->currentWidget(), form.errorsList()->parentWidget());
    EXPECT_EQ(form.errorsList()->model()->rowCount(), 1);
    form.clearErrorsButton()->click();
    EXPECT_EQ(form.errorsList()->model()->rowCount(), 0);
}

TEST_F(Form1Test, AfterAnErrorHasShownItsPageTheOperatorsChoiceStandsUntilTheyLookAtTheErrors)
{
    // Each call reports the same two-part message under the same routine.
    const auto report = [&] {
        station.errors().report(QStringLiteral("Function load_program"),
                                {QStringLiteral("Error Program Does Not Exist"), QStringLiteral("/x.prg")});
    };
    QTabBar* tabs = form.logFileTabStrip();
    form.clearErrorsButton()->click();
    tabs->setCurrentIndex(1);
    report();
    EXPECT_EQ(tabs->currentIndex(), 2);
    // The operator goes back to the log: more errors leave it there.
    tabs->setCurrentIndex(0);
    // Neither this repeat nor the next moves the tab while the operator has not looked at the
    // errors since the last switch.
    report();
    report();
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(form.leftColumnStack()->currentWidget(), form.logFrame());
    // Choosing "Errors" is looking at them: the next error may show its page again.
    tabs->setCurrentIndex(2);
    // Choosing index 2 counts as looking even though the operator leaves at once, so the next
    // report switches again.
    tabs->setCurrentIndex(1);
    report();
    EXPECT_EQ(tabs->currentIndex(), 2);
    // So is "Clear".
    tabs->setCurrentIndex(3);
    // The page was shown at the last report and not looked at since, so the operator's choice of 3
    // stands.
    report();
    EXPECT_EQ(tabs->currentIndex(), 3);
    // Clear counts as looking, so the following report brings the errors page back.
    form.clearErrorsButton()->click();
    report();
    EXPECT_EQ(tabs->currentIndex(), 2);
}

TEST_F(Form1Test, TheRestoredWindowKeepsTheLayoutsSizeAndStaysWhereTheOperatorPutIt)
{
    form.show();
    EXPECT_EQ(form.size(), MainWindowState::normalGeometry(false).size());
    // The first show places the window somewhere other than the layout's own top-left corner.
    EXPECT_NE(form.pos(), MainWindowState::normalGeometry(false).topLeft()) << "never at (-4, -4)";
    const QPoint place = form.pos() + QPoint(7, 5);
    form.move(place);
    form.showMaximized();
    // Maximising and restoring brings back the layout size and the position the operator moved it
    // to.
    form.showNormal();
    EXPECT_EQ(form.size(), MainWindowState::normalGeometry(false).size());
    EXPECT_EQ(form.pos(), place);
    // A resize is undone: the window keeps the layout's size.
    form.resize(300, 200);
    EXPECT_EQ(form.size(), MainWindowState::normalGeometry(false).size());
    EXPECT_EQ(form.pos(), place);
    // Simple mode switches to the other layout size but keeps the position.
    form.simpleModeBox()->setChecked(true);
    EXPECT_TRUE(station.window().simpleMode());
    EXPECT_EQ(form.size(), MainWindowState::normalGeometry(true).size());
    EXPECT_EQ(form.pos(), place);
}

TEST_F(Form1Test, WorkOffLineBoxAndSettingsAreOneValue)
{
    // The box and the setting are bound both ways: ticking it sets the value, and an edit of the
    // value clears the box.
    form.offLineBox()->setChecked(true);
    EXPECT_TRUE(station.settings().values().off_line_check_box);
    station.settings().edit([](PlayerSettingsValues& v) { v.off_line_check_box = false; });
    EXPECT_FALSE(form.offLineBox()->isChecked());
}

TEST_F(Form1Test, FramesTakePanelsAndTheLockFrameStartsHidden)
{
    for (QGroupBox* frame : {form.playerFrame(0), form.playerFrame(1), form.catalogueFrame(), form.timeFrame(),
                             form.logFrame(), form.filesFrame(), form.videoFrame()}) {
        // Each frame must already have a layout for a panel to be added to it.
        ASSERT_NE(frame->layout(), nullptr) << frame->objectName().toStdString();
        frame->layout()->addWidget(new QLabel("panel"));
    }
    EXPECT_EQ(form.playerFrame(0)->title(), "Player 1");
    EXPECT_EQ(form.playerFrame(1)->title(), "Player 2");
    EXPECT_FALSE(form.lockFrame()->isVisibleTo(&form));
    // The hidden lock frame sits at (0, -1); once shown, it covers the whole form.
    EXPECT_EQ(form.lockFrame()->pos(), QPoint(0, -1));
    EXPECT_EQ(form.unlockButton()->text(), "Unlock Player");
    station.window().setLockFrameVisible(true);
    EXPECT_TRUE(form.lockFrame()->isVisibleTo(&form));
    EXPECT_EQ(form.lockFrame()->size(), form.size());
}

TEST_F(Form1Test, SplashShowsVersionAndProgressAndClosesOnClick)
{
    EXPECT_EQ(FrmSplash::versionText(), "Version 1.0.0");
    // The splash stays, with its progress, until the catalogue, the recovery files and
    // the played log are in.
    EXPECT_TRUE(form.splash()->isVisible());
    // The splash hides itself once start-up loading is done; waitFor allows that up to 10 s.
    ASSERT_TRUE(waitFor([&] { return !form.splash()->isVisible(); }));
    station.window().setSplashVisible(true);
    EXPECT_TRUE(form.splash()->isVisible());
    station.window().setSplashProgressText("Checking off used songs->12");
    EXPECT_EQ(form.splash()->progressText(), "Checking off used songs->12");
    // A left-button press inside the splash closes it.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(form.splash(), &click);
    EXPECT_FALSE(form.splash()->isVisible());
}

TEST_F(Form1Test, FindSongOpensTheSearchWindowOnlyWhenTheLockAllows)
{
    bool locked = true;
    // The hook reads locked by reference, so changing it between clicks changes what the lock
    // answers.
    station.players().hooks().lockAllows = [&] { return !locked; };
    auto* findSong = form.findChild<QWidget*>(QStringLiteral("Find_song"));
    ASSERT_NE(findSong, nullptr);
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Find_song_button"));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_FALSE(findSong->isVisible());
    locked = false;
    button->click();
    EXPECT_TRUE(findSong->isVisible());
    // The search window is hidden again so it does not stay open after the test.
    findSong->hide();
}

} // namespace
