/*
 * Checks that the catalogue-number lookup on a built catalogue compares numbers trimmed, without
 * regard to case and as plain text, returning the first matching entry.
 */
#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_builder.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(CatalogueNumberIndex, FindsTheFirstEntryWithANumberTrimmedAndWithoutRegardToCase)
{
    CatalogueBuilder builder(0);
    builder.startGroup(QStringLiteral("/music/"));
    // Entries 2 to 6. ab12 and AB12 collide, so the earlier a.wav wins. " 0042 " and "42" stay
    // distinct because numbers compare as text, not as values.
    const char* const numbers[][2] = {
        {"a.wav", "ab12"}, {"b.wav", " 0042 "}, {"c.wav", "AB12"}, {"d.wav", ""}, {"e.wav", "42"},
    };
    for (const auto& [file, number] : numbers) {
        CatalogueRecord record;
        record.catagory = QStringLiteral("Ads\\");
        record.fname = QString::fromLatin1(file);
        record.information.duration = QStringLiteral("00:00:30");
        record.information.catalogNo = QString::fromLatin1(number);
        builder.add(record);
    }
    const Catalogue catalogue = builder.finish();
    // Maps a number to a display name, or to an empty string when findCatalogNumber returns 0.
    auto nameOf = [&](const char* number) {
        const int entry = catalogue.findCatalogNumber(QString::fromLatin1(number));
        return entry > 0 ? catalogue.entry(entry).display_name : QString();
    };
    EXPECT_EQ(nameOf("AB12"), "a.wav");
    EXPECT_EQ(nameOf(" ab12"), "a.wav");
    EXPECT_EQ(nameOf("0042"), "b.wav");
    EXPECT_EQ(nameOf("42"), "e.wav");
    // Empty or blank numbers find nothing, so d.wav's empty number never matches.
    EXPECT_EQ(nameOf(""), "");
    EXPECT_EQ(nameOf("   "), "");
    EXPECT_EQ(nameOf("99"), "");
    // The break entry carries its own number.
    EXPECT_EQ(catalogue.findCatalogNumber(u"<br>"), 1);
}
