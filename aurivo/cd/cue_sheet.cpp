/*
 * Checks CUE sheet text line by line against a strict subset of the format, before anything else
 * may read it. parse first refuses input that is too large or holds a disallowed byte. It then
 * splits each line into words with splitWords and acts on the first word, reading numbers and
 * mm:ss:ff addresses through decimal and address. Per-track flags for PREGAP, POSTGAP, FLAGS and
 * ISRC, together with the last index sector in the current data file, enforce the order across
 * lines. Only FILE, TRACK and INDEX lines leave anything in the result, and read loads a file
 * within the size bound and hands it to parse.
 */
#include "aurivo/cd/cue_sheet.h"

#include "common/byte_lines.h"

#include <QFile>

#include <algorithm>

namespace aurivo {

namespace {

bool allowedByte(unsigned char c)
{
    // Bytes from 0x80 up pass because the value is taken unsigned; only DEL and the control bytes
    // other than tab, CR and LF are refused.
    return c == '\t' || c == '\r' || c == '\n' || (c >= 0x20 && c != 0x7F);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The words of one line; a quoted word runs to the next quote on the same line and
// loses its quotes. Nothing when a quote is left open or sits inside a word.
std::optional<std::vector<QByteArrayView>> splitWords(QByteArrayView line)
{
    std::vector<QByteArrayView> words;
    qsizetype i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            const qsizetype close = line.indexOf('"', i + 1);
            // A closing quote must end the line or be followed by a blank, so "a"b is refused; an
            // empty pair "" gives an empty word.
            if (close < 0 || (close + 1 < line.size() && !isBlank(line[close + 1])))
                return std::nullopt;
            words.push_back(line.sliced(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        qsizetype end = i;
        while (end < line.size() && !isBlank(line[end])) {
            // A quote inside a bare word, as in ab"c, refuses the whole line.
            if (line[end] == '"')
                return std::nullopt;
            ++end;
        }
        words.push_back(line.sliced(i, end - i));
        i = end;
    }
    return words;
}

// A number of exactly `digits` digits (or 1 to `digits` when `exact` is false).
std::optional<int> decimal(QByteArrayView text, int digits, bool exact = true)
{
    // At most `digits` characters are read, so the value cannot overflow; "7" passes the loose
    // check TRACK uses but not the exact one INDEX uses.
    if (text.isEmpty() || text.size() > digits || (exact && text.size() != digits))
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "mm:ss:ff" as a sector count.
std::optional<int> address(QByteArrayView text)
{
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return std::nullopt;
    const std::optional<int> m = decimal(text.sliced(0, 2), 2);
    const std::optional<int> s = decimal(text.sliced(3, 2), 2);
    const std::optional<int> f = decimal(text.sliced(6, 2), 2);
    if (!m || !s || !f || *s > 59 || *f > 74)
        return std::nullopt;
    // For example "01:02:03" gives (1 * 60 + 2) * 75 + 3 = 4653; the minutes may go up to 99.
    return (*m * 60 + *s) * 75 + *f;
}

bool oneOf(QByteArrayView word, std::initializer_list<const char*> choices)
{
    return std::any_of(choices.begin(), choices.end(), [&](const char* c) { return word == QByteArrayView(c); });
}

bool alphanumeric(QByteArrayView word)
{
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

} // namespace

std::optional<CueSheet> CueSheet::parse(QByteArrayView bytes)
{
    // The whole buffer is checked before any line is split, so one bad byte anywhere refuses the
    // sheet.
    if (bytes.size() > MaxBytes || !std::all_of(bytes.begin(), bytes.end(), [](char c) { return allowedByte(c); }))
        return std::nullopt;

    CueSheet sheet;
    // Per track: what has been seen so far, for the order rules.
    bool pregap = false, postgap = false, flags = false, isrc = false;
    // Each FILE line resets this, so index sectors may not go back within one data file, even from
    // one track to the next.
    int lastSectorInFile = 0;

    for (const QByteArrayView line : zarvo::splitByteLines(bytes)) {
        // A carriage return still inside a line after splitting is refused.
        if (line.size() > MaxLineBytes || line.contains('\r'))
            return std::nullopt;
        const std::optional<std::vector<QByteArrayView>> split = splitWords(line);
        if (!split)
            return std::nullopt;
        const std::vector<QByteArrayView>& w = *split;
        if (w.empty())
            continue;
        const QByteArrayView key = w[0];
        const std::size_t args = w.size() - 1;
        // Each keyword applies to the last track seen, or to the sheet itself before the first
        // TRACK; indexed tells whether that track already has an index.
        Track* track = sheet.tracks_.empty() ? nullptr : &sheet.tracks_.back();
        const bool indexed = track && !track->indexes.empty();

        // REM lines are skipped, whatever follows the keyword.
        if (key == "REM")
            continue;
        if (key == "TITLE" || key == "PERFORMER" || key == "SONGWRITER") {
            // These texts are only checked for having one argument; nothing of them is kept.
            if (args != 1)
                return std::nullopt;
        } else if (key == "CATALOG") {
            if (args != 1 || track || w[1].size() != 13
                || !std::all_of(w[1].begin(), w[1].end(), [](char c) { return c >= '0' && c <= '9'; }))
                return std::nullopt;
        } else if (key == "CDTEXTFILE") {
            if (args != 1 || track)
                return std::nullopt;
        } else if (key == "FILE") {
            // A FILE line may not come between a TRACK and its first INDEX, and at most 99 of them
            // are taken.
            if (args != 2 || sheet.files_.size() >= std::size_t(MaxTracks) || (track && !indexed))
                return std::nullopt;
            const QByteArrayView name = w[1];
            // A name with a slash or a backslash, or a name equal to . or .., is refused, so the
            // data file can only be a plain name.
            if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains('\\')
                || !oneOf(w[2], {"BINARY", "MOTOROLA"}))
                return std::nullopt;
            sheet.files_.push_back({QString::fromLocal8Bit(name), w[2] == "MOTOROLA"});
            lastSectorInFile = 0;
        } else if (key == "TRACK") {
            const int expected = int(sheet.tracks_.size()) + 1;
            const std::optional<int> number = args == 2 ? decimal(w[1], 2, false) : std::nullopt;
            // Track numbers must run 1, 2, 3 … with none skipped, and each track needs an earlier
            // FILE and is tied to the most recent one.
            if (!number || *number != expected || expected > MaxTracks || sheet.files_.empty() || (track && !indexed)
                || !oneOf(w[2], {"AUDIO", "CDG", "MODE1/2048", "MODE1/2352", "MODE2/2336", "MODE2/2352",
                                 "CDI/2336", "CDI/2352"}))
                return std::nullopt;
            // The track being closed must hold INDEX 01; the last track is checked after the loop.
            if (track && std::none_of(track->indexes.begin(), track->indexes.end(),
                                      [](const Index& i) { return i.number == 1; }))
                return std::nullopt;
            sheet.tracks_.push_back({*number, QString::fromLatin1(w[2]), int(sheet.files_.size()) - 1, {}});
            // The per-track flags start fresh for each new track.
            pregap = postgap = flags = isrc = false;
        } else if (key == "INDEX") {
            const std::optional<int> number = args == 2 ? decimal(w[1], 2) : std::nullopt;
            const std::optional<int> sector = args == 2 ? address(w[2]) : std::nullopt;
            // A track's first index must be 00 or 01 and later ones must rise. No index may follow
            // POSTGAP, every index must stay in the track's own file, and sectors never go back.
            if (!number || !sector || !track || postgap || track->file != int(sheet.files_.size()) - 1
                || (indexed && *number <= track->indexes.back().number) || (!indexed && *number > 1)
                || *sector < lastSectorInFile)
                return std::nullopt;
            track->indexes.push_back({*number, *sector});
            lastSectorInFile = *sector;
        } else if (key == "PREGAP") {
            // PREGAP is allowed once per track, and only before the track's first index.
            if (args != 1 || !track || indexed || pregap || !address(w[1]))
                return std::nullopt;
            pregap = true;
        } else if (key == "POSTGAP") {
            if (args != 1 || !indexed || postgap || !address(w[1]))
                return std::nullopt;
            postgap = true;
        } else if (key == "FLAGS") {
            // FLAGS takes one to four words, once per track, before the first index.
            if (args < 1 || args > 4 || !track || indexed || flags)
                return std::nullopt;
            for (std::size_t i = 1; i < w.size(); ++i)
                if (!oneOf(w[i], {"DCP", "4CH", "PRE", "SCMS"}))
                    return std::nullopt;
            flags = true;
        } else if (key == "ISRC") {
            // ISRC may come anywhere inside a track but only once, as 12 ASCII letters or digits.
            if (args != 1 || !track || isrc || w[1].size() != 12 || !alphanumeric(w[1]))
                return std::nullopt;
            isrc = true;
        } else {
            // Any other word, including a keyword written in lower case, refuses the sheet.
            return std::nullopt;
        }
    }
    // A sheet with no tracks, or whose last track lacks INDEX 01, is refused.
    if (sheet.tracks_.empty())
        return std::nullopt;
    const Track& last = sheet.tracks_.back();
    if (std::none_of(last.indexes.begin(), last.indexes.end(), [](const Index& i) { return i.number == 1; }))
        return std::nullopt;
    return sheet;
}

std::optional<CueSheet> CueSheet::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxBytes)
        return std::nullopt;
    // One byte more than allowed tells a file that grew since its size was taken.
    const QByteArray bytes = file.read(MaxBytes + 1);
    return parse(bytes);
}

} // namespace aurivo
