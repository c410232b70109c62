#include "aurivo/output/device_mixer.h"
#include "aurivo/output/mixer_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace aurivo;

namespace {

// A mixer driven by hand: render() is what the device's audio thread calls.
struct MixHarness
{
    DeviceMixer mixer;  // not opened: 48 kHz stereo, no device

    std::shared_ptr<MixerSource> add(int channels, std::size_t capacity = 4096)
    {
        // Input and output are both 48 kHz, so no conversion happens and frames written equal
        // frames rendered. The check uses EXPECT rather than ASSERT because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        auto s = std::make_shared<MixerSource>(48000, channels, 48000, 2, capacity);
        EXPECT_TRUE(mixer.addSource(s));
        return s;
    }

    std::vector<float> render(int frames)
    {
        // The buffer is prefilled with 123.0 so any frame render() leaves untouched shows up;
        // tests expecting silence therefore prove that render() writes zeros.
        std::vector<float> out(std::size_t(frames) * 2, 123.0f);
        mixer.render(out.data(), frames);
        return out;
    }
};

} // namespace

TEST(DeviceMixerTest, SumsSourcesAndSpreadsMonoOverBothSides)
{
    MixHarness h;
    auto stereo = h.add(2);
    auto mono = h.add(1);
    const std::vector<float> s = {0.1f, -0.2f, 0.3f, -0.4f};
    const std::vector<float> m = {0.25f, 0.5f};
    stereo->write(s.data(), 2);
    mono->write(m.data(), 2);
    const std::vector<float> out = h.render(4);
    // Worked sums: frame 0 left 0.1 + 0.25 = 0.35, right -0.2 + 0.25 = 0.05; frame 1 left 0.3 +
    // 0.5 = 0.8, right -0.4 + 0.5 = 0.1. A mono sample goes to both sides at its full value, not
    // halved.
    const std::vector<float> expected = {0.35f, 0.05f, 0.8f, 0.1f, 0, 0, 0, 0};  // then silence, not stale data
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
    EXPECT_EQ(stereo->framesPlayed(), 2u);
    EXPECT_EQ(mono->framesPlayed(), 2u);
}

TEST(DeviceMixerTest, LoudSumsAreHeldAtFullScale)
{
    MixHarness h;
    auto a = h.add(2);
    auto b = h.add(2);
    const std::vector<float> loud = {0.9f, -0.9f};
    a->write(loud.data(), 1);
    b->write(loud.data(), 1);
    const std::vector<float> out = h.render(1);
    // 0.9 + 0.9 = 1.8 on the left is held at 32767/32768, and -1.8 on the right at -1.0: the
    // uneven range of 16-bit samples.
    EXPECT_FLOAT_EQ(out[0], 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
}

TEST(DeviceMixerTest, PauseHoldsFlushDropsRemoveStops)
{
    MixHarness h;
    auto s = h.add(2);
    std::vector<float> data(200, 0.5f);
    s->write(data.data(), 100);
    s->setPaused(true);
    EXPECT_EQ(h.render(10)[0], 0.0f);
    EXPECT_EQ(s->framesPlayed(), 0u) << "a paused source keeps its place";
    s->setPaused(false);
    EXPECT_EQ(h.render(10)[0], 0.5f);
    EXPECT_EQ(s->framesPlayed(), 10u);
    // After 10 of the 100 frames have played, the flush drops the other 90; the played count jumps
    // to 100 and the next render is silent.
    s->flush();
    EXPECT_EQ(h.render(10)[0], 0.0f);
    EXPECT_EQ(s->framesPlayed(), 100u) << "dropped frames count as played";
    s->write(data.data(), 100);
    h.mixer.removeSource(s);
    EXPECT_EQ(h.render(10)[0], 0.0f);
    EXPECT_EQ(s->framesPlayed(), 100u);
}

TEST(DeviceMixerTest, ANewSourceIsHeardAtItsOwnLevelFromTheFirstSample)
{
    struct Case
    {
        int volume;
        float gain;
    };
    // Volume is in hundredths of a decibel on a 0.5 sample: -600 gives 10^(-0.3) of it, -2000 (-20
    // dB) gives a tenth, 0.05, and -10000 gives nothing.
    for (const Case c : {Case{0, 0.5f}, Case{-600, 0.5f * std::pow(10.0f, -0.3f)}, Case{-2000, 0.05f}, Case{-10000, 0.0f}}) {
        DeviceMixer mixer;
        auto s = std::make_shared<MixerSource>(48000, 1, 48000, 2, 4096, c.volume);
        ASSERT_TRUE(mixer.addSource(s));
        std::vector<float> ones(4096, 0.5f);
        s->write(ones.data(), 4096);
        std::vector<float> out(2 * 4096);
        mixer.render(out.data(), 4096);
        const float loudest = *std::max_element(out.begin(), out.end());
        EXPECT_NEAR(out[0], c.gain, 1e-5) << c.volume;
        EXPECT_LE(loudest, c.gain + 1e-5f) << c.volume << ": never above its level";
    }
}

TEST(DeviceMixerTest, AVolumeChangeWhilePlayingIsReachedSmoothlyWithoutAJump)
{
    MixHarness h;
    auto s = h.add(1, 48000);
    std::vector<float> halves(48000, 0.5f);
    s->write(halves.data(), 48000);
    // Index 198 is the left sample of frame 99, the last of the 100 rendered at full level.
    EXPECT_EQ(h.render(100)[198], 0.5f);
    s->setVolume(-600);  // -6 dB
    const std::vector<float> out = h.render(24000);
    EXPECT_GT(out[0], 0.495f) << "the change starts from where the level was";
    // The level falls from 0.5 to about 0.2506, so steps of at most 0.001 between neighbouring
    // left samples spread the change over at least about 250 frames.
    for (std::size_t i = 2; i < out.size(); i += 2)
        ASSERT_LE(std::fabs(out[i] - out[i - 2]), 0.001f) << "a click at frame " << i / 2;
    EXPECT_NEAR(out.back(), 0.5f * std::pow(10.0f, -0.3f), 1e-4);
    s->setVolume(-10000);
    const std::vector<float> silent = h.render(20000);
    EXPECT_EQ(silent.back(), 0.0f);
}

// The first output frame (counted from the first render) where the left channel is
// not silent, or -1.
static long firstSound(const std::vector<float>& left)
{
    for (std::size_t i = 0; i < left.size(); ++i)
        if (left[i] != 0.0f)
            return long(i);
    return -1;
}

TEST(DeviceMixerTest, TimedStartsLandOnTheirFrameInsideABlock)
{
    // A start on a device frame, and a start on the frame a leader reaches a count,
    // both inside later blocks; the leader is paused for a while, so its start waits.
    MixHarness h;
    auto leader = h.add(2, 20000);
    auto timed = h.add(1, 20000);
    auto follower = h.add(1, 20000);
    timed->setPaused(true);
    follower->setPaused(true);
    std::vector<float> quiet(40000, 0.0f);
    std::vector<float> ones(20000, 0.25f);
    leader->write(quiet.data(), 20000);
    timed->write(ones.data(), 10000);
    follower->write(ones.data(), 10000);
    // Frame 1500 falls inside the second 1024-frame block (frames 1024 to 2047); the follower
    // waits until the leader has played 3000 of its own frames.
    ASSERT_TRUE(h.mixer.startAt(timed, 1500));
    ASSERT_TRUE(h.mixer.startWith(follower, leader, 3000));
    std::vector<float> left;
    auto run = [&](int blocks) {
        for (int b = 0; b < blocks; ++b) {
            const std::vector<float> out = h.render(1024);
            for (int f = 0; f < 1024; ++f)
                left.push_back(out[std::size_t(2 * f)]);
        }
    };
    run(1);
    // Output frames 1024 to 3071 pass with the leader paused. It resumes at frame 3072 with 1024
    // frames played and needs 1976 more, so it reaches 3000 at frame 5048.
    leader->setPaused(true);  // held for two blocks: the leader's count stands still
    run(2);
    leader->setPaused(false);
    run(3);
    EXPECT_EQ(firstSound(left), 1500);
    EXPECT_EQ(timed->startedAtDeviceFrame(), 1500);
    EXPECT_FALSE(timed->paused());
    // The leader played 1024 frames, stood still for 2048, then went on: its 3000th
    // frame is output frame 3000 + 2048.
    EXPECT_EQ(follower->startedAtDeviceFrame(), 3000 + 2048);
    EXPECT_FLOAT_EQ(left[3000 + 2047], 0.25f);
    // The leader's frames are zeros, so before frame 5048 only the timed source's 0.25 is heard;
    // from then on the follower adds another 0.25.
    EXPECT_FLOAT_EQ(left[3000 + 2048], 0.5f);
}

TEST(DeviceMixerTest, ACancelledStartIsNeverHeard)
{
    MixHarness h;
    auto s = h.add(1);
    s->setPaused(true);
    std::vector<float> ones(4000, 1.0f);
    s->write(ones.data(), 4000);
    ASSERT_TRUE(h.mixer.startAt(s, 2000));
    // This render covers frames 0 to 1023, so the cancel comes before frame 2000; the next 2048
    // frames pass that frame in silence.
    h.render(1024);
    ASSERT_TRUE(h.mixer.cancelStart(s));
    const std::vector<float> out = h.render(2048);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
    EXPECT_TRUE(s->paused());
}

TEST(DeviceMixerTest, AFadeFollowsItsCurveSampleBySample)
{
    MixHarness h;
    auto s = h.add(1, 8000);
    std::vector<float> ones(8000, 0.5f);
    s->write(ones.data(), 8000);
    FadeCurve fade;
    fade.startFrame = 1000;
    fade.lengthFrames = 4000;
    fade.fromLevel = -300;
    fade.toLevel = -10000;
    ASSERT_TRUE(h.mixer.setFade(s, fade));
    std::vector<float> left;
    for (int b = 0; b < 7; ++b) {
        const std::vector<float> out = h.render(1024);
        for (int f = 0; f < 1024; ++f)
            left.push_back(out[std::size_t(2 * f)]);
    }
    for (int f = 0; f < 7000; ++f) {
        // The level is in hundredths of a decibel and runs quadratically from -300 to -10000 over
        // 4000 frames. At frame 3000 progress is 0.5, giving -300 - 9700 * 0.25 = -2725. From
        // frame 5000 the level is -10000, which gainOf turns into 0.
        const double level = f < 1000 ? 0.0 : std::min(0.0, -300 - 9700 * std::pow(std::min(1.0, (f - 1000) / 4000.0), 2));
        const float expected = f < 1000 ? 0.5f : 0.5f * FadeCurve::gainOf(level);
        ASSERT_NEAR(left[std::size_t(f)], expected, 1e-6) << "frame " << f;
    }
    EXPECT_EQ(left[5000], 0.0f);
}

TEST(DeviceMixerTest, MetersGiveThePeakAndRmsOfWhatWasPlayed)
{
    MixHarness h;
    auto s = h.add(1, 48000);
    std::vector<float> tone(4800);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(0.5 * std::sin(2 * M_PI * 1000 * double(i) / 48000));
    s->write(tone.data(), 4800);
    EXPECT_EQ(h.mixer.levels().windows, 0u);
    // 2400 frames at 48 kHz is 50 ms, and 50 whole cycles of the 1000 Hz tone. The peak is 0.5 and
    // the RMS is 0.5 / sqrt(2), about 0.354.
    h.render(2400);  // exactly one 50 ms window
    const OutputLevels levels = h.mixer.levels();
    EXPECT_EQ(levels.windows, 1u);
    EXPECT_NEAR(levels.peak, 0.5, 1e-3);
    EXPECT_NEAR(levels.rms, 0.5 / std::sqrt(2.0), 1e-3);
    h.render(2400);
    // The second render plays the last 2400 tone frames and the third plays silence, so the meters
    // report only the latest window.
    h.render(2400);  // the tone has run out: silence
    EXPECT_EQ(h.mixer.levels().peak, 0.0f);
    EXPECT_EQ(h.mixer.levels().rms, 0.0f);
}

TEST(DeviceMixerTest, RemovedSourcesAreFreedOnlyAfterTheCallbacksThatMayHoldThem)
{
    // A device thread renders without pause while sources come and go; under the
    // sanitizers a source freed while a callback still mixes it is caught.
    DeviceMixer mixer;
    std::atomic<bool> running{true};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (running.load())
            mixer.render(out.data(), 256);
    });
    // Only a weak reference is kept, so the test can see whether the last source removed was
    // actually freed.
    std::weak_ptr<MixerSource> last;
    std::vector<float> data(512, 0.25f);
    for (int i = 0; i < 2000; ++i) {
        auto s = std::make_shared<MixerSource>(48000, 2, 48000, 2, 1024);
        ASSERT_TRUE(mixer.addSource(s));
        s->write(data.data(), 256);
        mixer.removeSource(s);
        last = s;
    }
    running.store(false);
    device.join();
    // With no callback running, the next change frees what is left.
    auto extra = std::make_shared<MixerSource>(48000, 2, 48000, 2, 16);
    ASSERT_TRUE(mixer.addSource(extra));
    mixer.removeSource(extra);
    EXPECT_EQ(mixer.retiredCount(), 0u);
    EXPECT_TRUE(last.expired());
}

TEST(DeviceMixerTest, SourcesAtAnotherRateAreConverted)
{
    // One second of 22050 Hz mono goes in and 44100 Hz stereo comes out. finishWriting() passes on
    // what the converter still holds, so the written count is near 44100 output frames; the
    // 64-frame tolerance allows for the converter.
    MixerSource s(22050, 1, 44100, 2, 100000);
    std::vector<float> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(std::sin(2 * M_PI * 440 * double(i) / 22050));
    s.write(tone.data(), int(tone.size()));
    s.finishWriting();
    EXPECT_NEAR(double(s.framesWritten()), 44100.0, 64.0);
}
