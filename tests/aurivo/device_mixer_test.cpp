#include "aurivo/output/device_mixer.h"
#include "aurivo/output/mixer_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace aurivo;

namespace {

// A mixer driven by hand: render() is what the device's audio thread calls.
struct MixHarness
{
    DeviceMixer mixer;  // not opened: 48 kHz stereo, no device

    std::shared_ptr<MixerSource> add(int channels, std::size_t capacity = 4096)
    {
        auto s = std::make_shared<MixerSource>(48000, channels, 48000, 2, capacity);
        EXPECT_TRUE(mixer.addSource(s));
        return s;
    }

    std::vector<float> render(int frames)
    {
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
    s->flush();
    EXPECT_EQ(h.render(10)[0], 0.0f);
    EXPECT_EQ(s->framesPlayed(), 100u) << "dropped frames count as played";
    s->write(data.data(), 100);
    h.mixer.removeSource(s);
    EXPECT_EQ(h.render(10)[0], 0.0f);
    EXPECT_EQ(s->framesPlayed(), 100u);
}

TEST(DeviceMixerTest, VolumeIsReachedSmoothlyWithoutAJump)
{
    MixHarness h;
    auto s = h.add(1, 48000);
    std::vector<float> ones(48000, 1.0f);
    s->write(ones.data(), 48000);
    s->setVolume(-600);  // -6 dB
    const std::vector<float> out = h.render(24000);
    EXPECT_GT(out[0], 0.99f) << "the first sample is still at the old gain";
    for (std::size_t i = 2; i < out.size(); i += 2)
        ASSERT_LE(std::fabs(out[i] - out[i - 2]), 0.002f) << "a click at frame " << i / 2;
    EXPECT_NEAR(out.back(), std::pow(10.0f, -0.3f), 1e-4);
    s->setVolume(-10000);
    const std::vector<float> silent = h.render(20000);
    EXPECT_EQ(silent.back(), 0.0f);
}

TEST(DeviceMixerTest, SourcesAtAnotherRateAreConverted)
{
    MixerSource s(22050, 1, 44100, 2, 100000);
    std::vector<float> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(std::sin(2 * M_PI * 440 * double(i) / 22050));
    s.write(tone.data(), int(tone.size()));
    s.finishWriting();
    EXPECT_NEAR(double(s.framesWritten()), 44100.0, 64.0);
}
