/*
 * Tests loudness analysis in two parts. The first covers the analyser's measurements of generated
 * WAV signals. The second covers how catalogue builds and selected-file analysis turn those
 * measurements into FADE OUT and VOLUME values in information files. CountingAnalyser wraps the
 * real analyser and records each file it decodes, so a test can tell measured files from ones
 * answered by the measurement cache. The helpers read or replace one KEY= line of an information
 * file, and a replaced value acts as an operator's edit. The tests check that typed values survive
 * later builds, while computed ones follow changes to the loudness target or to cueNextDb.
 */
#include "cataloguer/aurivo_audio_analyser.h"
#include "cataloguer/catalogue_builder.h"
#include "cataloguer/duration_probe_factory.h"
#include "cataloguer/measurement_cache.h"
#include "cataloguer/selected_files_analysis.h"
#include "cataloguer/tree_analysis.h"

#include "cataloguer_test_support.h"
#include "pcm_wav.h"
#include "temp_station.h"

#include "common/clock.h"
#include "common/numbers.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zarvo;
using namespace zarvo::cataloguer;

namespace {

// The component's analyser, noting every file it is asked to decode.
class CountingAnalyser final : public AudioAnalyser
{
public:
    // Records the bare file name before delegating, so a file the analyser refuses is listed too.
    std::optional<LoudnessMeasurement> analyse(const QString& path, double cueNextDb, QString& error) override
    {
        decoded.append(QFileInfo(path).fileName());
        return real_.analyse(path, cueNextDb, error);
    }

    QStringList decoded;

private:
    AurivoAudioAnalyser real_;
};

// A steady tone at `db` dBFS for `toneSeconds`, then `silenceSeconds` of silence.
QByteArray coldEnding(double db, double toneSeconds, double silenceSeconds = 0)
{
    // The level function gives the tone's level before toneSeconds and 0 after it, making a cold
    // ending followed by silence.
    return toneWav(toneSeconds + silenceSeconds, [=](double t) { return t < toneSeconds ? dbfs(db) : 0.0; });
}

// The number a line of an information file holds for `key`.
double valueOf(const QByteArray& ain, const char* key)
{
    // Only a line starting with the exact key and '=' matches, so a FADE IN line is not taken for
    // FADE OUT.
    for (const QByteArray& line : ain.split('\n')) {
        if (line.startsWith(QByteArray(key) + '='))
            return numericPrefix(QString::fromLatin1(line.mid(qsizetype(qstrlen(key)) + 1)));
    }
    // NaN when the key is absent; NaN compares unequal to every number, so a missing line fails
    // any EXPECT_EQ on it.
    return NAN;
}

// The information file with `key`'s line holding `value` instead.
QByteArray withValue(const QByteArray& ain, const char* key, const char* value)
{
    // Splitting on '\n' leaves each CRLF line ending in '\r', so the replacement adds one back and
    // joining on '\n' restores the CRLF endings.
    QList<QByteArray> lines = ain.split('\n');
    for (QByteArray& line : lines) {
        if (line.startsWith(QByteArray(key) + '='))
            line = QByteArray(key) + '=' + value + '\r';
    }
    return lines.join('\n');
}

} // namespace

// Loudness and start-next points of signals whose answers are known.
TEST(AurivoAudioAnalyser, MeasuresGeneratedSignals)
{
    struct Case
    {
        const char* name;
        double seconds;
        std::function<double(double)> level;
        double lufs;        // NaN: not checked
        double truePeak;    // NaN: not checked
        double fadeOut;
        double tolerance;   // of the start-next point
    };
    const double fadeStart = 60;
    // fadeOut is the expected start-next point in seconds before the end. The fade is 10 dB down
    // 3.42 s into its 5 s, leaving about 1.6 s; the cold ending has 3 s of silence after the tone,
    // giving 3 s.
    const Case cases[] = {
        // EBU Tech 3341, case 1.
        {"stereo 1 kHz sine, peak -23 dBFS", 20, [](double) { return dbfs(-23); }, -23.0, -23.0, 0, 0.05},
        // 10 dB down 3.42 s into the fade; the fade itself pulls the integrated
        // loudness a little under the tone's.
        {"tone whose last 5 s fade linearly to nothing", fadeStart + 5,
         [=](double t) { return dbfs(-20) * (t < fadeStart ? 1.0 : 1 - (t - fadeStart) / 5); }, NAN, NAN, 1.6, 0.1},
        {"cold ending followed by 3 s of silence", 23, [](double t) { return t < 20 ? dbfs(-20) : 0.0; }, -20.0,
         -20.0, 3.0, 0.2},
    };
    TempStation station;
    AurivoAudioAnalyser analyser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        station.write("Signal.wav", toneWav(c.seconds, c.level));
        QString error;
        // 10 is the cueNextDb drop in dB, the same 10 dB the fade case is worked out from.
        const auto m = analyser.analyse(station.file("Signal.wav"), 10, error);
        ASSERT_TRUE(m.has_value()) << error.toStdString();
        // The measured length must match the generated length to within a microsecond.
        EXPECT_NEAR(m->seconds, c.seconds, 1e-6);
        if (!std::isnan(c.lufs)) {
            EXPECT_NEAR(m->integratedLufs, c.lufs, 0.1);
        }
        if (!std::isnan(c.truePeak)) {
            EXPECT_NEAR(m->truePeakDbtp, c.truePeak, 0.1);
        }
        EXPECT_NEAR(m->startNextSeconds, c.fadeOut, c.tolerance);
    }
}

TEST(AurivoAudioAnalyser, SilenceHasNoLoudnessAndBrokenFilesAreRefused)
{
    TempStation station;
    station.write("Silence.wav", toneWav(5, [](double) { return 0.0; }));
    station.write("Broken.wav", "RIFF not really");
    AurivoAudioAnalyser analyser;
    QString error;
    // Silence decodes but has no loudness, while the broken file gives no measurement and an error
    // text naming it.
    const auto silent = analyser.analyse(station.file("Silence.wav"), 10, error);
    ASSERT_TRUE(silent.has_value());
    EXPECT_FALSE(silent->hasLoudness());
    EXPECT_FALSE(analyser.analyse(station.file("Broken.wav"), 10, error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("Broken.wav")));
    station.write("Tone.wav", coldEnding(-23, 3));
    EXPECT_TRUE(analyser.analyse(station.file("Tone.wav"), 10, error).has_value()) << "a refused file spoils nothing";
}

// A new library of a quiet tone, a loud tone with trailing silence and a file no
// decoder takes, built with a loudness target of -18 LUFS.
class AnalysedBuildTest : public ::testing::Test
{
protected:
    // Loud.wav is 10 s of tone plus 3 s of silence, 13 s in all, the length the percentage rules
    // below work from.
    void SetUp() override
    {
        station.write("music/Quiet.wav", coldEnding(-23, 10));
        station.write("music/Loud.wav", coldEnding(-10, 10, 3));
        station.write("music/Broken.wav", "RIFF not really");
        config.catalogueDirectories = {station.path() + "music/"};
        config.loudnessTargetLufs = -18;
    }

    QStringList build()
    {
        analyser.decoded.clear();
        // The analyser goes in as the last argument so the build decodes through it; its list is
        // cleared first so the returned names belong to this build alone.
        CatalogueBuilder(config, probe.get(), testErrorLog(station.file("log.txt")), clock, &analyser)
            .Update_catalogue();
        return analyser.decoded;
    }

    // Writes a category settings file with flag 3 set, which these tests use so that each build
    // rewrites the information files.
    void regenerateEveryRun() { station.write("music/category.csf", crlf({"REGEN_SETTING_3=1"})); }

    double value(const char* ain, const char* key) const { return valueOf(station.read(ain), key); }
    int logLines() const { return int(station.read("log.txt").count('\n')); }

    TempStation station;
    CataloguerConfig config;
    std::unique_ptr<DurationProbe> probe = makeDurationProbe();
    CountingAnalyser analyser;
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30))};
};

TEST_F(AnalysedBuildTest, NewFilesTakeFadeOutAndVolumeFromTheirSound)
{
    // Broken.wav is not in the list, so a build does not hand it to the analyser.
    EXPECT_EQ(build(), (QStringList{"Loud.wav", "Quiet.wav"}));
    EXPECT_NEAR(value("music/Quiet.ain", "FADE OUT"), 0, 0.05) << "cold ending";
    EXPECT_EQ(value("music/Quiet.ain", "VOLUME"), 100) << "quieter than the target";
    EXPECT_NEAR(value("music/Loud.ain", "FADE OUT"), 3, 0.2) << "trailing silence is not played";
    // Loud is about -10 LUFS, 8 dB over the -18 target, and VOLUME drops by that excess: 100 - 8 =
    // 92.
    EXPECT_NEAR(value("music/Loud.ain", "VOLUME"), 92, 0.15) << "8 dB over the target";
    // Both are fractions of the 13 s length: 0.02 gives 0.26 and 0.01 gives 0.13.
    EXPECT_EQ(value("music/Loud.ain", "FADE IN"), 0.02 * 13) << "FADE IN keeps its percentage rule";
    EXPECT_EQ(value("music/Loud.ain", "TALK OUT"), 0.01 * 13) << "TALK OUT keeps its percentage rule";

    // The broken file: percentage values, one error line, and the build went on.
    EXPECT_EQ(value("music/Broken.ain", "FADE OUT"), 0);
    EXPECT_EQ(value("music/Broken.ain", "VOLUME"), 100);
    // The failed file adds exactly one log line, and the catalogue is still written.
    EXPECT_EQ(logLines(), 1);
    EXPECT_TRUE(station.read("log.txt").contains("Broken.wav"));
    EXPECT_TRUE(station.read("music/catalog.zarvo").contains("FNAME=Quiet.wav"));
}

TEST_F(AnalysedBuildTest, WithoutATargetVolumeKeepsTheCategoryRule)
{
    // With no loudness target, the loud file's VOLUME stays at 100 while FADE OUT is still
    // measured.
    config.loudnessTargetLufs.reset();
    build();
    EXPECT_EQ(value("music/Loud.ain", "VOLUME"), 100);
    EXPECT_NEAR(value("music/Loud.ain", "FADE OUT"), 3, 0.2);
}

TEST_F(AnalysedBuildTest, HandEditedValuesSurviveARegeneratingRebuildThatDecodesNothing)
{
    regenerateEveryRun();
    build();
    const double loudFade = value("music/Loud.ain", "FADE OUT");
    const double loudVolume = value("music/Loud.ain", "VOLUME");
    EXPECT_NEAR(loudVolume, 92, 0.15);
    station.write("music/Quiet.ain", withValue(station.read("music/Quiet.ain"), "FADE OUT", "7.5"));
    station.write("music/Loud.ain", withValue(station.read("music/Loud.ain"), "VOLUME", "50"));

    // The cache already holds both measurements, so nothing is decoded, yet values the operator
    // typed are kept apart from computed ones and only the typed ones stay.
    EXPECT_EQ(build(), QStringList()) << "the cache knows both files";
    EXPECT_EQ(value("music/Quiet.ain", "FADE OUT"), 7.5) << "typed by the operator";
    EXPECT_EQ(value("music/Quiet.ain", "VOLUME"), 100) << "computed, so computed again";
    EXPECT_EQ(value("music/Loud.ain", "FADE OUT"), loudFade);
    EXPECT_EQ(value("music/Loud.ain", "VOLUME"), 50) << "typed by the operator";

    // A new target moves computed volumes only: the typed 50 stays; once the operator
    // puts back the value the analysis set, it is the analysis's again.
    config.loudnessTargetLufs = -14;
    build();
    EXPECT_EQ(value("music/Loud.ain", "VOLUME"), 50);
    station.write("music/Loud.ain",
                  withValue(station.read("music/Loud.ain"), "VOLUME", qPrintable(QString::number(loudVolume))));
    EXPECT_EQ(build(), QStringList());
    // Target -14 is 4 dB above -18, so the restored computed volume moves from about 92 to about
    // 96.
    EXPECT_NEAR(value("music/Loud.ain", "VOLUME"), loudVolume + 4, 1e-9);
}

TEST_F(AnalysedBuildTest, CueNextDbZeroPutsFadeOutBackOnThePercentageRuleAndKeepsTypedValues)
{
    regenerateEveryRun();
    // cueNextDb 0 turns off the measured start-next point, so FADE OUT is 0.02 of the 13 s length.
    config.cueNextDb = 0;
    build();
    EXPECT_NEAR(value("music/Loud.ain", "FADE OUT"), 0.02 * 13, 1e-9) << "a new file: percentage rule";
    EXPECT_NEAR(value("music/Loud.ain", "VOLUME"), 92, 0.15) << "the loudness target still applies";

    config.cueNextDb = 10;
    build();
    EXPECT_NEAR(value("music/Loud.ain", "FADE OUT"), 3, 0.2) << "measured start-next point";
    EXPECT_NEAR(value("music/Quiet.ain", "FADE OUT"), 0, 0.05);
    station.write("music/Quiet.ain", withValue(station.read("music/Quiet.ain"), "FADE OUT", "7.5"));

    config.cueNextDb = 0;
    build();
    EXPECT_NEAR(value("music/Loud.ain", "FADE OUT"), 0.02 * 13, 1e-9) << "the measured value goes";
    EXPECT_EQ(value("music/Quiet.ain", "FADE OUT"), 7.5) << "typed by the operator";
    EXPECT_NEAR(value("music/Loud.ain", "VOLUME"), 92, 0.15);

    config.cueNextDb = 10;
    build();
    // Switching back to 10 replaces the computed percentage value with the measurement, while the
    // typed 7.5 on Quiet stays.
    EXPECT_NEAR(value("music/Loud.ain", "FADE OUT"), 3, 0.2) << "the percentage value was not typed";
    EXPECT_EQ(value("music/Quiet.ain", "FADE OUT"), 7.5);
}

TEST_F(AnalysedBuildTest, TheCacheAnswersUntilAFileChanges)
{
    build();
    // The first build leaves a measurement cache file, named by MeasurementCache::kFileName, in
    // the music directory.
    ASSERT_TRUE(station.exists("music/" + MeasurementCache::kFileName));
    QFile::remove(station.file("music/Loud.ain"));
    EXPECT_EQ(build(), QStringList()) << "a lost information file is made again from the cache";
    EXPECT_NEAR(value("music/Loud.ain", "FADE OUT"), 3, 0.2);

    // Rewriting Loud.wav with 1 s of trailing silence changes the file, so the cache no longer
    // answers for it and the new start-next point is about 1 s.
    station.write("music/Loud.wav", coldEnding(-10, 10, 1));
    QFile::remove(station.file("music/Loud.ain"));
    EXPECT_EQ(build(), QStringList{"Loud.wav"}) << "a replaced file is measured again";
    EXPECT_NEAR(value("music/Loud.ain", "FADE OUT"), 1, 0.2);

    config.cueNextDb = 20;
    QFile::remove(station.file("music/Loud.ain"));
    // A cached measurement holds only for the cueNextDb it was taken with, so changing it to 20
    // brings a new decode.
    EXPECT_EQ(build(), QStringList{"Loud.wav"}) << "another start-next rule needs another measurement";
}

TEST_F(AnalysedBuildTest, AnalysingSelectedFilesSetsComputedValuesAndKeepsTypedOnes)
{
    // Catalogued before analysis existed: 10 s and 13 s under the percentage rules.
    CatalogueBuilder(config, probe.get(), testErrorLog(station.file("log.txt")), clock).Update_catalogue();
    // This build has no analyser, so FADE OUT follows the percentage rule: 0.02 of 10 s is 0.2 and
    // 0.02 of 13 s is 0.26.
    ASSERT_NEAR(value("music/Quiet.ain", "FADE OUT"), 0.2, 1e-9);
    ASSERT_NEAR(value("music/Loud.ain", "FADE OUT"), 0.26, 1e-9);
    station.write("music/Loud.ain", withValue(station.read("music/Loud.ain"), "FADE OUT", "5"));
    // Two files that decode, one that does not, and one that does not exist.
    const QStringList selected{station.file("music/Quiet.wav"), station.file("music/Loud.wav"),
                               station.file("music/Broken.wav"), station.file("music/Missing.wav")};

    // Each run clears the decode list and builds a new TreeAnalysis logging to the same file, then
    // returns what Analyse_selected_files counts.
    const auto analyse = [&] {
        analyser.decoded.clear();
        TreeAnalysis analysis(&analyser, config.cueNextDb, testErrorLog(station.file("log.txt")), "Sub x()");
        return Analyse_selected_files(selected, config, analysis, testErrorLog(station.file("log.txt")));
    };
    // Missing.wav is not handed to the analyser, and Broken.wav is tried but fails, leaving the
    // two files that decoded.
    EXPECT_EQ(analyse(), 2);
    EXPECT_EQ(analyser.decoded, (QStringList{"Quiet.wav", "Loud.wav", "Broken.wav"}));
    EXPECT_NEAR(value("music/Quiet.ain", "FADE OUT"), 0, 0.05) << "the percentage value was computed";
    EXPECT_EQ(value("music/Loud.ain", "FADE OUT"), 5) << "typed by the operator";
    EXPECT_NEAR(value("music/Loud.ain", "VOLUME"), 92, 0.15);
    EXPECT_EQ(value("music/Broken.ain", "FADE OUT"), 0) << "undecodable: percentage value kept";

    // The count is again 2 though only Broken.wav is decoded, so files answered from the cache are
    // counted too.
    EXPECT_EQ(analyse(), 2);
    EXPECT_EQ(analyser.decoded, QStringList{"Broken.wav"}) << "only what never decoded is tried again";
}
