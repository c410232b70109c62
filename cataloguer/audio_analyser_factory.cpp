/*
 * Returns the audio component's analyser when the build includes it; otherwise returns null.
 */
#include "audio_analyser_factory.h"

#ifdef ZARVO_HAVE_AURIVO
#include "aurivo_audio_analyser.h"
#endif

namespace zarvo::cataloguer {

std::unique_ptr<AudioAnalyser> makeAudioAnalyser()
{
#ifdef ZARVO_HAVE_AURIVO
    return std::make_unique<AurivoAudioAnalyser>();
#else
    return nullptr;
#endif
}

} // namespace zarvo::cataloguer
