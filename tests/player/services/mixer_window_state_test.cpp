/*
 * Tests the mixer window's state over a scripted fake mixer system. Loading lists the devices and
 * lays out sliders and mute boxes for one destination. Slider moves and macro commands become
 * entries in the fake's write log, and the refresh picks up values changed behind the window.
 * Errors and the simulation switches show in the window's lists. Each test fills the fake's cards
 * and controls before load() builds and activates the window, so the layout is made from them.
 */
#include "player/services/mixer_window_state.h"

#include "fake_mixer_api.h"
#include "temp_station.h"

#include <QDateTime>

#include <gtest/gtest.h>

using zarvo::MixerWindowState;

namespace {

// Holds the fake system shared with the mixer options, so a test can still change cards and raw
// values after the window is built.
struct MixerWindowFixture
{
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
    TempStation dir;
    zarvo::ErrorLog log{dir.file(QStringLiteral("Errors Encountered.txt")), [] { return QDateTime::currentDateTime(); }};
    std::unique_ptr<MixerWindowState> state;

    MixerWindowState& load()
    {
        // Replaces any earlier window; the options point the component at the shared fake and at
        // the temporary folder.
        state = std::make_unique<MixerWindowState>(log, fakeMixerOptions(system, dir.path()));
        state->Form_Load();
        state->Form_Activate();
        return *state;
    }
    // Gives direct access to a control on the fake's card `mixer`, so tests can set raw values
    // before or after loading.
    FakeControl& control(int mixer, int id) { return system->mixers[mixer].controls[id]; }
};

} // namespace

TEST(MixerWindowState, loadListsDevicesAndBuildsSlidersAndBoxesOfTheFirstDestination)
{
    MixerWindowFixture f;
    f.system->mixers = {fakeCard(QStringLiteral("Card A")), fakeCard(QStringLiteral("Card B"))};
    // A raw 65535 - 655 x 30 on both channels reads as slider 30, because the slider counts down
    // from full volume at 0.
    f.control(0, 1).values = {65535 - 655 * 30, 65535 - 655 * 30};
    f.control(0, 3).values = {1, 1};  // Wave muted
    MixerWindowState& state = f.load();

    EXPECT_EQ(state.devices(), (QStringList{"Card A", "Card B"}));
    EXPECT_EQ(state.manufacturers(), (QStringList{"Creative Labs, Inc", "Creative Labs, Inc"}));
    EXPECT_EQ(state.destinations(), (QStringList{"Playback", "Recording"}));
    EXPECT_EQ(state.currentDevice(), 0);
    EXPECT_TRUE(state.Timer1().isActive());
    EXPECT_EQ(state.Timer1().interval(), 2000);

    // Master, Wave and Mic volumes are sliders 1 to 3, 0 (full) at the top.
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(state.sliderExists(n)) << n;
        EXPECT_EQ(state.slider(n).label, QStringLiteral("Line No %1").arg(n));
        EXPECT_EQ(state.slider(n).rangeMin, 0);
        EXPECT_EQ(state.slider(n).rangeMax, 100);
        EXPECT_TRUE(state.slider(n).enabled);
    }
    EXPECT_FALSE(state.sliderExists(4));
    EXPECT_EQ(state.slider(1).controlId, 1);
    EXPECT_EQ(state.slider(1).value, 30);
    EXPECT_EQ(state.slider(2).controlId, 4);
    EXPECT_EQ(state.slider(2).value, 100);  // the fake starts at 0

    // Boxes: the playback line's mute under slider 1, Wave's under slider 2, Beep's
    // (no slider on its line) in the next free column, lower down.
    struct Expected
    {
        int id;
        QString caption;
        int column;
        int offset;
        bool checked;
    };
    // Beep's line has no slider, so its box takes column 4, after the three slider columns, at
    // offset 850.
    const Expected boxes[] = {{2, "Playback", 1, 0, false}, {3, "Wave", 2, 0, true}, {6, "Beep", 4, 850, false}};
    for (int n = 1; n <= 3; ++n) {
        const auto& b = state.box(n);
        const Expected& e = boxes[n - 1];
        ASSERT_TRUE(b.present) << n;
        EXPECT_EQ(b.controlId, e.id) << n;
        EXPECT_EQ(b.caption, e.caption) << n;
        EXPECT_EQ(b.column, e.column) << n;
        EXPECT_EQ(b.offsetTwips, e.offset) << n;
        EXPECT_EQ(b.checked, e.checked) << n;
    }
    EXPECT_FALSE(state.boxExists(4));

    // "Use control name" captions the boxes with their controls' names; exclusive.
    state.setUseControlName(true);
    EXPECT_FALSE(state.useLineName());
    EXPECT_EQ(state.box(2).caption, QStringLiteral("Wave Mute"));
    state.setUseLineName(true);
    EXPECT_EQ(state.box(2).caption, QStringLiteral("Wave"));
}

TEST(MixerWindowState, sliderAtTwentyFiveWritesLeft49160AndRight49159)
{
    MixerWindowFixture f;
    f.system->mixers = {fakeCard()};
    MixerWindowState& state = f.load();
    // 25 gives 65535 - 655 x 25 = 49160 on the left and one less on the right. The first two
    // fields of each write are the device index and the control id.
    state.Slider1_Scroll(1, 25);
    EXPECT_EQ(f.system->writes, QStringList{"0:1:2:0:49160,49159"});
    // At the bottom the left value is 0 and the right one stays 0.
    state.Slider1_Scroll(1, 100);
    state.Slider1_Scroll(1, 120);  // past the end: no wrap to full volume
    // 100 writes 65535 - 65500 = 35 and 34; 120 lies past the range and writes 0, 0 rather than
    // wrapping round.
    EXPECT_EQ(f.system->writes.mid(1), (QStringList{"0:1:2:0:35,34", "0:1:2:0:0,0"}));
    // A line without a slider does nothing.
    state.Slider1_Scroll(9, 10);
    // Neither slider 9, which does not exist, nor slider 0 through Mixer_change_slider adds a
    // write, so the log stays at the three above.
    state.Mixer_change_slider(0, 10);
    EXPECT_EQ(f.system->writes.size(), 3);
}

TEST(MixerWindowState, boxesOfOneLineStackUnderItsSlider)
{
    MixerWindowFixture f;
    FakeMixer card = fakeCard();
    FakeControl loud = fakeMute(8, QStringLiteral("Master Loudness"));
    loud.data.type = 0x20010004;
    FakeControl mono = fakeMute(9, QStringLiteral("Master Mono"));
    mono.data.type = 0x20010003;
    card.controls.insert(8, loud);
    card.controls.insert(9, mono);
    // The destination's control list and its count both become four, so the window sees the two
    // switches added to Master's line.
    card.destinations[0].controls = {1, 2, 8, 9};
    card.destinations[0].data.controls = 4;
    f.system->mixers = {card};
    MixerWindowState& state = f.load();
    EXPECT_EQ(state.box(1).controlId, 2);
    EXPECT_EQ(state.box(2).controlId, 8);
    EXPECT_EQ(state.box(3).controlId, 9);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(state.box(n).column, 1) << n;
        // Boxes of one line share its column and step down by 500 per box: 0, 500, 1000.
        EXPECT_EQ(state.box(n).offsetTwips, 500 * (n - 1)) << n;
    }
}

TEST(MixerWindowState, listsAndMetersAndTheThirtyOneLineLimit)
{
    MixerWindowFixture f;
    FakeMixer card = fakeCard();
    QList<int> ids;
    for (int id = 100; id < 140; ++id) {
        card.controls.insert(id, fakeVolume(id, QStringLiteral("Fader %1").arg(id)));
        ids.append(id);
    }
    card.controls[100].data.type = cvmixer::ControlType::PeakMeter;
    // Control 7 followed by forty faders makes 41 controls. Control 7 takes no slider, so faders
    // 100 to 130 get sliders 1 to 31, and slider 31 is control 130.
    card.destinations[1].controls = QList<int>{7} + ids;
    card.destinations[1].data.controls = ids.size() + 1;
    f.system->mixers = {card};
    MixerWindowState& state = f.load();
    // Switches the window to the second destination, whose lines replace those of the first.
    state.Combo2_Click(1);
    EXPECT_EQ(state.currentDestination(), 1);
    EXPECT_TRUE(state.sliderExists(31));
    EXPECT_EQ(state.slider(31).controlId, 130);
    EXPECT_FALSE(state.slider(1).enabled);  // the meter only shows
    // The selector's three items are three boxes, stacked under the first slider of
    // their line (the destination's own); item 0 is the selected one.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(state.box(n).controlId, 7);
        EXPECT_EQ(state.box(n).item, n - 1);
        EXPECT_EQ(state.box(n).items, 3);
        EXPECT_EQ(state.box(n).column, 1);
        EXPECT_EQ(state.box(n).offsetTwips, 500 * (n - 1));
    }
    EXPECT_TRUE(state.box(1).checked);
    EXPECT_FALSE(state.box(2).checked);
    // Ticking box 3 selects item 2, so the write sets that item alone among the three values.
    state.Mixer_set_mute(3, 1);
    EXPECT_EQ(f.system->writes, QStringList{"0:7:1:3:0,0,1"});
}

TEST(MixerWindowState, macroVolumeSelectsTheDeviceAndHandsOnTheScaledValue)
{
    MixerWindowFixture f;
    f.system->mixers = {fakeCard(QStringLiteral("Card A")), fakeCard(QStringLiteral("Card B"))};
    MixerWindowState& state = f.load();
    // Device 1 is selected first. A volume of 75 then shows as slider 25, because the slider
    // counts down.
    ASSERT_TRUE(state.setLineVolume(1, 3, 75));
    EXPECT_EQ(state.currentDevice(), 1);
    EXPECT_EQ(state.slider(3).value, 25);
    // Line 3 is Card B's mono Mic: 65535 - 16375 written as one value.
    EXPECT_EQ(f.system->writes, QStringList{"1:5:1:0:49160"});

    // Device numbers outside the two cards and line numbers 0 and 32 are refused before any write
    // or device change.
    EXPECT_FALSE(state.setLineVolume(2, 1, 50));
    EXPECT_FALSE(state.setLineVolume(-1, 1, 50));
    EXPECT_FALSE(state.setLineVolume(0, 0, 50));
    EXPECT_FALSE(state.setLineVolume(0, 32, 50));
    EXPECT_EQ(f.system->writes.size(), 1);
    EXPECT_EQ(state.currentDevice(), 1);
}

TEST(MixerWindowState, macroMuteAfterTheWindowsLeavesTheLineUnmuted)
{
    MixerWindowFixture f;
    f.system->mixers = {fakeCard()};
    MixerWindowState& state = f.load();
    // The box's control then holds 1 on its first channel.
    state.Mixer_set_mute(1, 1);  // the operator ticks the first box
    EXPECT_TRUE(state.box(1).checked);
    EXPECT_EQ(f.control(0, 2).values.at(0), 1u);
    ASSERT_TRUE(state.setLineMute(0, 1, false));
    EXPECT_FALSE(state.box(1).checked);
    EXPECT_EQ(f.control(0, 2).values.at(0), 0u);
    EXPECT_FALSE(state.setLineMute(0, 0, true));
    EXPECT_FALSE(state.setLineMute(0, 5, true));  // no fifth box
    EXPECT_EQ(f.control(0, 2).values.at(0), 0u);
}

TEST(MixerWindowState, refreshFollowsChangesMadeElsewhere)
{
    MixerWindowFixture f;
    f.system->mixers = {fakeCard()};
    MixerWindowState& state = f.load();
    // These raw values are set behind the window. 65535 - 655 x 40 on the left reads as slider 40,
    // and 1 on the mute control ticks box 1.
    f.control(0, 1).values = {65535 - 655 * 40, 0};
    f.control(0, 2).values = {1, 1};
    state.Timer1_Timer();
    EXPECT_EQ(state.slider(1).value, 40);
    EXPECT_TRUE(state.box(1).checked);
}

TEST(MixerWindowState, componentErrorsAreListedWithTheirCodes)
{
    MixerWindowFixture f;
    f.system->mixers = {fakeCard()};
    f.control(0, 1).writeResult = cvmixer::NotSupported;
    MixerWindowState& state = f.load();
    state.Slider1_Scroll(1, 10);
    // The component's own timer adds the second line; the list keeps both in order with their
    // codes.
    state.CvMixer1().Timer1_Timer();
    EXPECT_EQ(state.errorLines(), (QStringList{"Error in the SetVolume function :  7",
                                               "The value for this control cannot be set manualy ( VU meter ) :  14"}));
}

TEST(MixerWindowState, withoutMixerTheListsSayUnableAndTheRefreshStops)
{
    MixerWindowFixture f;
    // No card was added, so loading finds no mixer.
    MixerWindowState& state = f.load();
    EXPECT_EQ(state.listText(), QStringLiteral("Unable to detect a valid system mixer "));
    EXPECT_TRUE(state.devices().isEmpty());
    EXPECT_EQ(state.errorLines(),
              QStringList{"The control is unable to detect a valid mixer in the system  :  3"});
    // A refresh that finds no mixer stops the timer, and macro volumes are refused.
    state.Timer1_Timer();
    EXPECT_FALSE(state.Timer1().isActive());
    EXPECT_FALSE(state.setLineVolume(0, 1, 50));
}

TEST(MixerWindowState, simulationSwitchesReloadTheComponent)
{
    MixerWindowFixture f;
    f.system->mixers = {fakeCard()};
    MixerWindowState& state = f.load();
    // The returned message is expected to name a folder whose path holds "cvmixer".
    const QString message = state.Command1_Click();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Check the folder '"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("cvmixer"))) << message.toStdString();
    int hidden = 0;
    QObject::connect(&state, &MixerWindowState::hideRequested, [&] { ++hidden; });
    // With the fake emptied, switching to simulation asks exactly once for the window to hide and
    // lists the simulated card.
    f.system->mixers.clear();
    state.Command3_Click();
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(state.CvMixer1().simulationMode());
    EXPECT_EQ(state.devices(), QStringList{"Card A"});
    // Leaving simulation reloads from the now empty fake, so no device is listed.
    state.Command4_Click();
    EXPECT_FALSE(state.CvMixer1().simulationMode());
    EXPECT_TRUE(state.devices().isEmpty());
}
