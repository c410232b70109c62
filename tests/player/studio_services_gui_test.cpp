/*
 * Tests how the main form and the stand-alone service widgets follow the station's services. These
 * are the clock labels and caption after a Log_timer tick, the lock buttons and the controls the
 * lock disables, the time-server combo and status boxes, and the level bars and indicators. The
 * fixture loads the station at 11:27:05 before each test and builds Form1 over it. The lock test
 * replaces the station's input prompts with callbacks, so the test supplies the answers itself.
 */
#include "player/core/station.h"
#include "player/services/level_monitor.h"
#include "player/services/password_list.h"
#include "player/services/player_lock.h"
#include "player/services/time_check.h"
#include "player/ui/form1.h"
#include "player/ui/services/level_monitor_displays.h"
#include "player/ui/services/time_server_boxes.h"
#include "temp_station.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

class StudioServicesGui : public ::testing::Test
{
protected:
    // gtest runs SetUp after the fixture's constructor, so Form1 already exists over the station
    // when Form_Load runs.
    void SetUp() override { station.Form_Load(); }

    TempStation dir;
    // 11:27:05 reads in words as "Twenty Seven Past Eleven", which the caption and the label are
    // checked against.
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(11, 27, 5))};
    Station station{dir.path(), clock};
    Form1 form{station};
};

TEST_F(StudioServicesGui, TheClockShowsInTheTimeFrameAndTheCaption)
{
    // Calling the timer handler directly updates the labels without waiting for a tick.
    station.Log_timer_Timer();
    auto* words = form.findChild<QLabel*>(QStringLiteral("Time_in_words"));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text(), "Twenty Seven Past Eleven");
    EXPECT_TRUE(form.windowTitle().startsWith("ZARVO PLAYER - V ")) << form.windowTitle().toStdString();
    EXPECT_TRUE(form.windowTitle().contains(" - Twenty Seven Past Eleven --> 11:27:05 "));
    auto* spons = form.findChild<QLabel*>(QStringLiteral("spon_time_label"));
    ASSERT_NE(spons, nullptr);
    EXPECT_EQ(spons->text(), "Spons. Time 00:00:00");
}

TEST_F(StudioServicesGui, TheLockButtonsAndTheGuardedControlsFollowTheLock)
{
    // The password is added first so that the callbacks can answer with a password the lock
    // accepts.
    Add_Password(station.settings(), QStringLiteral("Studio7"));
    // The questions are answered by the test instead of input boxes.
    std::function<void(const QString&)> answerCommand;
    // The first callback answers at once with the password, the second keeps the answer callback
    // for the test to call later, and the third does nothing.
    station.lock().setPrompt({[](const QString&, const QString&) { return QStringLiteral("Studio7"); },
                              [&](const QString&, const QString&, std::function<void(const QString&)> answered) {
                                  answerCommand = std::move(answered);
                              },
                              [](const QString&, const QString&) {}});
    form.show();
    // Here the password is answered immediately, so the lock and unlock buttons simply show and
    // hide the lock frame.
    form.lockButton()->click();
    EXPECT_TRUE(form.lockFrame()->isVisible());
    form.unlockButton()->click();
    EXPECT_FALSE(form.lockFrame()->isVisible());

    // lockCommand waits until answerCommand is called. Given the password, it locks, which
    // disables the log tab strip and both AutoStart boxes.
    station.lock().lockCommand();
    ASSERT_TRUE(answerCommand);
    answerCommand(QStringLiteral("Studio7"));
    EXPECT_TRUE(form.lockFrame()->isVisible());
    EXPECT_EQ(form.lockButton()->text(), "Unlock");
    EXPECT_FALSE(form.logFileTabStrip()->isEnabled());
    const QList<QCheckBox*> autoStart = form.findChildren<QCheckBox*>(QStringLiteral("AutoStart"));
    ASSERT_EQ(autoStart.size(), 2);
    for (QCheckBox* box : autoStart)
        EXPECT_FALSE(box->isEnabled());

    station.lock().lockCommand();
    // A second lockCommand answered with an empty string turns the lock off and enables the
    // controls again.
    answerCommand(QString());
    EXPECT_FALSE(form.lockFrame()->isVisible());
    EXPECT_EQ(form.lockButton()->text(), "Lock");
    EXPECT_TRUE(form.logFileTabStrip()->isEnabled());
}

TEST(StudioServicesWidgets, TimeServerRowsShowTheChoiceAndTheStatus)
{
    TempStation dir;
    TimeCheck::Options options;
    // The store is an INI file in the temporary directory, so the stored server name can be read
    // back under "Setting/server_name_text2".
    options.store = std::make_shared<QSettings>(dir.file("store.ini"), QSettings::IniFormat);
    TimeCheck check(options);
    check.fillServerLists();
    TimeServerBoxes boxes(check);
    EXPECT_EQ(boxes.serverCombo(1)->count(), 17);
    EXPECT_EQ(boxes.serverCombo(1)->currentText(), check.Server_name_combo(1).at(1));
    // A choice from the list is stored.
    boxes.serverCombo(2)->setCurrentIndex(7);
    // In Qt, setCurrentIndex does not emit activated, so the test emits it to stand for the user's
    // choice.
    emit boxes.serverCombo(2)->activated(7);
    EXPECT_EQ(check.Server_name_text(2), check.Server_name_combo(2).at(7));
    EXPECT_EQ(options.store->value("Setting/server_name_text2").toString(), check.Server_name_combo(2).at(7));

    check.timeReceived(0, 1.7e12, 0);
    // The second server's time is 300 behind the first. Its status box shows "30" on red, while
    // box 0 shows light green.
    check.timeReceived(1, 1.7e12 - 300, 0);
    EXPECT_EQ(boxes.statusBox(1)->text(), "30");
    EXPECT_EQ(boxes.statusBox(1)->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(boxes.statusBox(0)->palette().color(QPalette::Base), QColor(0x80, 0xFF, 0x80));
}

TEST(StudioServicesWidgets, LevelBarsAndIndicatorsFollowTheMonitor)
{
    TempStation dir;
    // The error log is stamped with real time, because only the monitor reads the manual clock.
    ErrorLog errorLog{dir.file("Errors Encountered.txt"), [] { return QDateTime::currentDateTime(); }};
    PlayerSettings settings;
    const ManualClock clock(QDateTime(QDate(2026, 3, 29), QTime(1, 0)));
    LevelMonitor monitor(settings, errorLog, [] { return nullptr; }, [&] { return clock.now(); });
    LevelMonitorDisplays displays(monitor);
    EXPECT_EQ(displays.levelBar(3)->maximum(), 10000);
    // Trigger at -1 % with no hold time: even a silent channel counts as a signal.
    settings.edit([](PlayerSettingsValues& v) { v.Level_number[3] = QStringLiteral("-1"); });
    monitor.level_monitor_timer_Timer();
    EXPECT_TRUE(displays.indicator(3)->isChecked());
    EXPECT_FALSE(displays.indicator(2)->isChecked());
}

} // namespace
