/*
 * Reads the numeric settings, which are kept as text, through numericPrefix, and lets
 * PlayerSettings take a new set of values only when it differs from the current one, so changed()
 * fires only for a real change.
 */
#include "player/models/player_settings.h"

#include "common/numbers.h"

namespace zarvo {

double PlayerSettingsValues::songFadeTime() const
{
    return numericPrefix(Song_fade_time);
}

double PlayerSettingsValues::crossFadePercent() const
{
    return numericPrefix(Cross_fade_percent);
}

double PlayerSettingsValues::crossFadePercentTalk() const
{
    return numericPrefix(cross_fade_percent_talk);
}

double PlayerSettingsValues::maxSponsTime() const
{
    return numericPrefix(Max_spons_time);
}

double PlayerSettingsValues::logOfNoOfDays() const
{
    return numericPrefix(Log_of_no_of_days);
}

double PlayerSettingsValues::reloadCatalogInterval() const
{
    return numericPrefix(reload_catalog_interval);
}

double PlayerSettingsValues::deadAirSeconds() const
{
    return numericPrefix(Dead_air_seconds);
}

PlayerSettings::PlayerSettings(QObject* parent) : QObject(parent) {}

void PlayerSettings::replace(PlayerSettingsValues values)
{
    // The defaulted == compares every field, lists and arrays included.
    if (values == values_)
        return;
    values_ = std::move(values);
    emit changed();
}

} // namespace zarvo
