#include "player/players/deck_source.h"

#include "aurivo/decoders/dec_ogg.h"
#include "aurivo/decoders/dec_wma_mp3.h"
#include "aurivo/decoders/played_channels.h"
#include "aurivo/decoders/stream_status.h"
#include "aurivo/decoders/wave_format.h"

#include <QFileInfo>

#include <cmath>

namespace zarvo {

using aurivo::FfmpegAudioReader;

namespace {

// How far the float reader's length may be from the decoder's (an MP3 counted both ways
// agrees to the sample; a Vorbis file to a packet).
constexpr double kLengthAgreement = 0.1;

} // namespace

DeckSource::~DeckSource()
{
    close();
}

void DeckSource::close()
{
    converter_.CloseConverter();
    prepared_ = false;
    ready_ = false;
    if (decoder_)
        decoder_->CloseSource();
    decoder_ = nullptr;
    floatReader_.reset();
    floatTried_ = false;
    stream_ = false;
    lengthSeconds_ = 0;
    lengthFromHeader_ = false;
    atEnd_ = true;
}

bool DeckSource::open(const QString& path, LengthRule length)
{
    close();
    if (decoders_.empty())
        decoders_ = aurivo::makeDecoderList();
    if (QFileInfo(path).suffix().isEmpty())
        return false;
    aurivo::cSoundSTRM* candidate = aurivo::decoderForFile(decoders_, path);
    if (!candidate)
        return false;
    auto* ffmpegDecoder = dynamic_cast<aurivo::DecWMAMP3*>(candidate);
    if (ffmpegDecoder)
        ffmpegDecoder->setLengthRule(length);
    if (candidate->OpenSource(path) != 0)
        return false;
    // The header gives the length and the rate and channels the converter will give
    // (it keeps both); the converter itself is opened by prepare(), later.
    const double seconds = candidate->Info().Duration() / 1000.0;
    const std::uint8_t* header = candidate->WFXPointer();
    const int headerSize = header ? candidate->WFXSize() : 0;
    const aurivo::WaveFormat format = headerSize >= aurivo::WaveFormat::FixedSize
                                          ? aurivo::WaveFormat::fromBytes(header, headerSize)
                                          : aurivo::WaveFormat{};
    if (seconds <= 0 || headerSize < aurivo::WaveFormat::FixedSize || !aurivo::cPCM::CanConvert(*candidate)) {
        candidate->CloseSource();
        return false;
    }
    decoder_ = candidate;
    path_ = path;
    lengthSeconds_ = seconds;
    lengthFromHeader_ = ffmpegDecoder && length == LengthRule::FromHeader;
    sampleRate_ = int(format.samplesPerSec);
    channels_ = aurivo::playedChannels(format.channels);
    atEnd_ = false;
    return true;
}

bool DeckSource::openStream(const QString& address, const std::atomic<bool>* abort)
{
    close();
    auto reader = std::make_unique<FfmpegAudioReader>();
    if (reader->openStream(address, kStreamTimeoutSeconds, abort) != FfmpegAudioReader::OpenResult::Ok)
        return false;
    reader->setSampleWidth(FfmpegAudioReader::SampleWidth::F32);
    path_ = address;
    sampleRate_ = reader->sampleRate();
    channels_ = reader->channels();
    floatReader_ = std::move(reader);
    floatTried_ = true;
    stream_ = true;
    atEnd_ = false;
    return true;
}

bool DeckSource::wantsFloat() const
{
    // Vorbis and FFmpeg's codecs decode to float inside; PCM wider than 16 bits has
    // more than 16 bits to keep.
    return dynamic_cast<aurivo::DecOGG*>(decoder_) || dynamic_cast<aurivo::DecWMAMP3*>(decoder_)
           || decoder_->Info().bitspersample() > 16;
}

bool DeckSource::openFloatReader()
{
    if (floatTried_)
        return floatReader_ != nullptr;
    floatTried_ = true;
    if (!decoder_ || !wantsFloat())
        return false;
    auto reader = std::make_unique<FfmpegAudioReader>();
    if (reader->open(path_) != FfmpegAudioReader::OpenResult::Ok || reader->sampleRate() != sampleRate_
        || reader->channels() != channels_)
        return false;
    // FFmpeg gives a chained Ogg file the length of its last part: where its length and
    // the decoder's disagree, the decoder plays the file, through the converter.
    if (!lengthFromHeader_ && std::abs(double(reader->totalFrames()) / sampleRate_ - lengthSeconds_) > kLengthAgreement)
        return false;
    reader->setSampleWidth(FfmpegAudioReader::SampleWidth::F32);
    // The float reader counts what the header only estimated.
    if (lengthFromHeader_ && reader->totalFrames() > 0) {
        lengthSeconds_ = double(reader->totalFrames()) / sampleRate_;
        lengthFromHeader_ = false;
    }
    floatReader_ = std::move(reader);
    return true;
}

bool DeckSource::prepare()
{
    if (prepared_)
        return ready_;
    prepared_ = true;
    if (stream_)
        ready_ = floatReader_ != nullptr;
    else
        ready_ = decoder_ && (openFloatReader() || converter_.InitConversion(*decoder_, nullptr, true));
    return ready_;
}

bool DeckSource::seek(double seconds)
{
    if (!isOpen())
        return false;
    seconds = std::max(seconds, 0.0);
    atEnd_ = false;
    if (stream_) {
        atEnd_ = seconds > 0;  // a stream plays from where it is
        return !atEnd_;
    }
    // The converter or the float decoder is opened here, on the worker, never on the
    // window thread; it may also count the length the header only estimated.
    if (!prepare() || seconds >= lengthSeconds_) {
        atEnd_ = true;
        return false;
    }
    if (floatReader_) {
        if (!floatReader_->seekToFrame(std::llround(seconds * sampleRate_)))
            atEnd_ = true;
        return !atEnd_;
    }
    const auto whole = std::int32_t(std::floor(seconds));
    std::int32_t mode = aurivo::SeekSeconds;
    if (decoder_->SeekTo(whole, mode) != aurivo::StreamOk || !converter_.InitConversion(*decoder_, nullptr, true)) {
        atEnd_ = true;
        return false;
    }
    // The decoder seeks to whole seconds; the fraction is decoded and dropped.
    auto skip = std::int64_t(std::llround((seconds - whole) * sampleRate_));
    std::vector<float> scratch(size_t(4096) * size_t(channels_));
    while (skip > 0 && !atEnd_)
        skip -= read(scratch.data(), int(std::min<std::int64_t>(skip, 4096)));
    return !atEnd_;
}

int DeckSource::read(float* out, int frames)
{
    if (!isOpen() || atEnd_ || frames <= 0)
        return 0;
    if (!prepare()) {
        atEnd_ = true;
        return 0;
    }
    if (floatReader_) {
        const std::int64_t wanted = std::int64_t(frames) * channels_ * std::int64_t(sizeof(float));
        const std::int64_t got = floatReader_->read(out, wanted);
        if (got < wanted)
            atEnd_ = true;
        return int(got / (channels_ * std::int64_t(sizeof(float))));
    }
    pcm_.resize(size_t(frames) * size_t(channels_));
    const auto wanted = std::int32_t(pcm_.size() * sizeof(std::int16_t));
    std::int32_t got = 0;
    if (!converter_.GetSamples(pcm_.data(), wanted, got) || got < wanted)
        atEnd_ = true;
    const int samples = std::max(got, 0) / int(sizeof(std::int16_t));
    for (int i = 0; i < samples; ++i)
        out[i] = float(pcm_[size_t(i)]) / 32768.0f;
    return samples / channels_;
}

} // namespace zarvo
