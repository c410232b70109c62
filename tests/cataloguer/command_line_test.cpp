/*
 * Tests parseCommandLine, which turns the cataloguer's arguments and a working directory into a
 * request, a station directory ending in '/', an autorun flag and an error text. One test covers
 * accepted command lines; the other covers help, version, refused options and the help text.
 */
#include "cataloguer/command_line.h"

#include <gtest/gtest.h>

using namespace zarvo::cataloguer;

TEST(CataloguerCommandLine, FindsTheStationAndTheUnattendedSwitch)
{
    // A relative --station value is joined to the working directory and an absolute one replaces
    // it, either way with a trailing slash; without --station the working directory itself is
    // used.
    const struct {
        QStringList arguments;
        const char* station;
        bool autorun;
    } cases[] = {
        {{}, "/work/here/", false},
        {{"/AUTORUN"}, "/work/here/", true},
        {{"/autorun"}, "/work/here/", true},
        {{"--station", "/srv/station", "/AutoRun"}, "/srv/station/", true},
        {{"/AUTORUN", "--station", "st"}, "/work/here/st/", true},
        {{"--station", "/srv/station"}, "/srv/station/", false},
        {{"/AUTORUN", "now"}, "/work/here/", false},
        {{"AUTORUN"}, "/work/here/", false},
        {{"--station=/srv/station", "/AUTORUN"}, "/srv/station/", true},
        // The toolkit's own options are left to the application object.
        {{"-platform", "offscreen", "--station", "st"}, "/work/here/st/", false},
    };
    // /AUTORUN matches in any case but needs its slash, and an extra positional word such as "now"
    // leaves autorun off.
    for (const auto& c : cases) {
        const CataloguerCommandLine parsed = parseCommandLine(c.arguments, QStringLiteral("/work/here"));
        // Every case here must come back as a Run request; on failure the parser's error text is
        // printed.
        EXPECT_EQ(parsed.request, zarvo::CommandLineRequest::Run) << parsed.error.toStdString();
        EXPECT_EQ(parsed.stationDirectory, QString::fromLatin1(c.station)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.autorun, c.autorun) << c.arguments.join(' ').toStdString();
    }
}

TEST(CataloguerCommandLine, AnswersHelpAndVersionAndRefusesWhatItDoesNotKnow)
{
    using zarvo::CommandLineRequest;
    const struct {
        QStringList arguments;
        CommandLineRequest request;
        const char* error;
    } cases[] = {
        {{"--help"}, CommandLineRequest::ShowHelp, ""},
        {{"/AUTORUN", "-h"}, CommandLineRequest::ShowHelp, ""},
        {{"--version"}, CommandLineRequest::ShowVersion, ""},
        {{"--verbose", "/AUTORUN"}, CommandLineRequest::Refused, "Unknown option 'verbose'"},
        {{"/AUTORUN", "--station"}, CommandLineRequest::Refused, "Missing value after '--station'"},
    };
    // Help and version win over /AUTORUN on the same line, and an unknown option or a --station
    // with nothing after it is refused with a message naming it; autorun stays false in every one
    // of these cases.
    for (const auto& c : cases) {
        const CataloguerCommandLine parsed = parseCommandLine(c.arguments, QStringLiteral("/work/here"));
        EXPECT_EQ(parsed.request, c.request) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(parsed.error.contains(QString::fromLatin1(c.error))) << parsed.error.toStdString();
        EXPECT_FALSE(parsed.autorun);
    }
    // The help text must show the station option and the optional autorun switch.
    const QString help = cataloguerCommandLineHelp();
    EXPECT_TRUE(help.contains("--station <DIR>")) << help.toStdString();
    EXPECT_TRUE(help.contains("[/AUTORUN]")) << help.toStdString();
}
