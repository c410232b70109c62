#pragma once

#include "player/players/deck_engine.h"

#include <QObject>
#include <QString>

#include <array>

namespace zarvo {

// The only way the players reach their decks (0..3, and 4 for the probe). Each player
// deck keeps the state the players last gave it, because the players decide from that
// recorded state, never from the engine's own, whether a deck still has to be started,
// paused or stopped. A deck's end of media is recorded as stopped.
class MediaPlayers : public QObject
{
    Q_OBJECT
public:
    enum PlayState : int { StateStopped = 0, StatePaused = 1, StatePlaying = 2 };

    explicit MediaPlayers(DeckEngine& engine, QObject* parent = nullptr);

    DeckEngine& engine() { return engine_; }

    void media_player_play(int deck);
    void media_player_pause(int deck);
    void media_player_stop(int deck);
    // The recorded state; 0 for the probe or a deck outside 0..3.
    int media_player_playstate(int deck) const;
    // Whether the deck was paused in the middle of playing its file, so that playing
    // it again goes on with the same play rather than beginning one.
    bool pausedWhilePlaying(int deck) const;
    void media_player_Cancel(int deck);
    // "*Ret*" returns the loaded name; any other text loads it and returns it.
    QString media_player_filename(int deck, const QString& name);
    // pos -1 reads; anything else seeks there. Returns the position.
    double media_player_currentposition(int deck, double pos);
    double media_player_duration(int deck) const;
    // Stores the level and applies it unless the deck is muted.
    void media_player_volume(int deck, int level);
    // Silences the deck, or gives it back its stored level.
    void media_player_mute(int deck, bool on);
    bool isMuted(int deck) const;

signals:
    // A player deck reached the end of its file (already recorded as stopped).
    void deckEnded(int deck);

private:
    static bool isPlayerDeck(int deck) { return deck >= 0 && deck < kPlayerDeckCount; }
    static bool isKnownDeck(int deck) { return deck >= 0 && deck <= kProbeDeck; }
    void onEndOfMedia(int deck);
    void record(int deck, int state);

    DeckEngine& engine_;
    std::array<int, kPlayerDeckCount> recorded_{};
    std::array<bool, kPlayerDeckCount> pausedWhilePlaying_{};
    std::array<int, kProbeDeck + 1> storedVolume_{};
    std::array<bool, kProbeDeck + 1> muted_{};
};

} // namespace zarvo
