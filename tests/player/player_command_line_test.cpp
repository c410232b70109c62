#include "player/core/player_command_line.h"

#include "temp_station.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

TEST(PlayerCommandLineTest, ReadsOptionsAndTheProgramFile)
{
    TempStation current;
    QDir(current.path()).mkpath("stations/one");
    const QString here = QDir(current.path()).absolutePath();
    const QString one = here + "/stations/one";
    struct Case
    {
        QStringList words;
        QString environmentAudio;
        QString station, audio, program;
    };
    const Case cases[] = {
        {{}, "", here, "", ""},
        {{"--station", one}, "", one, "", ""},
        {{"--station=stations/one"}, "", one, "", ""},
        {{"--audio", "null"}, "portaudio", here, "null", ""},
        {{}, "file:/tmp/x", here, "file:/tmp/x", ""},
        {{"--station", one, "--audio=null", "My", "Show.prg"}, "", one, "null", "My Show.prg"},
        // Once the program file has begun, the rest of the line is its name.
        {{"show.prg", "--audio", "null"}, "", here, "", "show.prg --audio null"},
        // The toolkit's own options are left to the application object.
        {{"-platform", "offscreen", "--style=fusion", "-reverse", "--audio", "null", "A.prg"}, "", here, "null", "A.prg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        const PlayerCommandLine line = parsePlayerCommandLine(c.words, here, c.environmentAudio);
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.request, CommandLineRequest::Run);
        EXPECT_EQ(line.stationDirectory, c.station);
        EXPECT_EQ(line.audioBackend, c.audio);
        EXPECT_EQ(line.programFile, c.program);
    }
}

TEST(PlayerCommandLineTest, UnusableLinesSayWhy)
{
    TempStation current;
    const QString here = QDir(current.path()).absolutePath();
    struct Case
    {
        QStringList words;
        const char* errorContains;
    };
    const Case cases[] = {
        {{"--station", "missing"}, "does not exist"},
        {{"--station"}, "Missing value after '--station'"},
        {{"--audio"}, "Missing value after '--audio'"},
        {{"--colour", "red"}, "Unknown option 'colour'"},
        {{"--help", "--colour"}, "Unknown option 'colour'"},
    };
    for (const Case& c : cases) {
        const PlayerCommandLine line = parsePlayerCommandLine(c.words, here, "");
        EXPECT_EQ(line.request, CommandLineRequest::Refused);
        EXPECT_TRUE(line.error.contains(c.errorContains)) << line.error.toStdString();
    }
    current.write("plain-file", "x");
    EXPECT_TRUE(parsePlayerCommandLine({"--station", here + "/plain-file"}, here, "").error.contains("does not exist"));
}

TEST(PlayerCommandLineTest, HelpAndVersionComeBeforeEverythingElse)
{
    TempStation current;
    const QString here = QDir(current.path()).absolutePath();
    const struct
    {
        QStringList words;
        CommandLineRequest request;
    } cases[] = {
        {{"--help"}, CommandLineRequest::ShowHelp},
        {{"-h"}, CommandLineRequest::ShowHelp},
        {{"--station", "missing", "--help"}, CommandLineRequest::ShowHelp},
        {{"--version"}, CommandLineRequest::ShowVersion},
        {{"-v", "--audio", "null"}, CommandLineRequest::ShowVersion},
        // In the program file's name they are words like any other.
        {{"show", "--help"}, CommandLineRequest::Run},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        EXPECT_EQ(parsePlayerCommandLine(c.words, here, "").request, c.request);
    }
    const QString help = playerCommandLineHelp();
    for (const char* option : {"--station <DIR>", "--audio <BACKEND>", "[PROGRAM_FILE]", "--version"})
        EXPECT_TRUE(help.contains(option)) << option << "\n" << help.toStdString();
}

} // namespace
