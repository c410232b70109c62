#pragma once

#include "player/services/player_lock.h"

class QWidget;

namespace zarvo {

// The lock's questions as input boxes with a masked field: the operator's own clicks
// wait for the answer; a command's question stays open without holding the window
// thread, and hands its answer over when the box closes.
PasswordPrompt passwordInputBoxes(QWidget* parent);

} // namespace zarvo
