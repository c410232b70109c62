#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/c_sound_strm.h"

#include <QString>

#include <memory>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

using DecoderList = std::vector<std::unique_ptr<cSoundSTRM>>;

// One new instance of every decoder, in the order the player tries them: a file goes
// to the first decoder whose extension list contains its extension.
DecoderList makeDecoderList();

// The decoder of `list` that takes `path`: the first whose extension list (joined with
// ";") contains the file's extension, without regard to case; null when none does.
cSoundSTRM* decoderForFile(const DecoderList& list, const QString& path);

} // namespace aurivo
AURIVO_PUBLIC_END
