#pragma once

#include "aurivo/aurivo_export.h"

#include <QLoggingCategory>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// FFmpeg's own messages ("Estimating duration from bitrate" for nearly every MP3)
// go to this category instead of the standard error. Its messages are hidden unless
// asked for with QT_LOGGING_RULES, e.g. QT_LOGGING_RULES="aurivo.ffmpeg.debug=true"
// for everything or "aurivo.ffmpeg.warning=true" for FFmpeg's errors alone.
Q_DECLARE_LOGGING_CATEGORY(lcFfmpeg)

// The process-wide settings every use of FFmpeg relies on: the allocation limit and
// the routing of its messages. Cheap after the first call; any thread may call it.
void prepareFfmpeg();

} // namespace aurivo
AURIVO_PUBLIC_END
