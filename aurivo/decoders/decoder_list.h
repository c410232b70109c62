#pragma once

#include "aurivo/decoders/c_sound_strm.h"

#include <memory>
#include <vector>

namespace aurivo {

using DecoderList = std::vector<std::unique_ptr<cSoundSTRM>>;

// One new instance of every decoder, in the order the player tries them: a file goes
// to the first decoder whose extension list contains its extension.
DecoderList makeDecoderList();

} // namespace aurivo
