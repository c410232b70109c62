#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace cvmixer {

// Result codes of the low-level mixer calls. The numbers are the multimedia result
// codes the control's pending errors are decided on, so a recorded behaviour keeps
// its meaning whichever system answers.
enum MixerResult : int {
    NoError = 0,
    GeneralError = 1,
    BadDeviceId = 2,
    NotSupported = 8,
    InvalidParameter = 11,
    InvalidLine = 1024,
    InvalidControl = 1025,
};

// A mixer's capabilities.
struct MixerCaps
{
    QString name;            // up to 31 characters
    int manufacturerId = 0;  // wMid
    int productId = 0;       // wPid
    int driverVersion = 0;   // one byte, 0 to 255
    int support = 0;         // fdwSupport
    int destinations = 0;    // cDestinations
};

// A destination or source line with the fields the simulation files record.
struct MixerLine
{
    QString name;       // up to 63 characters
    QString shortName;  // up to 15 characters
    int structSize = 168;
    int channels = 0;
    int connections = 0;  // source lines of a destination
    int controls = 0;
    int componentType = 0;
    int lineId = 0;
    int destination = 0;
    int source = 0;
    int user = 0;
    int lineFlags = 0;
    int targetDeviceId = 0;
    int targetType = 0;
    QString targetName;
    int targetDriverVersion = 0;
    int targetManufacturerId = 0;
    int targetProductId = 0;
};

struct MixerControl
{
    int controlId = 0;
    std::uint32_t type = 0;
    int controlFlags = 0;
    int multipleItems = 0;
    QString name;       // up to 63 characters
    QString shortName;  // up to 15 characters
    int minimum = 0;
    int maximum = 0;
};

// Control flags.
inline constexpr int kControlUniform = 0x1;
inline constexpr int kControlMultiple = 0x2;
// Line flags.
inline constexpr int kLineActive = 0x1;
inline constexpr int kLineSource = int(0x80000000u);

// The system's mixer services as the control uses them: numbered mixers, their
// destination lines and each destination's source lines, the controls of a line and
// their values. A value request names how many channels it carries (2 for left and
// right, 1 for all channels alike) and, for a list control, how many items; the
// values are then item-major, one per channel.
class MixerApi
{
public:
    virtual ~MixerApi() = default;

    virtual int mixerCount() = 0;
    virtual MixerResult caps(int mixer, MixerCaps& caps) = 0;
    virtual MixerResult open(int mixer, int& handle) = 0;
    virtual void close(int mixer) = 0;
    virtual MixerResult destinationLine(int mixer, int destination, MixerLine& line) = 0;
    virtual MixerResult sourceLine(int mixer, int destination, int source, MixerLine& line) = 0;
    // The line's first control of one type; InvalidControl when it has none.
    virtual MixerResult lineControlOfType(int mixer, int lineId, std::uint32_t type, MixerControl& control) = 0;
    virtual MixerResult lineControls(int mixer, int lineId, QList<MixerControl>& controls) = 0;
    virtual MixerResult controlValues(int mixer, int controlId, int channels, int items,
                                      QList<std::uint32_t>& values) = 0;
    virtual MixerResult setControlValues(int mixer, int controlId, int channels, int items,
                                         const QList<std::uint32_t>& values) = 0;

    // Wave devices of one direction, for the device lists.
    struct WaveDevice
    {
        QString name;
        int manufacturerId = 0;
        quint32 formats = 0;  // the standard format flags the device supports
    };
    virtual bool waveDevices(bool capture, QList<WaveDevice>& devices) = 0;
    // The system's preferred device of one direction as its settings name it; empty
    // when it names none.
    virtual QString preferredDevice(bool capture) = 0;
};

} // namespace cvmixer
