#pragma once

#include "player/players/players.h"

#include <QString>

#include <memory>

namespace aurivo {
class AudioBackend;
class AudioOutput;
}

namespace zarvo {

class AudioDeckEngine;
struct OutputDeviceLists;

// Everything the players need that the station owns: the audio output chosen on the
// command line, the deck engine over it, the track table, the deck wrappers and the
// two players themselves, built in that order and torn down in reverse.
class StationPlayers
{
public:
    // `backendName` as for aurivo::createPlayingBackend; a backend that cannot start
    // leaves silent decks and is reported in `errorLog`. Without any sound device the
    // decks play on the null backend, said once in `errorLog`, `errors` and on the
    // standard error.
    StationPlayers(const QString& backendName, PlayerSettings& settings, const PlayerColours& colours, const StationClock& clock,
                   const ErrorLog& errorLog, ErrorListModel& errors, CatalogueLookup catalogue);
    ~StationPlayers();

    Players& players() { return *players_; }
    TrackTable& tracks() { return tracks_; }
    MediaPlayers& mediaPlayers() { return *mediaPlayers_; }
    DeckEngine& deckEngine();
    // The audio layer's backend, for the inputs the level monitor records; null when
    // no backend could start.
    aurivo::AudioBackend* audioBackend();

    // InitDevices for the settings' device lists.
    OutputDeviceLists InitDevices() const;
    // The length in seconds of an audio file, measured on the probe deck.
    double probeLength(const QString& path);
    // Routes every player and cart deck to the device its settings name.
    void routeDecks(const PlayerSettingsValues& settings);

private:
    std::unique_ptr<aurivo::AudioOutput> output_;
    std::unique_ptr<AudioDeckEngine> engine_;
    TrackTable tracks_;
    std::unique_ptr<MediaPlayers> mediaPlayers_;
    std::unique_ptr<Players> players_;
};

} // namespace zarvo
