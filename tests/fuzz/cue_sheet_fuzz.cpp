// CUE sheets of disc images (read by the bounded reader, then by libcdio when the
// reader takes them), as the Cataloguer lists their tracks and a deck plays one: the
// sheet beside a small data file of 20 audio sectors.
#include "fuzz_support.h"

#include "aurivo/decoders/stream_status.h"

#include "aurivo/cd/disc_image_tracks.h"
#include "aurivo/decoders/dec_cda.h"

#include <QDir>

// libcdio's sheet parser loses a few bytes on some malformed sheets (a FILE line
// inside a track, for one); that is the library's leak, not a fault of ours, and the
// search goes on for the faults that are.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libcdio.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString noDrives = [] {
        const QString path = zarvo::fuzz::scratchDirectory() + QStringLiteral("no_drives");
        QDir().mkpath(path);
        zarvo::fuzz::writeScratchFile(QStringLiteral("cue/disc.bin"), QByteArray(20 * 2352, '\x11'));
        return path;
    }();
    const QString sheet = zarvo::fuzz::writeScratchFile(QStringLiteral("cue/disc.cue"), data, size);
    const QStringList tracks = aurivo::discImageTrackNames(sheet);
    aurivo::DecCDA decoder(noDrives);
    const QString first = tracks.isEmpty() ? QStringLiteral("Track01.cda") : tracks.first();
    if (decoder.OpenSource(sheet + QLatin1Char('/') + first) != aurivo::StreamOk)
        return 0;
    std::vector<std::uint8_t> buffer(20000);
    std::int32_t got = 0;
    decoder.Read(buffer.data(), std::int32_t(buffer.size()), got);
    std::int32_t mode = aurivo::SeekPercent;
    decoder.SeekTo(50, mode);
    decoder.Read(buffer.data(), std::int32_t(buffer.size()), got);
    return 0;
}
