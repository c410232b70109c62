#pragma once

#include "duration_probe.h"

#include <memory>

namespace zarvo::cataloguer {

// The audio component's probe, or null when this build has no audio component.
std::unique_ptr<DurationProbe> makeDurationProbe();

} // namespace zarvo::cataloguer
