/*
 * Sends the diagnostic output of ALSA and, when built with JACK, of JACK to the lcSoundLibraries
 * category instead of standard error. The handlers are installed only once, and the category drops
 * everything below critical unless logging rules turn debug on.
 */
#include "aurivo/output/sound_library_messages.h"

#include <alsa/asoundlib.h>
#ifdef AURIVO_HAVE_JACK
#include <jack/jack.h>
#endif

#include <cstdarg>
#include <cstdio>

namespace aurivo {

Q_LOGGING_CATEGORY(lcSoundLibraries, "aurivo.soundlib", QtCriticalMsg)

namespace {

void alsaMessage(const char* file, int line, const char* function, int error, const char* format, ...)
{
    // This check comes first so the vsnprintf formatting is skipped while the category is off.
    // Text longer than 511 characters is cut.
    if (!lcSoundLibraries().isDebugEnabled())
        return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    qCDebug(lcSoundLibraries, "ALSA %s:%d (%s) %s%s%s", file, line, function, text, error ? ": " : "",
            error ? snd_strerror(error) : "");
}

#ifdef AURIVO_HAVE_JACK
void jackMessage(const char* text)
{
    qCDebug(lcSoundLibraries, "JACK %s", text);
}
#endif

} // namespace

void routeSoundLibraryMessages()
{
    static const bool routed = [] {
        snd_lib_error_set_handler(alsaMessage);
#ifdef AURIVO_HAVE_JACK
        jack_set_error_function(jackMessage);
        jack_set_info_function(jackMessage);
#endif
        return true;
    }();
    (void)routed;
}

} // namespace aurivo
