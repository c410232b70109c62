#include "aurivo/decoders/ffmpeg_process_setup.h"

extern "C" {
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <cstdarg>
#include <cstddef>
#include <cstring>

namespace aurivo {

// Only a failure that ends FFmpeg's work shows by default: the suite reports the
// files it cannot play in its own words.
Q_LOGGING_CATEGORY(lcFfmpeg, "aurivo.ffmpeg", QtCriticalMsg)

namespace {

// The largest single block FFmpeg may take. A damaged header can make a demuxer size
// its tables from the frame count it claims (1.6 GB for one Monkey's Audio header);
// real files need a few megabytes, so such a file fails to open instead.
constexpr std::size_t kMaxFfmpegAllocation = 256u * 1024 * 1024;

QtMsgType messageTypeFor(int level)
{
    if (level <= AV_LOG_FATAL)
        return QtCriticalMsg;
    if (level <= AV_LOG_ERROR)
        return QtWarningMsg;
    if (level <= AV_LOG_WARNING)
        return QtInfoMsg;
    return QtDebugMsg;
}

void routeMessage(void* context, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_DEBUG)
        return;
    const QtMsgType type = messageTypeFor(level);
    // Most messages are dropped here, before any formatting.
    if (!lcFfmpeg().isEnabled(type))
        return;
    // FFmpeg prefixes a line with its source only at the line's start; the state
    // follows each thread's own lines.
    thread_local int printPrefix = 1;
    char line[1024];
    av_log_format_line2(context, level, format, arguments, line, int(sizeof line), &printPrefix);
    std::size_t length = std::strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
        line[--length] = '\0';
    if (length == 0)
        return;
    switch (type) {
    case QtCriticalMsg:
        qCCritical(lcFfmpeg, "%s", line);
        break;
    case QtWarningMsg:
        qCWarning(lcFfmpeg, "%s", line);
        break;
    case QtInfoMsg:
        qCInfo(lcFfmpeg, "%s", line);
        break;
    default:
        qCDebug(lcFfmpeg, "%s", line);
        break;
    }
}

} // namespace

void prepareFfmpeg()
{
    static const bool prepared = [] {
        av_max_alloc(kMaxFfmpegAllocation);
        av_log_set_callback(routeMessage);
        return true;
    }();
    (void)prepared;
}

} // namespace aurivo
