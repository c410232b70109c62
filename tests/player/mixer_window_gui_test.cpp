/*
 * Checks the mixer window against a mixer state built over a fake system with two cards. It covers
 * what the window shows on opening and its column layout. It checks that slider and mute changes
 * reach the fake system as writes, and that state changes made elsewhere move the window. It also
 * checks that the window fits the screen and that the settings dialog's Mixer button brings it up.
 * The state's Form_Load runs before the window is built over it.
 */
#include "player/ui/mixer_window.h"

#include "fake_mixer_api.h"
#include "player/core/station.h"
#include "player/services/mixer_window_state.h"
#include "player/ui/form1.h"
#include "temp_station.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zarvo;

namespace {

struct MixerWindowGui
{
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
    TempStation dir;
    // The error log is stamped with the real current time.
    ErrorLog log{dir.file(QStringLiteral("Errors Encountered.txt")), [] { return QDateTime::currentDateTime(); }};
    std::unique_ptr<MixerWindowState> state;
    std::unique_ptr<MixerWindow> window;

    MixerWindowGui()
    {
        system->mixers = {fakeCard(QStringLiteral("Card A")), fakeCard(QStringLiteral("Card B"))};
        state = std::make_unique<MixerWindowState>(log, fakeMixerOptions(system, dir.path()));
        state->Form_Load();
        window = std::make_unique<MixerWindow>(*state);
    }
};

} // namespace

TEST(MixerWindowGui, showsTheStateAndPassesTheOperatorsMovesOn)
{
    MixerWindowGui g;
    g.window->show();
    EXPECT_EQ(g.window->windowTitle(), QStringLiteral("Zarvo Mixer"));
    EXPECT_EQ(g.window->Combo1()->count(), 2);
    EXPECT_EQ(g.window->Combo2()->currentText(), QStringLiteral("Playback"));
    EXPECT_FALSE(g.window->Combo3()->isVisible());
    EXPECT_FALSE(g.window->tools()->isVisible());

    QSlider* first = g.window->Slider1(1);
    ASSERT_TRUE(first->isVisible());
    EXPECT_EQ(first->maximum(), 100);
    EXPECT_TRUE(first->invertedAppearance());
    EXPECT_EQ(g.window->Label3(1)->text(), QStringLiteral("Line No 1"));
    EXPECT_FALSE(g.window->Slider1(4)->isVisible());
    // The columns stand 1000 twips apart, or wider where a caption needs it: every
    // label and mute box shows its whole words ("Master Mute", not "Master M").
    const int pitch = g.window->Slider1(2)->x() - first->x();
    EXPECT_GE(pitch, 1000 / 15);
    EXPECT_EQ(g.window->Slider1(3)->x() - g.window->Slider1(2)->x(), pitch);
    // The expected pitch is the widest visible caption's size hint plus 4 pixels, or 66 if every
    // caption fits within that.
    int widest = 1000 / 15;
    for (int n = 1; n <= MixerWindowState::kLines; ++n) {
        for (QWidget* caption : std::initializer_list<QWidget*>{g.window->Label3(n), g.window->Check1(n)}) {
            if (!caption->isVisible())
                continue;
            EXPECT_GE(caption->width(), caption->sizeHint().width()) << n << " " << caption->objectName().toStdString();
            widest = std::max(widest, caption->sizeHint().width() + 4);
        }
    }
    EXPECT_EQ(pitch, widest) << "no wider than the widest caption needs";
    // Wave's mute stands under slider 2; Beep's in column 4, 850 twips lower.
    EXPECT_EQ(g.window->Check1(2)->x(), g.window->Slider1(2)->x());
    // 850 twips become 56 pixels.
    EXPECT_EQ(g.window->Check1(3)->y() - g.window->Check1(1)->y(), 850 / 15);

    // A slider move sends one write at once, and the written text is compared whole.
    first->setValue(25);
    EXPECT_EQ(g.system->writes, QStringList{"0:1:2:0:49160,49159"});
    // A click on the mute box adds a write and sets the state's box as checked.
    QTest::mouseClick(g.window->Check1(1), Qt::LeftButton);
    EXPECT_EQ(g.system->writes.last(), QStringLiteral("0:2:2:0:1,1"));
    EXPECT_TRUE(g.state->box(1).checked);

    // A macro on the second device moves the window with it.
    ASSERT_TRUE(g.state->setLineVolume(1, 1, 60));
    EXPECT_EQ(g.window->Combo1()->currentIndex(), 1);
    EXPECT_EQ(g.window->Slider1(1)->value(), 40);

    g.window->hideMixerButton()->click();
    EXPECT_FALSE(g.window->isVisible());
}

TEST(MixerWindowGui, TheWindowFitsTheScreenItOpensOnAndItsLinesScroll)
{
    MixerWindowGui g;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is asked to be larger than the screen's available area. On show it must shrink to
    // fit while staying where it was moved.
    g.window->resize(area.width() + 300, area.height() + 400);
    g.window->move(area.topLeft() + QPoint(10, 10));
    g.window->show();
    EXPECT_LE(g.window->frameGeometry().height(), area.height());
    EXPECT_LE(g.window->frameGeometry().width(), area.width());
    EXPECT_TRUE(area.contains(g.window->frameGeometry())) << "opened where it was, whole";
    EXPECT_TRUE(g.window->Slider1(1)->isVisible());
    EXPECT_TRUE(g.window->hideMixerButton()->isVisible());
}

TEST(MixerWindowGui, settingsDialogsMixerButtonShowsTheHiddenWindow)
{
    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    // Form_Load on the station comes before the form is built over it.
    station.Form_Load();
    Form1 form{station};
    form.show();
    ASSERT_NE(form.mixerWindow(), nullptr);
    EXPECT_FALSE(form.mixerWindow()->isVisible());
    EXPECT_EQ(form.mixerButton()->objectName(), QStringLiteral("Mixer_control"));
    // "Mixer" is on the settings dialog's "Audio Cards" page.
    form.settingsButton()->click();
    form.mixerButton()->click();
    EXPECT_TRUE(form.mixerWindow()->isVisible());
    // The test suite runs without a sound system: the lists say so.
    EXPECT_EQ(form.mixerWindow()->Combo1()->currentText(), MixerWindowState::kNoMixer);
}
