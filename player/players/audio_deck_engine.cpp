#include "player/players/audio_deck_engine.h"

#include "aurivo/output/audio_output.h"
#include "player/players/deck.h"

namespace zarvo {

namespace {

constexpr int kEndPollMs = 10;

} // namespace

AudioDeckEngine::AudioDeckEngine(aurivo::AudioOutput* output, QObject* parent) : DeckEngine(parent), output_(output)
{
    for (int i = 0; i < kDeckCount; ++i)
        // The probe only measures lengths and is never heard.
        decks_[size_t(i)] = std::make_unique<Deck>(i == kProbeDeck ? nullptr : output_, 0);
    connect(&endPoll_, &QTimer::timeout, this, &AudioDeckEngine::pollEnded);
    endPoll_.start(kEndPollMs);
}

AudioDeckEngine::~AudioDeckEngine() = default;

Deck* AudioDeckEngine::deckAt(int deck) const
{
    return deck >= 0 && deck < kDeckCount ? decks_[size_t(deck)].get() : nullptr;
}

void AudioDeckEngine::setFileName(int deck, const QString& path)
{
    if (Deck* d = deckAt(deck))
        d->load(path);
}

QString AudioDeckEngine::fileName(int deck) const
{
    const Deck* d = deckAt(deck);
    return d ? d->fileName() : QString();
}

double AudioDeckEngine::length(int deck) const
{
    const Deck* d = deckAt(deck);
    return d ? d->lengthSeconds() : 0;
}

void AudioDeckEngine::play(int deck)
{
    Deck* d = deckAt(deck);
    if (!d || d->fileName().isEmpty())
        return;
    const bool starting = !d->isPlaying();
    d->play();
    if (starting)
        emit playbackStarted(deck, d->fileName());
}

void AudioDeckEngine::pause(int deck)
{
    if (Deck* d = deckAt(deck))
        d->pause();
}

void AudioDeckEngine::stop(int deck)
{
    if (Deck* d = deckAt(deck))
        d->pause();
}

double AudioDeckEngine::position(int deck) const
{
    const Deck* d = deckAt(deck);
    return d ? d->positionSeconds() : 0;
}

void AudioDeckEngine::setPosition(int deck, double seconds)
{
    if (Deck* d = deckAt(deck))
        d->seek(seconds);
}

void AudioDeckEngine::setVolume(int deck, int hundredthsOfDecibel)
{
    if (Deck* d = deckAt(deck))
        d->setVolume(hundredthsOfDecibel);
}

void AudioDeckEngine::setOutputDevice(int deck, int deviceIndex)
{
    if (deck == kProbeDeck)
        return;
    if (Deck* d = deckAt(deck))
        d->setDevice(deviceIndex);
}

QStringList AudioDeckEngine::outputDeviceNames() const
{
    QStringList names;
    if (output_)
        for (const auto& device : output_->outputDevices())
            names << device.name;
    if (names.isEmpty())
        names << QStringLiteral("Default");
    return names;
}

QStringList AudioDeckEngine::inputDeviceNames() const
{
    QStringList names;
    if (output_)
        for (const auto& device : output_->inputDevices())
            names << device.name;
    return names;
}

void AudioDeckEngine::pollEnded()
{
    for (int i = 0; i < kDeckCount; ++i) {
        if (decks_[size_t(i)]->takeEnded())
            emit endOfMedia(i);
        const QString error = decks_[size_t(i)]->deviceError();
        if (!error.isEmpty() && error != reportedErrors_[size_t(i)]) {
            reportedErrors_[size_t(i)] = error;
            emit deviceError(QStringLiteral("Deck %1: %2").arg(i).arg(error));
        }
    }
}

} // namespace zarvo
