/*
 * Plays one audio file at a time through a ring of sound card buffers, and answers host queries
 * about the file, its tags and the devices. PlayStart opens the file with the decoder that
 * decoderForFile picks, sets up a cPCM converter and the WaveOutDevice, then posts every slot as
 * done. Each returned slot reaches WindowProcOut, which refills it from the converter and queues
 * it again. After a short buffer nothing more is queued, and once all RingSlots slots are back,
 * StopPlayProc closes the device. The receiving_ flag, set by Init and cleared by DeInit, gates
 * the device handlers.
 */
#include "aurivo/player/c_player.h"

#include "aurivo/cd/cd_track_name.h"
#include "aurivo/decoders/file_handle.h"

#include <cerrno>
#include <cmath>

namespace aurivo {

namespace {

// The error number of "Object variable or With block variable not set", which hosts
// know from members used without an open file.
constexpr std::int32_t NoObject = 91;

// Standard format bits (11.025, 22.05, 44.1, 48 and 96 kHz at 8 and 16 bits): the
// mixer converts every rate, so a device takes all of them in the channel counts it has.
constexpr std::int32_t MonoFormats = 0x55555;
// GetDetailsDevice adds this mask for devices with two or more channels, and the mono mask for
// devices with one or more.
constexpr std::int32_t StereoFormats = 0xAAAAA;

QString decimal(long v)
{
    return QString::number(v);
}

} // namespace

// The three handlers route a returned slot, the device's close and a device failure to
// WindowProcOut, deviceClosed and deviceFailed.
cPlayer::cPlayer(AudioOutput& output, QObject* parent)
    : QObject(parent),
      output_(output),
      device_(output,
              WaveOutDevice::Handlers{[this](int slot) { WindowProcOut(slot); }, [this] { deviceClosed(); },
                                      [this](const QString& d) { deviceFailed(d); }},
              this)
{
}

cPlayer::~cPlayer()
{
    device_.abandon();
}

// Without an open stream this emits Err with the member's name and 91, and the Info_ callers then
// return zero.
bool cPlayer::requireStream(const char* member)
{
    if (current_)
        return true;
    emit Err(QString::fromLatin1(member), NoObject, QStringLiteral("Object variable or With block variable not set"));
    return false;
}

std::int32_t cPlayer::Info_Bitrate()
{
    return requireStream("Info_Bitrate") ? current_->Info().Bitrate() : 0;
}

std::int32_t cPlayer::Info_BitsPerSample()
{
    return requireStream("Info_BitsPerSample") ? current_->Info().bitspersample() : 0;
}

std::int16_t cPlayer::Info_Channels()
{
    return requireStream("Info_Channels") ? current_->Info().channels() : 0;
}

double cPlayer::Info_Duration()
{
    // Divides the stream's duration by 1000, so 183500 becomes 183.5.
    return requireStream("Info_Duration") ? current_->Info().Duration() / 1000.0 : 0.0;
}

std::int32_t cPlayer::Info_Samplerate()
{
    return requireStream("Info_Samplerate") ? current_->Info().SampleRate() : 0;
}

QString cPlayer::ErrorTextOut(std::int32_t lErrNum) const
{
    // Any other code, device statuses included, gives an empty text, and that empty text is what
    // Err carries from WindowProcOut.
    switch (lErrNum) {
    case PlayerAlreadyPlaying:
        return QStringLiteral("Control already playing, use the PlayStop function to stop playing.");
    case PlayerAlreadyRecording:
        return QStringLiteral("Control already recording, use the RecordStop function to stop recording.");
    case PlayerNotAudioFile:
        return QStringLiteral("Not audio file");
    case PlayerErrorOpeningFile:
        return QStringLiteral("Error opening file");
    default:
        return {};
    }
}

// paused_ changes only when the device accepts the pause; PlayUnPause does the same for restart.
std::int32_t cPlayer::PlayPause()
{
    const std::int32_t status = device_.pause();
    if (status == WaveOutOk)
        paused_ = true;
    return status;
}

std::int32_t cPlayer::PlayUnPause()
{
    const std::int32_t status = device_.restart();
    if (status == WaveOutOk)
        paused_ = false;
    return status;
}

std::int32_t cPlayer::Init(const QString& /*unused*/)
{
    // done_ set means no playback is running; receiving_ lets the device handlers act.
    done_ = true;
    receiving_ = true;
    // A second Init adds a second set behind the first; the first still wins.
    for (auto& decoder : makeDecoderList())
        decoders_.push_back(std::move(decoder));
    return 0;
}

std::int32_t cPlayer::DeInit()
{
    if (IsPlaying())
        PlayStop();
    receiving_ = false;
    // With its messages no longer heard the device would never close: close it now,
    // so the sound card is not held by a control that has let go.
    if (device_.isOpen()) {
        // deviceClosed returns early once receiving_ is false, so the release and the flags it
        // would set are done here instead.
        device_.abandon();
        releasePlayback();
        playing_ = false;
        done_ = true;
    }
    current_ = nullptr;
    return 0;
}

std::int32_t cPlayer::OpenAudioFile(const QString& strFile)
{
    // A disc track has no file of its own: its name exists when its drive or image does.
    if (!FileExists(strFile) && !parseCdTrackName(strFile)) {
        emit Err(QString(), 1, QStringLiteral("File doen't exist"));
        return OpenFileMissing;
    }
    // The previous source is closed before a decoder is chosen, so any failure below leaves no
    // earlier file open.
    if (current_) {
        current_->CloseSource();
        current_ = nullptr;
    }
    cSoundSTRM* chosen = decoderForFile(decoders_, strFile);
    if (!chosen) {
        emit Err(QString(), 1, QStringLiteral("Format not supported"));
        return OpenFormatNotSupported;
    }
    current_ = chosen;
    if (current_->OpenSource(strFile) != 0) {
        emit Err(QString(), 1, QStringLiteral("Could not open file"));
        return OpenDecoderFailed;
    }
    // A header asking for a format no device plays (a damaged or hostile file) is
    // refused here, before the converter sizes anything from it.
    if (!isPlayableFormat(WaveFormat::fromBytes(current_->WFXPointer(), current_->WFXSize()))) {
        current_->CloseSource();
        current_ = nullptr;
        emit Err(QString(), 1, QStringLiteral("Format not supported"));
        return OpenFormatNotSupported;
    }
    return OpenOk;
}

// lBufferSize is ignored. Returns PlayerAlreadyPlaying, an OpenAudioFile code, 5 for a failed
// conversion, or a device status.
std::int32_t cPlayer::PlayStart(const QString& sAudioFile, std::int32_t DeviceIndex, std::int32_t /*lBufferSize*/)
{
    if (playing_)
        return PlayerAlreadyPlaying;
    // Starts one slot before 0, so the first WindowProcOut advances to slot 0: (RingSlots - 1 + 1)
    // % RingSlots.
    bufferIndex_ = RingSlots - 1;
    const std::int32_t opened = OpenAudioFile(sAudioFile);
    if (opened != OpenOk)
        return opened;
    currentFile_ = sAudioFile;
    const std::int32_t started = StartPlayAudio(DeviceIndex);
    if (started != 0)
        return started;
    playing_ = true;
    done_ = false;
    return 0;
}

std::int32_t cPlayer::StartPlayAudio(std::int32_t DeviceIndex)
{
    // The converter gets this player as its callback and may choose 8-bit output, since Force16Bit
    // is false; the device format follows the converter's output.
    converter_ = std::make_unique<cPCM>();
    if (!converter_->InitConversion(*current_, this, false)) {
        converter_.reset();
        emit Err(QStringLiteral("InitConversion"), 5, QStringLiteral("Can't init conversion"));
        return 5;
    }
    const WaveFormat format = MakePCMFormat(std::uint32_t(converter_->OutputSamplerate()),
                                            std::uint16_t(converter_->OutputChannels()),
                                            std::uint16_t(converter_->OutputBitsPerSample()));
    for (auto& slot : slots_)
        slot.assign(BufferSamples, 0);
    // The default device is the first of the list.
    const int device = DeviceIndex < 0 ? 0 : DeviceIndex;
    // Opens the device for the whole ring, RingSlots buffers of BufferBytes each. A failure at
    // open or at any header abandons the device and drops the converter.
    std::int32_t status = device_.open(device, format, RingSlots * BufferBytes);
    for (int slot = 0; status == WaveOutOk && slot < RingSlots; ++slot)
        status = device_.prepareHeader(slot);
    if (status != WaveOutOk) {
        device_.abandon();
        converter_.reset();
        return status;
    }
    // Counts the slots returned after the converter runs dry; WindowProcOut stops playback when
    // the count reaches RingSlots.
    drainedCount_ = 0;
    // Posted, not called: PlayStart returns before the first buffer is filled.
    for (int slot = 0; slot < RingSlots; ++slot)
        device_.postDone(slot);
    audioData_.reserve(BufferSamples);
    // audioData_ starts as AudioDataStartSamples zeros and later holds a copy of the last buffer
    // queued.
    audioData_.assign(AudioDataStartSamples, 0);
    moreData_ = true;
    paused_ = false;
    return 0;
}

void cPlayer::WindowProcOut(int /*slot*/)
{
    if (!receiving_)
        return;
    // Once no more data is queued, each returned slot is only counted, so the device closes only
    // after the last queued buffer has played.
    if (!moreData_) {
        if (++drainedCount_ == RingSlots)
            StopPlayProc();
        return;
    }
    // Buffers come back in the order they were queued, so the next one in the ring
    // is the one returned.
    bufferIndex_ = (bufferIndex_ + 1) % RingSlots;
    std::vector<std::int16_t>& data = slots_[std::size_t(bufferIndex_)];
    std::int32_t status = device_.unprepareHeader(bufferIndex_);
    if (status != WaveOutOk)
        emit Err(QStringLiteral("WindowProcOut:waveOutUnprepareHeader"), status, ErrorTextOut(status));
    bytesReturned_ = 0;
    if (converter_)
        converter_->GetSamples(data.data(), BufferBytes, bytesReturned_);
    // Only a short buffer means the converter has nothing more: what it still held
    // when the decoder reported its end has been played out by then.
    if (bytesReturned_ < BufferBytes)
        moreData_ = false;
    audioData_ = data;
    status = device_.prepareHeader(bufferIndex_);
    if (status != WaveOutOk)
        emit Err(QStringLiteral("WindowProcOut:waveOutPrepareHeader"), status, ErrorTextOut(status));
    // The byte count may be below BufferBytes or even zero; the last argument marks the file's
    // final buffer.
    status = device_.write(bufferIndex_, data.data(), bytesReturned_, !moreData_);
    if (status != WaveOutOk)
        emit Err(QStringLiteral("WindowProcOut:waveOutWrite"), status, ErrorTextOut(status));
}

// Runs once every slot is back: unprepares all of them, closes the device and clears playing_. A
// close failure reports errno as its description.
void cPlayer::StopPlayProc()
{
    moreData_ = false;
    for (int slot = 0; slot < RingSlots; ++slot) {
        const std::int32_t status = device_.unprepareHeader(slot);
        if (status != WaveOutOk)
            emit Err(QStringLiteral("StopPlayProc:waveOutUnprepareHeader :hdr(%1)").arg(slot), status,
                     ErrorTextOut(status));
    }
    const std::int32_t status = device_.close();
    if (status != WaveOutOk)
        emit Err(QStringLiteral("StopPlayProc:waveOutClose"), status, decimal(errno));
    playing_ = false;
}

std::int32_t cPlayer::StopPlayAudio()
{
    // Cleared before the reset so the buffers the reset hands back are counted in WindowProcOut,
    // whose last count runs StopPlayProc.
    moreData_ = false;
    const std::int32_t status = device_.reset();
    if (status != WaveOutOk)
        emit Err(QStringLiteral("StopPlayAudio:waveOutReset"), status, decimal(errno));
    return status;
}

// The source and converter are released at once; playing_ is cleared only later, by StopPlayProc,
// when the slots have come back.
std::int32_t cPlayer::PlayStop()
{
    if (!IsPlaying())
        return 0;
    const std::int32_t status = StopPlayAudio();
    releasePlayback();
    return status;
}

// current_ is left set, so the Info_ members still answer for the stopped file.
void cPlayer::releasePlayback()
{
    if (current_)
        current_->CloseSource();
    if (converter_)
        converter_->CloseConverter();
    converter_.reset();
}

// Ignored after DeInit; otherwise releases playback and tells the host through DonePlayEvent.
void cPlayer::deviceClosed()
{
    if (!receiving_)
        return;
    releasePlayback();
    done_ = true;
    emit DonePlayEvent();
}

void cPlayer::deviceFailed(const QString& description)
{
    // Reported with WaveOutError and the device's description. The reset runs only while a
    // playback holds the open device.
    emit Err(QStringLiteral("WaveOut"), WaveOutError, description);
    // The card is gone: hand every buffer back so the playback ends as after a stop.
    if (playing_ && device_.isOpen())
        StopPlayAudio();
}

// Tags are cleared before any check, so a failed call leaves them all empty. The last three
// letters, in any case, pick the comment key: OGG uses "description", while MP3, APE and WMA use
// "comment". Any other ending returns 0 without reading tags.
std::int32_t cPlayer::GetID3Tags(const QString& strFile)
{
    tagArtist_.clear();
    tagAlbum_.clear();
    tagTitle_.clear();
    tagSongYear_.clear();
    tagGenre_.clear();
    tagComment_.clear();
    tagTrackNumber_.clear();
    const QString ending = strFile.right(3).toUpper();
    QString commentKey;
    if (ending == QLatin1String("OGG"))
        commentKey = QStringLiteral("description");
    else if (ending == QLatin1String("MP3") || ending == QLatin1String("APE") || ending == QLatin1String("WMA"))
        commentKey = QStringLiteral("comment");
    if (!requireStream("GetID3Tags"))
        return NoObject;
    if (commentKey.isEmpty())
        return 0;
    // Names are compared in lower case; a name that appears twice keeps the later value.
    for (const StrmTag& tag : current_->Info().Tags()) {
        const QString name = tag.TagName().toLower();
        if (name == QLatin1String("artist"))
            tagArtist_ = tag.TagValue();
        else if (name == QLatin1String("album"))
            tagAlbum_ = tag.TagValue();
        else if (name == QLatin1String("title"))
            tagTitle_ = tag.TagValue();
        else if (name == QLatin1String("year"))
            tagSongYear_ = tag.TagValue();
        else if (name == QLatin1String("tracknumber"))
            tagTrackNumber_ = tag.TagValue();
        else if (name == QLatin1String("genre"))
            tagGenre_ = tag.TagValue();
        else if (name == commentKey)
            tagComment_ = tag.TagValue();
    }
    return 0;
}

std::int32_t cPlayer::PositionGet()
{
    if (!current_)
        return 0;
    // Divides the position by 1000 and rounds half away from zero, so 1500 gives 2.
    return std::int32_t(std::lround(current_->Info().position() / 1000.0));
}

std::int32_t cPlayer::PositionSet(std::int32_t lPosition)
{
    if (!current_)
        return 0;
    // lPosition is passed in seconds mode; the call always returns 0.
    std::int32_t mode = SeekSeconds;
    current_->SeekTo(lPosition, mode);
    return 0;
}

QString cPlayer::GetSecondsAsTimeString(std::int32_t Seconds)
{
    const auto floorDiv = [](std::int64_t a, std::int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
    };
    // 3725 gives hours 1, minutes 62 - 60 = 2 and seconds 5, so "1:02:05". Hours are not padded,
    // so 90000 gives "25:00:00".
    const std::int64_t hours = floorDiv(Seconds, 3600);
    const std::int64_t minutes = floorDiv(Seconds, 60) - hours * 60;
    const std::int64_t seconds = Seconds % 60;
    const auto twoDigits = [](std::int64_t v) {
        return v < 0 ? QStringLiteral("-%1").arg(-v, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    };
    return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

std::int32_t cPlayer::GetDetailsDevice(std::int32_t DeviceIndex, std::int32_t iInOut,
                                       AudioDeviceDetails& DeviceDetails)
{
    // Any value other than AUDIOOUT reads the input list, whereas NumOfAudioDevices counts inputs
    // only for AUDIOIN.
    const QList<AudioDeviceInfo> devices = iInOut == AUDIOOUT ? output_.outputDevices() : output_.inputDevices();
    if (DeviceIndex < 0 || DeviceIndex >= devices.size()) {
        // An index outside the list gives an empty name, driver "0", no channels or formats, and
        // WaveOutBadDeviceId.
        DeviceDetails = {QString(), QStringLiteral("0"), 0, 0};
        return WaveOutBadDeviceId;
    }
    const AudioDeviceInfo& d = devices.at(DeviceIndex);
    const int nul = d.name.indexOf(QChar(0));
    // The name is cut at its first NUL character, if it has one.
    DeviceDetails.DeviceName = nul < 0 ? d.name : d.name.left(nul);
    DeviceDetails.DeviceDriver = QString::number(d.driverVersion);
    DeviceDetails.DeviceChannels = std::int16_t(d.maxChannels);
    DeviceDetails.DeviceFormat = (d.maxChannels >= 1 ? MonoFormats : 0) | (d.maxChannels >= 2 ? StereoFormats : 0);
    return 0;
}

std::int32_t cPlayer::NumOfAudioDevices(std::int32_t iInOut)
{
    return std::int32_t(iInOut == AUDIOIN ? output_.inputDevices().size() : output_.outputDevices().size());
}

// The converter calls this with each 16-bit block because the player is its callback; the blocks
// are not used here.
void cPlayer::Samples(const std::int16_t*, std::int32_t, std::int16_t) {}

} // namespace aurivo
