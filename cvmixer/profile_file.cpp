/*
 * Reads, edits and writes INI-style profile text held as a list of lines, so lines an edit does
 * not touch stay where they were. Bytes are decoded as Windows-1252 and split into lines on load,
 * and toBytes and save encode the same list. A section is found by a case-insensitive match on its
 * header and runs to the next header line. A key matches when the key splitKeyValueLine gives for
 * a line equals the trimmed, uppercased name. Lookups use the first matching section and, within
 * it, the first matching key, and edits add missing sections at the end of the file.
 */
#include "profile_file.h"

#include "common/key_value_line.h"
#include "common/text_file.h"
#include "common/windows1252.h"

#include <QFile>

namespace cvmixer {
namespace {

// The section a header line opens, or nullopt for any other line.
std::optional<QString> sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // A missing ']' takes the rest of the line: "[ Mixer ]x" and "[Mixer" both give "Mixer".
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

QString unquoted(const QString& value)
{
    // Strips one pair of matching quotes, single or double; a lone quote or mismatched ends such
    // as "a' come back unchanged.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

ProfileFile ProfileFile::fromBytes(QByteArrayView bytes)
{
    ProfileFile file;
    file.lines_ = zarvo::splitTextLines(zarvo::decodeWindows1252(bytes));
    return file;
}

std::optional<ProfileFile> ProfileFile::load(const QString& path)
{
    QFile file(path);
    // fromBytes has no failure result, so load returns nullopt only when the file cannot be opened
    // for reading.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromBytes(file.readAll());
}

qsizetype ProfileFile::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_.at(i));
        // Both sides are trimmed, so a request for "Mixer" finds the header "[ mixer ]".
        if (name && name->compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype ProfileFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    // For the last section this returns lines_.size(); lines before the first header belong to no
    // section.
    while (i < lines_.size() && !sectionName(lines_.at(i)))
        ++i;
    return i;
}

qsizetype ProfileFile::findKey(qsizetype header, const QString& key) const
{
    const QString wanted = key.trimmed().toUpper();
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const auto kv = zarvo::splitKeyValueLine(lines_.at(i));
        if (kv && kv->key == wanted)
            return i;
    }
    return -1;
}

std::optional<QString> ProfileFile::value(const QString& section, const QString& key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return std::nullopt;
    // findKey only returns a line whose split succeeded, so the optional holds a value here.
    return unquoted(zarvo::splitKeyValueLine(lines_.at(line))->value);
}

QHash<QString, QString> ProfileFile::sectionValues(const QString& section) const
{
    QHash<QString, QString> values;
    const qsizetype header = findSection(section);
    if (header < 0)
        return values;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const auto kv = zarvo::splitKeyValueLine(lines_.at(i));
        // When a key appears twice, the first occurrence wins, the same one value() returns.
        if (kv && !values.contains(kv->key))
            values.insert(kv->key, unquoted(kv->value));
    }
    return values;
}

void ProfileFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString line = key.trimmed() + QLatin1Char('=') + value;
    qsizetype header = findSection(section);
    if (header < 0) {
        // A missing section is appended at the end of the file together with its one key.
        lines_.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        lines_.append(line);
        return;
    }
    const qsizetype existing = findKey(header, key);
    if (existing >= 0) {
        lines_[existing] = line;
        return;
    }
    // After the section's last non-empty line, so a blank line before the next
    // section stays where it was.
    qsizetype at = sectionEnd(header);
    // Example: with "[A]", "x=1", "", "[B]", the end is 3, at steps back to 2, and the new line
    // lands before the blank, giving "[A]", "x=1", "y=2", "", "[B]".
    while (at > header + 1 && lines_.at(at - 1).trimmed().isEmpty())
        --at;
    lines_.insert(at, line);
}

void ProfileFile::setValues(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    qsizetype header = findSection(section);
    if (header < 0) {
        lines_.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        header = lines_.size() - 1;
    }
    // Where each key of the section stands: its line, or its place among the new lines.
    QHash<QString, qsizetype> existing;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const auto kv = zarvo::splitKeyValueLine(lines_.at(i));
        if (kv && !existing.contains(kv->key))
            existing.insert(kv->key, i);
    }
    QStringList added;
    QHash<QString, qsizetype> addedAt;
    for (const auto& [key, value] : values) {
        const QString line = key.trimmed() + QLatin1Char('=') + value;
        const QString wanted = key.trimmed().toUpper();
        // Replacing a line does not shift any others, so the indices recorded in existing stay
        // valid through this loop.
        if (const auto at = existing.constFind(wanted); at != existing.constEnd()) {
            lines_[*at] = line;
        } else if (const auto at = addedAt.constFind(wanted); at != addedAt.constEnd()) {
            added[*at] = line;
        } else {
            // A key that is given twice but is not yet in the file gets one added line, which
            // holds its last value.
            addedAt.insert(wanted, added.size());
            added.append(line);
        }
    }
    // After the section's last non-empty line, as setValue puts them.
    qsizetype at = end;
    while (at > header + 1 && lines_.at(at - 1).trimmed().isEmpty())
        --at;
    // The new lines go in only after every replacement, in the order given, because inserting them
    // earlier would shift the indices held in existing.
    QStringList result = lines_.mid(0, at);
    result += added;
    result += lines_.mid(at);
    lines_ = std::move(result);
}

QByteArray ProfileFile::toBytes() const
{
    return zarvo::encodeTextLines(lines_);
}

bool ProfileFile::save(const QString& path, QString* error) const
{
    // The write and its failure reporting through error are handled entirely by
    // writeTextLinesAtomically; the line list itself is left unchanged.
    return zarvo::writeTextLinesAtomically(path, lines_, error);
}

} // namespace cvmixer
