#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace cvmixer {

// A profile file: sections in square brackets, then key=value lines, Windows-1252
// text with CR LF line ends. Section and key names compare without regard to case;
// values are trimmed and lose one pair of enclosing quotes; the first of two equal
// keys wins. Setting a key rewrites its line in place, or adds it at the end of its
// section (the section itself is added at the end of the file when missing), so a
// file written elsewhere keeps its other lines.
class ProfileFile
{
public:
    ProfileFile() = default;

    // Reads any bytes; there is nothing a profile file can hold that fails to read.
    static ProfileFile fromBytes(QByteArrayView bytes);
    // nullopt when the file cannot be opened.
    static std::optional<ProfileFile> load(const QString& path);

    // The value of `key` in `section`; nullopt when the section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Sets each key in turn, as setValue would, in one pass over the file: for writers
    // of many keys (a lookup per key would rescan the section every time).
    void setValues(const QString& section, const QList<std::pair<QString, QString>>& values);
    // Every key of one section (in capitals) with its value, as `value` reads them:
    // for readers that look up many keys.
    QHash<QString, QString> sectionValues(const QString& section) const;

    const QStringList& lines() const { return lines_; }
    QByteArray toBytes() const;
    // Writes through a temporary file renamed into place.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    // The line index of the section header, or -1.
    qsizetype findSection(const QString& section) const;
    // The index of the key's line in the section starting after `header`, or -1.
    qsizetype findKey(qsizetype header, const QString& key) const;
    // The index one past the section's last line.
    qsizetype sectionEnd(qsizetype header) const;

    QStringList lines_;
};

} // namespace cvmixer
