// A category's settings file "category.csf" as the Cataloguer reads it.
#include "fuzz_support.h"

#include "cataloguer/category_settings.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral("music/category.csf"), data, size);
    // After reading, the fractions are computed and the settings are turned back into lines,
    // reaching the code that writes values as text.
    const cataloguer::CategorySettings settings = cataloguer::Read_settings(path, fuzz::scratchErrorLog());
    settings.crossFraction();
    settings.talkFraction();
    cataloguer::categorySettingsLines(settings);
    return 0;
}
