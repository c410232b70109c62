/*
 * Tests DecAPE on Monkey's Audio fixtures. Tag items come out under their stored keys in file
 * order, and an untagged file gives none. Block count, length and whole-file bit rate are checked
 * on the plain fixture. Opening fails for a missing file and for other audio under an .ape name,
 * and a read with nothing open fails and reports zero bytes.
 */
#include "aurivo/decoders/dec_ape.h"

#include "../fixture_files.h"
#include "decoder_reading.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace aurivo;

namespace {

TEST(DecAPETest, TagItemsKeepTheirStoredKeys)
{
    DecAPE dec;
    ASSERT_EQ(dec.OpenSource(fixturePath("ape_tagged.ape")), StreamOk);
    std::vector<std::pair<QString, QString>> tags;
    for (const StrmTag& t : dec.Tags())
        tags.emplace_back(t.TagName(), t.TagValue());
    const std::vector<std::pair<QString, QString>> expected{
        {"Title", "Ape Title"}, {"Artist", "Ape Artist"}, {"Track", "5"}};
    EXPECT_EQ(tags, expected);

    // Reopening the same decoder on an untagged file must leave none of the previous file's tags.
    ASSERT_EQ(dec.OpenSource(fixturePath("ape_plain.ape")), StreamOk);
    EXPECT_EQ(dec.Tags().TagCount(), 0);
}

TEST(DecAPETest, Figures)
{
    DecAPE dec;
    ASSERT_EQ(dec.OpenSource(fixturePath("ape_plain.ape")), StreamOk);
    EXPECT_FALSE(dec.Force16Bit());
    // 189630 blocks at 44100 Hz is exactly 4.3 s, the 4300 ms checked next.
    EXPECT_EQ(dec.totalBlocks(), 189630);
    EXPECT_EQ(dec.Duration(), 4300);
    // Bits per second over the whole file.
    const double fileBits = QFileInfo(fixturePath("ape_plain.ape")).size() * 8.0;
    // The tolerance is one percent of the expected rate.
    EXPECT_NEAR(dec.Bitrate(), fileBits / 4.3, fileBits / 4.3 * 0.01);
}

TEST(DecAPETest, OpenFailures)
{
    QTemporaryDir dir;
    // An MP3 named .ape is no Monkey's Audio file, whatever else could read it.
    ASSERT_TRUE(QFile::copy(fixturePath("cbr_plain.mp3"), dir.filePath("disguised.ape")));
    DecAPE dec;
    EXPECT_EQ(dec.OpenSource(dir.filePath("missing.ape")), StreamNotOpen);
    EXPECT_EQ(dec.OpenSource(dir.filePath("disguised.ape")), StreamNotOpen);
    // The -7 is a marker that the failed read must overwrite with 0.
    std::int32_t got = -7;
    char buffer[16];
    EXPECT_EQ(dec.Read(buffer, sizeof buffer, got), StreamNotOpen);
    EXPECT_EQ(got, 0);
}

TEST(DecAPETest, SeekRange)
{
    DecAPE dec;
    ASSERT_EQ(dec.OpenSource(fixturePath("ape_plain.ape")), StreamOk);
    expectSeekRangeOfFourSecondFixture(dec);
}

} // namespace
