#include "aurivo/cd/scsi_commands.h"

#include <algorithm>

namespace aurivo::scsi {

Command inquiry()
{
    return {0x12, 0, 0, 0, InquiryBytes, 0};
}

Command readToc()
{
    // Format 0 with block (not minute/second/frame) addresses, from the first track,
    // allocation length 0x0324.
    return {0x43, 0, 0, 0, 0, 0, 0, std::uint8_t(ReadTocBytes >> 8), std::uint8_t(ReadTocBytes & 0xFF), 0};
}

Command readCd(std::int32_t lba, int sectors)
{
    const auto block = std::uint32_t(lba);
    const auto count = std::uint32_t(sectors);
    // 0xF8: sync, headers, user data and EDC/ECC, which for an audio sector is its
    // whole 2352 bytes.
    return {0xBE,
            0,
            std::uint8_t(block >> 24),
            std::uint8_t(block >> 16),
            std::uint8_t(block >> 8),
            std::uint8_t(block),
            std::uint8_t(count >> 16),
            std::uint8_t(count >> 8),
            std::uint8_t(count),
            0xF8,
            0,
            0};
}

Command testUnitReady()
{
    return {0, 0, 0, 0, 0, 0};
}

Command startStopUnit(bool openTray)
{
    return {0x1B, 0, 0, 0, std::uint8_t(openTray ? 2 : 3), 0};
}

namespace {

QString field(const std::uint8_t* data, int size, int from, int to)
{
    QByteArray bytes;
    for (int i = from; i <= to && i < size && data[i] != 0; ++i)
        bytes.append(char(data[i]));
    return QString::fromLatin1(bytes).trimmed();
}

} // namespace

InquiryText parseInquiry(const std::uint8_t* data, int size)
{
    return {field(data, size, 8, 15), field(data, size, 16, 31), field(data, size, 32, 35)};
}

bool parseToc(const std::uint8_t* data, int size, cTOC& toc)
{
    if (size < 4)
        return false;
    const int lastTrack = data[3];
    if (lastTrack == 0)
        return false;
    // The length field counts the bytes after itself; never trust it beyond what came.
    const int dataLength = data[0] << 8 | data[1];
    const int end = std::min(size, 2 + dataLength);
    cTOC table;
    table.setTrackCount(lastTrack + 1);
    for (int at = 4; at + cTOCTrack::DescriptorBytes <= end; at += cTOCTrack::DescriptorBytes) {
        const cTOCTrack descriptor = cTOCTrack::fromDescriptor(data + at);
        if (descriptor.TrackNumber == cTOCTrack::LeadOutTrack)
            *table.track(table.TrackCount()) = descriptor;
        else if (descriptor.TrackNumber >= 1 && descriptor.TrackNumber <= lastTrack)
            *table.track(descriptor.TrackNumber) = descriptor;
    }
    toc = table;
    return true;
}

} // namespace aurivo::scsi
