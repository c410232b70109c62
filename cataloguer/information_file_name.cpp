#include "information_file_name.h"

namespace zarvo::cataloguer {

QString informationFileForDisplay(const QString& audioPath)
{
    return audioPath.left(qMax<qsizetype>(0, audioPath.size() - 4)) + QStringLiteral(".ain");
}

QString informationFileForSelection(const QString& audioPath)
{
    // Only the file name's own dot counts: a dot in a directory name is no extension.
    const qsizetype nameStart = audioPath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = audioPath.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart)
        return audioPath + QStringLiteral("ain");
    return audioPath.left(dot + 1) + QStringLiteral("ain");
}

QString informationFileForBuild(const QString& audioPath, const QString& filePattern)
{
    if (audioPath.size() <= 4)
        return {};
    const QString ending = QLatin1Char('*') + audioPath.right(4).toUpper();
    if (!filePattern.toUpper().contains(ending))
        return {};
    return informationFileForDisplay(audioPath);
}

} // namespace zarvo::cataloguer
