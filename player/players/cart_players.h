#pragma once

#include "player/players/deck_engine.h"

#include <QObject>
#include <QString>

#include <array>

namespace zarvo {

// The cart wrappers: the only way the carts reach their decks (wmpcart(0..8)). Each
// cart keeps the state it was last given, and its length cache spares the probe deck
// a measurement on every tick.
class CartPlayers : public QObject
{
    Q_OBJECT
public:
    enum State : int {
        Stopped = 1,
        Paused = 2,
        Playing = 3,
        // Stream carts only.
        WaitingForConnection = 7,
        PressPlayToConnect = 10,
    };

    static constexpr int kCartCount = kCartDeckCount;
    static inline const QString kReturnName = QStringLiteral("*Ret*");

    explicit CartPlayers(DeckEngine& engine, QObject* parent = nullptr);

    DeckEngine& engine() { return engine_; }

    void Cart_player_open(int cart);
    // "*Ret*" returns the loaded name; any other text loads it, stops the deck and
    // returns the name.
    QString Cart_player_filename(int cart, const QString& name);
    void Cart_player_play(int cart);
    void Cart_player_pause(int cart);
    void Cart_player_stop(int cart);
    void Cart_player_Cancel(int cart);
    void Cart_player_volume(int cart, int level);
    // pos -1 reads, anything else seeks there; returns the position.
    double Cart_player_currentposition(int cart, double pos);
    int Cart_player_playstate(int cart) const;
    void setPlaystate(int cart, int state);
    // The length of the loaded file, measured on the probe deck once per file.
    double Cart_player_duration(int cart);

private:
    static int deckOf(int cart) { return kFirstCartDeck + cart; }
    static bool isCart(int cart) { return cart >= 0 && cart < kCartCount; }
    void onEndOfMedia(int deck);
    void onPlaybackStarted(int deck);

    struct LengthCache
    {
        QString fileName; // in capitals
        double length = 0;
    };

    DeckEngine& engine_;
    std::array<int, kCartCount> state_{};
    std::array<LengthCache, kCartCount> lengths_{};
};

} // namespace zarvo
