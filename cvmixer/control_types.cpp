/*
 * Maps control-type codes to display names through one fixed table whose order is also the order
 * in which the control table probes each line.
 */
#include "control_types.h"

#include <array>

namespace cvmixer {
namespace {

struct TypeName
{
    std::uint32_t code;
    const char* name;
};

// The order is significant: buildControlTable walks the positions from 0 upward, so moving an
// entry changes where lines land in the table.
constexpr std::array<TypeName, 28> kTypes{{
    {0x50030001, "VOLUME FADER"},
    {0x20010002, "MUTE SWITCH"},
    {0x10020001, "PEAK METER"},
    {0x20010004, "LOUDNESS SWITCH"},
    {0x20010005, "STEREO ENHANCE SWITCH"},
    {0x70010001, "MUX LIST"},
    {0x71010001, "MIXER LIST"},
    {0x20010000, "BOOLEAN SWITCH"},
    {0x20010001, "ONOFF SWITCH"},
    {0x50030000, "FADER"},
    {0x20010003, "MONO SWITCH"},
    {0x50030003, "TREBLE FADER"},
    {0x50030004, "EQUALIZER FADER"},
    {0x20010006, "BUTTON SWITCH"},
    {0x30040000, "DECIBELS NUMBER"},
    {0x30020000, "SIGNED NUMBER"},
    {0x30030000, "UNSIGNED NUMBER"},
    {0x30050000, "PERCENT NUMBER"},
    {0x40020000, "SLIDER"},
    {0x40020001, "PAN SLIDER"},
    {0x40020002, "QSOUNDPAN SLIDER"},
    {0x70010000, "SINGLE SELECT LIST"},
    {0x00000000, "GENERIC CUSTOM"},
    {0x10010000, "BOOLEAN METER"},
    {0x71010000, "MULTIPLE SELECT LIST"},
    {0x60030000, "MICROTIME TIME"},
    {0x61030000, "MILLITIME TIME"},
    {0x50030002, "BASS FADER"},
}};

} // namespace

int controlTypeCount()
{
    return int(kTypes.size());
}

std::uint32_t controlTypeAt(int position)
{
    // at() throws std::out_of_range for a position outside 0 to controlTypeCount() - 1.
    return kTypes.at(std::size_t(position)).code;
}

QString controlTypeName(std::uint32_t type)
{
    // Linear scan that returns the first match; any code not in the table gets the fallback name
    // below.
    for (const TypeName& t : kTypes)
        if (t.code == type)
            return QString::fromLatin1(t.name);
    return QStringLiteral("UNKNOWN CONTROLTYPE");
}

// Compares against the MuxList constant and against the code the table names "SINGLE SELECT LIST";
// every other list code counts as multiple-select.
bool isSingleSelectList(std::uint32_t type)
{
    // The single-select class with the mux subtype, and the plain single-select list.
    return type == ControlType::MuxList || type == 0x70010000;
}

} // namespace cvmixer
