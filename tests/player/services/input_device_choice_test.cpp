#include "player/services/input_device_choice.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(InputDeviceChoice, TheChosenCardElseTheSystemDefaultInput)
{
    const auto devices = [](const QStringList& names) {
        QList<aurivo::AudioDeviceInfo> list;
        for (const QString& name : names)
            list.append({name, QStringLiteral("ALSA")});
        return list;
    };
    const struct {
        QStringList devices;
        QString chosen;
        int expected;
    } cases[] = {
        {{"Default", "USB Mic", "HDA Intel"}, "HDA Intel", 2},
        {{"Default", "USB Mic", "HDA Intel"}, "", 0},
        // A card that is gone, and no choice at all, record from the default input
        // wherever the backend lists it, not from its first card.
        {{"USB Mic", "HDA Intel", "Default"}, "Line In 7", 2},
        {{"USB Mic", "Default"}, "", 1},
        {{"USB Mic", "HDA Intel"}, "", 0},
        {{}, "USB Mic", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseInputDevice(devices(c.devices), c.chosen), c.expected)
            << c.devices.join(',').toStdString() << " / " << c.chosen.toStdString();
}
