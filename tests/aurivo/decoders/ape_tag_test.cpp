/*
 * Checks readApeTag against files built in memory. The helpers lay out APE items (stated length,
 * flags, key, NUL, value) followed by a 32-byte footer at the very end of the file. Each case
 * writes its bytes to a temporary file, reads the tags back and compares the pairs in order. Every
 * case first seeds the tag list with a stale entry, so an empty expectation also shows the list is
 * emptied when the tag is missing or rejected.
 */
#include "aurivo/decoders/ape_tag.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace aurivo;

namespace {

// Four bytes with the least significant first, the byte order of every APE length, count and flag
// field built here.
QByteArray le32(std::uint32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// statedLength may differ from value.size(), which builds items whose declared value runs past the
// bytes actually present.
QByteArray item(const QByteArray& key, const QByteArray& value, std::uint32_t statedLength)
{
    return le32(statedLength) + le32(0) + key + '\0' + value;
}

QByteArray item(const QByteArray& key, const QByteArray& value)
{
    return item(key, value, std::uint32_t(value.size()));
}

QByteArray footer(std::uint32_t tagSize, std::uint32_t items)
{
    // Exactly 32 bytes: the 8-byte preamble, a version of 2000, tag size, item count, zero flags
    // and 8 zero reserved bytes.
    return "APETAGEX" + le32(2000) + le32(tagSize) + le32(items) + le32(0) + QByteArray(8, '\0');
}

// Audio bytes, then the items, then a footer whose size covers items and footer.
QByteArray withTag(const QByteArray& items, std::uint32_t count)
{
    // The 32 added to the items' size is the footer's own length; for example, 40 bytes of items
    // give a stated tag size of 72.
    return QByteArray(300, 'm') + items + footer(std::uint32_t(items.size() + 32), count);
}

using TagList = std::vector<std::pair<QString, QString>>;

struct TagCase
{
    const char* name;
    QByteArray file;
    TagList tags;
};

TEST(ApeTagTest, ItemsOfTheFooterTag)
{
    const QByteArray two = item("Title", "A song") + item("Track", "7");
    // The item count only bounds the walk: a smaller count stops early, while a larger one stops
    // at the footer. An item whose stated length runs past the footer is dropped, but the items
    // before it are kept. Bytes that are not valid UTF-8 are read as Windows-1252.
    const TagCase cases[] = {
        {"two items", withTag(two, 2), {{"Title", "A song"}, {"Track", "7"}}},
        {"keys kept as stored", withTag(item("ARTIST", "X") + item("year", "1990"), 2), {{"ARTIST", "X"}, {"year", "1990"}}},
        {"count stops early", withTag(two, 1), {{"Title", "A song"}}},
        {"value cut at its first NUL", withTag(item("Genre", QByteArray("Pop\0Rock", 8)), 1), {{"Genre", "Pop"}}},
        {"UTF-8 values", withTag(item("Title", "Caf\xC3\xA9"), 1), {{"Title", QString::fromUtf8("Caf\xC3\xA9")}}},
        {"Windows-1252 values", withTag(item("Title", "Caf\xE9 \x80"), 1), {{"Title", QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC")}}},
        {"no footer", QByteArray(300, 'm') + two, {}},
        {"shorter than a footer", QByteArray("APETAGEX"), {}},
        {"tag size beyond the file", QByteArray(10, 'm') + two + footer(100000, 2), {}},
        {"tag size below the footer", QByteArray(300, 'm') + two + footer(8, 2), {}},
        {"count beyond the items", withTag(two, 1000), {{"Title", "A song"}, {"Track", "7"}}},
        {"value length past the footer", withTag(item("Title", "A song") + item("Track", "7", 5000), 2), {{"Title", "A song"}}},
        {"key without its NUL", withTag(le32(1) + le32(0) + "Titlexyz", 1), {}},
    };
    QTemporaryDir dir;
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("t.ape");
        QFile f(path);
        // Truncate makes each case's bytes replace the previous case's, since every case reuses
        // the same path.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        StrmTags tags;
        // This entry must be gone after the read in every case, including those expecting no tags.
        tags.AddTag("stale", "left from the last file");
        readApeTag(path, tags);
        TagList got;
        for (const StrmTag& t : tags)
            got.emplace_back(t.TagName(), t.TagValue());
        EXPECT_EQ(got, c.tags);
    }
}

TEST(ApeTagTest, MissingFileGivesNoTags)
{
    StrmTags tags;
    tags.AddTag("stale", "x");
    // A path that cannot be opened still empties the list.
    readApeTag(QStringLiteral("/nonexistent/file.ape"), tags);
    EXPECT_EQ(tags.TagCount(), 0);
}

} // namespace
