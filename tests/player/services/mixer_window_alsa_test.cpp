#include "player/services/mixer_window_state.h"

#include "cvmixer/alsa_mixer_api.h"
#include "pulse_server.h"
#include "temp_station.h"

#include <QDateTime>
#include <QTest>

#include <gtest/gtest.h>

using zarvo::MixerWindowState;

namespace {

// The mixer window over the ALSA mixer of a private sound server with a null sink.
class MixerWindowOnAlsa : public PulseServerTest
{
protected:
    void SetUp() override
    {
        skipWithoutServer();
        // The skip only leaves the helper it was called in, so SetUp checks IsSkipped itself and
        // returns before building a mixer over a server that is not there.
        if (IsSkipped())
            return;
        cvmixer::CvMixer::Options options;
        options.makeApi = [] { return std::make_unique<cvmixer::AlsaMixerApi>(); };
        options.dataFolder = dir_.file(QStringLiteral("cvmixer"));
        options.settingsFile = dir_.file(QStringLiteral("cvmixer.conf"));
        state_ = std::make_unique<MixerWindowState>(log_, options);
        state_->Form_Load();
        state_->Form_Activate();
        ASSERT_EQ(state_->devices().value(0), QStringLiteral("PulseAudio"));
        ASSERT_TRUE(state_->sliderExists(1));
        ASSERT_TRUE(state_->boxExists(1));
    }

    TempStation dir_;
    zarvo::ErrorLog log_{dir_.file(QStringLiteral("Errors Encountered.txt")),
                         [] { return QDateTime::currentDateTime(); }};
    std::unique_ptr<MixerWindowState> state_;
};

} // namespace

TEST_F(MixerWindowOnAlsa, sliderAtTwentyFiveSetsTheCardTo49160And49159)
{
    EXPECT_EQ(state_->slider(1).rangeMax, 100);
    state_->Slider1_Scroll(1, 25);
    int left = 0, right = 0;
    ASSERT_TRUE(state_->CvMixer1().GetVolume(0, state_->slider(1).controlId, 0, 0, left, right));
    // 655 x 25 = 16375 below 65535 gives 49160 on the left; the right channel reads one lower.
    EXPECT_EQ(left, 49160);
    EXPECT_EQ(right, 49159);
    EXPECT_TRUE(state_->errorLines().isEmpty());
}

TEST_F(MixerWindowOnAlsa, macroCommandsAndAmixerMeetOnTheCard)
{
    ASSERT_TRUE(state_->setLineVolume(0, 1, 80));
    ASSERT_TRUE(state_->setLineMute(0, 1, true));
    int left = 0, right = 0;
    ASSERT_TRUE(state_->CvMixer1().GetVolume(0, state_->box(1).controlId, 0, 0, left, right));
    EXPECT_EQ(left, 1);

    // Another program turns the card down and un-mutes it: the window follows on its
    // two-second refresh.
    ASSERT_TRUE(PulseServer::amixer({QStringLiteral("sset"), QStringLiteral("Master"), QStringLiteral("50%"),
                                     QStringLiteral("unmute")}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Each poll runs the refresh by hand, so the wait does not depend on the window's own
            // timer firing within the limit.
            state_->Timer1_Timer();
            return state_->slider(1).value == 50 && !state_->box(1).checked;
        },
        MixerWindowState::kRefreshMs))
        << state_->slider(1).value << " " << state_->box(1).checked;
}
