#pragma once

#include "player/players/deck_segue.h"

#include <QString>

namespace zarvo {

class PlayerListEditing;
class PlayerRowDisplay;
class PlayerTransport;
class PlayersContext;
struct PlayerTrack;

// The player tick's step from one track to the next: reads both top rows from their
// decks, shapes their fades, starts the next track at the cross-over point, removes
// finished rows and hands program, auto and script rows to their subsystems.
class PlayerSequencing
{
public:
    PlayerSequencing(PlayersContext& context, PlayerListEditing& list, PlayerTransport& transport,
                     PlayerRowDisplay& display);

    QString quick_update(int player);

private:
    // One step of the sequencing for the track at a position, as read from its deck.
    struct StepResult
    {
        bool finished = false;
        bool special = false;
        QString programFile;
        QString runText;
    };
    StepResult stepTop(int player, int slot);
    StepResult stepSecond(int player, int slot, int topSlot);
    // Reads the position into the track; true when its deck ended while it played.
    bool readDeck(int player, int position, PlayerTrack& track);
    double fadeFactor(PlayerTrack& track, bool& finished) const;
    int deckVolume(double factor, const PlayerTrack& track) const;
    void rememberSpecialRow(const PlayerTrack& track, StepResult& result);
    void runRemembered(int player, const QString& text);

    PlayersContext& context_;
    PlayerListEditing& list_;
    PlayerTransport& transport_;
    PlayerRowDisplay& display_;
    DeckSegue segue_;
};

} // namespace zarvo
