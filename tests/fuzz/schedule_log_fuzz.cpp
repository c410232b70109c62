// A schedule log as Read_log_file hands its bytes to the parser; the first byte picks
// the format ("Other", Nova, Audio Vault, CSV), the rest is the file.
#include "player/automation/log_file_parser.h"

#include <cstddef>
#include <cstdint>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr LogType kFormats[] = {LogType::Other, LogType::NovaLog, LogType::AudioVault, LogType::Csv};
    const LogType format = kFormats[data[0] % 4];
    const QList<LogEvent> events =
        parseLogFile(format, QByteArrayView(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)));
    // Every event is kept whole: a row without a time only follows one with a time.
    for (qsizetype i = 1; i < events.size(); ++i) {
        if (events[i].log_time.isEmpty() && !events[i - 1].log_time.isEmpty())
            __builtin_trap();
    }
    return 0;
}
