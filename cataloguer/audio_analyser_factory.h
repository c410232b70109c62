#pragma once

#include "audio_analyser.h"

#include <memory>

namespace zarvo::cataloguer {

// The audio component's analyser, or null when this build has no audio component.
std::unique_ptr<AudioAnalyser> makeAudioAnalyser();

} // namespace zarvo::cataloguer
