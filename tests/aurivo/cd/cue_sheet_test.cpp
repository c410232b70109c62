// CUE sheets read with fixed bounds: the plain sheets ripping programs write are taken
// apart into files, tracks and indexes; anything else is refused before libcdio's own
// parser could see it.
#include "cue_image.h"

#include "aurivo/cd/cd_manager.h"
#include "aurivo/cd/cue_sheet.h"
#include "aurivo/cd/disc_image_tracks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace aurivo;

namespace {

// The sheet mixes CRLF and LF line ends, quoted and unquoted file names and a byte above 127 in a
// title. It also carries REM, CATALOG, PERFORMER, ISRC, FLAGS, PREGAP and POSTGAP lines, and all
// of it must be accepted.
const QByteArray kTwoTracks = "REM GENRE Rock\r\n"
                              "CATALOG 0724384260927\r\n"
                              "PERFORMER \"The Band\"\r\n"
                              "TITLE \"Live \xe0 Paris\"\r\n"
                              "FILE \"disc one.bin\" BINARY\r\n"
                              "  TRACK 01 AUDIO\r\n"
                              "    TITLE Opener\r\n"
                              "    ISRC USRC17607839\r\n"
                              "    FLAGS DCP PRE\r\n"
                              "    INDEX 01 00:00:00\r\n"
                              "  TRACK 02 MODE1/2352\r\n"
                              "    PREGAP 00:02:00\r\n"
                              "    INDEX 00 03:59:70\r\n"
                              "    INDEX 01 04:01:05\r\n"
                              "    POSTGAP 00:00:10\r\n"
                              "FILE other.bin MOTOROLA\n"
                              "  TRACK 03 AUDIO\n"
                              "    INDEX 01 00:00:00\n";

} // namespace

// Files and tracks keep sheet order, and a track's file is the index of the FILE line above it;
// MOTOROLA marks a big-endian file. Index addresses become (minutes*60 + seconds)*75 + frames with
// no 150-sector offset, so 03:59:70 is 17995 and 04:01:05 is 18080.
TEST(CueSheet, APlainSheetIsTakenApart)
{
    const std::optional<CueSheet> sheet = CueSheet::parse(kTwoTracks);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->files().size(), 2u);
    EXPECT_EQ(sheet->files()[0].name, QStringLiteral("disc one.bin"));
    EXPECT_FALSE(sheet->files()[0].bigEndian);
    EXPECT_EQ(sheet->files()[1].name, QStringLiteral("other.bin"));
    EXPECT_TRUE(sheet->files()[1].bigEndian);
    ASSERT_EQ(sheet->tracks().size(), 3u);
    const CueSheet::Track& second = sheet->tracks()[1];
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(second.mode, QStringLiteral("MODE1/2352"));
    EXPECT_FALSE(second.isAudio());
    EXPECT_EQ(second.file, 0);
    ASSERT_EQ(second.indexes.size(), 2u);
    EXPECT_EQ(second.indexes[0].number, 0);
    EXPECT_EQ(second.indexes[0].sector, (3 * 60 + 59) * 75 + 70);
    EXPECT_EQ(second.indexes[1].sector, (4 * 60 + 1) * 75 + 5);
    EXPECT_TRUE(sheet->tracks()[2].isAudio());
    EXPECT_EQ(sheet->tracks()[2].file, 1);
}

// Each case adds one fault to a minimal sheet made of one FILE, TRACK 01 and its INDEX 01. The
// reason text is printed when a faulty sheet is taken anyway.
TEST(CueSheet, AnythingElseIsRefused)
{
    const QByteArray file = "FILE \"a.bin\" BINARY\n";
    const QByteArray track = "  TRACK 01 AUDIO\n";
    const QByteArray index = "    INDEX 01 00:00:00\n";
    const struct
    {
        const char* why;
        QByteArray sheet;
    } cases[] = {
        {"the damaged sheet that broke libcdio", QByteArray("FILE \"disc.bin\" FILE \"\n  TRACK 80 AUDIO\n"
                                                            "  INDEX 01 00:00:00 \x01\n")},
        {"a first track of 80, which libcdio files before its table",
         file + "  TRACK 80 AUDIO\n" + index},
        {"nothing", ""},
        {"no track", file},
        {"a track without INDEX 01", file + track + "    INDEX 00 00:00:00\n"},
        {"a track before any file", track + index},
        {"tracks not counted from 1", file + "  TRACK 02 AUDIO\n" + index},
        {"a track number skipped", file + track + index + "  TRACK 03 AUDIO\n" + index},
        {"a track past 99", file + track + index + "  TRACK 100 AUDIO\n" + index},
        {"an unknown track mode", file + "  TRACK 01 VIDEO\n" + index},
        {"a quote left open", "FILE \"a.bin BINARY\n" + track + index},
        {"a quote inside a word", "FILE a\"b.bin BINARY\n" + track + index},
        {"a control byte", file + track + "    INDEX 01 00:00:\x07" "0\n"},
        {"a NUL byte", file + track + QByteArray("    INDEX 01 00:00:00\0\n", 23)},
        {"a carriage return inside a line", file + track + "    INDEX 01\r00:00:00\n"},
        {"a data file in another folder", "FILE \"../secret.bin\" BINARY\n" + track + index},
        {"a data file by a Windows path", "FILE \"C:\\disc.bin\" BINARY\n" + track + index},
        {"a data file of another type", "FILE \"a.wav\" WAVE\n" + track + index},
        {"seconds past 59", file + track + "    INDEX 01 00:60:00\n"},
        {"frames past 74", file + track + "    INDEX 01 00:00:75\n"},
        {"an address of the wrong form", file + track + "    INDEX 01 0:00:00\n"},
        {"indexes falling", file + track + "    INDEX 01 00:00:10\n    INDEX 02 00:00:05\n"},
        {"a track starting before the last", file + track + "    INDEX 01 00:01:00\n  TRACK 02 AUDIO\n" + index},
        {"an index after POSTGAP", file + track + index + "    POSTGAP 00:00:01\n    INDEX 02 00:01:00\n"},
        {"PREGAP after an index", file + track + index + "    PREGAP 00:00:01\n"},
        {"an unknown flag", file + track + "    FLAGS LOUD\n" + index},
        {"a keyword in lower case", "file \"a.bin\" BINARY\n" + track + index},
        {"an unknown keyword", file + track + "    GAP 00:00:01\n" + index},
        {"a byte-order mark", "\xef\xbb\xbf" + file + track + index},
        {"a line too long", file + track + "    TITLE \"" + QByteArray(600, 'x') + "\"\n" + index},
        {"too many words", file + track + "    INDEX 01 00:00:00 00:00:01\n"},
    };
    // The refusals cover the structure: tracks count from 1 without gaps up to 99, each has INDEX
    // 01, and no index or track start falls. They cover the bytes: control bytes, NUL, a stray
    // carriage return and a byte-order mark. They cover the data file: a parent folder, a drive
    // path or the WAVE type.
    for (const auto& c : cases)
        EXPECT_FALSE(CueSheet::parse(c.sheet)) << c.why;
    // The same sheets with those faults mended are taken.
    EXPECT_TRUE(CueSheet::parse(file + track + index));
    // A 400-byte title passes where the 600-byte one failed, so the line limit lies between the
    // two.
    EXPECT_TRUE(CueSheet::parse(file + track + "    TITLE \"" + QByteArray(400, 'x') + "\"\n" + index));
    // The valid sheet followed by MaxBytes spaces is more than MaxBytes long in all, and it is
    // refused.
    EXPECT_FALSE(CueSheet::parse(file + track + index + QByteArray(CueSheet::MaxBytes, ' ')));
}

TEST(CueSheet, ADamagedSheetBesideItsDataIsNoDiscImage)
{
    // A real image's data beside a sheet that names it but is damaged: nothing of it
    // reaches libcdio, so there is no track to list and no disc to select.
    QTemporaryDir dir;
    // The image has two 75-sector tracks, so before the damage its track list holds exactly two
    // names.
    const CueImage image = CueImage::write(dir.path(), QStringLiteral("disc"), {75, 75});
    ASSERT_FALSE(image.cue.isEmpty());
    ASSERT_EQ(discImageTrackNames(image.cue), QStringList({"Track01.cda", "Track02.cda"}));
    QFile sheet(image.cue);
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    // The data file stays, but the new sheet puts control byte 0x01 inside the INDEX address. The
    // parser refuses that, so the track list comes back empty and SelectImage fails.
    sheet.write("FILE \"disc.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00\x01:00\r\n");
    sheet.close();
    EXPECT_TRUE(discImageTrackNames(image.cue).isEmpty());
    cdManager manager(dir.path());
    EXPECT_FALSE(manager.SelectImage(image.cue));
}
