/*
 * Builds the device lists for the settings dialog and routes each player or cart deck to the
 * output named in the settings. Both fall back to the default entry when nothing matches.
 */
#include "player/players/output_devices.h"

namespace zarvo {

namespace {

// A case-insensitive search for "Default" or "Default DirectSound Device". It returns index 0 when
// neither is listed.
int defaultEntry(const QStringList& names)
{
    for (int i = 0; i < names.size(); ++i) {
        const QString upper = names[i].toUpper();
        if (upper == QLatin1String("DEFAULT") || upper == QLatin1String("DEFAULT DIRECTSOUND DEVICE"))
            return i;
    }
    return 0;
}

} // namespace

OutputDeviceLists InitDevices(const DeckEngine& engine)
{
    OutputDeviceLists lists;
    lists.outputs = engine.outputDeviceNames();
    lists.inputs = engine.inputDeviceNames();
    lists.outputChoice.fill(defaultEntry(lists.outputs));
    lists.inputChoice.fill(0);
    return lists;
}

void set_player_device(DeckEngine& engine, const PlayerSettingsValues& settings, int index, int kind)
{
    int deck = -1;
    int slot = -1;
    if (kind == 0 && index >= 0 && index < kPlayerDeckCount) {
        deck = index;
        // Example: decks 0 and 1 share devicesbox slot 0, decks 2 and 3 use slot 1, and cart 0
        // uses slot 2.
        slot = index / 2;
    } else if (kind == 1 && index >= 0 && index < kCartDeckCount) {
        deck = kFirstCartDeck + index;
        slot = 2 + index;
    } else {
        return;
    }
    const QStringList names = engine.outputDeviceNames();
    const QString wanted = settings.devicesbox[size_t(slot)].trimmed().toUpper();
    int device = defaultEntry(names);
    for (int i = 0; i < names.size(); ++i) {
        // Engine names are compared upper-cased, and the first match wins.
        if (names[i].toUpper() == wanted) {
            device = i;
            break;
        }
    }
    engine.setOutputDevice(deck, device);
}

} // namespace zarvo
