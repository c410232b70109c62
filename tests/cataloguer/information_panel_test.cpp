/*
 * Tests InformationPanel, which loads an information file into editable fields, writes its fields
 * back, and keeps marks on fields. Read_AIN's second argument picks how a read treats the panel.
 * With 1, an existing file replaces the fields and clears every mark. With 0, marked fields and a
 * marked background colour keep their values, and unmarked ones take the file's. Each test writes
 * its files into a temporary station and logs to log.txt there.
 */
#include "cataloguer/information_panel.h"

#include "cataloguer_test_support.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo::cataloguer;
using Field = InformationPanel::Field;

class InformationPanelTest : public ::testing::Test
{
protected:
    TempStation station;
    zarvo::ErrorLog log = testErrorLog(station.file("log.txt"));
    InformationPanel panel;
};

TEST_F(InformationPanelTest, ReadingShowsNumbersInNumberTextFormAndSavesThemSo)
{
    // keys in another order, in any case, with blanks; a duplicate key takes the last
    station.write("Song.ain", crlf({"artist = Ana Ruiz", "FADE IN=3.60", "duration=00:03:20", "FADE OUT=abc",
                                    "CATALOG NO=0042", "VERSION=V2.2", "VOLUME=80", "TALK IN=-1.5", "TALK OUT=2",
                                    "COLOUR TEXT=255", "COLOUR=-2147483643", "ADDITIONAL INFO=a=b", "SONG NAME=Blue",
                                    "COMPOSER=", "NO. TIMES PER DAY=.001", "SONG PACE=7", "CD NUMBER=CD 9",
                                    "ALBUM=Sky", "SPONS AD= 1 ", "ARTIST=Ana", "UNKNOWN=x", "no equals"}));
    // A loaded file sets the sample text to "Sample Text", which tells a load apart from the
    // missing-file case.
    ASSERT_TRUE(panel.Read_AIN(station.file("Song.ain"), 1, log));
    EXPECT_EQ(panel.sampleText(), "Sample Text");
    ASSERT_TRUE(panel.Save_ain(station.file("Out.ain"), log));
    // Save_ain writes the 19 keys in its own order, whatever order they were read in. Numbers come
    // out in number text form (3.60 as " 3.6", 80 as " 80", an unreadable FADE OUT as " 0", a
    // negative TALK IN without the blank), and text such as CATALOG NO=0042 is kept as read.
    EXPECT_EQ(station.read("Out.ain"),
              crlf({"DURATION=00:03:20", "FADE IN= 3.6", "FADE OUT= 0", "CATALOG NO=0042", "VERSION=V2.2",
                    "VOLUME= 80", "TALK IN=-1.5", "TALK OUT= 2", "COLOUR TEXT= 255", "COLOUR=-2147483643",
                    "ADDITIONAL INFO=a=b", "SONG NAME=Blue", "ARTIST=Ana", "COMPOSER=", "NO. TIMES PER DAY= .001",
                    "SONG PACE= 7", "CD NUMBER=CD 9", "ALBUM=Sky", "SPONS AD=1"}));
}

TEST_F(InformationPanelTest, VolumeOutsideItsRangeAndEmptyColoursLeaveTheFieldAsItWas)
{
    station.write("A.ain", crlf({"VOLUME=90", "COLOUR=255"}));
    station.write("B.ain", crlf({"VOLUME=0", "COLOUR="}));
    station.write("C.ain", crlf({"VOLUME=150"}));
    panel.Read_AIN(station.file("A.ain"), 1, log);
    // B's VOLUME=0 is outside 1..100 and its COLOUR is empty, so neither gives a value and A's 90
    // and 255 remain.
    panel.Read_AIN(station.file("B.ain"), 0, log);
    EXPECT_EQ(panel.field(Field::Volume), " 90");
    EXPECT_EQ(panel.backgroundColour(), 255);
    // 150 is over the range as well; C has no COLOUR line, so only the volume is checked.
    panel.Read_AIN(station.file("C.ain"), 0, log);
    EXPECT_EQ(panel.field(Field::Volume), " 90");
}

TEST_F(InformationPanelTest, DisplayClearsFirstOtherReadsKeepMarkedFields)
{
    station.write("A.ain", crlf({"ARTIST=File Artist", "SONG NAME=File Song", "COLOUR=255", "SPONS AD=1"}));
    panel.editField(Field::Artist, "Typed");
    panel.chooseBackgroundColour(65280);
    // Editing a field and choosing a colour mark them, so the read with 0 below must keep both.
    EXPECT_TRUE(panel.mark(Field::Artist));
    EXPECT_TRUE(panel.mark(InformationPanel::kBackgroundMark));
    panel.Read_AIN(station.file("A.ain"), 0, log);
    EXPECT_EQ(panel.field(Field::Artist), "Typed");
    EXPECT_EQ(panel.field(Field::SongName), "File Song");
    EXPECT_EQ(panel.backgroundColour(), 65280);
    // Unmarked values still come from the file: SONG NAME, and SPONS AD=1 seen as checkPaid() 1.
    EXPECT_EQ(panel.checkPaid(), 1);
    EXPECT_TRUE(panel.mark(Field::Artist)) << "reading sets no marks and clears none";

    panel.Read_AIN(station.file("A.ain"), 1, log);
    EXPECT_EQ(panel.field(Field::Artist), "File Artist");
    EXPECT_EQ(panel.backgroundColour(), 255);
    // kMarks is the number of marks, so this loop checks that the read with 1 cleared each one.
    for (int i = 0; i < InformationPanel::kMarks; ++i)
        EXPECT_FALSE(panel.mark(i)) << i;
}

TEST_F(InformationPanelTest, MissingFileOnlySaysSo)
{
    panel.editField(Field::Artist, "Kept");
    // A missing file is not an error: Read_AIN returns true, changes only the sample text, and
    // leaves the edited field as it was.
    ASSERT_TRUE(panel.Read_AIN(station.file("None.ain"), 1, log));
    EXPECT_EQ(panel.sampleText(), "No AIN Exists");
    EXPECT_EQ(panel.field(Field::Artist), "Kept");
}

TEST_F(InformationPanelTest, AClearedPanelSavesNineteenLinesWithoutAnEmptyOne)
{
    panel.clear();
    // After clear, lines() gives 19 lines with both colours at their signed defaults and SPONS AD
    // at 0.
    const QStringList lines = panel.lines();
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.first(), "DURATION=");
    EXPECT_EQ(lines[8], "COLOUR TEXT=-2147483640");
    EXPECT_EQ(lines[9], "COLOUR=-2147483643");
    EXPECT_EQ(lines.last(), "SPONS AD=0");

    panel.editField(Field::Artist, QString::fromUtf8("Ωmega"));
    // A character Save_ain cannot encode makes it return false, write no file and log under its
    // name.
    EXPECT_FALSE(panel.Save_ain(station.file("X.ain"), log));
    EXPECT_FALSE(station.exists("X.ain"));
    EXPECT_TRUE(station.read("log.txt").contains("Function Save_ain"));
}
