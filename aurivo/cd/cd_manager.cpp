/*
 * Presents one CD source to the decoders. InitManager keeps the first drive backend that finds a
 * drive, SelectImage switches to a CUE image through its own libcdio instance, and current_ points
 * at whichever of the two the next operation uses. SelectTrack reads the table and fixes the
 * track's start and length in sectors; Read then pulls sectors into buffer_ through ReadSectorsRAW
 * and copies bytes out, while SeekTo moves position_ and drops the buffered bytes.
 */
#include "aurivo/cd/cd_manager.h"

#include "aurivo/cd/cd_ioctl.h"
#include "aurivo/cd/cd_spti.h"
#include "aurivo/decoders/frame_time.h"
#include "aurivo/decoders/stream_status.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace aurivo {

namespace {

std::int32_t sectorsToMilliseconds(std::int64_t sectors)
{
    // 2352 bytes at 176400 a second make a sector 1/75 s: 75 sectors give 1000 ms, 150 give 2000.
    return saturatedMilliseconds(double(sectors) * CdSectorBytes / CdBytesPerSecond * 1000.0);
}

} // namespace

cdManager::cdManager(QString deviceDirectory) : deviceDirectory_(std::move(deviceDirectory)) {}

cdManager::~cdManager() = default;

bool cdManager::InitManager(bool DisableIOCTL)
{
    // Tried in this order; the first whose InitMe succeeds is kept and the rest are destroyed with
    // the vector.
    std::vector<std::unique_ptr<cCDAccess>> candidates;
    candidates.push_back(std::make_unique<cdSPTI>(deviceDirectory_));
    if (!DisableIOCTL)
        candidates.push_back(std::make_unique<cdIOCTL>(deviceDirectory_));
    // libcdio looks for drives where the system keeps them; a test that points the
    // search elsewhere means no drive at all.
    if (deviceDirectory_ == QLatin1String("/dev"))
        candidates.push_back(std::make_unique<cdLibcdio>());
    // current_ must not dangle once the old backend is freed; a selected image stays selected
    // across the new search.
    if (current_ == drives_.get())
        current_ = nullptr;
    drives_.reset();
    for (auto& candidate : candidates) {
        if (candidate->InitMe() == CdOk) {
            drives_ = std::move(candidate);
            break;
        }
    }
    // With no image in use the new drives become current.
    if (drives_ && !current_)
        current_ = drives_.get();
    return drives_ != nullptr;
}

std::int32_t cdManager::SelectDevice(int index)
{
    if (!drives_)
        return CdBadIndex;
    const std::int32_t status = drives_->SelectDevice(index);
    // Picking a drive turns away from an image until SelectImage is called again.
    if (status == CdOk)
        current_ = drives_.get();
    return status;
}

int cdManager::DeviceCount() const
{
    return drives_ ? drives_->DeviceCount() : 0;
}

QString cdManager::DeviceName(int index) const
{
    return drives_ ? drives_->DeviceName(index) : QString();
}

QString cdManager::DeviceChar(int index) const
{
    return drives_ ? drives_->DeviceChar(index) : QString();
}

bool cdManager::IsDiscPresent()
{
    return current_ && current_->IsDiscPresent();
}

void cdManager::OpenCD()
{
    if (current_)
        current_->OpenCD();
}

void cdManager::CloseCD()
{
    if (current_)
        current_->CloseCD();
}

bool cdManager::SelectImage(const QString& cueSheet)
{
    if (!images_)
        images_ = std::make_unique<cdLibcdio>();
    // One image at a time: a deck plays one track.
    images_->DeInitMe();
    const int index = images_->AddImage(cueSheet);
    // The image instance was already emptied, so it cannot stay current after a failed open.
    if (index < 0) {
        if (current_ == images_.get())
            current_ = nullptr;
        return false;
    }
    // After DeInitMe the new image is the only device, so the index is 0.
    images_->SelectDevice(index);
    current_ = images_.get();
    return true;
}

std::optional<cTOC> cdManager::GetTOC()
{
    cTOC toc;
    if (!current_ || current_->GetTOC(toc) != CdOk)
        return std::nullopt;
    return toc;
}

void cdManager::clearTrack()
{
    track_ = {};
    length_ = 0;
    position_ = 0;
    bufferRead_ = bufferValid_ = 0;
}

std::int32_t cdManager::SelectTrack(int track)
{
    const std::optional<cTOC> toc = GetTOC();
    const int count = toc ? toc->TrackCount() : 0;
    // The last position is the lead-out, so with 13 positions tracks 1 … 12 are valid; any failure
    // to read the table also lands here.
    if (track <= 0 || track > count - 1)
        return StreamOutOfRange;
    clearTrack();
    track_ = *toc->track(track);
    // Ends at the next position's start, which for the last track is the lead-out; backwards
    // addresses give an empty track.
    length_ = std::max(0, toc->track(track + 1)->StartLBA - track_.StartLBA);
    return StreamOk;
}

std::int32_t cdManager::Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead)
{
    cBytesRead = 0;
    if (!current_)
        return StreamNotOpen;
    auto* out = static_cast<std::uint8_t*>(pBuffer);
    while (cBytesRead < cBytes) {
        if (bufferRead_ >= bufferValid_) {
            if (EndOfStream())
                return StreamEndOfData;
            // The last read of a track takes only what is left of it: the sectors
            // behind belong to the next track (or lie past the end of the disc).
            const int sectors = std::min<std::int32_t>(SectorsPerRead, length_ - position_);
            bufferRead_ = bufferValid_ = 0;
            // A failed read ends the stream; the bytes copied before it remain counted in
            // cBytesRead.
            if (current_->ReadSectorsRAW(track_.StartLBA + position_, sectors, buffer_.data()) != CdOk)
                return StreamEndOfData;
            bufferValid_ = sectors * CdSectorBytes;
            position_ += sectors;
        }
        // The copy is bounded by both the caller's space and what is left in the buffer, so one
        // call may span several buffer refills.
        const int count = std::min(cBytes - cBytesRead, bufferValid_ - bufferRead_);
        std::memcpy(out + cBytesRead, buffer_.data() + bufferRead_, std::size_t(count));
        bufferRead_ += count;
        cBytesRead += count;
    }
    return StreamOk;
}

std::int32_t cdManager::SeekTo(std::int32_t Value, std::int32_t Mode)
{
    // Buffered bytes belong to the old place and are dropped in every mode, even a refused one.
    bufferRead_ = bufferValid_ = 0;
    double sectors = 0;
    if (Mode == SeekPercent) {
        if (Value < 0 || Value > 100)
            return StreamOutOfRange;
        // From the duration: 50 percent of 180000 ms is 90 s, 6750 sectors.
        sectors = double(Duration()) / 1000.0 * double(Value) / 100.0 * CdSectorsPerSecond;
    } else if (Mode == SeekSeconds) {
        if (Value < 0 || double(Value) > double(Duration()) / 1000.0)
            return StreamOutOfRange;
        // Seconds go straight to sectors at 75 a second.
        sectors = double(Value) * CdBytesPerSecond / CdSectorBytes;
    }
    // Rounded to the nearest sector and kept within the track; a mode that is neither percent nor
    // seconds leaves sectors at 0 and seeks to the start.
    position_ = std::clamp(std::int32_t(std::nearbyint(sectors)), 0, length_);
    return StreamOk;
}

std::int32_t cdManager::Duration() const
{
    return sectorsToMilliseconds(length_);
}

std::int32_t cdManager::position() const
{
    return sectorsToMilliseconds(position_);
}

} // namespace aurivo
