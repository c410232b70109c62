/*
 * Picks the input whose name matches exactly, checking in list order. Otherwise it takes the first
 * entry named "Default", then index 0, and answers -1 for an empty list.
 */
#include "player/services/input_device_choice.h"

namespace zarvo {

int chooseInputDevice(const QList<aurivo::AudioDeviceInfo>& devices, const QString& chosen)
{
    if (devices.isEmpty())
        return -1;
    int systemDefault = -1;
    for (int i = 0; i < devices.size(); ++i) {
        if (!chosen.isEmpty() && devices.at(i).name == chosen)
            return i;
        if (systemDefault < 0 && devices.at(i).name == QLatin1String("Default"))
            systemDefault = i;
    }
    return systemDefault >= 0 ? systemDefault : 0;
}

} // namespace zarvo
