/*
 * Reaches drives through the kernel's CD-ROM ioctls. InitMe opens every node that answers and
 * keeps handles_ parallel to devices_ by index; the other operations act on the selected handle,
 * and each reports failure when there is none. GetTOC reads the header, then each track entry and
 * the lead-out in minute/second/frame form, and tocFromEntries turns them into a block-addressed
 * table.
 */
#include "aurivo/cd/cd_ioctl.h"

#include "aurivo/cd/cd_address.h"
#include "aurivo/cd/cd_drive_finder.h"

#include <algorithm>

#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace aurivo {

namespace {

// The kernel reads at most this many audio frames per call.
constexpr int MaxFramesPerRead = 75;

} // namespace

cdIOCTL::cdIOCTL(QString deviceDirectory) : deviceDirectory_(std::move(deviceDirectory)) {}

cdIOCTL::~cdIOCTL()
{
    DeInitMe();
}

std::int32_t cdIOCTL::InitMe()
{
    // Closing first means a second InitMe neither leaks descriptors nor lists a drive twice.
    DeInitMe();
    for (const QString& node : findCdDriveNodes(deviceDirectory_)) {
        const int fd = openCdDrive(node, false);
        if (fd < 0)
            continue;
        devices_.push_back({node, QStringLiteral("Generic"), QStringLiteral("CD-ROM drive"), QStringLiteral("v1")});
        // Pushed together with its record, so index i names the same drive in both vectors.
        handles_.push_back(fd);
    }
    return devices_.empty() ? CdNoDrive : CdOk;
}

void cdIOCTL::DeInitMe()
{
    for (const int fd : handles_)
        ::close(fd);
    handles_.clear();
    devices_.clear();
    selected_ = 0;
}

int cdIOCTL::selectedHandle() const
{
    // -1 when no drive was found or the selection lies past the handles.
    return selected_ >= 0 && selected_ < int(handles_.size()) ? handles_[std::size_t(selected_)] : -1;
}

bool cdIOCTL::tocFromEntries(int lastTrack, const std::vector<MsfEntry>& entries, cTOC& toc)
{
    if (lastTrack <= 0)
        return false;
    cTOC table;
    // One extra position for the lead-out: with lastTrack 10 the table holds 11, and the lead-out
    // goes to position 11.
    table.setTrackCount(lastTrack + 1);
    for (const MsfEntry& e : entries) {
        const cTOCTrack descriptor(e.track, MsfToLba(e.minutes, e.seconds, e.frames), e.adr, e.ctl);
        // The lead-out entry is matched by its track number; entries numbered outside 1 …
        // lastTrack are dropped and their positions stay empty.
        if (e.track == cTOCTrack::LeadOutTrack)
            *table.track(table.TrackCount()) = descriptor;
        else if (e.track >= 1 && e.track <= lastTrack)
            *table.track(e.track) = descriptor;
    }
    toc = table;
    return true;
}

std::int32_t cdIOCTL::GetTOC(cTOC& clsTOC)
{
    const int fd = selectedHandle();
    cdrom_tochdr header{};
    if (fd < 0 || ::ioctl(fd, CDROMREADTOCHDR, &header) < 0)
        return CdNoDrive;
    std::vector<MsfEntry> entries;
    auto readEntry = [&](int track) {
        cdrom_tocentry entry{};
        entry.cdte_track = std::uint8_t(track);
        entry.cdte_format = CDROM_MSF;
        if (::ioctl(fd, CDROMREADTOCENTRY, &entry) < 0)
            return false;
        entries.push_back({std::uint8_t(track), std::uint8_t(entry.cdte_adr), std::uint8_t(entry.cdte_ctrl),
                           entry.cdte_addr.msf.minute, entry.cdte_addr.msf.second, entry.cdte_addr.msf.frame});
        return true;
    };
    // Track 0 in the header is never asked for; any entry the drive refuses makes the whole table
    // fail.
    for (int track = std::max(1, int(header.cdth_trk0)); track <= header.cdth_trk1; ++track) {
        if (!readEntry(track))
            return CdNoDrive;
    }
    // The lead-out entry comes last in entries; without it the last track's length is unknown, so
    // its absence fails the read too.
    if (!readEntry(CDROM_LEADOUT) || !tocFromEntries(header.cdth_trk1, entries, clsTOC))
        return CdNoDrive;
    return CdOk;
}

std::int32_t cdIOCTL::ReadSectorsRAW(std::int32_t LBA, int sectors, void* ptr)
{
    const int fd = selectedHandle();
    if (fd < 0 || sectors <= 0)
        return CdReadFailed;
    auto* out = static_cast<std::uint8_t*>(ptr);
    for (int done = 0; done < sectors;) {
        // The kernel caps each call, so a request is cut into pieces: 200 sectors are read as 75,
        // 75 and 50, each landing done × 2352 bytes into the buffer.
        const int count = std::min(MaxFramesPerRead, sectors - done);
        cdrom_read_audio request{};
        request.addr.lba = LBA + done;
        request.addr_format = CDROM_LBA;
        request.nframes = count;
        request.buf = out + std::size_t(done) * CdSectorBytes;
        // A failing piece ends the read; the pieces before it are already in the buffer.
        if (::ioctl(fd, CDROMREADAUDIO, &request) < 0)
            return CdReadFailed;
        done += count;
    }
    return CdOk;
}

void cdIOCTL::OpenCD()
{
    const int fd = selectedHandle();
    if (fd >= 0)
        ::ioctl(fd, CDROMEJECT, 0);
}

void cdIOCTL::CloseCD()
{
    const int fd = selectedHandle();
    if (fd >= 0)
        ::ioctl(fd, CDROMCLOSETRAY, 0);
}

bool cdIOCTL::IsDiscPresent()
{
    const int fd = selectedHandle();
    // Only a drive reporting a readable disc counts; an open tray or one still spinning up does
    // not.
    return fd >= 0 && ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT) == CDS_DISC_OK;
}

} // namespace aurivo
