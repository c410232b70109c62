#pragma once

#include "player/players/deck_engine.h"

#include <array>
#include <cstdint>
#include <memory>

namespace aurivo {
class AudioOutput;
class OwnerEventQueue;
} // namespace aurivo

namespace zarvo {

class Deck;

// The real engine: fourteen decks over Aurivo's decoders and output layer. Decks on
// one device are mixed by that device's mixer, so two of them overlap for a
// cross-fade. Every call returns at once: decoding and seeking run on each deck's
// worker, and the end of a file reaches the window thread as a queued event.
class AudioDeckEngine : public DeckEngine
{
    Q_OBJECT
public:
    // `output` must outlive the engine; nullptr gives decks that load and measure
    // files but stay silent.
    explicit AudioDeckEngine(aurivo::AudioOutput* output, QObject* parent = nullptr);
    ~AudioDeckEngine() override;

    void setFileName(int deck, const QString& path) override;
    QString fileName(int deck) const override;
    double length(int deck) const override;
    void play(int deck) override;
    void pause(int deck) override;
    void stop(int deck) override;
    double position(int deck) const override;
    void setPosition(int deck, double seconds) override;
    void setVolume(int deck, int hundredthsOfDecibel) override;
    void setOutputDevice(int deck, int deviceIndex) override;
    QStringList outputDeviceNames() const override;
    QStringList inputDeviceNames() const override;
    bool armStart(int deck, int leader, double leaderSeconds) override;
    void cancelStart(int deck) override;
    void setFade(int deck, double startSeconds, double lengthSeconds, double fromLevel, double toLevel) override;
    void clearFade(int deck) override;
    aurivo::OutputLevels outputLevels(int deviceIndex) const override;
    int outputDevice(int deck) const override;

signals:
    // A deck's output device could not be opened or failed while playing.
    void deviceError(const QString& description);

private:
    Deck* deckAt(int deck) const;
    void deckEnded(int deck, std::uint64_t request);

    aurivo::AudioOutput* output_;
    aurivo::OwnerEventQueue* events_ = nullptr;
    std::array<std::unique_ptr<Deck>, kDeckCount> decks_;
};

} // namespace zarvo
