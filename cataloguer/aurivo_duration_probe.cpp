/*
 * Measures a file's length by opening it in the component's player control. That control is
 * initialised once and wired to a null-backend output. Members are destroyed in reverse order, so
 * player_ goes before the output_ it refers to.
 */
#include "aurivo_duration_probe.h"

#include "aurivo/output/audio_output.h"
#include "aurivo/output/null_backend.h"
#include "aurivo/player/c_player.h"

namespace zarvo::cataloguer {

AurivoDurationProbe::AurivoDurationProbe()
    : output_(std::make_unique<aurivo::AudioOutput>(std::make_unique<aurivo::NullBackend>())),
      player_(std::make_unique<aurivo::cPlayer>(*output_))
{
    player_->Init();
}

AurivoDurationProbe::~AurivoDurationProbe() = default;

std::optional<double> AurivoDurationProbe::secondsOf(const QString& path)
{
    if (player_->OpenAudioFile(path) != 0)
        return std::nullopt;
    return player_->Info_Duration();
}

} // namespace zarvo::cataloguer
