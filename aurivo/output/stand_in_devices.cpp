/*
 * Builds fake device lists of two-channel entries: a "Default" entry followed by numbered ones.
 * Outputs get twelve numbered entries at the given rate, and inputs get two at 48000.
 */
#include "aurivo/output/stand_in_devices.h"

namespace aurivo {

namespace {

constexpr int OutputCount = 12;
constexpr int InputCount = 2;

QList<AudioDeviceInfo> devices(const QString& hostApi, const QString& prefix, int count, int rate)
{
    QList<AudioDeviceInfo> list;
    // "Default" takes 0 in the same field where numbered entries take i, so it shares that value
    // with "Output 1".
    list.append({QStringLiteral("Default"), hostApi, 0, 2, double(rate), 1});
    for (int i = 0; i < count; ++i)
        list.append({QStringLiteral("%1 %2").arg(prefix).arg(i + 1), hostApi, i, 2, double(rate), 1});
    return list;
}

} // namespace

QList<AudioDeviceInfo> standInOutputDevices(const QString& hostApi, int sampleRate)
{
    return devices(hostApi, QStringLiteral("Output"), OutputCount, sampleRate);
}

QList<AudioDeviceInfo> standInInputDevices(const QString& hostApi)
{
    return devices(hostApi, QStringLiteral("Input"), InputCount, 48000);
}

} // namespace aurivo
