#include "duration_probe_factory.h"

namespace zarvo::cataloguer {

std::unique_ptr<DurationProbe> makeDurationProbe()
{
    return nullptr;
}

} // namespace zarvo::cataloguer
