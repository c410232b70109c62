/*
 * Wraps the deck engine. Each call checks the deck number, passes the command on and, for player
 * decks, records the resulting state. The probe deck takes commands but keeps no recorded state.
 * Volume and mute are kept per deck so that unmuting can restore the last level. The engine's
 * end-of-media signal becomes a recorded stop plus deckEnded.
 */
#include "player/players/media_players.h"

namespace zarvo {

MediaPlayers::MediaPlayers(DeckEngine& engine, QObject* parent) : QObject(parent), engine_(engine)
{
    connect(&engine_, &DeckEngine::endOfMedia, this, &MediaPlayers::onEndOfMedia);
}

void MediaPlayers::media_player_play(int deck)
{
    if (!isKnownDeck(deck))
        return;
    engine_.play(deck);
    if (isPlayerDeck(deck))
        record(deck, StatePlaying);
}

void MediaPlayers::record(int deck, int state)
{
    // A pause is "while playing" only when it interrupts a play; pausing a deck that
    // waits to start, or pausing twice, does not make one.
    int& recorded = recorded_[size_t(deck)];
    bool& interrupted = pausedWhilePlaying_[size_t(deck)];
    // Example: pausing while playing gives true, and a second pause keeps it true. Pausing from
    // stopped gives false, and play or stop clears it.
    if (state == StatePaused)
        interrupted = recorded == StatePlaying || (recorded == StatePaused && interrupted);
    else
        interrupted = false;
    recorded = state;
}

bool MediaPlayers::pausedWhilePlaying(int deck) const
{
    return isPlayerDeck(deck) && recorded_[size_t(deck)] == StatePaused && pausedWhilePlaying_[size_t(deck)];
}

void MediaPlayers::media_player_pause(int deck)
{
    if (!isKnownDeck(deck))
        return;
    engine_.pause(deck);
    if (isPlayerDeck(deck))
        record(deck, StatePaused);
}

void MediaPlayers::media_player_stop(int deck)
{
    if (!isKnownDeck(deck))
        return;
    engine_.stop(deck);
    if (isPlayerDeck(deck))
        record(deck, StateStopped);
}

int MediaPlayers::media_player_playstate(int deck) const
{
    return isPlayerDeck(deck) ? recorded_[size_t(deck)] : StateStopped;
}

void MediaPlayers::media_player_Cancel(int deck)
{
    media_player_stop(deck);
}

QString MediaPlayers::media_player_filename(int deck, const QString& name)
{
    if (!isKnownDeck(deck))
        return {};
    if (name == QLatin1String("*Ret*"))
        return engine_.fileName(deck);
    engine_.setFileName(deck, name);
    // A load leaves the engine stopped whatever it did before.
    if (isPlayerDeck(deck))
        record(deck, StateStopped);
    return name;
}

double MediaPlayers::media_player_currentposition(int deck, double pos)
{
    if (!isKnownDeck(deck))
        return 0;
    if (pos != -1)
        engine_.setPosition(deck, pos);
    return engine_.position(deck);
}

double MediaPlayers::media_player_duration(int deck) const
{
    return isKnownDeck(deck) ? engine_.length(deck) : 0;
}

void MediaPlayers::media_player_volume(int deck, int level)
{
    if (!isKnownDeck(deck))
        return;
    // The level is stored even while muted, so a level set during mute is the one that mute-off
    // brings back.
    storedVolume_[size_t(deck)] = level;
    if (!muted_[size_t(deck)])
        engine_.setVolume(deck, level);
}

void MediaPlayers::media_player_mute(int deck, bool on)
{
    if (!isKnownDeck(deck))
        return;
    muted_[size_t(deck)] = on;
    // Mute-off restores storedVolume_, which stays 0 for a deck never given a level.
    engine_.setVolume(deck, on ? kSilentVolume : storedVolume_[size_t(deck)]);
}

bool MediaPlayers::isMuted(int deck) const
{
    return isKnownDeck(deck) && muted_[size_t(deck)];
}

void MediaPlayers::onEndOfMedia(int deck)
{
    if (!isPlayerDeck(deck))
        return;
    // The deck is stopped here as well as recorded, so the engine and the record agree before
    // anything connected to deckEnded acts.
    engine_.stop(deck);
    record(deck, StateStopped);
    emit deckEnded(deck);
}

} // namespace zarvo
