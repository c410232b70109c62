/*
 * Reads an APE tag from the end of a file into a StrmTags. The 32-byte footer gives the tag's size
 * and its item count. The last tagSize bytes of the file are then read and walked item by item,
 * with each key and value decoded by decodeTagText. Any failure just leaves fewer tags, or none.
 */
#include "aurivo/decoders/ape_tag.h"

#include "aurivo/decoders/file_handle.h"
#include "aurivo/decoders/tag_text.h"

#include <QByteArray>
#include <QtEndian>

namespace aurivo {

namespace {

constexpr int FooterSize = 32;
// Real tags hold a few kilobytes (cover art perhaps a few megabytes); a damaged size
// field must not make the reader allocate more.
constexpr std::int64_t MaxTagSize = 16 * 1024 * 1024;

std::uint32_t le32At(const QByteArray& bytes, qsizetype offset)
{
    // The caller must make sure that four bytes exist at offset.
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

QByteArray readTail(const FileHandle& h, std::int64_t count)
{
    // Seeking to the end gives the file size; a file shorter than count, or a short read, gives an
    // empty array.
    const std::int64_t size = SeekFileHandle(h, 0, FileFromEnd);
    if (size < count || SeekFileHandle(h, size - count, FileFromStart) < 0)
        return {};
    QByteArray bytes(qsizetype(count), '\0');
    if (ReadFileHandle(h, bytes.data(), count) != count)
        return {};
    return bytes;
}

} // namespace

void readApeTag(const QString& file, StrmTags& tags)
{
    // The tags are cleared first, so a file without a tag leaves no stale entries behind.
    tags.ClearTags();
    FileHandle h = OpenFileHandle(file, FileAccessRead, FileShareRead, FileOpenExisting);
    if (h.hFile < 0)
        return;
    const QByteArray footer = readTail(h, FooterSize);
    QByteArray tag;
    std::uint32_t itemCount = 0;
    if (footer.startsWith("APETAGEX")) {
        const std::uint32_t tagSize = le32At(footer, 12);
        itemCount = le32At(footer, 16);
        // A size below the footer's own 32 bytes or above MaxTagSize leaves tag empty. That makes
        // itemsEnd negative, so the loop below never runs.
        if (tagSize >= std::uint32_t(FooterSize) && tagSize <= MaxTagSize)
            tag = readTail(h, tagSize);
    }
    CloseFileHandle(h);

    // Items run from the start of the tag up to the footer.
    const qsizetype itemsEnd = tag.size() - FooterSize;
    qsizetype at = 0;
    // Each item is a 4-byte value length, four more bytes that are skipped, a NUL-ended key and
    // then the value. With value length 5 and key "Title" at 8, the NUL falls at 13, the value
    // takes 14 to 18 and the next item starts at 19.
    for (std::uint32_t i = 0; i < itemCount && at + 8 < itemsEnd; ++i) {
        const std::uint32_t valueLength = le32At(tag, at);
        const qsizetype keyStart = at + 8;
        const qsizetype keyEnd = tag.indexOf('\0', keyStart);
        // An item whose key or value would run into the footer ends the walk, and the items read
        // before it are kept.
        if (keyEnd < 0 || keyEnd >= itemsEnd || valueLength > std::uint32_t(itemsEnd - keyEnd - 1))
            break;
        const QByteArrayView key(tag.constData() + keyStart, keyEnd - keyStart);
        const QByteArrayView value(tag.constData() + keyEnd + 1, qsizetype(valueLength));
        tags.AddTag(decodeTagText(key), decodeTagText(value));
        at = keyEnd + 1 + qsizetype(valueLength);
    }
}

} // namespace aurivo
