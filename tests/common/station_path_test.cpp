/*
 * Checks the station's path helpers: stored backslash paths to native slash paths and back, a
 * trailing slash added only once, a stored path found on disk whatever its letter case, and a save
 * dialog filter's extension added to a name that has none. TempStation gives each test a scratch
 * folder to write into.
 */
#include "common/station_path.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(StationPath, ConvertsSeparatorsBothWays)
{
    // Only the separators change; case and names pass through as they are.
    EXPECT_EQ(storedPathToNative(u"Rock\\Slow\\song.mp3"), QStringLiteral("Rock/Slow/song.mp3"));
    EXPECT_EQ(nativePathToStored(u"Rock/Slow/song.mp3"), QStringLiteral("Rock\\Slow\\song.mp3"));
    EXPECT_EQ(withTrailingSlash(QStringLiteral("/srv/music")), QStringLiteral("/srv/music/"));
    EXPECT_EQ(withTrailingSlash(QStringLiteral("/srv/music/")), QStringLiteral("/srv/music/"));
}

TEST(StationPath, FindsFilesWhoseCaseDiffersFromTheStoredPath)
{
    TempStation station;
    station.write("music/Rock/Slow/Song One.MP3", "x");
    const QString base = station.file("music");
    EXPECT_EQ(stationFilePath(base, u"Rock\\Slow\\Song One.MP3"), station.file("music/Rock/Slow/Song One.MP3"));
    // Each component is matched against the disk without regard to case, and the file's real
    // spelling comes back.
    EXPECT_EQ(stationFilePath(base, u"ROCK\\slow\\song one.mp3"), station.file("music/Rock/Slow/Song One.MP3"));
    // Nothing matches: the path comes back as asked so the caller reports it.
    EXPECT_EQ(stationFilePath(base, u"Rock\\Fast\\x.mp3"), station.file("music/Rock/Fast/x.mp3"));
}

TEST(StationPath, SaveDialogNamesTakeTheChosenFiltersExtensionWhenTheyHaveNone)
{
    // The first pattern inside the filter's parentheses gives the extension. *.prg adds .prg, *.*
    // adds nothing, and with two patterns the first wins. A name that already has an extension is
    // kept, a dot in a folder name does not count, and an empty name stays empty.
    const QString programs = QStringLiteral("Program Files(*.prg)");
    const struct {
        const char* typed;
        QString filter;
        const char* saved;
    } cases[] = {
        {"/st/mylist", programs, "/st/mylist.prg"},
        {"/st/mylist.prg", programs, "/st/mylist.prg"},
        {"/st/my.list", programs, "/st/my.list"},
        {"/st.d/mylist", programs, "/st.d/mylist.prg"},
        {"/st/mylist", QStringLiteral("All Files (*.*)"), "/st/mylist"},
        {"/st/mylist", QStringLiteral("Lists (*.prg *.lst)"), "/st/mylist.prg"},
        {"/st/mylist", QString(), "/st/mylist"},
        {"", programs, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withFilterExtension(QString::fromLatin1(c.typed), c.filter), QString::fromLatin1(c.saved))
            << c.typed << " " << c.filter.toStdString();
}
