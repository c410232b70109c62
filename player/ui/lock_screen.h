#pragma once

#include <QFrame>

#include <array>

class QLabel;
class QPushButton;

namespace zarvo {

class ClockDisplay;
class Players;

// Lock_Frame: covers the whole main window while the player is locked, with the
// "Unlock Player" button. The presenter still sees the time and what each player has
// on air, read-only, so a locked studio screen keeps its clock.
class LockScreen : public QFrame
{
    Q_OBJECT
public:
    LockScreen(ClockDisplay& clock, Players& players, QWidget* parent);

    QPushButton* unlockButton() const { return unlock_; }  // Unlock
    QLabel* onAirLabel(int player) const { return onAir_[size_t(player)]; }

private:
    void followPlayer(int player);

    Players& players_;
    QPushButton* unlock_ = nullptr;
    std::array<QLabel*, 2> onAir_{};
};

} // namespace zarvo
