#pragma once

#include <QLoggingCategory>

namespace aurivo {

// What ALSA and JACK say while PortAudio probes for devices: two dozen lines such as
// "cannot find card '0'" or "jack server is not running" on a machine without a
// sound card or a sound server. The backend reports the outcome itself (the device
// list, an error for a device that fails), so these go to the category, hidden unless
// asked for: QT_LOGGING_RULES="aurivo.soundlib.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSoundLibraries)

// Routes both libraries' messages to lcSoundLibraries. Call before the libraries are
// first used; once is enough.
void routeSoundLibraryMessages();

} // namespace aurivo
