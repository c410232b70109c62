/*
 * Reaches drives and CUE/BIN images through libcdio. InitMe opens every drive libcdio lists and
 * AddImage appends an image; handles_ runs parallel to devices_, each handle marking whether it is
 * an image. GetTOC and IsDiscPresent reopen a drive's handle so a changed disc is seen, reads use
 * the handle as it stands, and tray commands go by device path and skip images.
 */
#include "aurivo/cd/cd_libcdio.h"

#include "aurivo/cd/cd_address.h"
#include "aurivo/cd/cue_sheet.h"
#include "aurivo/cd/quiet_libcdio.h"

#include <QFile>

#include <cdio/cdio.h>

namespace aurivo {

namespace {

QString hardwareText(const char* text)
{
    // Drive identification is padded with spaces; trimming keeps DeviceName's single-space joins
    // tidy.
    return QString::fromLatin1(text).trimmed();
}

} // namespace

cdLibcdio::cdLibcdio()
{
    quietLibcdio();
}

cdLibcdio::~cdLibcdio()
{
    DeInitMe();
}

std::int32_t cdLibcdio::InitMe()
{
    DeInitMe();
    // The list is freed below whatever happens; a drive that will not open is skipped.
    char** drives = cdio_get_devices(DRIVER_DEVICE);
    for (char** drive = drives; drive && *drive; ++drive) {
        CdIo_t* cdio = cdio_open(*drive, DRIVER_DEVICE);
        if (!cdio)
            continue;
        cdio_hwinfo_t info{};
        DeviceRecord record{QFile::decodeName(*drive), {}, {}, {}};
        // Without hardware information the record keeps empty vendor, product and revision.
        if (cdio_get_hwinfo(cdio, &info)) {
            record.vendor = hardwareText(info.psz_vendor);
            record.product = hardwareText(info.psz_model);
            record.revision = hardwareText(info.psz_revision);
        }
        devices_.push_back(record);
        // Not an image, so freshHandle may reopen it and the tray commands act on it.
        handles_.push_back({cdio, false});
    }
    cdio_free_device_list(drives);
    return devices_.empty() ? CdNoDrive : CdOk;
}

void cdLibcdio::DeInitMe()
{
    for (Handle& h : handles_)
        cdio_destroy(h.cdio);
    handles_.clear();
    devices_.clear();
    selected_ = 0;
}

int cdLibcdio::AddImage(const QString& cueSheet)
{
    // libcdio's own sheet parser reads past its buffers on damaged sheets: it only
    // ever sees a sheet that the bounded reader has taken.
    if (!CueSheet::read(cueSheet))
        return -1;
    CdIo_t* cdio = cdio_open_cue(QFile::encodeName(cueSheet).constData());
    if (!cdio)
        return -1;
    devices_.push_back({cueSheet, QStringLiteral("Image"), QStringLiteral("CUE/BIN"), QStringLiteral("1")});
    handles_.push_back({cdio, true});
    // The new image's index, with any drives listed before it unchanged.
    return int(devices_.size()) - 1;
}

_CdIo* cdLibcdio::selectedHandle() const
{
    return selected_ >= 0 && selected_ < int(handles_.size()) ? handles_[std::size_t(selected_)].cdio : nullptr;
}

_CdIo* cdLibcdio::freshHandle()
{
    if (selected_ < 0 || selected_ >= int(handles_.size()))
        return nullptr;
    Handle& h = handles_[std::size_t(selected_)];
    // Images keep their handle; for a drive a failed reopen leaves a null handle, and the caller
    // sees no drive.
    if (!h.image) {
        cdio_destroy(h.cdio);
        h.cdio = cdio_open(QFile::encodeName(devices_[std::size_t(selected_)].path).constData(), DRIVER_DEVICE);
    }
    return h.cdio;
}

std::int32_t cdLibcdio::GetTOC(cTOC& clsTOC)
{
    CdIo_t* cdio = freshHandle();
    if (!cdio)
        return CdNoDrive;
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t last = cdio_get_last_track_num(cdio);
    // A disc without tracks, or a track range libcdio cannot give, counts as no table.
    if (first == CDIO_INVALID_TRACK || last == CDIO_INVALID_TRACK || last == 0 || first > last)
        return CdNoDrive;
    cTOC table;
    // Position t holds track t, so when the first track is above 1 the positions below it stay the
    // empty tracks setTrackCount made.
    table.setTrackCount(last + 1);
    for (track_t t = first; t <= last; ++t) {
        std::uint8_t ctl = 0;
        // The data, copy-permit and pre-emphasis bits are rebuilt into the control nibble that
        // cTOCTrack reads.
        if (cdio_get_track_format(cdio, t) != TRACK_FORMAT_AUDIO)
            ctl |= cTOCTrack::DataTrackFlag;
        if (cdio_get_track_copy_permit(cdio, t) == CDIO_TRACK_FLAG_TRUE)
            ctl |= 0x02;
        if (cdio_get_track_preemphasis(cdio, t) == CDIO_TRACK_FLAG_TRUE)
            ctl |= 0x01;
        // The track's start sector is stored directly as its block number.
        const lsn_t start = cdio_get_track_lsn(cdio, t);
        if (start == CDIO_INVALID_LSN)
            return CdNoDrive;
        *table.track(t) = cTOCTrack(t, start, 1, ctl);
    }
    const lsn_t leadOut = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
    if (leadOut == CDIO_INVALID_LSN)
        return CdNoDrive;
    *table.track(table.TrackCount()) = cTOCTrack(cTOCTrack::LeadOutTrack, leadOut, 1, 0);
    clsTOC = table;
    return CdOk;
}

std::int32_t cdLibcdio::ReadSectorsRAW(std::int32_t LBA, int sectors, void* ptr)
{
    CdIo_t* cdio = selectedHandle();
    // Negative blocks and empty requests are refused before libcdio is called.
    if (!cdio || sectors <= 0 || LBA < 0
        || cdio_read_audio_sectors(cdio, ptr, lsn_t(LBA), std::uint32_t(sectors)) != DRIVER_OP_SUCCESS)
        return CdReadFailed;
    return CdOk;
}

void cdLibcdio::OpenCD()
{
    // An image has no tray, and a selection past the handles does nothing.
    if (selected_ < 0 || selected_ >= int(handles_.size()) || handles_[std::size_t(selected_)].image)
        return;
    cdio_eject_media_drive(QFile::encodeName(devices_[std::size_t(selected_)].path).constData());
}

void cdLibcdio::CloseCD()
{
    if (selected_ < 0 || selected_ >= int(handles_.size()) || handles_[std::size_t(selected_)].image)
        return;
    driver_id_t driver = DRIVER_DEVICE;
    cdio_close_tray(QFile::encodeName(devices_[std::size_t(selected_)].path).constData(), &driver);
}

bool cdLibcdio::IsDiscPresent()
{
    CdIo_t* cdio = freshHandle();
    // A disc counts as present when libcdio can name its last track through a freshly opened
    // handle.
    return cdio && cdio_get_last_track_num(cdio) != CDIO_INVALID_TRACK;
}

} // namespace aurivo
