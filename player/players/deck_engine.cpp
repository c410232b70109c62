#include "player/players/deck_engine.h"

namespace zarvo {

DeckEngine::~DeckEngine() = default;

} // namespace zarvo
