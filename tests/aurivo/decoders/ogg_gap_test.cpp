// A Vorbis file with a hole in it (a page lost from the middle) plays on after the
// hole to its end, rather than stopping at it.
#include "aurivo/decoders/dec_ogg.h"

#include "../fixture_files.h"
#include "decoder_reading.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace aurivo;

TEST(OggGap, AFileWithAMissingPagePlaysToItsEnd)
{
    const QByteArray whole = readFixture("vorbis.ogg");
    ASSERT_FALSE(whole.isEmpty());
    std::vector<qsizetype> pages;
    for (qsizetype at = whole.indexOf("OggS"); at >= 0; at = whole.indexOf("OggS", at + 4))
        pages.push_back(at);
    // The headers take the first pages; a page of sound from before the last is lost.
    ASSERT_GE(pages.size(), 6u);
    const size_t lost = pages.size() - 2;
    QByteArray holed = whole;
    holed.remove(pages[lost], pages[lost + 1] - pages[lost]);

    QTemporaryDir dir;
    auto decode = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeBytes(path, bytes));
        DecOGG dec;
        EXPECT_EQ(dec.OpenSource(path), StreamOk);
        return convertToEnd(dec);
    };
    // What comes before the hole, from the file cut off there.
    const QByteArray beforeHole = decode("cut.ogg", whole.left(pages[lost]));
    const QByteArray heard = decode("holed.ogg", holed);
    const QByteArray reference = readFixture("vorbis.s16");
    ASSERT_FALSE(reference.isEmpty());
    ASSERT_GT(beforeHole.size(), 0);
    EXPECT_EQ(heard.left(beforeHole.size() - 4 * 4096), beforeHole.left(beforeHole.size() - 4 * 4096));
    // The last page, after the hole, is heard too: at least a tenth of a second more.
    EXPECT_GT(heard.size(), beforeHole.size() + 4 * 4410);
    EXPECT_LT(heard.size(), reference.size()) << "the lost page is not heard";
}
