/*
 * parsePlayerCommandLine takes the words, the current directory and the backend named by the
 * environment. It returns a PlayerCommandLine holding the request (Run, Refused, ShowHelp or
 * ShowVersion) and any error text. It also holds the station directory, audio backend, program
 * file and clock options. The tables cover "--x v" and "--x=v" forms, the program file taking the
 * rest of the line, and toolkit options being skipped. They also cover refusals with their
 * reasons, help and version winning, and an own clock only with the null or file:DIR backend.
 * playerCommandLineHelp must name each option.
 */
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
    // One row: the words, the environment's backend, and the expected station directory, backend
    // and program file; an empty expected backend means none was chosen.
    struct Case
    {
        QStringList words;
        QString environmentAudio;
        QString station, audio, program;
    };
    // A relative --station resolves against the current directory. --audio wins over the
    // environment's backend, which is used only when no --audio is given. Program-file words are
    // joined with single spaces.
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
        // Every row here parses with no error and asks to run.
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.request, CommandLineRequest::Run);
        EXPECT_EQ(line.stationDirectory, c.station);
        EXPECT_EQ(line.audioBackend, c.audio);
        EXPECT_EQ(line.programFile, c.program);
    }
}

// A refused line carries an error naming the problem. An unknown option outranks --help, so
// "--help --colour" is refused rather than showing help.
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
    // A path that is a plain file counts as a station directory that does not exist.
    current.write("plain-file", "x");
    EXPECT_TRUE(parsePlayerCommandLine({"--station", here + "/plain-file"}, here, "").error.contains("does not exist"));
}

// --help, -h, --version and -v decide the request even when the station is missing, but only
// before the program file begins.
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
    // The help text must name each option and the optional program file.
    const QString help = playerCommandLineHelp();
    for (const char* option : {"--station <DIR>", "--audio <BACKEND>", "[PROGRAM_FILE]", "--version"})
        EXPECT_TRUE(help.contains(option)) << option << "\n" << help.toStdString();
}

} // namespace

// --clock-rate and --clock-start give the station a clock of its own, accepted only with the null
// or file:DIR backend.
TEST(PlayerCommandLineTest, AStationClockOfItsOwnOnlyWithTheStandInBackends)
{
    TempStation current;
    const QString here = QDir(current.path()).absolutePath();
    struct Case
    {
        QStringList words;
        QString environmentAudio;
        int rate;             // 0: refused
        QString start;        // as read, "yyyy-MM-dd HH:mm:ss"; empty: now
        const char* errorContains;
    };
    // The rate must be a whole number from 1 to 240, with blanks around it allowed. A start alone
    // runs at rate 1, and a rate alone starts now. The start must be a real local time in the
    // shown form, so an impossible day of the month is refused. The backend check covers one
    // named, the default and one from the environment, and "nul" is not taken for "null".
    const Case cases[] = {
        {{"--audio", "null", "--clock-rate", "60"}, "", 60, "", ""},
        {{"--audio", "null", "--clock-rate", "1"}, "", 1, "", ""},
        {{"--audio", "null", "--clock-rate=240"}, "", 240, "", ""},
        {{"--clock-rate", " 12 "}, "file:/tmp/out", 12, "", ""},
        {{"--audio", "file:/tmp/out", "--clock-start", "2026-10-25 00:30:00"}, "", 1, "2026-10-25 00:30:00", ""},
        {{"--audio", "null", "--clock-rate", "60", "--clock-start", "2026-03-29 00:59:30", "day.prg"},
         "",
         60,
         "2026-03-29 00:59:30",
         ""},
        {{"--audio", "null", "--clock-rate", "0"}, "", 0, "", "is not a whole number from 1 to 240"},
        {{"--audio", "null", "--clock-rate", "241"}, "", 0, "", "is not a whole number from 1 to 240"},
        {{"--audio", "null", "--clock-rate", "fast"}, "", 0, "", "\"fast\" is not a whole number"},
        {{"--audio", "null", "--clock-rate", "2.5"}, "", 0, "", "is not a whole number"},
        {{"--audio", "null", "--clock-rate", "-60"}, "", 0, "", "is not a whole number"},
        {{"--audio", "null", "--clock-rate"}, "", 0, "", "Missing value after '--clock-rate'"},
        {{"--audio", "null", "--clock-start", "29/03/2026 00:59"}, "", 0, "", "is not a local time of the form"},
        {{"--audio", "null", "--clock-start", "2026-02-30 10:00:00"}, "", 0, "", "is not a local time of the form"},
        // The sound cards, by name, by default or from the environment, keep real time.
        {{"--audio", "portaudio", "--clock-rate", "60"}, "", 0, "", "need the null or file:DIR audio backend, not \"portaudio\""},
        {{"--clock-rate", "60"}, "", 0, "", "not \"portaudio\""},
        {{"--clock-start", "2026-03-29 00:59:30"}, "portaudio", 0, "", "not \"portaudio\""},
        {{"--audio", "nul", "--clock-rate", "60"}, "", 0, "", "not \"nul\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        const PlayerCommandLine line = parsePlayerCommandLine(c.words, here, c.environmentAudio);
        // A refused line must never switch on its own clock.
        if (c.rate == 0) {
            EXPECT_EQ(line.request, CommandLineRequest::Refused);
            EXPECT_TRUE(line.error.contains(c.errorContains)) << line.error.toStdString();
            EXPECT_FALSE(line.ownClock);
            continue;
        }
        EXPECT_EQ(line.request, CommandLineRequest::Run);
        EXPECT_EQ(line.error, "");
        EXPECT_TRUE(line.ownClock);
        EXPECT_EQ(line.clockRate, c.rate);
        // With no start given clockStart is null and formats as an empty string, which matches the
        // empty expectation.
        EXPECT_EQ(line.clockStart.toString("yyyy-MM-dd HH:mm:ss"), c.start);
    }
    // Without either option the station keeps the computer's clock, whatever the backend.
    for (const char* audio : {"portaudio", "null"}) {
        // Neither clock option given, so ownClock stays off even with a backend that would allow
        // it.
        const PlayerCommandLine line = parsePlayerCommandLine({"--audio", audio}, here, "");
        EXPECT_EQ(line.request, CommandLineRequest::Run);
        EXPECT_FALSE(line.ownClock);
    }
    // The help text must show both clock options with their argument names.
    EXPECT_TRUE(playerCommandLineHelp().contains("--clock-rate <N>"));
    EXPECT_TRUE(playerCommandLineHelp().contains("--clock-start <MOMENT>"));
}
