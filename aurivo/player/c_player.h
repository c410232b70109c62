#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/c_sound_strm.h"
#include "aurivo/decoders/decoder_list.h"
#include "aurivo/output/audio_output.h"
#include "aurivo/player/audio_device_details.h"
#include "aurivo/player/c_callback.h"
#include "aurivo/player/c_pcm.h"
#include "aurivo/player/status_codes.h"
#include "aurivo/player/wave_out_device.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The audio player control: opens audio files with the matching decoder to read
// their figures and tags, and plays them on an output device through the converter
// and a ring of eight buffers. Every member runs on the thread that owns the
// control; buffer returns and the device's close reach it as queued calls there, and
// the events go out as signals on that thread.
class cPlayer : public QObject, public cCallback
{
    Q_OBJECT

public:
    static constexpr int BufferBytes = 8000;
    static constexpr int BufferSamples = BufferBytes / 2;
    static constexpr int RingSlots = 8;
    static constexpr int SlotCount = 9;  // the ninth is never queued
    static constexpr int AudioDataStartSamples = 1024;

    explicit cPlayer(AudioOutput& output, QObject* parent = nullptr);
    ~cPlayer() override;

    // Tags held by the control; GetID3Tags fills them, writing changes only the copy.
    QString Tag_Title() const { return tagTitle_; }
    void setTag_Title(const QString& v) { tagTitle_ = v; }
    QString Tag_Album() const { return tagAlbum_; }
    void setTag_Album(const QString& v) { tagAlbum_ = v; }
    QString Tag_Artist() const { return tagArtist_; }
    void setTag_Artist(const QString& v) { tagArtist_ = v; }
    QString Tag_SongYear() const { return tagSongYear_; }
    void setTag_SongYear(const QString& v) { tagSongYear_ = v; }
    QString Tag_Genre() const { return tagGenre_; }
    void setTag_Genre(const QString& v) { tagGenre_ = v; }
    QString Tag_Comment() const { return tagComment_; }
    void setTag_Comment(const QString& v) { tagComment_ = v; }
    QString Tag_TrackNumber() const { return tagTrackNumber_; }
    void setTag_TrackNumber(const QString& v) { tagTrackNumber_ = v; }

    // Figures of the open file; without one they raise Err and give 0.
    std::int32_t Info_Bitrate();
    std::int32_t Info_BitsPerSample();
    std::int16_t Info_Channels();
    double Info_Duration();
    std::int32_t Info_Samplerate();

    // The samples last queued for playing (1024 zeros right after PlayStart, then the
    // 4000 samples of each buffer as it is queued), for a visualiser.
    const std::int16_t* AudioDataOut() const { return audioData_.data(); }
    int AudioDataOutCount() const { return int(audioData_.size()); }

    QString ErrorTextOut(std::int32_t lErrNum) const;
    std::int32_t PlayPause();
    std::int32_t PlayUnPause();
    bool IsPausedOut() const { return paused_; }
    bool DonePlay() const { return done_; }
    std::int32_t Init(const QString& unused = {});
    std::int32_t DeInit();
    std::int32_t PlayStop();
    // DeviceIndex -1 is the default device; lBufferSize is accepted and has no effect.
    std::int32_t PlayStart(const QString& sAudioFile, std::int32_t DeviceIndex = -1, std::int32_t lBufferSize = 800);
    std::int32_t GetID3Tags(const QString& strFile);
    std::int32_t OpenAudioFile(const QString& strFile);
    std::int32_t PositionGet();
    std::int32_t PositionSet(std::int32_t lPosition);
    static QString GetSecondsAsTimeString(std::int32_t Seconds);
    bool IsPlaying() const { return !done_; }
    std::int32_t GetDetailsDevice(std::int32_t DeviceIndex, std::int32_t iInOut, AudioDeviceDetails& DeviceDetails);
    std::int32_t NumOfAudioDevices(std::int32_t iInOut);

    // cCallback: the converter's 16-bit blocks; the control has no use for them.
    void Samples(const std::int16_t* intSamples, std::int32_t datalength, std::int16_t channels) override;

    // The file given to the last successful PlayStart.
    QString currentFile() const { return currentFile_; }
    // The decoder that has the current file open, or null.
    cSoundSTRM* currentStream() const { return current_; }
    // The converter of the running playback, or null.
    const cPCM* converter() const { return converter_.get(); }

signals:
    // A step failed; the texts name the step and the problem.
    void Err(const QString& FunctionName, std::int32_t ErrorNumber, const QString& ErrorDecription);
    // Playback ended and the device has been closed, whether the file played to its
    // end or PlayStop was called. Raised once per playback.
    void DonePlayEvent();

private:
    bool requireStream(const char* member);
    std::int32_t StartPlayAudio(std::int32_t DeviceIndex);
    std::int32_t StopPlayAudio();
    void StopPlayProc();
    void WindowProcOut(int slot);
    void deviceClosed();
    void deviceFailed(const QString& description);
    void releasePlayback();

    AudioOutput& output_;
    DecoderList decoders_;
    cSoundSTRM* current_ = nullptr;
    std::unique_ptr<cPCM> converter_;
    WaveOutDevice device_;
    bool receiving_ = false;

    std::array<std::vector<std::int16_t>, SlotCount> slots_;
    int bufferIndex_ = RingSlots - 1;
    int drainedCount_ = 0;
    bool moreData_ = false;
    std::int32_t bytesReturned_ = 0;
    std::vector<std::int16_t> audioData_;

    bool playing_ = false;
    bool done_ = true;  // nothing plays before Init either
    bool paused_ = false;
    QString currentFile_;
    QString tagTitle_, tagAlbum_, tagArtist_, tagSongYear_, tagGenre_, tagComment_, tagTrackNumber_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
