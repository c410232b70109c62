// The 44-byte ".cda" files of Windows discs: their figures, matched against a table
// of contents as the decoder matches them against each drive's disc.
#include "fuzz_support.h"

#include "aurivo/cd/cda_stub.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = zarvo::fuzz::writeScratchFile(QStringLiteral("cda/Track01.cda"), data, size);
    const std::optional<aurivo::CdaStub> stub = aurivo::readCdaStub(path);
    if (!stub)
        return 0;
    aurivo::cTOC toc;
    toc.setTrackCount(4);
    toc.track(2)->StartLBA = stub->start;
    toc.track(3)->StartLBA = stub->start + stub->length;  // may run backwards
    toc.track(4)->StartLBA = 330000;
    aurivo::findStubTrack(toc, *stub);
    return 0;
}
