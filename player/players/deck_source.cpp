#include "player/players/deck_source.h"

#include "aurivo/decoders/stream_status.h"

#include <QFileInfo>

#include <cmath>

namespace zarvo {

DeckSource::~DeckSource()
{
    close();
}

void DeckSource::close()
{
    converter_.CloseConverter();
    if (decoder_)
        decoder_->CloseSource();
    decoder_ = nullptr;
    lengthSeconds_ = 0;
    atEnd_ = true;
}

bool DeckSource::open(const QString& path)
{
    close();
    if (decoders_.empty())
        decoders_ = aurivo::makeDecoderList();
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension.isEmpty())
        return false;
    for (auto& candidate : decoders_) {
        if (!candidate->Extensions().join(QLatin1Char(';')).toLower().contains(extension))
            continue;
        if (candidate->OpenSource(path) != 0)
            continue;
        const double length = candidate->Info().Duration() / 1000.0;
        if (length <= 0 || !converter_.InitConversion(*candidate, nullptr, true)) {
            candidate->CloseSource();
            continue;
        }
        decoder_ = candidate.get();
        lengthSeconds_ = length;
        sampleRate_ = converter_.OutputSamplerate();
        channels_ = converter_.OutputChannels();
        atEnd_ = false;
        if (sampleRate_ <= 0 || channels_ <= 0) {
            close();
            continue;
        }
        return true;
    }
    return false;
}

bool DeckSource::seek(double seconds)
{
    if (!decoder_)
        return false;
    seconds = std::max(seconds, 0.0);
    atEnd_ = false;
    const auto whole = std::int32_t(std::floor(seconds));
    std::int32_t mode = aurivo::SeekSeconds;
    if (seconds >= lengthSeconds_ || decoder_->SeekTo(whole, mode) != aurivo::StreamOk
        || !converter_.InitConversion(*decoder_, nullptr, true)) {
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
    if (!decoder_ || atEnd_ || frames <= 0)
        return 0;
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
