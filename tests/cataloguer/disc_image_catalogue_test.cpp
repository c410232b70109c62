// A CUE/BIN image in a music directory is catalogued as a folder of its tracks when
// ".cda" files are playable, and the player finds and opens those tracks by the
// catalogue's paths.
#include "cataloguer/aurivo_duration_probe.h"
#include "cataloguer/catalogue_builder.h"
#include "cataloguer/information_file_name.h"

#include "cataloguer_test_support.h"
#include "cue_image.h"
#include "temp_station.h"

#include "aurivo/cd/cd_track_name.h"
#include "common/clock.h"
#include "common/station_path.h"
#include "player/catalogue/catalogue_load.h"
#include "player/players/deck_source.h"
#include "player/players/program_list_file.h"

#include <gtest/gtest.h>

using namespace zarvo;
using zarvo::cataloguer::AurivoDurationProbe;
using zarvo::cataloguer::CataloguerConfig;
using zarvo::cataloguer::informationFileForDisplay;
using zarvo::cataloguer::informationFileForSelection;

namespace {

class DiscImageCatalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        station.write("music/Intro.wav", "x");
        QDir().mkpath(station.file("music/Albums"));
        // 2 s and 4 s.
        image = CueImage::write(station.file("music/Albums"), QStringLiteral("Live"), {150, 300});
        ASSERT_FALSE(image.cue.isEmpty());
        config.catalogueDirectories = {station.path() + "music/"};
    }

    void build()
    {
        ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30))};
        cataloguer::CatalogueBuilder(config, &probe, testErrorLog(station.file("log.txt")), clock).Update_catalogue();
    }

    TempStation station;
    CueImage image;
    CataloguerConfig config;
    AurivoDurationProbe probe;
};

TEST_F(DiscImageCatalogue, ImageTracksAreCataloguedWhenCdaIsPlayable)
{
    config.filePattern = QStringLiteral("*.wav;*.cda");
    build();
    const QByteArray catalogue = station.read("music/catalog.zarvo");
    EXPECT_TRUE(catalogue.contains("CATAGORY=Albums\\Live.cue\\   \r\nFNAME=Track01.cda\r\nDURATION=00:00:02\r\n"))
        << catalogue.constData();
    EXPECT_TRUE(catalogue.contains("CATAGORY=Albums\\Live.cue\\   \r\nFNAME=Track02.cda\r\nDURATION=00:00:04\r\n"));
    // The information files sit in a hidden folder beside the image, not inside it.
    EXPECT_TRUE(station.read("music/Albums/.Live.cue/Track02.ain").startsWith("DURATION=00:00:04\r\n"));
    EXPECT_EQ(informationFileForDisplay(image.cue + "/Track02.cda"),
              station.file("music/Albums/.Live.cue/Track02.ain"));
    EXPECT_EQ(informationFileForSelection(image.cue + "/Track02.cda"),
              station.file("music/Albums/.Live.cue/Track02.ain"));

    // A second build reads them back: the hidden folder is no category of its own.
    build();
    const QByteArray again = station.read("music/catalog.zarvo");
    EXPECT_EQ(again.count("FNAME=Track02.cda"), 1);
    EXPECT_FALSE(again.contains(".Live.cue"));

    // The player loads the entries, finds a program list's line for one, and its deck
    // source plays the track from the image.
    const CatalogueLoadResult loaded = loadCatalogue({config.catalogueDirectories, 0});
    ASSERT_TRUE(loaded.problems.isEmpty());
    const std::optional<ProgramItem> line =
        program_list_file::readLine(QStringLiteral("Albums\\Live.cue\\Track02.cda"), loaded.catalogue, false);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->kind, ProgramItem::Kind::Entry);
    const CatalogueEntry& entry = loaded.catalogue.entry(line->entry);
    EXPECT_EQ(entry.duration, 4);
    const QString path = stationFilePath(entry.directory, entry.relative_path);
    EXPECT_EQ(path, image.cue + "/Track02.cda");
    EXPECT_TRUE(aurivo::parseCdTrackName(path));
    DeckSource source;
    ASSERT_TRUE(source.open(path));
    EXPECT_DOUBLE_EQ(source.lengthSeconds(), 4.0);
    EXPECT_EQ(source.sampleRate(), 44100);
    EXPECT_EQ(source.channels(), 2);
    std::vector<float> samples(2 * 1000);
    ASSERT_EQ(source.read(samples.data(), 1000), 1000);
    const QByteArray track = image.trackBytes(2);
    for (int i = 0; i < 2000; ++i) {
        const auto expected = std::int16_t(std::uint8_t(track[2 * i]) | std::uint8_t(track[2 * i + 1]) << 8);
        ASSERT_FLOAT_EQ(samples[std::size_t(i)], float(expected) / 32768.0f) << i;
    }
}

TEST_F(DiscImageCatalogue, ImagesAreFilesWhenCdaIsNotPlayable)
{
    config.filePattern = QStringLiteral("*.wav");
    build();
    const QByteArray catalogue = station.read("music/catalog.zarvo");
    EXPECT_TRUE(catalogue.contains("FNAME=Intro.wav"));
    EXPECT_FALSE(catalogue.contains(".cda"));
    EXPECT_FALSE(QFileInfo::exists(station.file("music/Albums/.Live.cue")));
}

TEST_F(DiscImageCatalogue, AnUnreadableImageListsNoTracks)
{
    QFile::remove(image.bin);
    config.filePattern = QStringLiteral("*.wav;*.cda");
    build();
    const QByteArray catalogue = station.read("music/catalog.zarvo");
    EXPECT_TRUE(catalogue.contains("FNAME=Intro.wav"));
    EXPECT_FALSE(catalogue.contains(".cda"));
}

} // namespace
