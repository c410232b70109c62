/*
 * Tests DecWMAMP3. WMA header attributes and MP3 tags become lower-case tags in the order the file
 * stores them, with duplicate names such as two artists kept. Bit rate and length come from the
 * container. Opening gives CannotOpen for a missing or junk file and NoAudioOutput for a video
 * without audio. Seeks outside the range are refused with SeekRefused, and an unknown mode goes to
 * the start.
 */
#include "aurivo/decoders/dec_wma_mp3.h"

#include "../fixture_files.h"
#include "decoder_reading.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace aurivo;

namespace {

using TagList = std::vector<std::pair<QString, QString>>;

// Flattens the tags into (name, value) pairs, so order and duplicates are compared in one
// EXPECT_EQ.
TagList tagList(const StrmTags& tags)
{
    TagList out;
    for (const StrmTag& t : tags)
        out.emplace_back(t.TagName(), t.TagValue());
    return out;
}

TEST(DecWMAMP3Test, HeaderAttributesBecomeWindowsMediaTagsInFileOrder)
{
    DecWMAMP3 dec;
    ASSERT_EQ(dec.OpenSource(fixturePath("wma_tagged.wma")), StreamOk);
    // The writer puts WM/Year into the header ahead of the other attributes.
    const TagList wma{
        {"year", "2004"},         {"title", "Wma Title"},         {"artist", "Wma Author"},
        {"artist", "Wma Album Artist"}, {"album", "Wma Album"},   {"genre", "Blues"},
        {"tracknumber", "3"},     {"comment", "Wma Description"},
    };
    EXPECT_EQ(tagList(dec.Tags()), wma);

    // Reopening replaces the tags: none of the WMA entries may remain, and the plain MP3 that
    // follows must have none at all.
    ASSERT_EQ(dec.OpenSource(fixturePath("cbr_tagged.mp3")), StreamOk);
    const TagList mp3{
        {"title", "Mp3 Title"}, {"artist", "Mp3 Artist"}, {"album", "Mp3 Album"}, {"genre", "Rock"},
        {"tracknumber", "9"},   {"comment", "Mp3 Comment"}, {"year", "1999"},
    };
    EXPECT_EQ(tagList(dec.Tags()), mp3);

    ASSERT_EQ(dec.OpenSource(fixturePath("cbr_plain.mp3")), StreamOk);
    EXPECT_EQ(dec.Tags().TagCount(), 0);
}

TEST(DecWMAMP3Test, FiguresComeFromTheContainer)
{
    DecWMAMP3 dec;
    ASSERT_EQ(dec.OpenSource(fixturePath("cbr_plain.mp3")), StreamOk);
    EXPECT_TRUE(dec.Force16Bit());
    EXPECT_EQ(dec.Extensions(), QStringList({"wma", "mp3", "wmv"}));
    // 128 kbit/s as encoded; the container's figure also counts the frame headers.
    EXPECT_NEAR(dec.Bitrate(), 128000, 2000);
    // No Xing header: the length counts the frames rather than trusting the bit rate.
    EXPECT_EQ(dec.Duration(), 4336);

    ASSERT_EQ(dec.OpenSource(fixturePath("wma_tagged.wma")), StreamOk);
    // The WMA figure is allowed a much wider margin, 25000, than the MP3's 2000.
    EXPECT_NEAR(dec.Bitrate(), 128000, 25000);
}

TEST(DecWMAMP3Test, OpenFailures)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.mp3"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, 'x'));
    junk.close();
    const std::pair<QString, std::int32_t> cases[] = {
        {dir.filePath("missing.mp3"), DecWMAMP3::CannotOpen},
        {junk.fileName(), DecWMAMP3::CannotOpen},
        {fixturePath("video_only.wmv"), DecWMAMP3::NoAudioOutput},
    };
    DecWMAMP3 dec;
    // Whatever status the open returned, nothing is open afterwards, so Read gives StreamNotOpen
    // and zero bytes.
    for (const auto& [file, status] : cases) {
        EXPECT_EQ(dec.OpenSource(file), status) << file.toStdString();
        std::int32_t got = -7;
        char buffer[16];
        EXPECT_EQ(dec.Read(buffer, sizeof buffer, got), StreamNotOpen);
        EXPECT_EQ(got, 0);
    }
    // After the failed opens there is nothing to close, and CloseSource says so with CannotOpen
    // instead of StreamOk.
    EXPECT_EQ(dec.CloseSource(), DecWMAMP3::CannotOpen) << "nothing is open";
}

TEST(DecWMAMP3Test, SeekRange)
{
    DecWMAMP3 dec;
    ASSERT_EQ(dec.OpenSource(fixturePath("wma_tagged.wma")), StreamOk);
    // Integer division keeps whole seconds; for example, 4300 ms gives 4, so 4 s is taken and 5 s
    // refused.
    const std::int32_t wholeSeconds = dec.Duration() / 1000;
    const struct
    {
        std::int32_t value, mode, status;
    } cases[] = {
        {99, SeekPercent, StreamOk},
        {100, SeekPercent, DecWMAMP3::SeekRefused},
        {-1, SeekPercent, DecWMAMP3::SeekRefused},
        {wholeSeconds, SeekSeconds, StreamOk},
        {wholeSeconds + 1, SeekSeconds, DecWMAMP3::SeekRefused},
        {-1, SeekSeconds, DecWMAMP3::SeekRefused},
        {7, 5, StreamOk},  // any other mode goes to the start
    };
    for (const auto& c : cases)
        EXPECT_EQ(seekTo(dec, c.value, c.mode), c.status) << c.value << " mode " << c.mode;
    // The unknown-mode row runs last and sends the decoder to the start, so the position is 0
    // here.
    EXPECT_EQ(dec.position(), 0);

    ASSERT_EQ(seekTo(dec, 99, SeekPercent), StreamOk);
    // A 99 percent seek lands within 1 ms of 0.99 times Duration.
    EXPECT_NEAR(dec.position(), dec.Duration() * 0.99, 1.0);
    std::int32_t last = StreamOk;
    const QByteArray tail = readToEnd(dec, 8000, &last);
    EXPECT_EQ(last, StreamEndOfData);
    // The header's length is up to two blocks longer than the sound (see the decoded
    // sound tests), so the last percent holds at most that much less.
    EXPECT_NEAR(tail.size() / 4.0, dec.Duration() * 0.01 * 44.1, 2 * 2048 + 2.0);
    EXPECT_TRUE(dec.EndOfStream());
}

} // namespace
