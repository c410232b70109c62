/*
 * Builds the shared context, whose change callback emits playerChanged, and then each part around
 * it in declaration order.
 */
#include "player/players/players.h"

namespace zarvo {

Players::Players(PlayersDependencies dependencies, QObject* parent)
    : QObject(parent),
      context_(std::move(dependencies), [this](int player) { emit playerChanged(player); }),
      selection_(context_),
      display_(context_),
      list_(context_, selection_, transport_),
      transport_(context_, selection_, list_, sequencing_),
      sequencing_(context_, list_, transport_, display_)
{
}

} // namespace zarvo
