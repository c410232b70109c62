#include "player/players/deck_segue.h"

#include "player/players/media_players.h"

#include <algorithm>
#include <cmath>

namespace zarvo {

namespace {

bool playsOnPlayerDeck(const PlayerTrack* track)
{
    return track && !track->isSpecial() && track->holdsPlayerDeck() && track->status == TrackStatus::Playing;
}

} // namespace

DeckSegue::DeckSegue(MediaPlayers& decks, double rate)
    : decks_(decks), lookAhead_(2 * kTickSeconds * std::max(1.0, rate))
{
}

void DeckSegue::disarm(Armed& armed)
{
    DeckEngine& engine = decks_.engine();
    // A follower the tick has started since is left playing.
    if (armed.started && decks_.media_player_playstate(armed.follower) != MediaPlayers::StatePlaying)
        engine.cancelStart(armed.follower);
    if (armed.fade)
        engine.clearFade(armed.leader);
    armed = {};
}

void DeckSegue::follow(int player, PlayerTrack* top, const PlayerTrack* next, double fadeTime, bool volumeControl,
                       const std::function<int(const PlayerTrack&)>& levelOf)
{
    if (player < 0 || player >= kPlayerCount)
        return;
    Armed& armed = armed_[size_t(player)];
    if (!playsOnPlayerDeck(top)) {
        disarm(armed);
        return;
    }
    DeckEngine& engine = decks_.engine();
    const double crossAt = top->duration - std::max(0.0, top->cross_time);
    const bool fades = volumeControl && fadeTime > 0 && fadeTime < top->duration;
    auto fadeFrom = [&](double start) {
        const double length = std::min(fadeTime, top->duration - start);
        engine.setFade(top->deck, start, length, levelOf(*top), kSilentVolume);
    };

    if (armed.leader != top->deck || std::abs(armed.crossAt - crossAt) > 1e-9) {
        if (armed.leader >= 0)
            disarm(armed);
    }
    // The engine began the fade on the cross-over frame; the step follows it from there.
    // The tick that notices the cross-over finds the deck at most the look-ahead past it.
    if (armed.fade && top->fade_start != 0 && top->fade_start >= armed.crossAt
        && top->fade_start - armed.crossAt <= lookAhead_)
        top->fade_start = armed.crossAt;

    const double ahead = crossAt - top->position;
    if (top->fade_start == 0 && ahead > 0 && ahead <= lookAhead_) {
        armed.leader = top->deck;
        armed.crossAt = crossAt;
        const bool nextWaits = next && !next->isSpecial() && next->holdsPlayerDeck()
                               && next->status != TrackStatus::Playing
                               && decks_.media_player_playstate(next->deck) != MediaPlayers::StatePlaying;
        if (nextWaits && !armed.started) {
            armed.started = engine.armStart(next->deck, top->deck, crossAt);
            armed.follower = armed.started ? next->deck : -1;
        }
        if (fades && !armed.fade) {
            fadeFrom(crossAt);
            armed.fade = true;
        }
        return;
    }
    if (top->fade_start != 0 && fades) {
        fadeFrom(top->fade_start);
        armed.leader = top->deck;
        armed.crossAt = crossAt;
        armed.fade = true;
    } else if (top->fade_start == 0 && armed.fade && ahead <= 0) {
        // Play pressed during the fade: it is called off, the tick gives the level back.
        engine.clearFade(top->deck);
        armed.fade = false;
    } else if (ahead > lookAhead_ && armed.leader >= 0) {
        disarm(armed);  // moved back before the cross-over
    }
}

} // namespace zarvo
