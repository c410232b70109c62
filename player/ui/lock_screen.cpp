/*
 * A panel that covers the window while it is locked. It shows a clock, one read-only on-air line
 * for each of the two players, and an "Unlock Player" button. The on-air lines are refreshed by
 * Players' playerChanged signal, and the button responds only to the mouse because it never takes
 * focus.
 */
#include "player/ui/lock_screen.h"

#include "player/players/on_air.h"
#include "player/players/players.h"
#include "player/ui/clock_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo {

LockScreen::LockScreen(ClockDisplay& clock, Players& players, QWidget* parent) : QFrame(parent), players_(players)
{
    setObjectName(QStringLiteral("Lock_Frame"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    // The frame itself takes the focus, so no key reaches a control under it.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(new ClockPanel(clock, this), 0, Qt::AlignCenter);
    // Each label is filled as soon as it is created, so both lines show the current state before
    // any signal arrives.
    for (int player = 0; player < 2; ++player) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lock_on_air_%1").arg(player));
        label->setAlignment(Qt::AlignCenter);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        onAir_[size_t(player)] = label;
        layout->addWidget(label);
        followPlayer(player);
    }
    unlock_ = new QPushButton(QStringLiteral("Unlock Player"), this);
    unlock_->setObjectName(QStringLiteral("Unlock"));
    // Only a click unlocks: a key pressed on a locked screen asks nothing.
    unlock_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(unlock_, 0, Qt::AlignCenter);
    layout->addStretch(1);
    // The connection is made after both labels exist, because followPlayer writes into them.
    connect(&players_, &Players::playerChanged, this, &LockScreen::followPlayer);
}

void LockScreen::followPlayer(int player)
{
    // A player index outside 0..1 from the signal is ignored instead of indexing past the two
    // labels.
    if (player < 0 || player >= int(onAir_.size()))
        return;
    const QString playing = onAirText(players_, player);
    // Players count from 1 on screen. Player 0 with nothing on air shows "Player 1: --".
    onAir_[size_t(player)]->setText(QStringLiteral("Player %1: %2")
                                        .arg(player + 1)
                                        .arg(playing.isEmpty() ? QStringLiteral("--") : playing));
}

} // namespace zarvo
