#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/output/audio_backend.h"

#include <QStringList>

#include <memory>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The backend named by `name`: "portaudio", "null" or "file:DIR". nullptr and `error`
// filled for an unknown name or a backend that cannot start. `pace` speeds up the
// stand-in cards (null and file) for an accelerated station; sound cards keep their own.
std::unique_ptr<AudioBackend> createAudioBackend(const QString& name, QString* error, double pace = 1.0);

// The backend a station plays on: the one `name` asks for, except that when it is the
// sound-card backend (the default) and the machine has no output device at all, the
// null backend, so the station still keeps its schedule; `playingSilently` tells the
// caller to say so. nullptr and `error` filled as for createAudioBackend otherwise.
std::unique_ptr<AudioBackend> createPlayingBackend(const QString& name, QString* error, bool* playingSilently,
                                                   double pace = 1.0);

// Whether `name` is one of the backends without hardware ("null", "file:DIR"), the only
// ones that can run faster than real time.
bool namesStandInBackend(const QString& name);

// `soundCards` when it offers an output device; otherwise (nullptr included, for a
// library that could not start) the null backend, with `playingSilently` set.
std::unique_ptr<AudioBackend> silentWithoutDevices(std::unique_ptr<AudioBackend> soundCards, bool* playingSilently);

// The backend a program should use: the value after "--audio" (or "--audio=...") in
// `arguments`, else the AURIVO_BACKEND environment variable, else "portaudio".
QString audioBackendName(const QStringList& arguments);

} // namespace aurivo
AURIVO_PUBLIC_END
