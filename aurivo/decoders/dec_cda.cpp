/*
 * Plays audio CD tracks through a cdManager, with the format fixed at 44100 Hz, stereo, 16-bit.
 * OpenSource first tries the source as a track name. An image holder is selected directly; a drive
 * holder is matched against the manager's drives by canonical path. The track must then be in the
 * TOC, be audio, and be selectable. Any other source is read as a .cda stub, and the drives are
 * tried in order until one whose TOC holds the stub's track can select it. Reading, seeking,
 * position, duration and end all come from the manager.
 */
#include "aurivo/decoders/dec_cda.h"

#include "aurivo/cd/cd_track_name.h"
#include "aurivo/cd/cda_stub.h"

#include <QFileInfo>

namespace aurivo {

DecCDA::DecCDA(QString deviceDirectory) : SoundDecoder(true), manager_(std::move(deviceDirectory))
{
    setPcmFormat(44100, 2, 16);
    // CD audio runs at a fixed byte rate, so the bit rate is that rate times 8.
    setBitRate(std::int64_t(CdBytesPerSecond) * 8);
}

DecCDA::~DecCDA() = default;

QStringList DecCDA::Extensions() const
{
    return {QStringLiteral("cda")};
}

bool DecCDA::ensureDrives()
{
    if (!initialised_)
        initialised_ = manager_.InitManager(false);
    return initialised_;
}

std::int32_t DecCDA::OpenSource(const QString& Source)
{
    // The previous track is cleared before either path, so a failed open leaves no track selected.
    CloseSource();
    if (parseCdTrackName(Source))
        return openByName(Source);
    return openStub(Source);
}

std::int32_t DecCDA::openByName(const QString& Source)
{
    const CdTrackName name = *parseCdTrackName(Source);
    if (name.kind == CdTrackName::Holder::Image) {
        // An image needs no drive lookup, so ensureDrives is not called here.
        if (!manager_.SelectImage(name.holder))
            return NoTrack;
    } else {
        if (!ensureDrives())
            return NoTrack;
        // The node named may be a link to the drive's own ("/dev/cdrom").
        const QString wanted = QFileInfo(name.holder).canonicalFilePath();
        int index = -1;
        // The first drive whose node resolves to the same file wins; the loop stops as soon as
        // index is set.
        for (int i = 0; i < manager_.DeviceCount() && index < 0; ++i) {
            if (QFileInfo(manager_.DeviceChar(i)).canonicalFilePath() == wanted)
                index = i;
        }
        if (index < 0 || manager_.SelectDevice(index) != CdOk)
            return NoTrack;
    }
    // A data track read as sound is loud noise on air: only audio tracks open.
    const std::optional<cTOC> toc = manager_.GetTOC();
    const cTOCTrack* track = toc ? toc->track(name.track) : nullptr;
    // The track must exist in the TOC, lie below TrackCount, be audio, and be selected by the
    // manager; any failure gives NoTrack.
    if (!track || name.track >= toc->TrackCount() || !track->isAudio() || manager_.SelectTrack(name.track) != StreamOk)
        return NoTrack;
    return StreamOk;
}

std::int32_t DecCDA::openStub(const QString& Source)
{
    // When no drive can be reached, any source gives NoTrack, even one that is not a stub.
    if (!ensureDrives())
        return NoTrack;
    const std::optional<CdaStub> stub = readCdaStub(Source);
    if (!stub)
        return NotCdTrack;
    for (int drive = 0; drive < manager_.DeviceCount(); ++drive) {
        // A drive that cannot be selected is skipped rather than ending the search.
        if (manager_.SelectDevice(drive) != CdOk)
            continue;
        const std::optional<cTOC> toc = manager_.GetTOC();
        // Only a track number above 0 counts as found; a drive with no TOC gives 0.
        const int track = toc ? findStubTrack(*toc, *stub) : 0;
        if (track > 0 && manager_.SelectTrack(track) == StreamOk)
            return StreamOk;
    }
    return NoTrack;
}

std::int32_t DecCDA::CloseSource()
{
    // Only the track is cleared: the selected drive or image and the drive lookup stay in place.
    manager_.clearTrack();
    return StreamOk;
}

std::int32_t DecCDA::Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead)
{
    return manager_.Read(pBuffer, cBytes, cBytesRead);
}

std::int32_t DecCDA::SeekTo(std::int32_t Value, std::int32_t& Mode)
{
    return manager_.SeekTo(Value, Mode);
}

} // namespace aurivo
