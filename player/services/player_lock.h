#pragma once

#include "common/error_log.h"

#include <QObject>
#include <QString>

#include <functional>

namespace zarvo {

class MainWindowState;
class PlayerSettings;

// Asks the operator for a password in a masked field. An empty answer is what a
// cancelled box gives.
struct PasswordPrompt
{
    // Asks and waits for the answer: only for the operator's own clicks.
    std::function<QString(const QString& prompt, const QString& title)> askNow;
    // Asks without waiting and hands the answer over later: for commands that run
    // unattended, which must never hold the window thread in a box.
    std::function<void(const QString& prompt, const QString& title, std::function<void(const QString&)> answered)>
        askLater;
    // Tells the operator something without waiting for them (a wrong password).
    std::function<void(const QString& text, const QString& title)> tell;
};

// Who asks the lock check. A routine (a button's action, a command of a macro, a
// timer) is refused only while a "Lock" command's password is pending, and may ask for
// it. The operator's own input that reaches the window past the lock frame (a key
// command, a window opened over it) is refused while the frame covers the window or a
// lock is pending, and is never asked for a password.
enum class LockCaller { Routine, OperatorInput };

// The player lock: the frame with "Unlock Player" that covers the main window, the
// lock check (check_if_locked) that guards the buttons opening files, dialogs and
// settings, and the "Lock" command that freezes the auto-start and log controls.
class PlayerLock : public QObject
{
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Lock/Unlock Player");
    static inline const QString kLockPrompt = QStringLiteral("Enter Password to Lock");
    static inline const QString kUnlockPrompt = QStringLiteral("Enter Password to Unlock");
    static inline const QString kWrongPassword = QStringLiteral("Wrong password");

    PlayerLock(PlayerSettings& settings, MainWindowState& window, const ErrorLog& errorLog, QObject* parent = nullptr);

    // Without a prompt every question is answered empty: nothing unlocks.
    void setPrompt(PasswordPrompt prompt) { prompt_ = std::move(prompt); }
    // Where the focus goes after the command: the catalogue category box.
    void setFocusCategoryBox(std::function<void()> focus) { focusCategoryBox_ = std::move(focus); }

    // "Lock" (lock_player_1): a listed password covers the window.
    void lock_player_1_Click();
    // "Unlock Player": a listed password uncovers it.
    void Unlock_Click();

    // check_if_locked: true at once while no lock is pending; otherwise asks, and the
    // master password or a listed one ends the pending lock. For the operator's own
    // input it also refuses while the lock frame covers the window, without asking.
    bool check_if_locked(LockCaller caller = LockCaller::Routine);
    // Whether the lock frame covers the window or a lock is pending.
    bool isLocked() const;

    // The "Lock" command's routine. Its question is asked without waiting; the lock
    // stays pending (and the check asks) until it is answered.
    void lockCommand();

    // Empty while unlocked; "Lock" while a lock is pending.
    const QString& lockState() const { return lockState_; }
    // The caption of the lock control (the "Lock" button): "Lock" or "Unlock".
    const QString& lockCaption() const { return lockCaption_; }
    // The auto-start boxes and pickers, the log tab strip and the auto program's "Sub
    // Category" and "Match Time" boxes follow this.
    bool guardedControlsEnabled() const { return guardedEnabled_; }

signals:
    void changed();

private:
    QString askNow(const QString& prompt);
    // A wrong answer is told; an empty one (a cancelled box) is not.
    void tellIfWrong(const QString& answer, bool accepted);
    void enableGuardedControls(bool enabled, const QString& caption);
    void commandAnswered(const QString& answer);

    PlayerSettings& settings_;
    MainWindowState& window_;
    const ErrorLog& errorLog_;
    PasswordPrompt prompt_;
    std::function<void()> focusCategoryBox_;
    QString lockState_;
    QString lockCaption_ = QStringLiteral("Lock");
    bool guardedEnabled_ = true;
};

} // namespace zarvo
