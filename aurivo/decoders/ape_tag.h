#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/strm_tags.h"

#include <QString>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Replaces `tags` with the items of the APEv2 tag at the end of `file` (the footer
// "APETAGEX" in the last 32 bytes), keys exactly as stored, in file order. A file
// without that footer, or with a damaged one, leaves `tags` empty.
void readApeTag(const QString& file, StrmTags& tags);

} // namespace aurivo
AURIVO_PUBLIC_END
