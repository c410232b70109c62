// The SCSI pass-through and CD-ROM ioctl access where no drive exists, and the
// commands and answers they work with.
#include "aurivo/cd/cd_address.h"
#include "aurivo/cd/cd_ioctl.h"
#include "aurivo/cd/cd_manager.h"
#include "aurivo/cd/cd_spti.h"
#include "aurivo/cd/scsi_commands.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <memory>

using namespace aurivo;

namespace {

// A device folder with things named like drives that are not drives: a plain file
// and a character device.
class NoDriveFolder : public ::testing::Test
{
protected:
    // Each test gets a fresh folder holding sr0, a 4096-byte regular file, and sr1, a symbolic
    // link to /dev/null; neither of them may be taken for a drive.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile plain(dir.filePath(QStringLiteral("sr0")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write(QByteArray(4096, '\0'));
        plain.close();
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("sr1"))));
    }

    QTemporaryDir dir;
};

// Both access classes are checked through the same member names. The template therefore holds only
// what must be true with no drive: no devices, an empty table left untouched, and failed reads.
template <typename Access>
void expectNoDrive(Access& access)
{
    EXPECT_EQ(access.InitMe(), CdNoDrive);
    EXPECT_EQ(access.DeviceCount(), 0);
    EXPECT_EQ(access.SelectDevice(0), CdBadIndex);
    EXPECT_EQ(access.DeviceChar(0), QString());
    cTOC toc;
    EXPECT_EQ(access.GetTOC(toc), CdNoDrive);
    EXPECT_EQ(toc.TrackCount(), 0);
    std::vector<std::uint8_t> sectors(4 * CdSectorBytes);
    EXPECT_EQ(access.ReadSectorsRAW(0, 4, sectors.data()), CdReadFailed);
    EXPECT_FALSE(access.IsDiscPresent());
    access.OpenCD();  // nothing to open: no effect, no failure
    access.CloseCD();
}

TEST_F(NoDriveFolder, PassThroughFindsNoDrive)
{
    cdSPTI access(dir.path());
    expectNoDrive(access);
}

TEST_F(NoDriveFolder, IoctlFindsNoDrive)
{
    cdIOCTL access(dir.path());
    expectNoDrive(access);
}

// The manager is tried both with the ioctl access allowed and with it disabled. Either way it
// finds no drive and refuses every later call, and SelectTrack answers 3 when there is no table.
TEST_F(NoDriveFolder, ManagerWithoutDrivesIsNotInitialised)
{
    for (const bool disableIoctl : {false, true}) {
        cdManager manager(dir.path());
        EXPECT_FALSE(manager.InitManager(disableIoctl));
        EXPECT_EQ(manager.DeviceCount(), 0);
        EXPECT_EQ(manager.SelectDevice(0), CdBadIndex);
        EXPECT_FALSE(manager.GetTOC());
        EXPECT_EQ(manager.SelectTrack(1), 3);
        EXPECT_FALSE(manager.IsDiscPresent());
    }
}

TEST(ScsiCommands, CommandBytes)
{
    using scsi::Command;
    EXPECT_EQ(scsi::inquiry(), (Command{0x12, 0, 0, 0, 76, 0}));
    EXPECT_EQ(scsi::readToc(), (Command{0x43, 0, 0, 0, 0, 0, 0, 3, 0x24, 0}));
    // readCd puts the start block big-endian in bytes 2 to 5 and the sector count in bytes 6 to 8.
    // So 18000, which is 0x4650, gives 0, 0, 0x46, 0x50, and 0x012345 gives 0x01, 0x23, 0x45.
    EXPECT_EQ(scsi::readCd(0x01020304, 4), (Command{0xBE, 0, 1, 2, 3, 4, 0, 0, 4, 0xF8, 0, 0}));
    EXPECT_EQ(scsi::readCd(18000, 0x012345), (Command{0xBE, 0, 0, 0, 0x46, 0x50, 0x01, 0x23, 0x45, 0xF8, 0, 0}));
    EXPECT_EQ(scsi::testUnitReady(), (Command{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(scsi::startStopUnit(true), (Command{0x1B, 0, 0, 0, 2, 0}));
    EXPECT_EQ(scsi::startStopUnit(false), (Command{0x1B, 0, 0, 0, 3, 0}));
}

// Vendor sits at bytes 8 to 15, product at 16 to 31 and revision at 32 to 35. The vendor stops at
// its NUL, so the x after it is dropped, and the product loses its trailing spaces. A 12-byte
// answer gives the vendor only bytes 8 to 11.
TEST(ScsiCommands, InquiryFieldsAreCutAtTheirFirstNul)
{
    std::vector<std::uint8_t> answer(76, ' ');
    const char vendor[] = "VENDOR\0x";
    const char product[] = "DVD-RW DRIVE    ";
    std::copy(vendor, vendor + 8, answer.begin() + 8);
    std::copy(product, product + 16, answer.begin() + 16);
    answer[32] = '1', answer[33] = '.', answer[34] = '0', answer[35] = '2';
    const scsi::InquiryText text = scsi::parseInquiry(answer.data(), int(answer.size()));
    EXPECT_EQ(text.vendor, QStringLiteral("VENDOR"));
    EXPECT_EQ(text.product, QStringLiteral("DVD-RW DRIVE"));
    EXPECT_EQ(text.revision, QStringLiteral("1.02"));
    // A short answer gives what it holds.
    EXPECT_EQ(scsi::parseInquiry(answer.data(), 12).vendor, QStringLiteral("VEND"));
}

// Bytes 0 and 1 hold, big-endian, the length of what follows them: two header bytes plus eight per
// descriptor. Bytes 2 and 3 hold the first and last track, descriptors start at byte 4, and the
// rest of the 804 bytes stay zero.
std::vector<std::uint8_t> tocAnswer(int first, int last, const std::vector<std::array<std::uint8_t, 8>>& descriptors)
{
    std::vector<std::uint8_t> answer(804, 0);
    const int length = 2 + 8 * int(descriptors.size());
    answer[0] = std::uint8_t(length >> 8);
    answer[1] = std::uint8_t(length);
    answer[2] = std::uint8_t(first);
    answer[3] = std::uint8_t(last);
    for (std::size_t i = 0; i < descriptors.size(); ++i)
        std::copy(descriptors[i].begin(), descriptors[i].end(), answer.begin() + 4 + std::ptrdiff_t(8 * i));
    return answer;
}

// A descriptor's second byte splits into ADR in the high nibble and CTL in the low one, so 0x14
// gives ADR 1 and CTL 4, and track 2 is then not audio. Bytes 4 to 7 hold the start: 0x4650 is
// 18000 and 0x4718 is 18200.
TEST(ScsiCommands, TocAnswerFillsTheTable)
{
    const auto answer = tocAnswer(1, 2, {{0, 0x10, 1, 0, 0, 0, 0, 0},
                                         {0, 0x14, 2, 0, 0, 0, 0x46, 0x50},
                                         {0, 0x10, 0xAA, 0, 0, 0, 0x47, 0x18}});
    cTOC toc;
    ASSERT_TRUE(scsi::parseToc(answer.data(), int(answer.size()), toc));
    ASSERT_EQ(toc.TrackCount(), 3);
    EXPECT_EQ(toc.track(1)->StartLBA, 0);
    EXPECT_TRUE(toc.track(1)->isAudio());
    EXPECT_EQ(toc.track(2)->StartLBA, 18000);
    EXPECT_EQ(toc.track(2)->ADR, 1);
    EXPECT_EQ(toc.track(2)->CTL, 4);
    EXPECT_FALSE(toc.track(2)->isAudio());
    EXPECT_EQ(toc.track(3)->TrackNumber, 0xAA);
    EXPECT_EQ(toc.track(3)->StartLBA, 18200);
    EXPECT_EQ(toc.trackLength(1), 18000);
}

// setTrackCount(5) shows whether a refused answer changed the table. Size 3 is shorter than the
// four-byte header. At size 20 only the header and two descriptors are read, whatever the 0xFFFF
// length says; the last track 1 gives two entries, and the dropped track 7 leaves entry 2 at start
// 0.
TEST(ScsiCommands, DamagedTocAnswers)
{
    cTOC toc;
    toc.setTrackCount(5);
    // No last track, or too short: refused, and the table is left as it was.
    const auto noTracks = tocAnswer(0, 0, {});
    EXPECT_FALSE(scsi::parseToc(noTracks.data(), int(noTracks.size()), toc));
    EXPECT_FALSE(scsi::parseToc(noTracks.data(), 3, toc));
    EXPECT_EQ(toc.TrackCount(), 5);
    // A track number beyond the last track is dropped; a length field longer than the
    // answer is not followed.
    auto odd = tocAnswer(1, 1, {{0, 0x10, 1, 0, 0, 0, 0, 9}, {0, 0x10, 7, 0, 0, 0, 1, 0}});
    odd[0] = 0xFF, odd[1] = 0xFF;
    ASSERT_TRUE(scsi::parseToc(odd.data(), 20, toc));
    ASSERT_EQ(toc.TrackCount(), 2);
    EXPECT_EQ(toc.track(1)->StartLBA, 9);
    EXPECT_EQ(toc.track(2)->StartLBA, 0);
}

// Up to 89:59:74 the block is minutes*4500 + seconds*75 + frames - 150. From 90 minutes on, 450150
// is subtracted instead, so 90:00:00 gives -45150 and 99:59:74 gives -151.
TEST(CdAddress, MinuteSecondFrameToBlock)
{
    EXPECT_EQ(MsfToLba(0, 2, 0), 0);
    EXPECT_EQ(MsfToLba(0, 0, 0), -150);
    EXPECT_EQ(MsfToLba(4, 2, 0), 18000);
    EXPECT_EQ(MsfToLba(89, 59, 74), 89 * 4500 + 59 * 75 + 74 - 150);
    EXPECT_EQ(MsfToLba(90, 0, 0), 405000 - 450150);
    EXPECT_EQ(MsfToLba(99, 59, 74), -151);
}

// The first argument is the last track; the table gets that plus one entries, and 0 is refused.
// The last three fields are minute, second and frame, so entry 3 at 05:00:10 is 5*4500 + 10 - 150.
// Its third field, 4, leaves it not audio.
TEST(CdIoctlToc, EntriesInMinutesSecondsFramesBecomeBlocks)
{
    const std::vector<cdIOCTL::MsfEntry> entries{
        {1, 1, 0, 0, 2, 0}, {2, 1, 0, 4, 2, 0}, {3, 1, 4, 5, 0, 10}, {0xAA, 1, 0, 6, 0, 0}};
    cTOC toc;
    ASSERT_TRUE(cdIOCTL::tocFromEntries(3, entries, toc));
    ASSERT_EQ(toc.TrackCount(), 4);
    EXPECT_EQ(toc.track(1)->StartLBA, 0);
    EXPECT_EQ(toc.track(2)->StartLBA, 18000);
    EXPECT_EQ(toc.track(3)->StartLBA, 5 * 4500 + 10 - 150);
    EXPECT_FALSE(toc.track(3)->isAudio());
    EXPECT_EQ(toc.track(4)->TrackNumber, 0xAA);
    EXPECT_EQ(toc.track(4)->StartLBA, 6 * 4500 - 150);
    EXPECT_FALSE(cdIOCTL::tocFromEntries(0, entries, toc));
}

// Entries are numbered from 1, so track(0) and track(14) give null. The last entry has no
// following start, so its length is 0.
TEST(CdToc, TrackCountMakesEmptyNumberedTracks)
{
    cTOC toc;
    toc.setTrackCount(13);  // a 12-track disc and its lead-out
    EXPECT_EQ(toc.TrackCount(), 13);
    EXPECT_EQ(toc.track(12)->TrackNumber, 12);
    EXPECT_EQ(toc.track(0), nullptr);
    EXPECT_EQ(toc.track(14), nullptr);
    EXPECT_EQ(toc.trackLength(13), 0);
}

} // namespace
