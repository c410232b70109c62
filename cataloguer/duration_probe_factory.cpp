/*
 * Picks the duration probe at compile time: the audio component's probe under ZARVO_HAVE_AURIVO,
 * otherwise null.
 */
#include "duration_probe_factory.h"

#ifdef ZARVO_HAVE_AURIVO
#include "aurivo_duration_probe.h"
#endif

namespace zarvo::cataloguer {

std::unique_ptr<DurationProbe> makeDurationProbe()
{
#ifdef ZARVO_HAVE_AURIVO
    return std::make_unique<AurivoDurationProbe>();
#else
    return nullptr;
#endif
}

} // namespace zarvo::cataloguer
