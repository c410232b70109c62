#pragma once

#include "aurivo/output/audio_backend.h"

#include <QList>
#include <QString>

namespace zarvo {

// The input a level monitor records from: the device chosen in the settings when it is
// present; otherwise (nothing chosen, or a card that is gone) the system's default
// input, which the backend lists as "Default"; only a backend without such an entry
// falls back to its first input. -1 when there is no input at all.
int chooseInputDevice(const QList<aurivo::AudioDeviceInfo>& devices, const QString& chosen);

} // namespace zarvo
