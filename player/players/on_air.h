#pragma once

#include <QString>

namespace zarvo {

class Players;

// What a player has on air: the descriptions of its playing rows (the top, and the
// next while they overlap), joined by " / "; empty when it plays nothing. Shown where
// the players themselves are hidden (the lock screen).
QString onAirText(const Players& players, int player);

} // namespace zarvo
