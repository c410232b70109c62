// A disc image's track has no file of its own: it is programmed by its name under the
// image, and refused like a missing file when the image is gone.
#include "players_fixture.h"

#include "cue_image.h"

class DiscTrackProgramTest : public PlayersFixture
{
protected:
    int addDiscTrack(const QString& relativePath, double length)
    {
        zarvo::CatalogueEntry entry;
        entry.display_name = relativePath;
        entry.relative_path = relativePath;
        entry.directory = station.path();
        entry.duration = length;
        entry.status = QStringLiteral("Loaded");
        entries.push_back(entry);
        return int(entries.size());
    }
};

TEST_F(DiscTrackProgramTest, AnImagesTrackIsProgrammedAndCued)
{
    QDir().mkpath(station.file(QStringLiteral("music")));
    const CueImage image = CueImage::write(station.file(QStringLiteral("music")), QStringLiteral("Live"), {150, 300});
    ASSERT_FALSE(image.cue.isEmpty());
    engine.setLengthOf(QStringLiteral("Live.cue/Track02.cda"), 4);
    program(0, addDiscTrack(QStringLiteral("music\\Live.cue\\Track02.cda"), 4));
    ASSERT_EQ(players.listLength(0), 1);
    EXPECT_TRUE(errors.entries().isEmpty());
    EXPECT_TRUE(engine.deck(0).file.endsWith(QStringLiteral("music/Live.cue/Track02.cda")));
    EXPECT_EQ(at(0, 0).status, QStringLiteral("Paused"));
}

TEST_F(DiscTrackProgramTest, ATrackOfAMissingImageIsReportedAndNotAdded)
{
    program(0, addDiscTrack(QStringLiteral("music\\Gone.cue\\Track02.cda"), 4));
    EXPECT_EQ(players.listLength(0), 0);
    EXPECT_EQ(errors.entries(), QStringList{QStringLiteral("Err Load music\\Gone.cue\\Track02.cda")});
}
