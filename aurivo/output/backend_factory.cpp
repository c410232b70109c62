#include "aurivo/output/backend_factory.h"

#include "aurivo/output/file_backend.h"
#include "aurivo/output/null_backend.h"
#include "aurivo/output/portaudio_backend.h"

#include <QDir>

namespace aurivo {

std::unique_ptr<AudioBackend> createAudioBackend(const QString& name, QString* error)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("portaudio")) {
        auto backend = std::make_unique<PortAudioBackend>();
        if (!backend->isReady(error))
            return nullptr;
        return backend;
    }
    if (trimmed == QLatin1String("null"))
        return std::make_unique<NullBackend>();
    if (trimmed.startsWith(QLatin1String("file:"))) {
        const QString dir = trimmed.mid(5);
        if (dir.isEmpty() || !QDir().mkpath(dir)) {
            if (error)
                *error = QStringLiteral("The file backend needs a directory it can create: \"%1\"").arg(trimmed);
            return nullptr;
        }
        return std::make_unique<FileBackend>(dir);
    }
    if (error)
        *error = QStringLiteral("Unknown audio backend \"%1\" (use portaudio, null or file:DIR)").arg(trimmed);
    return nullptr;
}

QString audioBackendName(const QStringList& arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--audio") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (a.startsWith(QLatin1String("--audio=")))
            return a.mid(8);
    }
    const QString env = qEnvironmentVariable("AURIVO_BACKEND");
    return env.isEmpty() ? QStringLiteral("portaudio") : env;
}

} // namespace aurivo
