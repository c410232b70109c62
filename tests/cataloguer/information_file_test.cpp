/*
 * Tests the reading and writing of information files, which hold one KEY=value line per field.
 * readInformationLines fills a record and notes which keys gave a usable value.
 * writeInformationFile encodes the record in Windows-1252 and, when a value cannot be encoded,
 * logs the failure and leaves the existing file alone.
 */
#include "cataloguer/colours.h"
#include "cataloguer/information_file.h"
#include "common/numbers.h"

#include "cataloguer_test_support.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo;
using namespace zarvo::cataloguer;

TEST(InformationFile, ReadingTakesEachValueInThePanelsFormAndSaysWhichLinesGaveOne)
{
    // Numbers come back in number text form with a leading blank for positives, so 3.60 becomes "
    // 3.6" and 255 becomes " 255"; a non-numeric TALK IN reads as " 0" and still counts as given.
    const InformationRead read = readInformationLines({
        "fade in = 3.60",     // keys in any case, blanks around "="
        "VOLUME=0",           // outside 1..100: no value
        "COLOUR=",            // empty colour: no value
        "COLOUR TEXT=255",
        "SPONS AD= 1.4",
        "ARTIST= Band ",
        "DURATION=00:00:00",
        "TALK IN=x",
        "NOT A KEY=1",
        "ARTIST=Later Band",  // a later line wins
    });
    const InformationRecord& r = read.record;
    EXPECT_EQ(r.fadeIn, QStringLiteral(" 3.6"));
    EXPECT_FALSE(read.has(InformationKey::Volume));
    EXPECT_EQ(r.volume, QString());
    EXPECT_FALSE(read.has(InformationKey::Colour));
    // A rejected colour leaves the record's default, the window background colour written as
    // signed number text.
    EXPECT_EQ(r.colour, numberTextWithSign(kWindowBackgroundColour));
    EXPECT_EQ(r.colourText, QStringLiteral(" 255"));
    EXPECT_EQ(r.sponsAd, QStringLiteral("1"));
    EXPECT_EQ(r.artist, QStringLiteral("Later Band"));
    EXPECT_EQ(r.duration, QStringLiteral("00:00:00"));
    EXPECT_EQ(r.talkIn, QStringLiteral(" 0"));
    EXPECT_TRUE(read.has(InformationKey::TalkIn));
    EXPECT_FALSE(read.has(InformationKey::Album));
}

TEST(InformationFile, WritingGivesTheNineteenLinesOrRefusesWhatWindows1252CannotHold)
{
    TempStation station;
    ErrorLog log = testErrorLog(station.file("log.txt"));
    InformationRecord record = clearedInformationRecord();
    record.duration = QStringLiteral("00:03:20");
    record.artist = QStringLiteral("Caf\u00e9");
    // The e with an acute accent fits Windows-1252 and is written as the single byte 0xE9.
    ASSERT_TRUE(writeInformationFile(station.file("Song.ain"), record, log));
    const QByteArray written = station.read("Song.ain");
    EXPECT_TRUE(written.startsWith("DURATION=00:03:20\r\nFADE IN=\r\n"));
    EXPECT_TRUE(written.contains("\r\nARTIST=Caf\xe9\r\n"));
    EXPECT_TRUE(written.endsWith("\r\nSPONS AD=0\r\n"));
    EXPECT_EQ(written.count("\r\n"), 19);

    // This character has no Windows-1252 byte, so the write fails.
    record.artist = QStringLiteral("\u4e2d");
    EXPECT_FALSE(writeInformationFile(station.file("Song.ain"), record, log));
    EXPECT_EQ(station.read("Song.ain"), written) << "the old file stays";
    EXPECT_TRUE(station.read("log.txt").contains("Function Save_ain"));
}
