#pragma once

#include "mixer_api.h"

namespace cvmixer {

// A system without mixers or wave devices: for headless runs and the tests of the
// programs that host the control (CVMIXER_SYSTEM=none).
class NoMixerApi : public MixerApi
{
public:
    int mixerCount() override { return 0; }
    MixerResult caps(int, MixerCaps&) override { return BadDeviceId; }
    MixerResult open(int, int&) override { return BadDeviceId; }
    void close(int) override {}
    MixerResult destinationLine(int, int, MixerLine&) override { return BadDeviceId; }
    MixerResult sourceLine(int, int, int, MixerLine&) override { return BadDeviceId; }
    MixerResult lineControlOfType(int, int, std::uint32_t, MixerControl&) override { return BadDeviceId; }
    MixerResult lineControls(int, int, QList<MixerControl>&) override { return BadDeviceId; }
    MixerResult controlValues(int, int, int, int, QList<std::uint32_t>&) override { return BadDeviceId; }
    MixerResult setControlValues(int, int, int, int, const QList<std::uint32_t>&) override { return BadDeviceId; }
    bool waveDevices(bool, QList<WaveDevice>& devices) override
    {
        devices.clear();
        return true;
    }
    QString preferredDevice(bool) override { return {}; }
};

} // namespace cvmixer
