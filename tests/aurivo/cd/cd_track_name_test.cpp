// How disc tracks are named: "<drive or image>/TrackNN.cda", and the 44-byte CDDA
// file a Windows disc shows for a track.
#include "cue_image.h"

#include "aurivo/cd/cd_track_name.h"
#include "aurivo/cd/cda_stub.h"
#include "aurivo/decoders/dec_cda.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>

using namespace aurivo;

namespace {

// A name parses only when the part before the last slash is an existing CUE file and the last part
// is Track plus a number from 1 to 99 with the .cda ending. Letter case and a leading zero do not
// matter. A data file, a folder named .cue, a missing sheet and a bare name are all refused.
TEST(CdTrackName, NamesUnderAnImageOrADrive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CueImage image = CueImage::write(dir.path(), QStringLiteral("Disc"), {75, 75});
    ASSERT_FALSE(image.cue.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.cue")));

    struct Case
    {
        QString path;
        bool parsed;
        int track;
    };
    const Case cases[] = {
        {image.cue + QStringLiteral("/Track02.cda"), true, 2},
        {image.cue + QStringLiteral("/track7.CDA"), true, 7},
        {image.cue + QStringLiteral("/Track99.cda"), true, 99},
        {image.cue + QStringLiteral("/Track00.cda"), false, 0},
        {image.cue + QStringLiteral("/Track100.cda"), false, 0},
        {image.cue + QStringLiteral("/Track02.wav"), false, 0},
        {image.cue + QStringLiteral("/Song02.cda"), false, 0},
        {image.bin + QStringLiteral("/Track02.cda"), false, 0},  // a data file is no sheet
        {dir.filePath(QStringLiteral("folder.cue/Track02.cda")), false, 0},  // a folder is a folder
        {dir.filePath(QStringLiteral("missing.cue/Track02.cda")), false, 0},
        {QStringLiteral("Track02.cda"), false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<CdTrackName> name = parseCdTrackName(c.path);
        EXPECT_EQ(name.has_value(), c.parsed) << c.path.toStdString();
        // Every case that parses names the same image, so holder and kind are checked against it.
        if (name && c.parsed) {
            EXPECT_EQ(name->track, c.track);
            EXPECT_EQ(name->holder, image.cue);
            EXPECT_EQ(name->kind, CdTrackName::Holder::Image);
        }
    }
    // The number is padded to two digits.
    EXPECT_EQ(cdTrackFileName(2), QStringLiteral("Track02.cda"));
    EXPECT_EQ(cdTrackFileName(12), QStringLiteral("Track12.cda"));
}

// The stub of a track starting at 04:02:00 (block 18000) lasting 00:01:27 (102 blocks).
std::array<std::uint8_t, 44> stubBytes()
{
    std::array<std::uint8_t, 44> bytes{};
    const char header[] = "RIFF\x24\0\0\0CDDAfmt ";
    std::copy(header, header + 16, bytes.begin());
    bytes[36] = 0, bytes[37] = 2, bytes[38] = 4;   // start: frame, second, minute
    bytes[40] = 27, bytes[41] = 1, bytes[42] = 0;  // length
    return bytes;
}

TEST(CdaStub, FiguresAndRefusals)
{
    auto bytes = stubBytes();
    const std::optional<CdaStub> stub = parseCdaStub(bytes.data(), 44);
    ASSERT_TRUE(stub);
    // The start 04:02:00, read from frame, second and minute at bytes 36 to 38, gives 4*4500 +
    // 2*75 - 150 = 18000.
    EXPECT_EQ(stub->start, 18000);
    EXPECT_EQ(stub->length, 102 - 150);
    // A stub must be all 44 bytes long. Changing the first byte of RIFF, CDDA or fmt, at offsets
    // 0, 8 and 12, gets it refused.
    EXPECT_FALSE(parseCdaStub(bytes.data(), 43));
    for (const int at : {0, 8, 12}) {
        auto damaged = bytes;
        damaged[std::size_t(at)] = 'x';
        EXPECT_FALSE(parseCdaStub(damaged.data(), 44)) << "byte " << at;
    }
}

// A track matches when its start equals the stub's start and the next entry starts 102 sectors
// later. Moving either border by one sector gives 0, meaning no track.
TEST(CdaStub, MatchesTheTrackByStartAndLength)
{
    cTOC toc;
    toc.setTrackCount(4);
    toc.track(1)->StartLBA = 0;
    toc.track(2)->StartLBA = 18000;
    toc.track(3)->StartLBA = 18102;
    toc.track(4)->StartLBA = 20000;
    const CdaStub stub = *parseCdaStub(stubBytes().data(), 44);
    EXPECT_EQ(findStubTrack(toc, stub), 2);
    toc.track(3)->StartLBA = 18103;  // one sector longer: another disc
    EXPECT_EQ(findStubTrack(toc, stub), 0);
    toc.track(2)->StartLBA = 17999;
    EXPECT_EQ(findStubTrack(toc, stub), 0);
}

// The stub on disk is valid, but without a drive there is no table to match it against, so opening
// fails with NoTrack.
TEST(CdaStub, WithoutADriveEveryStubIsRefused)
{
    QTemporaryDir dir, noDrives;
    ASSERT_TRUE(dir.isValid() && noDrives.isValid());
    const QString path = dir.filePath(QStringLiteral("Track02.cda"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto bytes = stubBytes();
    file.write(reinterpret_cast<const char*>(bytes.data()), 44);
    file.close();
    DecCDA decoder(noDrives.path());
    EXPECT_EQ(decoder.OpenSource(path), DecCDA::NoTrack);
    EXPECT_EQ(decoder.DeviceCount(), 0);
}

} // namespace
