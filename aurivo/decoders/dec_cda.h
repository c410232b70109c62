#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/cd/cd_manager.h"
#include "aurivo/decoders/sound_decoder.h"

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Audio CD tracks, played straight from the disc (or from a CUE/BIN image). A track
// is opened by its name "<drive or image>/TrackNN.cda", or by the 44-byte ".cda" file
// a Windows disc shows for it, which is matched against the discs in the drives.
class DecCDA final : public SoundDecoder
{
public:
    enum Status : std::int32_t {
        NotCdTrack = 1,  // not a track name and not a CDDA stub file
        NoTrack = 4,     // no drive or image holds the track, or no drive can be reached
    };

    // `deviceDirectory` is where the drive nodes are looked for.
    explicit DecCDA(QString deviceDirectory = QStringLiteral("/dev"));
    ~DecCDA() override;

    // The drives, forwarded to the manager.
    int DeviceCount() const { return manager_.DeviceCount(); }
    QString DeviceName(int index) const { return manager_.DeviceName(index); }
    QString DeviceChar(int index) const { return manager_.DeviceChar(index); }
    std::int32_t SelectDevice(int index) { return manager_.SelectDevice(index); }
    std::optional<cTOC> toc() { return manager_.GetTOC(); }
    bool DiscPresent() { return manager_.IsDiscPresent(); }
    void OpenCD() { manager_.OpenCD(); }
    void CloseCD() { manager_.CloseCD(); }
    cdManager& manager() { return manager_; }

    // cSoundSTRM
    QStringList Extensions() const override;
    bool EndOfStream() const override { return manager_.EndOfStream(); }
    std::int32_t OpenSource(const QString& Source) override;
    std::int32_t CloseSource() override;
    std::int32_t Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead) override;
    std::int32_t SeekTo(std::int32_t Value, std::int32_t& Mode) override;

    // cSoundInf
    std::int32_t position() const override { return manager_.position(); }
    std::int32_t Duration() const override { return manager_.Duration(); }

private:
    // Looks the drives up again while none has been found, so a drive attached after
    // start-up is used on the next open.
    bool ensureDrives();
    std::int32_t openByName(const QString& Source);
    std::int32_t openStub(const QString& Source);

    cdManager manager_;
    bool initialised_ = false;
};

} // namespace aurivo
AURIVO_PUBLIC_END
