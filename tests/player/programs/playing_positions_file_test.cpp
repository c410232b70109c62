/*
 * Checks the playing positions file, which stores one line per playing track as PLAYER n TOP or
 * NEXT=seconds,path and reads such lines back into PlayingPosition values. readFile goes through
 * the station's text file, and a missing file reads as empty.
 */
#include "player/players/playing_positions_file.h"

#include "common/text_file.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

TEST(PlayingPositionsFile, WritesOneLinePerPlayingTrackAndReadsItBack)
{
    const QList<PlayingPosition> positions = {
        {0, 0, QStringLiteral("Rock\\a, the b-side.wav"), 45.25},
        {0, 1, QStringLiteral("Rock\\b.wav"), 0.75},
        {1, 0, QStringLiteral("Jingles\\j=1.wav"), 3.1234567},
    };
    const QStringList lines = playing_positions_file::lines(positions);
    // Player index 0 is written as PLAYER 1 and slot 0 as TOP. Seconds keep three decimals without
    // a leading zero. Everything after the first comma is the path, so commas and '=' inside it
    // survive.
    EXPECT_EQ(lines, (QStringList{"PLAYER 1 TOP=45.25,Rock\\a, the b-side.wav", "PLAYER 1 NEXT=.75,Rock\\b.wav",
                                  "PLAYER 2 TOP=3.123,Jingles\\j=1.wav"}));
    QList<PlayingPosition> expected = positions;
    // Only the rounded 3.123 comes back, so the expected list differs from the input at that row.
    expected[2].seconds = 3.123;
    EXPECT_EQ(playing_positions_file::read(lines), expected);
    EXPECT_TRUE(playing_positions_file::lines({}).isEmpty());

    TempStation station;
    station.write(playing_positions_file::kFileName, encodeTextLines(lines));
    EXPECT_EQ(playing_positions_file::readFile(station.file(playing_positions_file::kFileName)), expected);
    EXPECT_TRUE(playing_positions_file::readFile(station.file("missing.dat")).isEmpty());
}

TEST(PlayingPositionsFile, LinesThatNameNoPlayingTrackArePassedOver)
{
    const struct {
        const char* line;
        bool kept;
    } cases[] = {
        {"player 2 next = 12 , Rock\\a.wav", true},  // keys in any case, blanks around
        {"PLAYER 3 TOP=12,Rock\\a.wav", false},
        {"PLAYER 1 MIDDLE=12,Rock\\a.wav", false},
        {"PLAYER 1 TOP=12", false},                 // no track
        {"PLAYER 1 TOP=12,", false},
        {"PLAYER 1 TOP=-3,Rock\\a.wav", false},
        {"PLAYER 1 TOP Rock\\a.wav", false},
        {"PLAYER 1 TOP=abc,Rock\\a.wav", true},     // no number reads 0, as everywhere
    };
    for (const auto& c : cases) {
        const QList<PlayingPosition> read = playing_positions_file::read({QString::fromLatin1(c.line)});
        ASSERT_EQ(!read.isEmpty(), c.kept) << c.line;
        if (c.kept) {
            EXPECT_EQ(read.first().relative_path, "Rock\\a.wav") << c.line;
        }
    }
}

} // namespace
