/*
 * Checks the RTF listing of a catalogue. The header for a given time must carry the code page,
 * fonts, a sixteen-entry colour table, a style, a title, a creation time and a paper size. The
 * listing of a small catalogue must match byte for byte after that header, and its groups must
 * balance.
 */
#include "cataloguer/catalogue_listing.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zarvo::cataloguer;

namespace {

// Every "{" has its "}" and no group closes before it opens (escaped braces aside).
bool groupsBalance(const QByteArray& rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

} // namespace

TEST(CatalogueListing, HeaderCarriesCodePageFontsColoursStyleAndPage)
{
    const QByteArray header = catalogueListingHeader(QDateTime(QDate(2026, 12, 12), QTime(10, 30)));
    EXPECT_TRUE(header.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    for (const char* part : {"Times New Roman;", "Arial;", "Times New Roman CE;", "Arial Cyr;", "Arial Greek;",
                             "Arial Tur;", "Arial Baltic;", "\\fs32", "\\lang3081", " Normal;}",
                             "{\\title This is page 1}", "{\\creatim\\yr2026\\mo12\\dy12\\hr10\\min30}",
                             "\\paperw11906\\paperh16838"})
        EXPECT_TRUE(header.contains(part)) << part;
    // Counts \red only up to the colour table's first closing brace, so colours elsewhere in the
    // header do not add to the sixteen.
    const QByteArray colours = header.mid(header.indexOf("{\\colortbl"));
    EXPECT_EQ(colours.left(colours.indexOf('}')).count("\\red"), 16);
}

TEST(CatalogueListing, OnePageBrokenHeadingPerCategoryAndOneLinePerFile)
{
    // Two entries share the blank category and get one heading between them. DURATION may come
    // before FNAME, its leading space is dropped and FADE IN is not listed. The VERSION line and
    // the line with no key produce nothing.
    const QByteArray catalogue = "VERSION 1.0\r\n"
                                 "CATAGORY=   \r\nFNAME=Intro.wav\r\nDURATION=00:03:20\r\nFADE IN=4\r\n\r\n"
                                 "CATAGORY=   \r\nDURATION=00:00:00\r\nFNAME=Show.prg\r\n\r\n"
                                 "CATAGORY=Rock\\Slow\\   \r\nFNAME=Caf\xe9 {live}.mp3\r\nDURATION= 00:01:02\r\n\r\n"
                                 "=no key\r\n";
    const QByteArray rtf = catalogueListing(catalogue, QDateTime(QDate(2026, 12, 12), QTime(10, 30)));
    const QByteArray body = rtf.mid(catalogueListingHeader(QDateTime(QDate(2026, 12, 12), QTime(10, 30))).size());
    // Backslashes in the category are doubled, byte 0xE9 becomes \'e9, braces in a name are
    // escaped, and the final } closes the document group.
    EXPECT_EQ(body, "{\\b \\fs22 \\page CATEGORY-->       }\r\n"
                    "{\\fs22 \\par 00:03:20 -> Intro.wav   }\r\n"
                    "{\\fs22 \\par 00:00:00 -> Show.prg   }\r\n"
                    "{\\b \\fs22 \\page CATEGORY-->Rock\\\\Slow\\\\       }\r\n"
                    "{\\fs22 \\par 00:01:02 -> Caf\\'e9 \\{live\\}.mp3   }\r\n"
                    "}");
    EXPECT_TRUE(groupsBalance(rtf));
}
