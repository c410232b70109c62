// The Cataloguer's measurement cache ("catalog.analysis") as a build or the
// information panel reads it, and the same entries written back.
#include "fuzz_support.h"

#include "cataloguer/measurement_cache.h"

#include <QFileInfo>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral("music/catalog.analysis"), data, size);
    cataloguer::MeasurementCache cache(QFileInfo(path).absolutePath() + QLatin1Char('/'));
    cache.load(fuzz::scratchErrorLog());
    const QStringList lines = cache.lines();
    // Writing never makes entries out of nothing.
    if (cataloguer::MeasurementCache::parse(lines).size() > cache.size())
        __builtin_trap();
    return 0;
}
