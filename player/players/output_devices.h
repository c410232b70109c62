#pragma once

#include "player/models/player_settings.h"
#include "player/players/deck_engine.h"

#include <QStringList>

#include <array>

namespace zarvo {

// The device lists of the settings dialog: the eleven output lists ("Play 1",
// "Play 2", "Cart 1" .. "Cart 9") and the four level-monitor inputs, each with the
// entry chosen before the settings are read.
struct OutputDeviceLists
{
    QStringList outputs;
    QStringList inputs;
    std::array<int, kOutputDeviceSlots> outputChoice{};
    std::array<int, kLevelMonitors> inputChoice{};
};

// InitDevices: fills the lists from the engine and chooses the default device
// ("Default", listed first) where there is one, else the first entry.
OutputDeviceLists InitDevices(const DeckEngine& engine);

// kind 0: player deck `index` (0..3) goes to the "Play 1" (decks 0, 1) or "Play 2"
// (decks 2, 3) device; kind 1: cart `index` (0..8) goes to the device of "Cart index+1".
// A device name the engine does not list sends the deck to the default device.
void set_player_device(DeckEngine& engine, const PlayerSettingsValues& settings, int index, int kind);

} // namespace zarvo
