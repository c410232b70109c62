// "catalog.zarvo" as the player loads it (records, categories, fill templates, the
// lookup index) and as the Cataloguer lists it.
#include "fuzz_support.h"

#include "cataloguer/catalogue_listing.h"
#include "player/catalogue/catalogue_load.h"

#include <QDateTime>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input becomes the only catalogue file in a scratch folder, which the request then names
    // as its one directory.
    fuzz::writeScratchFile(QStringLiteral("catalogue/catalog.zarvo"), data, size);
    CatalogueLoadRequest request;
    request.directories = {fuzz::scratchDirectory() + QStringLiteral("catalogue/")};
    CatalogueLoadResult result = loadCatalogue(request);
    const Catalogue& catalogue = result.catalogue;
    // Entry numbers run from 1 to No_of_entries; each entry's own path is looked up again to
    // exercise the lookup index.
    for (int number = 1; number <= catalogue.No_of_entries(); ++number)
        catalogue.findSong(catalogue.entry(number).relative_path, true);
    catalogue.categoryChoices();
    catalogue.fillChoices();

    // The Cataloguer's listing takes the raw input bytes directly, at a fixed moment.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    cataloguer::catalogueListing(bytes, QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)));
    return 0;
}
