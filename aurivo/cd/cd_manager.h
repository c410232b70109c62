#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/cd/c_cd_access.h"
#include "aurivo/cd/c_toc.h"
#include "aurivo/cd/cd_address.h"
#include "aurivo/cd/cd_libcdio.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Plays one track of a disc: picks a way of reaching the drives, reads the table of
// contents, and hands out the selected track's raw sectors four at a time as 44.1
// kHz 16-bit stereo PCM. CUE/BIN images are read through libcdio whichever way the
// drives are reached.
class cdManager
{
public:
    static constexpr int SectorsPerRead = 4;
    static constexpr int BufferBytes = SectorsPerRead * CdSectorBytes;  // 9408

    // `deviceDirectory` is where the drive nodes are looked for.
    explicit cdManager(QString deviceDirectory = QStringLiteral("/dev"));
    ~cdManager();
    cdManager(const cdManager&) = delete;
    cdManager& operator=(const cdManager&) = delete;

    // Tries the SCSI pass-through, then the CD-ROM ioctls (unless `DisableIOCTL`),
    // then libcdio, and keeps the first that finds a drive. False when none does.
    bool InitManager(bool DisableIOCTL);

    // The drives of the chosen access (none before a successful InitManager).
    std::int32_t SelectDevice(int index);
    int DeviceCount() const;
    QString DeviceName(int index) const;
    QString DeviceChar(int index) const;
    bool IsDiscPresent();
    void OpenCD();
    void CloseCD();

    // Makes a CUE/BIN image the disc that GetTOC and SelectTrack work on; false when
    // its sheet is damaged or libcdio cannot read it. SelectDevice turns back to the drives.
    bool SelectImage(const QString& cueSheet);

    // The table of contents of the selected drive or image; nothing when it fails.
    std::optional<cTOC> GetTOC();
    // 0, or 3 when the disc has no such track.
    std::int32_t SelectTrack(int track);

    // The stream of the selected track.
    std::int32_t Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead);
    std::int32_t SeekTo(std::int32_t Value, std::int32_t Mode);
    bool EndOfStream() const { return position_ >= length_; }
    std::int32_t Duration() const;
    std::int32_t position() const;
    // The selected track's descriptor, its length and the read position in sectors.
    const cTOCTrack& currentTrack() const { return track_; }
    std::int32_t trackLength() const { return length_; }
    std::int32_t positionSectors() const { return position_; }
    // Forgets the selected track.
    void clearTrack();

private:
    QString deviceDirectory_;
    std::unique_ptr<cCDAccess> drives_;
    std::unique_ptr<cdLibcdio> images_;
    cCDAccess* current_ = nullptr;

    cTOCTrack track_;
    std::int32_t length_ = 0;
    std::int32_t position_ = 0;
    std::array<std::uint8_t, BufferBytes> buffer_{};
    int bufferRead_ = 0;
    int bufferValid_ = 0;
};

} // namespace aurivo
AURIVO_PUBLIC_END
