/*
 * Keeps the player lock, which has two parts: the lock frame's visibility, held in
 * MainWindowState, and a pending "Lock" command in lockState_. The operator's clicks ask through
 * prompt_.askNow and wait for the answer. lockCommand asks through askLater and finishes in
 * commandAnswered. Each routine runs inside trapErrors under its routine name, and answers are
 * matched by the password_list functions.
 */
#include "player/services/player_lock.h"

#include "common/routine_error.h"
#include "player/models/main_window_state.h"
#include "player/services/password_list.h"

namespace zarvo {
namespace {

const QString kLockRoutine = QStringLiteral("Sub lock_player_1_Click()");
const QString kUnlockRoutine = QStringLiteral("Sub Unlock_Click()");
const QString kCheckRoutine = QStringLiteral("Function check_if_locked");
const QString kCommandRoutine = QStringLiteral("Sub lock_player");
const QString kLockState = QStringLiteral("Lock");
const QString kUnlockCaption = QStringLiteral("Unlock");

} // namespace

PlayerLock::PlayerLock(PlayerSettings& settings, MainWindowState& window, const ErrorLog& errorLog, QObject* parent)
    : QObject(parent), settings_(settings), window_(window), errorLog_(errorLog)
{
}

QString PlayerLock::askNow(const QString& prompt)
{
    // With no askNow the answer is empty, and every password check rejects it.
    return prompt_.askNow ? prompt_.askNow(prompt, kTitle) : QString();
}

void PlayerLock::tellIfWrong(const QString& answer, bool accepted)
{
    if (!accepted && !answer.isEmpty() && prompt_.tell)
        prompt_.tell(kWrongPassword, kTitle);
}

void PlayerLock::lock_player_1_Click()
{
    trapErrors(errorLog_, kLockRoutine, [&] {
        const QString answer = askNow(kLockPrompt);
        // Only a listed password locks; the master password alone does not, although Unlock
        // accepts it.
        const bool listed = passwordListed(settings_, answer);
        if (listed)
            window_.setLockFrameVisible(true);
        tellIfWrong(answer, listed);
    });
}

void PlayerLock::Unlock_Click()
{
    trapErrors(errorLog_, kUnlockRoutine, [&] {
        // The master password opens a station whose presenters changed theirs.
        const QString answer = askNow(kUnlockPrompt);
        const bool accepted = passwordAccepted(settings_, answer);
        if (accepted)
            window_.setLockFrameVisible(false);
        tellIfWrong(answer, accepted);
    });
}

bool PlayerLock::isLocked() const
{
    return window_.lockFrameVisible() || !lockState_.isEmpty();
}

bool PlayerLock::check_if_locked(LockCaller caller)
{
    // Operator input is refused without asking whenever isLocked holds.
    if (caller == LockCaller::OperatorInput)
        return !isLocked();
    // A routine passes at once when no command lock is pending, even while the frame covers the
    // window.
    if (lockState_.isEmpty())
        return true;
    trapErrors(errorLog_, kCheckRoutine, [&] {
        const QString answer = askNow(QStringLiteral("Enter Password to ") + lockCaption_);
        const bool accepted = passwordAccepted(settings_, answer);
        if (accepted) {
            lockState_.clear();
            // An accepted answer re-enables the guarded controls and puts the caption back to
            // "Lock".
            enableGuardedControls(true, kLockState);
        }
        tellIfWrong(answer, accepted);
    });
    // The result is read after the trapped block, so it reports the lock as pending unless that
    // block cleared lockState_.
    return lockState_.isEmpty();
}

void PlayerLock::enableGuardedControls(bool enabled, const QString& caption)
{
    guardedEnabled_ = enabled;
    lockCaption_ = caption;
    emit changed();
}

void PlayerLock::lockCommand()
{
    trapErrors(errorLog_, kCommandRoutine, [&] {
        if (!lockState_.isEmpty()) {
            // A lock is already pending: this is one more chance to answer it.
            if (check_if_locked())
                enableGuardedControls(true, kLockState);
        } else {
            // Setting the state before asking makes check_if_locked refuse routines while the
            // answer is awaited.
            lockState_ = kLockState;
            emit changed();
            if (prompt_.askLater) {
                prompt_.askLater(QStringLiteral("Enter Password to ") + lockCaption_, kTitle,
                                 [this](const QString& answer) { commandAnswered(answer); });
            } else {
                // With no askLater the answer counts as empty, so the not-accepted branch runs.
                commandAnswered(QString());
            }
        }
    });
    // Focus moves in its own trapped block, after the lock step.
    trapErrors(errorLog_, kCommandRoutine, [&] {
        if (focusCategoryBox_)
            focusCategoryBox_();
    });
}

void PlayerLock::commandAnswered(const QString& answer)
{
    trapErrors(errorLog_, kCommandRoutine, [&] {
        // The check may have been answered from elsewhere meanwhile; this answer still
        // decides whether the command locks.
        const bool accepted = passwordAccepted(settings_, answer);
        tellIfWrong(answer, accepted);
        // Any answer ends the pending lock, wrong or empty included. Only an accepted one covers
        // the window.
        lockState_.clear();
        if (accepted) {
            // A locked window disables the guarded controls, and the lock control then reads
            // "Unlock".
            enableGuardedControls(false, kUnlockCaption);
            window_.setLockFrameVisible(true);
        } else {
            enableGuardedControls(true, kLockState);
            window_.setLockFrameVisible(false);
        }
    });
}

} // namespace zarvo
