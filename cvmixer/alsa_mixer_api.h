#pragma once

#include "mixer_api.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

typedef struct _snd_mixer snd_mixer_t;
typedef struct _snd_mixer_elem snd_mixer_elem_t;

namespace cvmixer {

// The mixers of the ALSA sound system. Each sound card is a mixer; when the system's
// default control device is not itself a card (a sound server's plugin), it comes
// first. A card's playback side and its capture side are its destinations; each
// simple mixer element with volume, switch or item controls on a side is one line of
// that destination ("Master" or "Capture" is the destination's own line). Volumes are
// given on the 0 to 65535 scale whatever the element's own range; a switch is shown as
// a mute (1 = muted) and an enumerated element as a single-select list of its items.
// Line and control identifiers follow the order of the card's elements, so they stay
// the same from one start to the next on the same card.
class AlsaMixerApi : public MixerApi
{
public:
    AlsaMixerApi();
    ~AlsaMixerApi() override;

    int mixerCount() override;
    MixerResult caps(int mixer, MixerCaps& caps) override;
    MixerResult open(int mixer, int& handle) override;
    void close(int mixer) override;
    MixerResult destinationLine(int mixer, int destination, MixerLine& line) override;
    MixerResult sourceLine(int mixer, int destination, int source, MixerLine& line) override;
    MixerResult lineControlOfType(int mixer, int lineId, std::uint32_t type, MixerControl& control) override;
    MixerResult lineControls(int mixer, int lineId, QList<MixerControl>& controls) override;
    MixerResult controlValues(int mixer, int controlId, int channels, int items,
                              QList<std::uint32_t>& values) override;
    MixerResult setControlValues(int mixer, int controlId, int channels, int items,
                                 const QList<std::uint32_t>& values) override;
    bool waveDevices(bool capture, QList<WaveDevice>& devices) override;
    QString preferredDevice(bool capture) override;

    struct Card;

private:
    Card* card(int mixer);

    std::vector<std::unique_ptr<Card>> cards_;
};

} // namespace cvmixer
