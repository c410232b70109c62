// A CUE/BIN image made here, read through libcdio as a disc: its table of contents,
// its tracks by name, raw reads against the image's own bytes, and seeking.
#include "cue_image.h"

#include "aurivo/cd/cd_manager.h"
#include "aurivo/decoders/dec_cda.h"
#include "aurivo/decoders/stream_status.h"
#include "aurivo/output/audio_output.h"
#include "aurivo/output/null_backend.h"
#include "aurivo/player/c_player.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <utility>
#include <vector>

using namespace aurivo;

namespace {

// Track 1 is four minutes long (18000 sectors); track 2 is 102 sectors, so its last
// read of four sectors would run past the end of the image.
class CdImageTest : public ::testing::Test
{
protected:
    // The image is large (42 MB): written once for the suite.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        image = new CueImage(CueImage::write(dir->path(), QStringLiteral("disc"), {18000, 102}));
    }
    static void TearDownTestSuite()
    {
        delete image;
        delete dir;
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir->isValid());
        ASSERT_TRUE(noDrives.isValid());
        ASSERT_FALSE(image->cue.isEmpty());
    }

    QString trackName(int n) const { return image->cue + QStringLiteral("/Track%1.cda").arg(n, 2, 10, QLatin1Char('0')); }

    // Everything the decoder hands out from where it stands, in reads of `chunk` bytes.
    static QByteArray readAll(DecCDA& decoder, int chunk, std::int32_t* lastStatus)
    {
        QByteArray all;
        QByteArray buffer(chunk, '\0');
        for (int guard = 0; guard < 100000; ++guard) {
            std::int32_t got = 0;
            const std::int32_t status = decoder.Read(buffer.data(), chunk, got);
            all.append(buffer.constData(), got);
            if (status != StreamOk) {
                *lastStatus = status;
                return all;
            }
        }
        *lastStatus = -1;
        return all;
    }

    static QTemporaryDir* dir;
    static CueImage* image;
    QTemporaryDir noDrives;
};

QTemporaryDir* CdImageTest::dir = nullptr;
CueImage* CdImageTest::image = nullptr;

TEST_F(CdImageTest, TableOfContentsHasTheTracksAndTheLeadOut)
{
    cdManager manager(noDrives.path());
    ASSERT_TRUE(manager.SelectImage(image->cue));
    const std::optional<cTOC> toc = manager.GetTOC();
    ASSERT_TRUE(toc);
    EXPECT_EQ(toc->TrackCount(), 3);
    EXPECT_EQ(toc->track(1)->TrackNumber, 1);
    EXPECT_EQ(toc->track(1)->StartLBA, 0);
    EXPECT_EQ(toc->track(2)->TrackNumber, 2);
    EXPECT_EQ(toc->track(2)->StartLBA, 18000);
    EXPECT_EQ(toc->track(3)->TrackNumber, 0xAA);
    EXPECT_EQ(toc->track(3)->StartLBA, 18102);
    EXPECT_TRUE(toc->track(1)->isAudio());
    EXPECT_TRUE(toc->track(2)->isAudio());
    EXPECT_EQ(toc->track(4), nullptr);
}

TEST_F(CdImageTest, SelectTrackTakesOnlyTheDiscsTracks)
{
    cdManager manager(noDrives.path());
    ASSERT_TRUE(manager.SelectImage(image->cue));
    for (const auto& [track, status] : std::vector<std::pair<int, int>>{{0, 3}, {1, 0}, {2, 0}, {3, 3}, {-1, 3}})
        EXPECT_EQ(manager.SelectTrack(track), status) << "track " << track;
    ASSERT_EQ(manager.SelectTrack(1), 0);
    EXPECT_EQ(manager.trackLength(), 18000);
    EXPECT_EQ(manager.Duration(), 240000);
}

TEST_F(CdImageTest, TrackNameOpensTheTrackAndReadsItsBytes)
{
    DecCDA decoder(noDrives.path());
    ASSERT_EQ(decoder.OpenSource(trackName(2)), 0);
    EXPECT_EQ(decoder.Duration(), 1360);  // 102 sectors of 1/75 s
    EXPECT_EQ(decoder.SampleRate(), 44100);
    EXPECT_EQ(decoder.channels(), 2);
    EXPECT_EQ(decoder.bitspersample(), 16);
    EXPECT_EQ(decoder.Bitrate(), 1411200);
    EXPECT_TRUE(decoder.Force16Bit());
    EXPECT_EQ(decoder.Extensions(), QStringList{QStringLiteral("cda")});

    std::int32_t last = 0;
    // 1000 bytes does not divide a sector: reads cross the four-sector buffer.
    const QByteArray read = readAll(decoder, 1000, &last);
    EXPECT_EQ(last, StreamEndOfData);
    EXPECT_TRUE(decoder.EndOfStream());
    ASSERT_EQ(read.size(), image->trackBytes(2).size());
    EXPECT_TRUE(read == image->trackBytes(2));
}

TEST_F(CdImageTest, LastReadOfATrackStopsAtItsEnd)
{
    DecCDA decoder(noDrives.path());
    ASSERT_EQ(decoder.OpenSource(trackName(1)), 0);
    std::int32_t mode = SeekSeconds;
    ASSERT_EQ(decoder.SeekTo(239, mode), 0);  // 75 sectors before the end: the last read takes 3
    EXPECT_FALSE(decoder.EndOfStream());
    std::int32_t last = 0;
    const QByteArray read = readAll(decoder, 9408, &last);
    EXPECT_EQ(last, StreamEndOfData);
    EXPECT_TRUE(read == image->trackBytes(1).right(75 * CueImage::SectorBytes));
}

TEST_F(CdImageTest, SeeksByTimeAndByPercentage)
{
    DecCDA decoder(noDrives.path());
    ASSERT_EQ(decoder.OpenSource(trackName(1)), 0);
    ASSERT_EQ(decoder.Duration(), 240000);
    struct Case
    {
        std::int32_t value;
        std::int32_t mode;
        std::int32_t status;
        std::int32_t sector;  // expected position after the seek
    };
    const Case cases[] = {
        {60, SeekSeconds, 0, 4500},  {0, SeekSeconds, 0, 0},     {240, SeekSeconds, 0, 18000},
        {241, SeekSeconds, 3, -1},   {-1, SeekSeconds, 3, -1},   {50, SeekPercent, 0, 9000},
        {100, SeekPercent, 0, 18000}, {101, SeekPercent, 3, -1}, {33, SeekPercent, 0, 5940},
        {7, 2, 0, 0},
    };
    for (const Case& c : cases) {
        std::int32_t toOneSecond = SeekSeconds;
        ASSERT_EQ(decoder.SeekTo(1, toOneSecond), 0);
        std::int32_t mode = c.mode;
        EXPECT_EQ(decoder.SeekTo(c.value, mode), c.status) << c.value << " mode " << c.mode;
        const std::int32_t expected = c.sector < 0 ? 75 : c.sector;  // a refused seek leaves the position
        EXPECT_EQ(decoder.manager().positionSectors(), expected) << c.value << " mode " << c.mode;
    }
    std::int32_t mode = SeekSeconds;
    ASSERT_EQ(decoder.SeekTo(60, mode), 0);
    EXPECT_EQ(decoder.position(), 60000);
    // The bytes after a seek are the image's bytes from there on.
    QByteArray buffer(5000, '\0');
    std::int32_t got = 0;
    ASSERT_EQ(decoder.Read(buffer.data(), buffer.size(), got), StreamOk);
    ASSERT_EQ(got, buffer.size());
    EXPECT_TRUE(buffer == image->trackBytes(1).mid(4500 * CueImage::SectorBytes, buffer.size()));
    EXPECT_EQ(decoder.position(), 60053);  // four sectors were read ahead: 4504 / 75 s
}

TEST_F(CdImageTest, NamesThatHoldNoTrackAreRefused)
{
    DecCDA decoder(noDrives.path());
    EXPECT_EQ(decoder.OpenSource(trackName(3)), DecCDA::NoTrack);   // the lead-out is no track
    EXPECT_EQ(decoder.OpenSource(trackName(12)), DecCDA::NoTrack);
    // A CUE sheet whose data file is missing.
    const QString lone = noDrives.filePath(QStringLiteral("lone.cue"));
    ASSERT_TRUE(QFile::copy(image->cue, lone));
    EXPECT_EQ(decoder.OpenSource(lone + QStringLiteral("/Track01.cda")), DecCDA::NoTrack);
    EXPECT_EQ(decoder.OpenSource(trackName(1)), 0);
}

TEST_F(CdImageTest, PlayerControlOpensATrackByName)
{
    AudioOutput output(std::make_unique<NullBackend>());
    cPlayer player(output);
    player.Init();
    ASSERT_EQ(player.OpenAudioFile(trackName(2)), 0);
    EXPECT_DOUBLE_EQ(player.Info_Duration(), 1.36);
    // An image's track that does not exist is still a name the control passes on: the
    // decoder says it cannot open it.
    EXPECT_EQ(player.OpenAudioFile(trackName(9)), 3);
    // A name under a folder is an ordinary missing file.
    EXPECT_EQ(player.OpenAudioFile(dir->path() + QStringLiteral("/Track02.cda")), 1);
}

} // namespace
