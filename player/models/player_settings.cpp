#include "player/models/player_settings.h"

namespace zarvo {

PlayerSettings::PlayerSettings(QObject* parent) : QObject(parent) {}

void PlayerSettings::replace(PlayerSettingsValues values)
{
    if (values == values_)
        return;
    values_ = std::move(values);
    emit changed();
}

} // namespace zarvo
