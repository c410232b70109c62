/*
 * Tests a cache of loudness measurements, keyed by station-relative paths written with
 * backslashes, which is saved to a tab-separated file and loaded back. The first test stores three
 * entries, saves them and appends broken lines by hand. It then reloads into a second cache and
 * checks which entries survive. It also checks that current() answers only when size, modified
 * time and cue rule all match, while entry() answers on the key alone. The other tests check the
 * volume derived from a loudness and a target, and how applyAnalysis treats a fade-out the
 * operator typed.
 */
#include "cataloguer/analysis_values.h"
#include "cataloguer/measurement_cache.h"

#include "cataloguer_test_support.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo::cataloguer;

namespace {

// Size and modified time are fixed, so later current() lookups can miss by changing just one of
// them; only loudness, start-next and the two remembered values vary.
CachedAnalysis analysisOf(double lufs, double startNext, QString fadeOutSet = {}, QString volumeSet = {})
{
    CachedAnalysis a;
    a.size = 1234;
    a.modifiedMs = 1765000000123;
    a.cueNextDb = 10;
    a.measurement.seconds = 200.5;
    a.measurement.integratedLufs = lufs;
    a.measurement.truePeakDbtp = -1.95;
    a.measurement.startNextSeconds = startNext;
    a.fadeOutSet = std::move(fadeOutSet);
    a.volumeSet = std::move(volumeSet);
    return a;
}

} // namespace

TEST(MeasurementCache, KeepsWhatItStoresAndDropsLinesItCannotTrust)
{
    TempStation station;
    const auto log = testErrorLog(station.file("log.txt"));
    MeasurementCache cache(station.path());
    // A missing cache file is not an error: load returns true and the cache starts empty.
    EXPECT_TRUE(cache.load(log)) << "no file yet: an empty cache";
    EXPECT_EQ(cache.keyOf(station.file("Rock/Slow/Song.mp3")), "Rock\\Slow\\Song.mp3");
    // A path outside the station has no key, and the empty string stands for that.
    EXPECT_EQ(cache.keyOf("/elsewhere/Song.mp3"), "");
    cache.store("Rock\\Song.mp3", analysisOf(-14.2, 3.25, "3.25", "96.2"));
    cache.store("Silence.wav", analysisOf(-INFINITY, 0));
    // After the reload only two entries are expected, so this name with a tab in it does not come
    // back.
    cache.store("Odd\tname.wav", analysisOf(-20, 1));
    ASSERT_TRUE(cache.save(log));

    QByteArray file = station.read(MeasurementCache::kFileName);
    // Each appended line is meant to be rejected on load: this one has too few fields, the next
    // starts the next track at 9 within a length of 5, and the last holds nan in a numeric field.
    file += "Torn line\t12\r\n";
    file += "Bad.wav\t1\t2\t10\t5\t-20\t-8\t9\t\t\r\n"; // starts next after its end
    file += "Nan.wav\t1\t2\t10\tnan\t-20\t-8\t1\t\t\r\n";
    station.write(MeasurementCache::kFileName, file);
    MeasurementCache again(station.path());
    ASSERT_TRUE(again.load(log));
    // Two entries remain, Song and Silence; the tab name and the three hand-written lines are
    // gone.
    EXPECT_EQ(again.size(), 2);
    const CachedAnalysis* song = again.current("Rock\\Song.mp3", 1234, 1765000000123, 10);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->measurement.integratedLufs, -14.2);
    // True peak is compared within 1e-12 rather than exactly; the other numbers are expected back
    // unchanged.
    EXPECT_NEAR(song->measurement.truePeakDbtp, -1.95, 1e-12);
    EXPECT_EQ(song->measurement.startNextSeconds, 3.25);
    EXPECT_EQ(song->measurement.seconds, 200.5);
    EXPECT_EQ(song->fadeOutSet, "3.25");
    EXPECT_EQ(song->volumeSet, "96.2");
    const CachedAnalysis* silence = again.entry("Silence.wav");
    ASSERT_NE(silence, nullptr);
    // A loudness of minus infinity is kept as an entry, but one without loudness.
    EXPECT_FALSE(silence->measurement.hasLoudness());

    // Each lookup differs from the stored entry in exactly one of size, modified time or cue rule,
    // and each must miss.
    EXPECT_EQ(again.current("Rock\\Song.mp3", 1235, 1765000000123, 10), nullptr) << "another size";
    EXPECT_EQ(again.current("Rock\\Song.mp3", 1234, 1765000000124, 10), nullptr) << "another time";
    EXPECT_EQ(again.current("Rock\\Song.mp3", 1234, 1765000000123, 12), nullptr) << "another rule";
    EXPECT_NE(again.entry("Rock\\Song.mp3"), nullptr) << "what was set is still known";

    // Only the first line is replaced. Load still returns true but trusts nothing, so the whole
    // file counts as another layout.
    station.write(MeasurementCache::kFileName, "SOMETHING ELSE\r\n" + file.mid(file.indexOf('\n') + 1));
    ASSERT_TRUE(again.load(log));
    EXPECT_EQ(again.size(), 0) << "a file of another layout is not trusted";
}

// The cases fit 100 plus target minus loudness, to one decimal and kept between 1 and 100. For
// example, -18 - (-14.26) = 3.74 gives 96.26, shown as 96.3. -30 would give 112, held to 100, and
// 150 would give -68, held to 1. With no target or no loudness the volume is empty.
TEST(AnalysisValues, VolumePlaysTheTrackAtTheTarget)
{
    struct Case
    {
        double lufs;
        std::optional<double> target;
        const char* volume;
    };
    const Case cases[] = {
        {-10, -18, "92"}, {-14.26, -18, "96.3"}, {-30, -18, "100"}, {150, -18, "1"}, {-10, std::nullopt, ""},
        {-INFINITY, -18, ""},
    };
    for (const Case& c : cases) {
        LoudnessMeasurement m;
        m.integratedLufs = c.lufs;
        EXPECT_EQ(analysedVolume(m, c.target), c.volume) << c.lufs;
    }
}

// The analysis replaces the fade-out when it was empty, matched the percentage rule or matched
// what the last analysis set. A value typed to anything else is kept, and the remembered set value
// is then left as it was.
TEST(AnalysisValues, TypedValuesAreKept)
{
    struct Case
    {
        const char* name;
        const char* before;     // nullptr: the file is new
        const char* lastSet;    // what the last analysis set
        const char* fadeOut;    // after
        const char* remembered; // as set by analysis afterwards
    };
    // The analysis gives 1.58; the percentage rule 4 (2 % of 200 s).
    const Case cases[] = {
        {"new file", nullptr, "", "1.58", "1.58"},
        {"percentage value, never analysed", " 4", "", "1.58", "1.58"},
        {"typed, never analysed", " 6", "", " 6", ""},
        {"as the last analysis set it", " 2.5", "2.5", "1.58", "1.58"},
        {"typed after an analysis", " 4", "2.5", " 4", "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // lastSet goes in as the entry's fadeOutSet, and that same field is checked afterwards as
        // the remembered value.
        CachedAnalysis a = analysisOf(-20, 1.58, c.lastSet);
        zarvo::InformationRecord before;
        before.duration = "00:03:20";
        if (c.before)
            before.fadeOut = c.before;
        zarvo::InformationRecord record;
        record.fadeOut = "4";
        // A null before means the file is new; 0.02 is the fraction behind the 4 s percentage
        // value for the 200 s duration above.
        applyAnalysis(record, ValuesBefore{c.before ? &before : nullptr, 0.02, 100}, a, std::nullopt);
        EXPECT_EQ(record.fadeOut, c.fadeOut);
        EXPECT_EQ(a.fadeOutSet, c.remembered);
    }
}
