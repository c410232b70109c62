// "player.ini" as the Cataloguer reads it: catalogue directories, extensions, volume.
#include "fuzz_support.h"

#include "cataloguer/cataloguer_config.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral("station/player.ini"), data, size);
    // The station directory given is the folder the input was written into; name filters are built
    // only when a config comes back.
    if (const auto config = cataloguer::Read_config_file(path, fuzz::scratchDirectory() + QStringLiteral("station"),
                                                         fuzz::scratchErrorLog()))
        config->nameFilters();
    return 0;
}
