/*
 * Checks the information record: a fixed, ordered table of named fields, lookup of a key by name,
 * reading key=value lines into a record and writing the record back out as lines. The reading and
 * writing tests are joined by a round trip, in which a record written by toLines and read by
 * fromLines gives every value back trimmed.
 */
#include "common/information_record.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(InformationRecord, FieldsComeInFileOrderWithTheirSpelling)
{
    // The expected spellings in file order, including the blanks in names such as FADE IN and the
    // full stop in NO. TIMES PER DAY.
    const QStringList expected = {"DURATION", "FADE IN", "FADE OUT", "CATALOG NO", "VERSION", "VOLUME",
                                  "TALK IN", "TALK OUT", "COLOUR TEXT", "COLOUR", "ADDITIONAL INFO",
                                  "SONG NAME", "ARTIST", "COMPOSER", "NO. TIMES PER DAY", "SONG PACE",
                                  "CD NUMBER", "ALBUM", "SPONS AD"};
    QStringList names;
    // informationFields() is walked in its own order, so a reordered table fails the comparison
    // even when every name is present.
    for (const InformationField& field : informationFields())
        names.append(QLatin1String(field.name));
    EXPECT_EQ(names, expected);
    // Spot checks that each field carries its value kind: the colour and duration fields have
    // kinds of their own.
    EXPECT_EQ(informationField(InformationKey::Colour).kind, InformationValueKind::Colour);
    EXPECT_EQ(informationField(InformationKey::Duration).kind, InformationValueKind::Duration);
}

TEST(InformationRecord, KeysAreFoundWithoutRegardToCaseOrBlanks)
{
    // Leading and trailing blanks and letter case are ignored, and the lookup takes both UTF-16
    // and byte-array views.
    EXPECT_EQ(informationKeyFromName(u" no. times per day "), InformationKey::TimesPerDay);
    EXPECT_EQ(informationKeyFromName(QByteArrayView("Colour Text")), InformationKey::ColourText);
    EXPECT_EQ(informationKeyFromName(u"COLOUR"), InformationKey::Colour);
    // Only whole names match: a longer or shorter spelling of COLOUR gives no key, nor does the
    // empty name, and a missing key tests false.
    EXPECT_FALSE(informationKeyFromName(u"COLOURS"));
    EXPECT_FALSE(informationKeyFromName(u"COLOU"));
    EXPECT_FALSE(informationKeyFromName(u"CATAGORY"));
    EXPECT_FALSE(informationKeyFromName(u""));
}

TEST(InformationRecord, ReadsLinesTrimmedWithTheLastOfARepeatedKeyWinning)
{
    // Each line is split at its first equals sign and both sides are trimmed. Lines with no equals
    // sign and unknown keys are skipped, an empty value is kept as empty, and a repeated key keeps
    // its later value (Volume=50 then VOLUME=70 gives 70).
    const InformationRecord record = InformationRecord::fromLines({
        "  fade out = 3.5 ",
        "ARTIST=Someone = Else",
        "no equals sign here",
        "UNKNOWN=1",
        "COLOUR=",
        "Volume=50",
        "VOLUME=70",
    });
    EXPECT_EQ(record.fadeOut, "3.5");
    EXPECT_EQ(record.artist, "Someone = Else");
    EXPECT_EQ(record.colour, "");
    EXPECT_EQ(record.volume, "70");
    // Missing lines keep what a reader assumes for them.
    EXPECT_EQ(record.duration, "00:00:00");
    EXPECT_EQ(record.catalogNo, "----");
}

TEST(InformationRecord, WritesAllNineteenLinesInOrderAndReadsThemBack)
{
    // A default record with five values set; every other field is still written with its default.
    InformationRecord record;
    record.duration = "00:03:25";
    // The leading blank survives toLines but is lost in fromLines, which is why the round trip
    // below compares with trimmed values.
    record.fadeIn = " 3.6";
    record.colour = "-2147483643";
    record.songName = "Song";
    record.sponsAd = "1";
    const QStringList lines = record.toLines();
    // Every key gets a line, set or not, in field order, so index 9 is COLOUR, as in the order
    // test.
    ASSERT_EQ(lines.size(), kInformationKeyCount);
    EXPECT_EQ(lines.first(), "DURATION=00:03:25");
    EXPECT_EQ(lines[1], "FADE IN= 3.6");
    EXPECT_EQ(lines[9], "COLOUR=-2147483643");
    EXPECT_EQ(lines.last(), "SPONS AD=1");

    const InformationRecord back = InformationRecord::fromLines(lines);
    // value(key) reaches each field by its key, so the loop covers every field without naming each
    // member.
    for (const InformationField& field : informationFields())
        EXPECT_EQ(back.value(field.key), record.value(field.key).trimmed()) << field.name;
}
