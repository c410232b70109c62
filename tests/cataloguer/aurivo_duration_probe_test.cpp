/*
 * Checks that AurivoDurationProbe::secondsOf returns the length of a WAV it can open, and an empty
 * optional for a broken or missing file, with no effect on later calls. It then runs a full
 * catalogue build with the probe from makeDurationProbe.
 */
#include "cataloguer/aurivo_duration_probe.h"
#include "cataloguer/catalogue_builder.h"
#include "cataloguer/duration_probe_factory.h"

#include "cataloguer_test_support.h"
#include "silent_wav.h"
#include "temp_station.h"

#include "common/clock.h"

#include <gtest/gtest.h>

using namespace zarvo;
using namespace zarvo::cataloguer;

TEST(AurivoDurationProbe, MeasuresWhatTheAudioComponentCanOpenAndZeroOtherwise)
{
    TempStation station;
    station.write("Tone.wav", silentWav(2.5));
    station.write("Broken.wav", "RIFF not really");
    AurivoDurationProbe probe;
    EXPECT_DOUBLE_EQ(probe.secondsOf(station.file("Tone.wav")).value_or(-1), 2.5);
    EXPECT_EQ(probe.secondsOf(station.file("Broken.wav")), std::nullopt);
    EXPECT_EQ(probe.secondsOf(station.file("Missing.wav")), std::nullopt);
    EXPECT_DOUBLE_EQ(probe.secondsOf(station.file("Tone.wav")).value_or(-1), 2.5) << "a failed file does not spoil the next";
}

TEST(AurivoDurationProbe, BuildMeasuresANewFileWithTheProgramsProbe)
{
    TempStation station;
    // The 200 s written here shows up in the information file as DURATION=00:03:20 (3 × 60 + 20).
    station.write("music/Song.wav", silentWav(200));
    CataloguerConfig config;
    config.catalogueDirectories = {station.path() + "music/"};
    const auto probe = makeDurationProbe();
    ASSERT_NE(probe, nullptr);
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30))};
    CatalogueBuilder(config, probe.get(), testErrorLog(station.file("log.txt")), clock).Update_catalogue();
    EXPECT_TRUE(station.read("music/Song.ain")
                    .startsWith(crlf({"DURATION=00:03:20", "FADE IN=4", "FADE OUT=4", "CATALOG NO=----",
                                      "VERSION=V2.2", "VOLUME=100", "TALK IN=2", "TALK OUT=2"})));
}
