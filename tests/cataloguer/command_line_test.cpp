#include "cataloguer/command_line.h"

#include <gtest/gtest.h>

using namespace zarvo::cataloguer;

TEST(CataloguerCommandLine, FindsTheStationAndTheUnattendedSwitch)
{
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
    };
    for (const auto& c : cases) {
        const CataloguerCommandLine parsed = parseCommandLine(c.arguments, QStringLiteral("/work/here"));
        EXPECT_EQ(parsed.stationDirectory, QString::fromLatin1(c.station)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.autorun, c.autorun) << c.arguments.join(' ').toStdString();
    }
}
