/*
 * Turns a backend name into an AudioBackend. An empty name or "portaudio" gives the sound-card
 * backend, "null" a NullBackend, and "file:DIR" a FileBackend writing into DIR.
 * createPlayingBackend falls back to a NullBackend only for a sound-card request that yields no
 * backend or no output device, and reports this through playingSilently. audioBackendName picks
 * the name from the command line, then the environment.
 */
#include "aurivo/output/backend_factory.h"

#include "aurivo/output/file_backend.h"
#include "aurivo/output/null_backend.h"
#include "aurivo/output/portaudio_backend.h"

#include <QDir>

namespace aurivo {
namespace {

// The sound-card backend is the default one.
bool namesSoundCards(const QString& trimmedName)
{
    // An empty name counts as a request for sound cards.
    return trimmedName.isEmpty() || trimmedName == QLatin1String("portaudio");
}

} // namespace

bool namesStandInBackend(const QString& name)
{
    const QString trimmed = name.trimmed();
    // This checks the name only; it does not test whether the directory can be made.
    return trimmed == QLatin1String("null") || trimmed.startsWith(QLatin1String("file:"));
}

std::unique_ptr<AudioBackend> createAudioBackend(const QString& name, QString* error, double pace)
{
    const QString trimmed = name.trimmed();
    if (namesSoundCards(trimmed)) {
        auto backend = std::make_unique<PortAudioBackend>();
        // isReady fills `error` when the library cannot start.
        if (!backend->isReady(error))
            return nullptr;
        return backend;
    }
    if (trimmed == QLatin1String("null"))
        return std::make_unique<NullBackend>(pace);
    if (trimmed.startsWith(QLatin1String("file:"))) {
        // Drops the five characters of "file:", so "file:out" gives "out".
        const QString dir = trimmed.mid(5);
        // mkpath creates any missing parents and succeeds for an existing directory; both an empty
        // directory and a failed creation are reported.
        if (dir.isEmpty() || !QDir().mkpath(dir)) {
            if (error)
                *error = QStringLiteral("The file backend needs a directory it can create: \"%1\"").arg(trimmed);
            return nullptr;
        }
        return std::make_unique<FileBackend>(dir, FileBackend::kDefaultSampleRate, pace);
    }
    if (error)
        *error = QStringLiteral("Unknown audio backend \"%1\" (use portaudio, null or file:DIR)").arg(trimmed);
    return nullptr;
}

std::unique_ptr<AudioBackend> createPlayingBackend(const QString& name, QString* error, bool* playingSilently,
                                                   double pace)
{
    if (playingSilently)
        *playingSilently = false;
    const QString trimmed = name.trimmed();
    // Other names go through createAudioBackend unchanged and keep its errors; they never fall
    // back to silence.
    if (!namesSoundCards(trimmed))
        return createAudioBackend(trimmed, error, pace);
    // A library that cannot start has no device to offer either.
    return silentWithoutDevices(createAudioBackend(trimmed, nullptr), playingSilently);
}

std::unique_ptr<AudioBackend> silentWithoutDevices(std::unique_ptr<AudioBackend> soundCards, bool* playingSilently)
{
    // A library that failed to start and one with an empty device list are treated alike.
    const bool silent = !soundCards || soundCards->outputDevices().isEmpty();
    if (playingSilently)
        *playingSilently = silent;
    if (!silent)
        return soundCards;
    // The library is shut down before the stand-in starts.
    soundCards.reset();
    return std::make_unique<NullBackend>();
}

QString audioBackendName(const QStringList& arguments)
{
    // The first matching argument wins. A trailing "--audio" with no value is skipped, and
    // "--audio=" yields an empty name, which createAudioBackend treats as sound cards.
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
