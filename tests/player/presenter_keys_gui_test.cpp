/*
 * Drives the real main window on a station that is playing, and checks when the built-in letter
 * keys act as player commands. Typing into text fields must leave the track playing, while the
 * same keys elsewhere stop and restart it. Locking must close the open windows, discard the
 * settings draft and mirror the clock and on-air labels on the lock screen. It must also swallow
 * every key until the right, case-sensitive password unlocks it. The log-file tab strip must
 * refuse a switch until the lock check's password is given.
 */
#include "programs/station_start_up.h"
#include "two_song_station.h"

#include "player/core/settings_dialog.h"
#include "player/core/station.h"
#include "player/models/main_window_state.h"
#include "player/players/players.h"
#include "player/services/password_list.h"
#include "player/services/player_lock.h"
#include "player/ui/catalogue/find_song_window.h"
#include "player/ui/form1.h"
#include "player/ui/lock_screen.h"
#include "player/ui/macros/macro_windows.h"
#include "player/ui/macros/macros_form.h"
#include "player/ui/mixer_window.h"
#include "player/ui/settings/funct_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>

using namespace zarvo;

namespace {

// A station on air: Player 1 plays "a" with "b" after it, with the built-in key table
// (Space plays, N next, S stops, P pauses).
class PresenterKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Writes the station files, builds the station on a manual clock and the main window, and
        // requires startUp to succeed before any player is used.
        writeTwoSongStation(dir);
        station = std::make_unique<Station>(dir.path(), clock);
        form = std::make_unique<Form1>(*station);
        ASSERT_TRUE(startUp(*station));
        // An empty keyboard command list means the built-in key table applies.
        ASSERT_TRUE(station->settings().values().Keyboard_command_list.isEmpty());
        // The window must be shown and active for key clicks to reach it.
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        Players& players = station->players();
        // Each song is found by its relative path and programmed at the end of Player 1.
        for (const char* song : {"Rock\\a.wav", "Rock\\b.wav"}) {
            players.setLink_song(station->catalogue().Find_song_in_catalog(QString::fromLatin1(song)));
            players.Program_Track(0, -1);
        }
        players.Play_button_Click(0);
        ASSERT_TRUE(onAir());
    }

    // "a" still plays at the top of Player 1, "b" waits under it.
    bool onAir() const
    {
        const Players& players = station->players();
        // True only while none of the typed keys has reached a command.
        return players.listLength(0) == 2 && topStatus() == QStringLiteral("Playing")
               && players.tracks()[players.slotAt(0, 0)].relative_path == QStringLiteral("Rock\\a.wav")
               && players.tracks()[players.slotAt(0, 1)].status != QStringLiteral("Playing");
    }
    QString topStatus() const
    {
        const Players& players = station->players();
        return players.tracks()[players.slotAt(0, 0)].status;
    }

    CatalogueStation dir;
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 0))};
    std::unique_ptr<Station> station;
    std::unique_ptr<Form1> form;
};

// Keys pressed and released where the focus is, as the operator types them.
void typeAt(QWidget* target, const QString& text)
{
    // Focus may land on a child, such as the line edit inside a combo box, so the keys go to
    // whatever holds focus, or to target if nothing does.
    target->setFocus();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : target;
    QTest::keyClicks(focus, text);
}

struct FieldCase
{
    const char* name;
    // Creates one field under the given parent, which as its Qt parent owns it.
    std::function<QWidget*(QWidget* parent)> make;
};

} // namespace

TEST_F(PresenterKeysTest, TypingIntoAnyTextFieldOfTheWindowFiresNoKeyCommand)
{
    const FieldCase fields[] = {
        {"a line edit", [](QWidget* parent) -> QWidget* { return new QLineEdit(parent); }},
        {"a read-only line edit",
         [](QWidget* parent) -> QWidget* {
             auto* edit = new QLineEdit(QStringLiteral("shown"), parent);
             edit->setReadOnly(true);
             return edit;
         }},
        {"a text edit", [](QWidget* parent) -> QWidget* { return new QTextEdit(parent); }},
        {"a read-only plain text edit",
         [](QWidget* parent) -> QWidget* {
             auto* edit = new QPlainTextEdit(parent);
             edit->setReadOnly(true);
             return edit;
         }},
        {"a spin box", [](QWidget* parent) -> QWidget* { return new QSpinBox(parent); }},
        {"a date edit", [](QWidget* parent) -> QWidget* { return new QDateEdit(parent); }},
        {"an editable combo box",
         [](QWidget* parent) -> QWidget* {
             auto* combo = new QComboBox(parent);
             combo->setEditable(true);
             return combo;
         }},
    };
    for (const FieldCase& field : fields) {
        SCOPED_TRACE(field.name);
        // Each field goes into the catalogue frame of the live window, so the window's key
        // handling sees the typing.
        QWidget* widget = field.make(form->catalogueFrame());
        ASSERT_NE(widget, nullptr);
        widget->show();
        // "n" would be Next, " " a second Play, "s" Stop.
        typeAt(widget, QStringLiteral("Traffic news"));
        EXPECT_TRUE(onAir()) << topStatus().toStdString();
    }

    // Where no text field has the focus the same letters are commands: "s" stops.
    typeAt(form->offLineBox(), QStringLiteral("s"));
    EXPECT_EQ(topStatus(), QStringLiteral("Stopped"));
    // The read-only category box is where the focus waits for the commands.
    typeAt(form->findChild<QLineEdit*>(QStringLiteral("category_display_box")), QStringLiteral(" "));
    EXPECT_EQ(topStatus(), QStringLiteral("Playing"));
}

TEST_F(PresenterKeysTest, LockingCoversTheWindowClosesItsWindowsAndKeysThenDoNothingAndAskNothing)
{
    // With a password set, locking asks for it through the prompt callbacks.
    Add_Password(station->settings(), QStringLiteral("Studio7"));
    QStringList asked;
    QStringList told;
    // The prompt takes three callbacks: a question that returns the answer, a question answered
    // through a callback, and a message. Here each one records its text.
    station->lock().setPrompt({[&](const QString& text, const QString&) {
                                   asked << text;
                                   return QStringLiteral("Studio7");
                               },
                               [&](const QString& text, const QString&, std::function<void(const QString&)>) {
                                   asked << text;
                               },
                               [&](const QString& text, const QString&) { told << text; }});

    // Open windows: the settings (with an edit), Find Song, the macro editor, the mixer.
    form->settingsButton()->click();
    ASSERT_TRUE(form->functForm()->isVisible());
    // A draft change to the song fade time; locking is expected to discard it.
    station->settingsDialog().draft().edit([](PlayerSettingsValues& v) { v.Song_fade_time = "9"; });
    auto* findSong = form->findChild<FindSongWindow*>();
    ASSERT_NE(findSong, nullptr);
    findSong->show();
    form->macroWindows()->editorWindow()->showEditor();
    form->mixerWindow()->show();
    form->lockButton()->setFocus();

    // Locking asks once, shows the lock frame and hides every window opened above.
    form->lockButton()->click();
    ASSERT_TRUE(form->lockFrame()->isVisible());
    EXPECT_EQ(asked, QStringList{"Enter Password to Lock"});
    for (QWidget* window : std::initializer_list<QWidget*>{form->functForm(), findSong,
                                                           form->macroWindows()->editorWindow(), form->mixerWindow()})
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    EXPECT_FALSE(station->settingsDialog().isOpen());
    // The saved value stays 5, so the draft was dropped rather than applied.
    EXPECT_EQ(station->settings().values().Song_fade_time, "5") << "closed as if cancelled";

    // The lock screen keeps the clock and what is on air in sight, read-only.
    auto* screen = qobject_cast<LockScreen*>(form->lockFrame());
    ASSERT_NE(screen, nullptr);
    // One run of the log timer fills the clock labels in both places.
    station->Log_timer_Timer();
    for (const char* name : {"Current_time_1", "Time_in_words"}) {
        auto* onScreen = screen->findChild<QLabel*>(QString::fromLatin1(name));
        auto* inWindow = form->timeFrame()->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(onScreen, nullptr) << name;
        ASSERT_NE(inWindow, nullptr) << name;
        EXPECT_TRUE(onScreen->isVisible()) << name;
        EXPECT_EQ(onScreen->text(), inWindow->text()) << name;
    }
    EXPECT_FALSE(screen->findChild<QLabel*>(QStringLiteral("Time_in_words"))->text().isEmpty());
    const Players& players = station->players();
    EXPECT_EQ(screen->onAirLabel(0)->text(),
              QStringLiteral("Player 1: ") + players.tracks()[players.slotAt(0, 0)].description);
    // Player 2 has nothing programmed, so its label shows --.
    EXPECT_EQ(screen->onAirLabel(1)->text(), QStringLiteral("Player 2: --"));

    // Keys on the locked window: Stop, Next, a second Play; none acts, none asks.
    for (int key : {Qt::Key_S, Qt::Key_N, Qt::Key_Space, Qt::Key_P}) {
        // Each key goes where the focus is, which must be the locked window or something inside
        // its lock frame.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        EXPECT_TRUE(focus == form.get() || form->lockFrame()->isAncestorOf(focus) || focus == form->lockFrame());
        QTest::keyClick(focus, Qt::Key(key));
    }
    // Nothing stopped, skipped or paused, and no second password prompt appeared.
    EXPECT_TRUE(onAir()) << topStatus().toStdString();
    EXPECT_EQ(asked, QStringList{"Enter Password to Lock"});

    // A wrong password says so and leaves the lock; the right one opens it.
    station->lock().setPrompt({[](const QString&, const QString&) { return QStringLiteral("studio7"); }, {},
                               [&](const QString& text, const QString&) { told << text; }});
    // The match is case-sensitive: "studio7" is refused with one message, and the lock stays.
    form->unlockButton()->click();
    EXPECT_TRUE(form->lockFrame()->isVisible());
    EXPECT_EQ(told, QStringList{"Wrong password"});
    // With the right password the lock frame goes away and keys reach commands again.
    station->lock().setPrompt({[](const QString&, const QString&) { return QStringLiteral("Studio7"); }, {}, {}});
    form->unlockButton()->click();
    EXPECT_FALSE(form->lockFrame()->isVisible());
    typeAt(form->offLineBox(), QStringLiteral("s"));
    EXPECT_EQ(topStatus(), QStringLiteral("Stopped")) << "keys act again";
}

TEST_F(PresenterKeysTest, TheLogTabStripAsksTheLockCheckWhileALockIsPending)
{
    Add_Password(station->settings(), QStringLiteral("Studio7"));
    QStringList asked;
    QString answer = QStringLiteral("wrong");
    station->lock().setPrompt({[&](const QString& text, const QString&) {
                                   asked << text;
                                   return answer;
                               },
                               [&](const QString& text, const QString&, std::function<void(const QString&)>) {
                                   asked << text;
                               },
                               {}});
    QTabBar* strip = form->logFileTabStrip();
    strip->setCurrentIndex(static_cast<int>(LogFileTab::Log));
    ASSERT_EQ(station->window().selectedLogFileTab(), LogFileTab::Log);
    // With no lock, the switch needs no password.
    EXPECT_TRUE(asked.isEmpty()) << "no lock, no question";
    // lockCommand asks the first question, and the lock state reads Lock afterwards.
    station->lock().lockCommand();
    ASSERT_EQ(station->lock().lockState(), QStringLiteral("Lock"));

    // While locked, the switch asks again, and the wrong answer puts both the strip and the
    // selected tab back to Log.
    strip->setCurrentIndex(static_cast<int>(LogFileTab::Files));
    EXPECT_EQ(asked, (QStringList{"Enter Password to Lock", "Enter Password to Lock"}));
    EXPECT_EQ(station->window().selectedLogFileTab(), LogFileTab::Log);
    EXPECT_EQ(strip->currentIndex(), static_cast<int>(LogFileTab::Log));

    // The right answer lets the switch through.
    answer = QStringLiteral("Studio7");
    strip->setCurrentIndex(static_cast<int>(LogFileTab::Files));
    EXPECT_EQ(station->window().selectedLogFileTab(), LogFileTab::Files);
}
