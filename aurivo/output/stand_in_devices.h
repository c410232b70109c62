#pragma once

#include "aurivo/output/audio_backend.h"

namespace aurivo {

// The device lists of the backends without hardware: "Default" (the first device)
// followed by numbered devices, so hosts that route players and carts to different
// cards have as many as they need. `sampleRate` is the stand-in cards' own rate.
QList<AudioDeviceInfo> standInOutputDevices(const QString& hostApi, int sampleRate = 48000);
QList<AudioDeviceInfo> standInInputDevices(const QString& hostApi);

} // namespace aurivo
