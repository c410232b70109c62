#pragma once

#include "aurivo/output/output_levels.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace zarvo {

// Deck numbers: player p owns decks 2p and 2p + 1, the probe measures lengths, cart i
// (0..8) plays on kFirstCartDeck + i.
inline constexpr int kPlayerDeckCount = 4;
inline constexpr int kProbeDeck = 4;
inline constexpr int kFirstCartDeck = 5;
inline constexpr int kCartDeckCount = 9;
inline constexpr int kDeckCount = kFirstCartDeck + kCartDeckCount;

// Volumes are hundredths of a decibel: 0 full, -10000 silent.
inline constexpr int kSilentVolume = -10000;
inline constexpr int kFullVolume = 0;

// What the players and carts need from a playback engine: one set of operations per
// deck. Every call comes from the UI thread, and the events arrive on it too.
class DeckEngine : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~DeckEngine() override;

    // Loads the file ready to play, stopped at its start; empty text unloads. A file
    // that cannot be opened leaves the deck empty (fileName() empty, length() 0).
    virtual void setFileName(int deck, const QString& path) = 0;
    virtual QString fileName(int deck) const = 0;
    // Seconds; 0 when nothing is loaded.
    virtual double length(int deck) const = 0;
    virtual void play(int deck) = 0;
    // Keeps the position.
    virtual void pause(int deck) = 0;
    // Ends playback and rewinds to the start.
    virtual void stop(int deck) = 0;
    virtual double position(int deck) const = 0;
    virtual void setPosition(int deck, double seconds) = 0;
    virtual void setVolume(int deck, int hundredthsOfDecibel) = 0;
    // An index into outputDeviceNames().
    virtual void setOutputDevice(int deck, int deviceIndex) = 0;
    virtual QStringList outputDeviceNames() const = 0;
    virtual QStringList inputDeviceNames() const = 0;

    // Timing handed to the engine, so that sound starts and fades on exact frames
    // rather than on the tick that notices. An engine without it keeps the defaults:
    // the tick then starts and fades the decks itself.
    //
    // Starts stopped `deck` on the output frame on which `leader` reaches
    // `leaderSeconds`; false when it cannot be armed.
    virtual bool armStart(int deck, int leader, double leaderSeconds);
    // Disarms a start not yet heard (one heard already is stopped and put back).
    virtual void cancelStart(int deck);
    // Fades `deck` from its position `startSeconds` over `lengthSeconds` along the
    // shaped curve, between two levels in hundredths of a decibel; the deck's own
    // volume still caps it.
    virtual void setFade(int deck, double startSeconds, double lengthSeconds, double fromLevel, double toLevel);
    virtual void clearFade(int deck);
    // What output device `deviceIndex` (an index into outputDeviceNames()) has just
    // played: peak and RMS of its last ~50 ms window. For meters and the dead-air
    // guard; cheap and safe to call from the window thread at any rate.
    virtual aurivo::OutputLevels outputLevels(int deviceIndex) const;
    // The output device a deck is routed to.
    virtual int outputDevice(int deck) const;

signals:
    // The deck played its file to the end.
    void endOfMedia(int deck);
    // Playback of the deck began (carts show it).
    void playbackStarted(int deck, const QString& fileName);
};

} // namespace zarvo
