/*
 * Routes each deck-numbered call of DeckEngine to one of kDeckCount Deck objects. Every deck is
 * built with the shared output, or with none for the probe deck, and with callbacks for end of
 * file and device errors. The callbacks only post to the engine's event queue, and the posted work
 * then runs deckEnded or emits deviceError on the engine's thread. A deck number outside the range
 * makes a call do nothing or return an empty or zero value.
 */
#include "player/players/audio_deck_engine.h"

#include "aurivo/output/audio_output.h"
#include "aurivo/output/owner_event_queue.h"
#include "player/players/deck.h"

namespace zarvo {

AudioDeckEngine::AudioDeckEngine(aurivo::AudioOutput* output, QObject* parent) : DeckEngine(parent), output_(output)
{
    // The workers' events come back through one queue: in order, on this thread, and
    // dropped with the engine.
    events_ = new aurivo::OwnerEventQueue(this);
    for (int i = 0; i < kDeckCount; ++i) {
        Deck::Events events;
        // The deck number and the request id are copied into the posted closure, so the queued
        // event still names its deck and request after the callback returns.
        events.ended = [this, i](std::uint64_t request) { events_->post([this, i, request] { deckEnded(i, request); }); };
        events.deviceError = [this, i](const QString& description) {
            events_->post([this, i, description] {
                emit deviceError(QStringLiteral("Deck %1: %2").arg(i).arg(description));
            });
        };
        // The probe only measures lengths and is never heard.
        decks_[size_t(i)] = std::make_unique<Deck>(i == kProbeDeck ? nullptr : output_, 0, std::move(events));
    }
}

AudioDeckEngine::~AudioDeckEngine()
{
    // The workers stop before the queue they post to goes.
    for (auto& deck : decks_)
        deck.reset();
}

void AudioDeckEngine::deckEnded(int deck, std::uint64_t request)
{
    // endOfMedia is emitted only when the deck's takeEnded accepts this request id.
    if (decks_[size_t(deck)]->takeEnded(request))
        emit endOfMedia(deck);
}

Deck* AudioDeckEngine::deckAt(int deck) const
{
    // Any number outside 0 to kDeckCount - 1 gives nullptr, which every public call checks for.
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
    // A deck with no file loaded ignores play.
    if (!d || d->fileName().isEmpty())
        return;
    // playbackStarted is reported only for a start from not playing, so play on a deck that is
    // already playing does not report it again.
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
        d->stop();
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
    // The probe deck was built without an output, so it never takes a device.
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
    // The output list is never empty: with no output layer or no devices it offers one "Default"
    // entry. The input list may be empty.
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

bool AudioDeckEngine::armStart(int deck, int leader, double leaderSeconds)
{
    Deck* d = deckAt(deck);
    Deck* l = deckAt(leader);
    // A deck cannot follow itself or an unknown deck, and a deck with no file is never armed. Only
    // when all of these hold does the deck's own armStart decide.
    return d && l && d != l && !d->fileName().isEmpty() && d->armStart(*l, leaderSeconds);
}

void AudioDeckEngine::cancelStart(int deck)
{
    if (Deck* d = deckAt(deck))
        d->cancelStart();
}

void AudioDeckEngine::setFade(int deck, double startSeconds, double lengthSeconds, double fromLevel, double toLevel)
{
    if (Deck* d = deckAt(deck))
        d->setFade(startSeconds, lengthSeconds, fromLevel, toLevel);
}

void AudioDeckEngine::clearFade(int deck)
{
    if (Deck* d = deckAt(deck))
        d->clearFade();
}

aurivo::OutputLevels AudioDeckEngine::outputLevels(int deviceIndex) const
{
    // Without an output layer the levels are default-constructed.
    return output_ ? output_->levels(deviceIndex) : aurivo::OutputLevels{};
}

int AudioDeckEngine::outputDevice(int deck) const
{
    const Deck* d = deckAt(deck);
    // An unknown deck reports device 0.
    return d ? d->deviceIndex() : 0;
}

} // namespace zarvo
