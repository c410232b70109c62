/*
 * Default timing hooks for engines without frame timing: arming fails, fades do nothing, levels
 * are empty, every deck reports device 0.
 */
#include "player/players/deck_engine.h"

namespace zarvo {

DeckEngine::~DeckEngine() = default;

bool DeckEngine::armStart(int, int, double)
{
    // False means nothing was armed, so the tick starts the deck itself.
    return false;
}

void DeckEngine::cancelStart(int) {}

void DeckEngine::setFade(int, double, double, double, double) {}

void DeckEngine::clearFade(int) {}

aurivo::OutputLevels DeckEngine::outputLevels(int) const
{
    return {};
}

int DeckEngine::outputDevice(int) const
{
    return 0;
}

} // namespace zarvo
