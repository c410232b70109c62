// An audio file's information file (".ain") as the Cataloguer's information panel
// reads it, and the same lines as the catalogue build copies them.
#include "fuzz_support.h"

#include "cataloguer/information_panel.h"
#include "common/information_record.h"
#include "common/text_file.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral("music/Song.ain"), data, size);
    cataloguer::InformationPanel panel;
    panel.Read_AIN(path, 1, fuzz::scratchErrorLog());
    panel.lines();
    if (const auto lines = readTextLines(path))
        InformationRecord::fromLines(*lines).toLines();
    return 0;
}
