#include "cataloguer_test_support.h"
#include "temp_station.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ProgramRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ProgramRun runCataloguer(const QStringList& arguments, const QString& workingDirectory)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(CATALOGUER_BINARY), arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

TEST(CataloguerUnattended, BuildsEveryCatalogueDirectoryAndExits)
{
    TempStation station;
    station.write("music/Show.prg", "x");
    station.write("music/Talk/Rundown.mac", "x");
    station.write("more/Next.prg", "x");
    station.write("player.ini", crlf({"SONG_SEARCH_DIRECTORY=music", "SONG_SEARCH_DIRECTORY=*more/"}));
    for (const char* switchText : {"/AUTORUN", "/autorun"}) {
        const ProgramRun run = runCataloguer({"--station", station.path(), switchText}, QStringLiteral("/"));
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out, "Finished updating (1) files\n");
    }
    EXPECT_EQ(station.read("music/catalog.zarvo").count("\r\nFNAME="), 2);
    EXPECT_TRUE(station.read("music/catalog.zarvo").contains("CATAGORY=Talk\\   \r\nFNAME=Rundown.mac\r\n"));
    EXPECT_TRUE(station.read("more/catalog.zarvo").contains("FNAME=Next.prg\r\nDURATION=00:00:00\r\n"));
    EXPECT_TRUE(station.exists("music/catalog.rtf"));
}

TEST(CataloguerUnattended, WithoutPlayerIniItStopsWithoutWaitingForAnyone)
{
    TempStation station;
    const ProgramRun run = runCataloguer({"/AutoRun"}, station.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Can't Find Player.ini Can't Start\n");
    const QByteArray log = station.read("Errors Encountered Cataloguer.txt");
    EXPECT_TRUE(log.endsWith(" --> Sub Form_Load() Can't Find Player.ini Can't Start  53\r\n")) << log.constData();
}
