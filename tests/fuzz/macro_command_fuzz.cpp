// Macro command lines, as script rows of program lists and keyboard commands of
// "player.ini" bring them: each input line is split into its fields.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "common/windows1252.h"
#include "player/macros/macro_command.h"
#include "player/macros/macro_dates.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& line : splitTextLines(decodeWindows1252(bytes))) {
        const MacroCommand command = MacroCommand::parse(line);
        command.name();
        for (int n = 0; n <= command.count() + 1; ++n) {
            command.keyword(n);
            // Date and time fields of the waits and pickers are read back by these.
            parseShortDate(command.field(n));
            parseShortTime(command.field(n));
        }
    }
    return 0;
}
