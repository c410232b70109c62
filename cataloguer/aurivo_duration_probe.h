#pragma once

#include "duration_probe.h"

#include <memory>

namespace aurivo {
class AudioOutput;
class cPlayer;
} // namespace aurivo

namespace zarvo::cataloguer {

// Durations from the audio component's player control: Init once, then
// OpenAudioFile and Info_Duration per file. Measuring plays nothing, so the control
// sits on the silent backend and a scheduled run never touches a sound card.
class AurivoDurationProbe final : public DurationProbe
{
public:
    AurivoDurationProbe();
    ~AurivoDurationProbe() override;

    std::optional<double> secondsOf(const QString& path) override;

private:
    std::unique_ptr<aurivo::AudioOutput> output_;
    std::unique_ptr<aurivo::cPlayer> player_;
};

} // namespace zarvo::cataloguer
