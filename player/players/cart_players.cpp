/*
 * Wraps the engine's cart decks, numbered from kFirstCartDeck, behind per-cart calls that ignore
 * any cart outside 0..kCartCount-1. Loading, playing, pausing and stopping record their effect in
 * state_, which is what Cart_player_playstate reports. The engine's end-of-media and
 * playback-started signals keep state_ in step when a deck changes on its own. Lengths are
 * measured by loading the same file on the probe deck, and are cached per cart by upper-cased file
 * name.
 */
#include "player/players/cart_players.h"

namespace zarvo {

CartPlayers::CartPlayers(DeckEngine& engine, QObject* parent) : QObject(parent), engine_(engine)
{
    // Every cart starts Stopped, because the array's zero fill is not a State value.
    state_.fill(Stopped);
    connect(&engine_, &DeckEngine::endOfMedia, this, &CartPlayers::onEndOfMedia);
    connect(&engine_, &DeckEngine::playbackStarted, this, &CartPlayers::onPlaybackStarted);
}

void CartPlayers::Cart_player_open(int cart)
{
    if (isCart(cart))
        state_[size_t(cart)] = Stopped;
}

QString CartPlayers::Cart_player_filename(int cart, const QString& name)
{
    if (!isCart(cart))
        return QString();
    // Asking with kReturnName only reads the name and leaves the deck as it is.
    if (name == kReturnName)
        return engine_.fileName(deckOf(cart));
    // Any other name, including an empty one, is loaded and the deck stopped, so the cart is
    // Stopped whatever it was doing.
    engine_.setFileName(deckOf(cart), name);
    engine_.stop(deckOf(cart));
    state_[size_t(cart)] = Stopped;
    return name;
}

void CartPlayers::Cart_player_play(int cart)
{
    if (!isCart(cart))
        return;
    engine_.play(deckOf(cart));
    state_[size_t(cart)] = Playing;
}

void CartPlayers::Cart_player_pause(int cart)
{
    if (!isCart(cart))
        return;
    engine_.pause(deckOf(cart));
    state_[size_t(cart)] = Paused;
}

void CartPlayers::Cart_player_stop(int cart)
{
    Cart_player_Cancel(cart);
}

void CartPlayers::Cart_player_Cancel(int cart)
{
    if (!isCart(cart))
        return;
    engine_.stop(deckOf(cart));
    state_[size_t(cart)] = Stopped;
}

void CartPlayers::Cart_player_volume(int cart, int level)
{
    // The level is clamped to kSilentVolume..kFullVolume before it reaches the engine.
    if (isCart(cart))
        engine_.setVolume(deckOf(cart), std::clamp(level, kSilentVolume, kFullVolume));
}

double CartPlayers::Cart_player_currentposition(int cart, double pos)
{
    if (!isCart(cart))
        return 0;
    // -1 is the read sentinel; any other value is passed to setPosition unchecked.
    if (pos != -1)
        engine_.setPosition(deckOf(cart), pos);
    return engine_.position(deckOf(cart));
}

int CartPlayers::Cart_player_playstate(int cart) const
{
    return isCart(cart) ? state_[size_t(cart)] : Stopped;
}

void CartPlayers::setPlaystate(int cart, int state)
{
    if (isCart(cart))
        state_[size_t(cart)] = state;
}

double CartPlayers::Cart_player_duration(int cart)
{
    if (!isCart(cart))
        return 0;
    const QString name = engine_.fileName(deckOf(cart));
    LengthCache& cache = lengths_[size_t(cart)];
    // The comparison ignores case, so the same path in other capitals reuses the cached length; a
    // different file, even an empty name, is measured afresh on kProbeDeck, replacing whatever
    // that deck held.
    if (name.toUpper() != cache.fileName) {
        engine_.setFileName(kProbeDeck, name);
        cache.length = engine_.length(kProbeDeck);
        cache.fileName = name.toUpper();
    }
    return cache.length;
}

void CartPlayers::onEndOfMedia(int deck)
{
    // Deck numbers map back to carts by subtracting kFirstCartDeck, so deck kFirstCartDeck+3 is
    // cart 3; signals from other decks fall outside the range and are ignored.
    const int cart = deck - kFirstCartDeck;
    if (!isCart(cart))
        return;
    // Stopping rewinds, so that the re-armed cart plays its item again in full.
    engine_.stop(deck);
    state_[size_t(cart)] = Stopped;
}

void CartPlayers::onPlaybackStarted(int deck)
{
    const int cart = deck - kFirstCartDeck;
    if (isCart(cart))
        state_[size_t(cart)] = Playing;
}

} // namespace zarvo
