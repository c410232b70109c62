/*
 * Feeds parseLogFile byte logs in each LogType and compares the events it returns in full. The
 * fixed-column formats (Other, Nova and Audio Vault) are built by helpers that pad each field to
 * its columns, so every test sets exactly where a field begins and ends. CSV logs are written out
 * by hand. The expected events show the rules the parser keeps: a blank or unreadable time takes
 * the time of the row before, and leading zeros are stripped from references and lengths in Other
 * and Nova, where all zeros become empty. Damaged input still gives whatever events can be read.
 */
#include "player/automation/log_file_parser.h"

#include "log_event_printer.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace zarvo;

namespace {

QByteArray padded(const char* text, int width)
{
    // With truncate set, text longer than the width is cut and shorter text is padded with spaces,
    // so each field fills exactly its columns. "00123" at width 5 stays as it is, while "Morning
    // sponsor" at width 29 gains 14 spaces.
    return QByteArray(text).leftJustified(width, ' ', true);
}

// "Other": time 1-8, reference 10-14, title 16-44, length from 47.
QByteArray otherLine(const char* time, const char* ref, const char* title, const char* length)
{
    // 8 + 1 + 5 + 1 + 29 + 2 = 46 characters come before the length, so the length starts at
    // column 47.
    return padded(time, 8) + ' ' + padded(ref, 5) + ' ' + padded(title, 29) + "  " + length + "\r\n";
}

// Nova: 74-character records, line end included: time 1-8, reference 10-14, title
// 16-45, length 47-50, second description 51-74.
QByteArray novaRecord(const char* time, const char* ref, const char* title, const char* length, const char* second)
{
    // 8 + 1 + 5 + 1 + 30 + 1 + 4 + 22 + 2 = 74 bytes, which is one record including its "\r\n".
    return padded(time, 8) + ' ' + padded(ref, 5) + ' ' + padded(title, 30) + ' ' + padded(length, 4)
           + padded(second, 22) + "\r\n";
}

// Audio Vault: time 1-8, reference 9-23, title 24-56, second 57-90, length from 91.
QByteArray audioVaultLine(const char* time, const char* ref, const char* title, const char* second,
                          const char* length)
{
    // 8 + 15 + 33 + 34 = 90 characters come before the length, so the length starts at column 91.
    return padded(time, 8) + padded(ref, 15) + padded(title, 33) + padded(second, 34) + length + "\r\n";
}

LogEvent event(const char* time, const char* ref, const char* title, const char* second, const char* length)
{
    // The fields are given in the order time, reference, first description, second description and
    // length, the order PrintTo shows on a failure.
    return LogEvent{QString::fromLatin1(time), QString::fromLatin1(ref), QString::fromLatin1(title),
                    QString::fromLatin1(second), QString::fromLatin1(length)};
}

} // namespace

TEST(LogFileParser, OtherLinesTakeNumbersPlainlyAndBlankTimesFromTheRowBefore)
{
    const QByteArray log = otherLine("14:00:00", "00123", "Morning sponsor", "0030")
                           + otherLine("", "00124", "Weather jingle", "0180")
                           + otherLine("14:02:30", "00000", "Talk, no audio", "0")
                           + "\r\n"  // a blank line is no event
                           + otherLine("14:05:00", "00077", "Caf\xe9 advert", "15");
    // "00123" becomes "123" and "0030" becomes "30", while "00000" and "0" become empty. The blank
    // line gives no event, and the byte 0xE9 comes back as é.
    const QList<LogEvent> expected = {
        event("14:00:00", "123", "Morning sponsor", "", "30"),
        event("14:00:00", "124", "Weather jingle", "", "180"),
        event("14:02:30", "", "Talk, no audio", "", ""),
        LogEvent{"14:05:00", "77", QStringLiteral("Caf\u00e9 advert"), "", "15"},
    };
    EXPECT_EQ(parseLogFile(LogType::Other, log), expected);
}

TEST(LogFileParser, NovaRecordsAreFixedLengthAfterTheHeaderAndAShortLastRecordKeepsWhatItHolds)
{
    const QByteArray header = padded("NOVA TRAFFIC LOG 05/03/24 STATION ONE", 65) + "\r\n";
    // The records start after this 67-byte header, which is 65 bytes of text and its line end.
    ASSERT_EQ(header.size(), 67);
    const QByteArray log = header + novaRecord("09:00:00", "00042", "Breakfast promo", "0030", "Promo")
                           + novaRecord("", "00043", "Second in break", "0000", "")
                           + novaRecord("09:30:00", "00000", "Live read", "0045", "Presenter")
                           + "09:45:00 00044 Cut short";
    // The length "0000" and the reference "00000" come back empty. The unterminated last record is
    // shorter than 74 bytes and keeps the fields it reaches.
    const QList<LogEvent> expected = {
        event("09:00:00", "42", "Breakfast promo", "Promo", "30"),
        event("09:00:00", "43", "Second in break", "", ""),
        event("09:30:00", "", "Live read", "Presenter", "45"),
        event("09:45:00", "44", "Cut short", "", ""),
    };
    EXPECT_EQ(parseLogFile(LogType::NovaLog, log), expected);
    // A header alone, or less, holds no events; a trailing line end is no record.
    EXPECT_TRUE(parseLogFile(LogType::NovaLog, header).isEmpty());
    EXPECT_TRUE(parseLogFile(LogType::NovaLog, header.left(30)).isEmpty());
    // Two bytes after a full record are too few for another record.
    EXPECT_EQ(parseLogFile(LogType::NovaLog, header + novaRecord("09:00:00", "00042", "A", "0030", "") + "\r\n").size(), 1);
}

TEST(LogFileParser, AudioVaultReferencesAndLengthsStayTextUnlessZero)
{
    const QByteArray log = audioVaultLine("11:00:00", "0042", "Station ID", "Long version", "30")
                           + audioVaultLine("", "000", "Silence", "", "0")
                           + audioVaultLine("11:15:00", "0017", "News intro", "", "00012");
    // References and lengths keep their leading zeros here; only the all-zero values "000" and "0"
    // come back empty.
    const QList<LogEvent> expected = {
        event("11:00:00", "0042", "Station ID", "Long version", "30"),
        event("11:00:00", "", "Silence", "", ""),
        event("11:15:00", "0017", "News intro", "", "00012"),
    };
    EXPECT_EQ(parseLogFile(LogType::AudioVault, log), expected);
}

TEST(LogFileParser, CsvSplitsAtEveryCommaEvenInsideQuotesAndReadsTimesLeniently)
{
    const QByteArray log = "10:00,0101,\"Smith, Jones and Co\",30\r\n"
                           "not a time,0102,Follows the row before,0\r\n"
                           "\"9:05:07 PM\",0103,Evening,045\n"
                           "05/03/2024 21:30:00,0104,Date and time,\"60\"\r\n"
                           ",0105,Nothing else";
    // Times are read as "10:00", "9:05:07 PM" and a date-and-time. Lengths in CSV keep "0", a text
    // length gives "0", and a missing length gives "0". Quotes are removed from "60" and "9:05:07
    // PM", and the third row ends with a bare "\n".
    const QList<LogEvent> expected = {
        // The quoted comma splits the title: its second half becomes the length field.
        event("10:00:00", "0101", "Smith", "", "0"),
        event("10:00:00", "0102", "Follows the row before", "", "0"),
        event("21:05:07", "0103", "Evening", "", "45"),
        event("21:30:00", "0104", "Date and time", "", "60"),
        event("21:30:00", "0105", "Nothing else", "", "0"),
    };
    EXPECT_EQ(parseLogFile(LogType::Csv, log), expected);
}

TEST(LogFileParser, ARowWithoutATimeBeforeAnyTimedRowStaysWithoutOne)
{
    // With no earlier timed row, there is no time to carry down.
    EXPECT_EQ(parseLogFile(LogType::Other, otherLine("", "00005", "Orphan", "10")),
              (QList<LogEvent>{event("", "5", "Orphan", "", "10")}));
    EXPECT_EQ(parseLogFile(LogType::Csv, "x,7,Orphan,1"), (QList<LogEvent>{event("", "7", "Orphan", "", "1")}));
}

TEST(LogFileParser, DamagedInputGivesWhatCanBeRead)
{
    // Lines cut short, stray control bytes and bytes above 0x7F never stop the reading.
    const QByteArray log = QByteArray("12:00:00 0") + "\r\n" + QByteArray("\x00\x01\xff", 3) + "\r\n"
                           + otherLine("12:10:00", "00009", "After the damage", "20");
    const QList<LogEvent> events = parseLogFile(LogType::Other, log);
    ASSERT_EQ(events.size(), 3);
    // The cut line keeps its time, and its lone "0" reference becomes empty. The control-byte line
    // still yields an event, and the line after the damage reads normally.
    EXPECT_EQ(events[0], event("12:00:00", "", "", "", ""));
    EXPECT_EQ(events[2], event("12:10:00", "9", "After the damage", "", "20"));
}
