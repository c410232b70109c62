#pragma once

#include "fuzz_support.h"

#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_load.h"

#include <QByteArray>

#include <cstdlib>

namespace zarvo::fuzz {

// A small catalogue the readers that look songs up find them in: a few songs in two
// categories, one with a replay interval, loaded through the real catalogue reader.
inline Catalogue loadFuzzCatalogue()
{
    const QByteArray text = "VERSION 1.0\r\n"
                            "CATAGORY=Rock\\\r\nFNAME=Song One.wav\r\nDURATION=00:03:25\r\n"
                            "NO. TIMES PER DAY=2\r\nSPONS AD=0\r\n\r\n"
                            "CATAGORY=Rock\\\r\nFNAME=Song Two.mp3\r\nDURATION=00:01:00\r\n\r\n"
                            "CATAGORY=Spots\\\r\nFNAME=Bank.wav\r\nDURATION=00:00:30\r\nSPONS AD=1\r\n\r\n"
                            "CATAGORY=\r\nFNAME=Jingle.wav\r\nDURATION=00:00:05\r\n\r\n";
    writeScratchFile(QStringLiteral("catalogue/catalog.zarvo"), text);
    CatalogueLoadRequest request;
    request.directories = {scratchDirectory() + QStringLiteral("catalogue/")};
    CatalogueLoadResult result = loadCatalogue(request);
    if (result.catalogue.No_of_entries() < 5)
        std::abort();  // the fixture itself is broken: every input would test nothing
    return std::move(result.catalogue);
}

} // namespace zarvo::fuzz
