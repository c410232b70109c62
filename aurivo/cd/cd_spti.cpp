/*
 * Implements the SCSI pass-through drive access. InitMe opens each CD drive node found under the
 * device directory and asks it to identify itself with INQUIRY. It keeps the node, the identity
 * texts and the open descriptor at matching positions in devices_ and handles_. Every later
 * command goes through send to the descriptor of the selected_ drive, so until InitMe has found a
 * drive the disc, table and sector calls just fail. DeInitMe closes all descriptors and runs on
 * destruction and at the start of each InitMe.
 */
#include "aurivo/cd/cd_spti.h"

#include "aurivo/cd/cd_address.h"
#include "aurivo/cd/cd_drive_finder.h"

#include <array>

#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace aurivo {

namespace {

constexpr unsigned SenseBytes = 14;
constexpr unsigned TimeoutMs = 5000;

} // namespace

cdSPTI::cdSPTI(QString deviceDirectory) : deviceDirectory_(std::move(deviceDirectory)) {}

cdSPTI::~cdSPTI()
{
    DeInitMe();
}

std::int32_t cdSPTI::InitMe()
{
    // Closing what an earlier call opened keeps a repeated InitMe from leaking descriptors or
    // listing a drive twice.
    DeInitMe();
    for (const QString& node : findCdDriveNodes(deviceDirectory_)) {
        const int fd = openCdDrive(node, true);
        // A node that cannot be opened is left out of both lists.
        if (fd < 0)
            continue;
        std::array<std::uint8_t, scsi::InquiryBytes> answer{};
        // A drive that does not answer INQUIRY is still kept, with an empty vendor, product and
        // revision.
        const scsi::InquiryText text = send(fd, scsi::inquiry(), answer.data(), int(answer.size()))
                                           ? scsi::parseInquiry(answer.data(), int(answer.size()))
                                           : scsi::InquiryText{};
        devices_.push_back({node, text.vendor, text.product, text.revision});
        handles_.push_back(fd);
    }
    return devices_.empty() ? CdNoDrive : CdOk;
}

void cdSPTI::DeInitMe()
{
    for (const int fd : handles_)
        ::close(fd);
    handles_.clear();
    devices_.clear();
    selected_ = 0;
}

int cdSPTI::selectedHandle() const
{
    // An index out of range gives -1, which send refuses, so a command aimed at no drive reports
    // failure without touching any descriptor.
    return selected_ >= 0 && selected_ < int(handles_.size()) ? handles_[std::size_t(selected_)] : -1;
}

bool cdSPTI::send(int fd, const scsi::Command& command, void* data, int dataBytes)
{
    if (fd < 0)
        return false;
    // sg_io_hdr takes a non-const command pointer, so the constant command is copied first.
    scsi::Command cdb = command;
    std::array<std::uint8_t, SenseBytes> sense{};
    sg_io_hdr_t request{};
    request.interface_id = 'S';
    request.dxfer_direction = dataBytes > 0 ? SG_DXFER_FROM_DEV : SG_DXFER_NONE;
    request.cmd_len = std::uint8_t(cdb.size());
    request.cmdp = cdb.data();
    request.mx_sb_len = SenseBytes;
    request.sbp = sense.data();
    // The kernel writes up to dataBytes of the answer into data, so the caller's buffer must hold
    // that many bytes.
    request.dxfer_len = unsigned(dataBytes);
    request.dxferp = data;
    request.timeout = TimeoutMs;
    if (::ioctl(fd, SG_IO, &request) < 0)
        return false;
    // A failed ioctl already returned false; the command counts as done only when no sense bytes
    // were written and the SCSI, host and driver statuses are all clear.
    return request.sb_len_wr == 0 && request.status == 0 && request.host_status == 0
           && (request.driver_status & 0x08) == 0;  // DRIVER_SENSE
}

std::int32_t cdSPTI::GetTOC(cTOC& clsTOC)
{
    std::array<std::uint8_t, scsi::ReadTocBytes> answer{};
    if (!send(selectedHandle(), scsi::readToc(), answer.data(), int(answer.size()))
        || !scsi::parseToc(answer.data(), int(answer.size()), clsTOC))
        return CdNoDrive;
    return CdOk;
}

std::int32_t cdSPTI::ReadSectorsRAW(std::int32_t LBA, int sectors, void* ptr)
{
    // The transfer is sectors times CdSectorBytes, so 4 sectors give 9408 bytes, which ptr must
    // hold; a zero or negative count fails before anything is sent.
    if (sectors <= 0 || !send(selectedHandle(), scsi::readCd(LBA, sectors), ptr, sectors * CdSectorBytes))
        return CdReadFailed;
    return CdOk;
}

void cdSPTI::OpenCD()
{
    send(selectedHandle(), scsi::startStopUnit(true), nullptr, 0);
}

void cdSPTI::CloseCD()
{
    send(selectedHandle(), scsi::startStopUnit(false), nullptr, 0);
}

bool cdSPTI::IsDiscPresent()
{
    // A drive that accepts TEST UNIT READY is taken to hold a disc.
    return send(selectedHandle(), scsi::testUnitReady(), nullptr, 0);
}

} // namespace aurivo
