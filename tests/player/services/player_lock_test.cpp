/*
 * Tests the player lock, whose questions go through a scripted prompt. The answers show or hide
 * the lock frame, a lock command waits for an asynchronous answer, and guarded operations and
 * macros all pass through one check. Further tests cover the password list: entries are trimmed,
 * stored as digests and shown masked, a selection can be deleted, and a full list returns its
 * message. Others cover the master password, held and saved only as a digest, and the station
 * routing its lock command and player hooks through the same check. Answers are queued in the
 * script, and the command's answer is given by calling its held callback.
 */
#include "player/services/player_lock.h"

#include "player/core/station.h"
#include "player/macros/macro_interpreter.h"
#include "player/models/main_window_state.h"
#include "player/models/password_digest.h"
#include "player/models/player_settings.h"
#include "player/models/player_settings_file.h"
#include "player/players/players.h"
#include "player/services/password_list.h"
#include "temp_station.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <deque>

using namespace zarvo;

namespace {

// Answers the lock's questions from a script and records what was asked.
struct ScriptedAnswers
{
    // Answers for the synchronous questions, taken from the front. An exhausted queue answers with
    // an empty string, which the lock treats as a cancelled box.
    std::deque<QString> answers;
    // Each question as "title: text", from both the synchronous prompt and the command's prompt.
    QStringList asked;
    // The command's question, held until the test answers it.
    std::function<void(const QString&)> pendingCommandAnswer;

    // The three callables are, in order: the synchronous question, the command's question (which
    // stores its callback instead of answering), and the message to the operator.
    PasswordPrompt prompt()
    {
        return {[this](const QString& text, const QString& title) {
                    asked.append(title + ": " + text);
                    if (answers.empty())
                        return QString();
                    QString answer = answers.front();
                    answers.pop_front();
                    return answer;
                },
                [this](const QString& text, const QString& title, std::function<void(const QString&)> answered) {
                    asked.append(title + ": " + text);
                    // Replaces any earlier held callback, so only the latest command's answer can
                    // be given.
                    pendingCommandAnswer = std::move(answered);
                },
                [this](const QString& text, const QString& title) { told.append(title + ": " + text); }};
    }
    // What the operator was told.
    QStringList told;
};

class PlayerLockTest : public ::testing::Test
{
protected:
    PlayerLockTest()
    {
        lock.setPrompt(script.prompt());
        lock.setFocusCategoryBox([this] { ++focused; });
        // Stored trimmed, so only "Studio7" exactly matches. Case and surrounding spaces in an
        // answer both count.
        Add_Password(settings, QStringLiteral("  Studio7 "));
    }

    TempStation dir;
    ErrorLog errorLog{dir.file("Errors Encountered.txt"), [] { return QDateTime::currentDateTime(); }};
    PlayerSettings settings;
    MainWindowState window;
    PlayerLock lock{settings, window, errorLog};
    ScriptedAnswers script;
    int focused = 0;
};

TEST_F(PlayerLockTest, LockAndUnlockTakeAListedPasswordExactly)
{
    const struct {
        const char* answer;
        bool covers;
    } lockCases[] = {{"studio7", false}, {"", false}, {"Studio7 ", false}, {"Studio7", true}};
    for (const auto& c : lockCases) {
        // The frame is hidden before each case so each answer is judged on its own.
        window.setLockFrameVisible(false);
        script.answers = {QString::fromLatin1(c.answer)};
        lock.lock_player_1_Click();
        EXPECT_EQ(window.lockFrameVisible(), c.covers) << c.answer;
    }
    EXPECT_EQ(script.asked.first(), "Lock/Unlock Player: Enter Password to Lock");

    // Different capitals, then a cancelled box (no answer), leave the frame.
    script.answers = {QStringLiteral("STUDIO7")};
    lock.Unlock_Click();
    EXPECT_TRUE(window.lockFrameVisible());
    script.answers = {};
    lock.Unlock_Click();
    EXPECT_TRUE(window.lockFrameVisible());
    script.answers = {QStringLiteral("Studio7")};
    lock.Unlock_Click();
    EXPECT_FALSE(window.lockFrameVisible());
    EXPECT_EQ(script.asked.last(), "Lock/Unlock Player: Enter Password to Unlock");
}

TEST_F(PlayerLockTest, AWrongPasswordIsToldWhereverItIsAskedAndACancelledBoxIsNot)
{
    // Asks the same question twice. A wrong answer must tell "Wrong password" once, and an empty
    // (cancelled) answer must tell nothing.
    const auto wrongThen = [this](const std::function<void()>& ask) {
        script.told.clear();
        script.answers = {QStringLiteral("studio7")};
        ask();
        EXPECT_EQ(script.told, QStringList{"Lock/Unlock Player: Wrong password"});
        script.told.clear();
        script.answers = {QString()};
        ask();
        EXPECT_TRUE(script.told.isEmpty()) << "a cancelled box is no answer";
    };
    wrongThen([this] { lock.lock_player_1_Click(); });
    EXPECT_FALSE(window.lockFrameVisible());
    window.setLockFrameVisible(true);
    wrongThen([this] { lock.Unlock_Click(); });
    EXPECT_TRUE(window.lockFrameVisible());
    window.setLockFrameVisible(false);

    // While the command waits, the synchronous check asks as well and refuses the wrong answer.
    // The command's own answer "nope" is then told wrong too and leaves the frame down.
    lock.lockCommand();
    wrongThen([this] { EXPECT_FALSE(lock.check_if_locked()); });
    script.told.clear();
    script.pendingCommandAnswer(QStringLiteral("nope"));
    EXPECT_EQ(script.told, QStringList{"Lock/Unlock Player: Wrong password"});
    EXPECT_FALSE(window.lockFrameVisible());
}

TEST_F(PlayerLockTest, TheOperatorsOwnInputIsRefusedWhileLockedAndNeverAsked)
{
    // Unlocked, operator input passes without a question.
    EXPECT_TRUE(lock.check_if_locked(LockCaller::OperatorInput));
    EXPECT_FALSE(lock.isLocked());

    // Covered by the frame: routines still run (a macro's Play keeps the station on
    // air); the operator's keys and windows do not, and nothing is asked.
    script.answers = {QStringLiteral("Studio7")};
    lock.lock_player_1_Click();
    ASSERT_TRUE(window.lockFrameVisible());
    const QStringList asked = script.asked;
    EXPECT_TRUE(lock.isLocked());
    EXPECT_TRUE(lock.check_if_locked());
    // The frame refuses operator input while other callers still pass, and the asked list gains no
    // new question.
    EXPECT_FALSE(lock.check_if_locked(LockCaller::OperatorInput));
    EXPECT_EQ(script.asked, asked);

    // A pending lock command: refused without a second question.
    window.setLockFrameVisible(false);
    // With the frame down, a pending command also refuses operator input, and the only new
    // question is the command's own.
    lock.lockCommand();
    EXPECT_FALSE(lock.check_if_locked(LockCaller::OperatorInput));
    EXPECT_EQ(script.asked, asked + QStringList{"Lock/Unlock Player: Enter Password to Lock"})
        << "only the command's own question";
    // An empty answer cancels the command, and operator input is allowed again.
    script.pendingCommandAnswer(QString());
    EXPECT_TRUE(lock.check_if_locked(LockCaller::OperatorInput));
}

TEST_F(PlayerLockTest, WithAnEmptyListNothingLocksNotEvenAnEmptyAnswer)
{
    // Removing index 0 empties the list. Whitespace alone is not added, yet returns no message.
    Delete_Password(settings, {0});
    EXPECT_EQ(Add_Password(settings, QStringLiteral("   ")), std::nullopt);
    EXPECT_TRUE(settings.values().password_list_box.isEmpty());
    // An empty answer matches nothing in an empty list, so the frame stays down.
    script.answers = {QString()};
    lock.lock_player_1_Click();
    EXPECT_FALSE(window.lockFrameVisible());
}

TEST_F(PlayerLockTest, TheCheckAsksOnlyWhileALockIsPending)
{
    // With no command pending, the check passes without a question.
    EXPECT_TRUE(lock.check_if_locked());
    EXPECT_TRUE(script.asked.isEmpty());

    lock.lockCommand();
    ASSERT_TRUE(script.pendingCommandAnswer);
    EXPECT_EQ(lock.lockState(), "Lock");
    // The command moves focus to the category box once.
    EXPECT_EQ(focused, 1);
    // While the command's question is open, a guarded button asks too.
    script.answers = {QStringLiteral("wrong")};
    EXPECT_FALSE(lock.check_if_locked());
    EXPECT_EQ(script.asked.last(), "Lock/Unlock Player: Enter Password to Lock");
    // The command's answer decides: a listed password locks.
    script.pendingCommandAnswer(QStringLiteral("Studio7"));
    // A listed password clears the pending state, shows the frame, disables the guarded controls
    // and turns the caption to Unlock.
    EXPECT_EQ(lock.lockState(), "");
    EXPECT_TRUE(window.lockFrameVisible());
    EXPECT_FALSE(lock.guardedControlsEnabled());
    EXPECT_EQ(lock.lockCaption(), "Unlock");
    // No lock is pending any more: the check lets the operator through.
    EXPECT_TRUE(lock.check_if_locked());

    // The command again, cancelled: everything is released.
    lock.lockCommand();
    // An empty answer to the command cancels it: frame down, controls enabled, caption back to
    // Lock, and no state left pending.
    script.pendingCommandAnswer(QString());
    EXPECT_FALSE(window.lockFrameVisible());
    EXPECT_TRUE(lock.guardedControlsEnabled());
    EXPECT_EQ(lock.lockCaption(), "Lock");
    EXPECT_EQ(lock.lockState(), "");
}

TEST_F(PlayerLockTest, TheMasterPasswordIsASettingAbsentByDefault)
{
    EXPECT_TRUE(settings.values().masterPassword.isEmpty());
    lock.lockCommand();
    script.answers = {QStringLiteral("Master Key 42")};
    // No master password is set, so this answer fails the pending check.
    EXPECT_FALSE(lock.check_if_locked());

    setMasterPassword(settings, QStringLiteral("Master Key 42"));
    // Stored as a digest: the settings never hold the typed text.
    EXPECT_FALSE(settings.values().masterPassword.contains("Master"));
    script.answers = {QStringLiteral("master key 42")};
    // Case counts. Only the exact text passes, and it clears the pending lock.
    EXPECT_FALSE(lock.check_if_locked());
    script.answers = {QStringLiteral("Master Key 42")};
    EXPECT_TRUE(lock.check_if_locked());
    EXPECT_EQ(lock.lockState(), "");
    // The master password does not lock: that takes the list. It does open the
    // frame, for the engineer at a station whose presenters changed their passwords.
    script.answers = {QStringLiteral("Master Key 42")};
    lock.lock_player_1_Click();
    EXPECT_FALSE(window.lockFrameVisible());
    window.setLockFrameVisible(true);
    script.answers = {QStringLiteral("master key 42")};
    lock.Unlock_Click();
    EXPECT_TRUE(window.lockFrameVisible());
    script.answers = {QStringLiteral("Master Key 42")};
    lock.Unlock_Click();
    EXPECT_FALSE(window.lockFrameVisible());
}

TEST(PasswordList, AddsHashedShowsMaskedDeletesTheSelection)
{
    PlayerSettings settings;
    // Each add returns nullopt, meaning no message for the operator.
    for (const char* password : {"one", "two", "three", "four", "five"})
        EXPECT_EQ(Add_Password(settings, QString::fromLatin1(password)), std::nullopt);
    const QStringList stored = settings.values().password_list_box;
    ASSERT_EQ(stored.size(), 5);
    for (const QString& entry : stored)
        EXPECT_TRUE(entry.startsWith("pbkdf2-sha256$")) << entry.toStdString();
    // The text is trimmed, and its digest takes only that text, capitals and all.
    PlayerSettings trimmed;
    EXPECT_EQ(Add_Password(trimmed, QStringLiteral("  studio one ")), std::nullopt);
    ASSERT_EQ(trimmed.values().password_list_box.size(), 1);
    EXPECT_TRUE(isPasswordDigest(trimmed.values().password_list_box.first()));
    EXPECT_TRUE(passwordEntryAccepts(trimmed.values().password_list_box.first(), "studio one"));
    EXPECT_FALSE(passwordEntryAccepts(trimmed.values().password_list_box.first(), "Studio One"));
    // Every entry shows as the same mask, whatever its digest.
    EXPECT_EQ(maskedPasswords(stored), QStringList(5, kMaskedPassword));

    // Three adjacent rows selected, in any order.
    Delete_Password(settings, {3, 1, 2});
    // Rows 1 to 3 are removed whatever order their indexes came in, leaving entries 0 and 4.
    EXPECT_EQ(settings.values().password_list_box, QStringList({stored[0], stored[4]}));
    EXPECT_TRUE(passwordListed(settings, QStringLiteral("one")));
    EXPECT_TRUE(passwordListed(settings, QStringLiteral("five")));
    EXPECT_FALSE(passwordListed(settings, QStringLiteral("three")));
}

TEST(PasswordList, StopsAtFiftyWithTheMessage)
{
    PlayerSettings settings;
    // Digests are slow on purpose; a full list is built from one.
    settings.edit([](PlayerSettingsValues& v) { v.password_list_box = QStringList(kMaximumListedPasswords, "x"); });
    // A full list returns the message and stays at the maximum.
    EXPECT_EQ(Add_Password(settings, QStringLiteral("one more")), kPasswordListFullMessage);
    EXPECT_EQ(settings.values().password_list_box.size(), kMaximumListedPasswords);
}

TEST(PasswordList, TheMasterPasswordIsSavedHashedAndOnlyWhenSet)
{
    TempStation dir;
    ErrorLog errorLog{dir.file("Errors Encountered.txt"), [] { return QDateTime::currentDateTime(); }};
    PlayerSettings settings;
    ASSERT_TRUE(Save_config_file(settings, dir.file("player.ini"), errorLog, nullptr));
    // With no master password set, the key is left out of the file altogether.
    EXPECT_FALSE(dir.read("player.ini").contains("MASTER_PASSWORD"));

    settings.edit([](PlayerSettingsValues& v) { v.masterPassword = QStringLiteral("typed into the file"); });
    ASSERT_TRUE(Save_config_file(settings, dir.file("player.ini"), errorLog, nullptr));
    const QByteArray saved = dir.read("player.ini");
    // The master password is saved on its own line after a CRLF, as a digest, and the typed text
    // never reaches the file.
    EXPECT_TRUE(saved.contains("\r\nMASTER_PASSWORD=pbkdf2-sha256$")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("typed into the file"));

    PlayerSettings readBack;
    // Reading the file back gives a master password that still accepts the original text.
    Read_config_file(readBack, dir.file("player.ini"), KnownDevices{}, errorLog);
    EXPECT_TRUE(passwordAccepted(readBack, QStringLiteral("typed into the file")));
}

TEST(StationLock, GuardedOperationsAndTheCommandGoThroughTheOneCheck)
{
    TempStation dir;
    ManualClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)));
    Station station(dir.path(), clock);
    ScriptedAnswers script;
    station.lock().setPrompt(script.prompt());
    Add_Password(station.settings(), QStringLiteral("Studio7"));

    // The macro command goes through the station's lock and leaves a question pending.
    station.macros().Run_Macro_command(QStringLiteral("*Lock*"));
    ASSERT_TRUE(script.pendingCommandAnswer);
    EXPECT_EQ(station.lock().lockState(), "Lock");
    // A player operation asks the same check while the lock is pending.
    script.answers = {QStringLiteral("nope")};
    // The players' hook runs the same check. That check asks a second question and refuses "nope".
    EXPECT_FALSE(lockAllows(station.players().hooks()));
    EXPECT_EQ(script.asked.size(), 2);
    // The command's answer shows the frame. With nothing pending after that, the hook allows
    // operations again.
    script.pendingCommandAnswer(QStringLiteral("Studio7"));
    EXPECT_TRUE(station.window().lockFrameVisible());
    EXPECT_TRUE(lockAllows(station.players().hooks()));
}

} // namespace
