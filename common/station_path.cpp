/*
 * Converts between the backslash-separated paths stored in station files and native slash paths,
 * and resolves native paths part by part against the file system without regard to case.
 * stationFilePath and resolveNamedFile both join a directory with a converted name and pass the
 * result to resolvePathCaseInsensitive. withTrailingSlash and withFilterExtension are string
 * helpers for directories and save-dialog names.
 */
#include "station_path.h"

#include <QDir>
#include <QFileInfo>

namespace zarvo {

QString storedPathToNative(QStringView stored)
{
    QString out = stored.toString();
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

QString nativePathToStored(QStringView native)
{
    QString out = native.toString();
    out.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return out;
}

// Walks the path one part at a time. `current` is the real directory reached so far and is used
// for lookups, while `built` collects the chosen spellings to return. A part that exists exactly
// is kept; otherwise the first directory entry equal to it ignoring case is taken. Example: with
// /data/Station/LIST.prg on disk, "/data/station/list.prg" becomes "/data/Station/LIST.prg".
QString resolvePathCaseInsensitive(const QString& path)
{
    // An existing path is returned as given, without scanning any directory.
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A relative path is looked up from ".", but `built` starts empty, so the result stays
    // relative and has no "./" prefix.
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    QString built = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString exact = QDir(current).filePath(part);
        QString chosen;
        if (QFileInfo::exists(exact)) {
            chosen = part;
        } else {
            // When several entries match ignoring case, the first one in the listing's order wins.
            const QStringList entries =
                QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    chosen = entry;
                    break;
                }
            }
            // When a part matches nothing, the whole input is returned unchanged, not a partly
            // resolved path.
            if (chosen.isEmpty())
                return path;
        }
        current = QDir(current).filePath(chosen);
        built += chosen;
        if (i + 1 < parts.size())
            built += QLatin1Char('/');
    }
    // SkipEmptyParts drops the empty part after a trailing "/", so the slash is put back here.
    if (path.endsWith(QLatin1Char('/')) && !built.endsWith(QLatin1Char('/')))
        built += QLatin1Char('/');
    return built;
}

QString stationFilePath(const QString& baseDirectory, QStringView storedRelative)
{
    return resolvePathCaseInsensitive(withTrailingSlash(baseDirectory) + storedPathToNative(storedRelative));
}

QString resolveNamedFile(const QString& stationDirectory, const QString& name)
{
    // Backslashes become slashes before the absolute test, so a stored name such as "lists\a.prg"
    // is taken relative to the station directory.
    const QString native = storedPathToNative(name.trimmed());
    if (native.isEmpty())
        return native;
    const QString path =
        QFileInfo(native).isAbsolute() ? native : QDir(stationDirectory).filePath(native);
    const QString resolved = resolvePathCaseInsensitive(path);
    if (QFileInfo::exists(resolved))
        return resolved;
    // For a file not yet created, only its folder is resolved and the file name keeps its own
    // case. Example: "Lists/New.prg" under an existing "lists" folder becomes ".../lists/New.prg".
    const QFileInfo file(path);
    return QDir(resolvePathCaseInsensitive(file.path())).filePath(file.fileName());
}

QString withTrailingSlash(const QString& directory)
{
    if (directory.isEmpty() || directory.endsWith(QLatin1Char('/')))
        return directory;
    return directory + QLatin1Char('/');
}

QString withFilterExtension(const QString& fileName, QStringView selectedFilter)
{
    // slash is -1 when there is no "/", so mid(0) then takes the whole name.
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const QStringView baseName = QStringView(fileName).mid(slash + 1);
    // Any dot in the base name counts as an extension, so "a.b" is left alone.
    if (baseName.isEmpty() || baseName.contains(QLatin1Char('.')))
        return fileName;
    const qsizetype star = selectedFilter.indexOf(QLatin1String("*."));
    if (star < 0)
        return fileName;
    const QStringView rest = selectedFilter.mid(star + 2);
    qsizetype end = 0;
    // The extension runs up to ")", ";" or a blank. Examples: "Program Files(*.prg)" yields "prg",
    // and "Lists (*.lst;*.txt)" yields "lst".
    while (end < rest.size() && rest[end] != QLatin1Char(')') && rest[end] != QLatin1Char(';') && !rest[end].isSpace())
        ++end;
    const QStringView extension = rest.first(end);
    // The "*" of a "*.*" filter stands for any extension, so nothing is appended.
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
        return fileName;
    return fileName + QLatin1Char('.') + extension.toString();
}

} // namespace zarvo
