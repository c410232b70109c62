#pragma once

#include "aurivo/output/audio_backend.h"

#include <QStringList>

#include <memory>

namespace aurivo {

// The backend named by `name`: "portaudio", "null" or "file:DIR". nullptr and `error`
// filled for an unknown name or a backend that cannot start.
std::unique_ptr<AudioBackend> createAudioBackend(const QString& name, QString* error);

// The backend a program should use: the value after "--audio" (or "--audio=...") in
// `arguments`, else the AURIVO_BACKEND environment variable, else "portaudio".
QString audioBackendName(const QStringList& arguments);

} // namespace aurivo
