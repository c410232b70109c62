/*
 * Tests DecOGG. Vorbis comments come out under lower-case names in a fixed order, and a file
 * without comments gives none. Length, nominal bit rate and the extension list are checked, and a
 * six-channel file must come out as stereo at its own rate. Opening a missing file, junk bytes or
 * a directory gives CannotOpen, after which a read reports StreamNotOpen.
 */
#include "aurivo/decoders/dec_ogg.h"

#include "../fixture_files.h"
#include "decoder_reading.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace aurivo;

namespace {

TEST(DecOGGTest, CommentsAreTakenInAFixedOrderUnderLowerCaseNames)
{
    DecOGG dec;
    ASSERT_EQ(dec.OpenSource(fixturePath("vorbis.ogg")), StreamOk);
    std::vector<std::pair<QString, QString>> tags;
    for (const StrmTag& t : dec.Tags())
        tags.emplace_back(t.TagName(), t.TagValue());
    const std::vector<std::pair<QString, QString>> expected{
        {"artist", "Ogg Artist"}, {"album", "Ogg Album"},   {"title", "Ogg Title"},
        {"genre", "Jazz"},        {"tracknumber", "4"},     {"description", "Ogg Description"},
    };
    EXPECT_EQ(tags, expected);

    // vorbis_mono.ogg carries no comments, and reopening must drop the previous file's.
    ASSERT_EQ(dec.OpenSource(fixturePath("vorbis_mono.ogg")), StreamOk);
    EXPECT_EQ(dec.Tags().TagCount(), 0);
}

TEST(DecOGGTest, Figures)
{
    DecOGG dec;
    ASSERT_EQ(dec.OpenSource(fixturePath("vorbis.ogg")), StreamOk);
    // Unlike DecAPE, this decoder reports true here.
    EXPECT_TRUE(dec.Force16Bit());
    EXPECT_EQ(dec.Duration(), 4300);
    EXPECT_EQ(dec.Bitrate(), 128000) << "the nominal rate of quality 4";
    EXPECT_EQ(dec.Extensions(), QStringList({"ogg", "oga", "opus", "spx"}));

    // Five-point-one comes out as stereo at its own rate.
    ASSERT_EQ(dec.OpenSource(fixturePath("surround.ogg")), StreamOk);
    EXPECT_EQ(dec.channels(), 2);
    EXPECT_EQ(dec.Duration(), 1000);
    // One second at 44100 Hz with two 16-bit channels is 44100 * 4 bytes, whatever the number of
    // source channels.
    EXPECT_EQ(readToEnd(dec).size(), 44100 * 4);
}

TEST(DecOGGTest, OpenFailures)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.ogg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(3000, 'O'));
    junk.close();
    DecOGG dec;
    // All three failures, including a path that is a directory, give the decoder's own CannotOpen
    // status.
    for (const QString& file : {dir.filePath("missing.ogg"), junk.fileName(), dir.path()})
        EXPECT_EQ(dec.OpenSource(file), DecOGG::CannotOpen) << file.toStdString();
    std::int32_t got = -7;
    char buffer[16];
    // The failed opens leave nothing open, so Read gives the generic StreamNotOpen.
    EXPECT_EQ(dec.Read(buffer, sizeof buffer, got), StreamNotOpen);
}

TEST(DecOGGTest, SeekRange)
{
    DecOGG dec;
    ASSERT_EQ(dec.OpenSource(fixturePath("vorbis.ogg")), StreamOk);
    expectSeekRangeOfFourSecondFixture(dec);
}

} // namespace
