#include "player/players/station_players.h"

#include "aurivo/output/audio_output.h"
#include "aurivo/output/backend_factory.h"
#include "player/players/audio_deck_engine.h"
#include "player/players/output_devices.h"

#include <cstdio>

namespace zarvo {
namespace {

// Said when the machine has no output device at all and the decks play on the null
// backend instead.
const char* const kNoSoundDeviceMessage = "no sound device: playing silently; choose one with --audio";

} // namespace

StationPlayers::StationPlayers(const QString& backendName, PlayerSettings& settings, const PlayerColours& colours,
                               const StationClock& clock, const ErrorLog& errorLog, ErrorListModel& errors,
                               CatalogueLookup catalogue)
{
    QString error;
    bool playingSilently = false;
    // A station whose clock runs faster plays its stand-in cards as much faster.
    const double pace = clock.computerClock().rate();
    if (auto backend = aurivo::createPlayingBackend(backendName, &error, &playingSilently, pace))
        output_ = std::make_unique<aurivo::AudioOutput>(std::move(backend));
    else
        errorLog.Error_handle_all_modules(QStringLiteral("Sub InitDevices()"),
                                          QStringLiteral("Audio output %1: %2").arg(backendName, error), 0);
    // Said once here rather than by every deck that finds no device.
    if (playingSilently) {
        errors.report(QStringLiteral("Sub InitDevices()"), {QString::fromLatin1(kNoSoundDeviceMessage)});
        std::fprintf(stderr, "ZarvoPlayer: %s\n", kNoSoundDeviceMessage);
    }
    engine_ = std::make_unique<AudioDeckEngine>(output_.get());
    QObject::connect(engine_.get(), &AudioDeckEngine::deviceError, engine_.get(), [&errorLog](const QString& text) {
        errorLog.Error_handle_all_modules(QStringLiteral("Sub set_player_device()"), text, 0);
    });
    mediaPlayers_ = std::make_unique<MediaPlayers>(*engine_);
    players_ = std::make_unique<Players>(
        PlayersDependencies{settings, colours, clock, errorLog, errors, tracks_, *mediaPlayers_, std::move(catalogue)});
}

StationPlayers::~StationPlayers()
{
    // The players and wrappers go before the decks, the decks before the devices.
    players_.reset();
    mediaPlayers_.reset();
    engine_.reset();
    output_.reset();
}

DeckEngine& StationPlayers::deckEngine()
{
    return *engine_;
}

aurivo::AudioBackend* StationPlayers::audioBackend()
{
    return output_ ? &output_->backend() : nullptr;
}

OutputDeviceLists StationPlayers::InitDevices() const
{
    return zarvo::InitDevices(*engine_);
}

double StationPlayers::probeLength(const QString& path)
{
    engine_->setFileName(kProbeDeck, path);
    const double length = engine_->length(kProbeDeck);
    engine_->setFileName(kProbeDeck, QString());
    return length;
}

void StationPlayers::routeDecks(const PlayerSettingsValues& settings)
{
    for (int deck = 0; deck < kPlayerDeckCount; ++deck)
        set_player_device(*engine_, settings, deck, 0);
    for (int cart = 0; cart < kCartDeckCount; ++cart)
        set_player_device(*engine_, settings, cart, 1);
}

} // namespace zarvo
