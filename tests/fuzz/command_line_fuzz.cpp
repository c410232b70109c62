// Both programs' command lines: the input's lines are the words after the program
// name, parsed as ZarvoPlayer and as the Cataloguer parse them (station folders are
// only looked up, never made).
#include "fuzz_support.h"

#include "cataloguer/command_line.h"
#include "player/core/player_command_line.h"

#include <QDir>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList words = text.split(QLatin1Char('\n'));
    const QString here = QDir::tempPath();
    const PlayerCommandLine player = parsePlayerCommandLine(words, here, QStringLiteral("null"));
    if (player.request == CommandLineRequest::Run && player.stationDirectory.isEmpty())
        __builtin_trap();
    const cataloguer::CataloguerCommandLine cataloguer = cataloguer::parseCommandLine(words, here);
    if (cataloguer.request == CommandLineRequest::Refused && cataloguer.error.isEmpty())
        __builtin_trap();
    return 0;
}
