#include "information_file_name.h"

#include "cataloguer_config.h"

#ifdef ZARVO_HAVE_AURIVO
#include "aurivo/cd/cd_track_name.h"
#endif

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace zarvo::cataloguer {

namespace {

// A track of a disc image has no folder of its own to hold its information file: it
// goes into a hidden folder beside the image named after it, so "music/disc.cue/
// Track02.cda" keeps "music/.disc.cue/Track02.ain" (hidden, the walk never takes
// that folder for a category).
QString writablePath(const QString& audioPath)
{
#ifdef ZARVO_HAVE_AURIVO
    const std::optional<aurivo::CdTrackName> name = aurivo::parseCdTrackName(audioPath);
    if (name && name->kind == aurivo::CdTrackName::Holder::Image) {
        const QFileInfo image(name->holder);
        return image.path() + QStringLiteral("/.") + image.fileName() + audioPath.mid(name->holder.size());
    }
#endif
    return audioPath;
}

} // namespace

QString informationFileForDisplay(const QString& audio)
{
    const QString audioPath = writablePath(audio);
    return audioPath.left(qMax<qsizetype>(0, audioPath.size() - 4)) + QStringLiteral(".ain");
}

QString informationFileForSelection(const QString& audio)
{
    const QString audioPath = writablePath(audio);
    // Only the file name's own dot counts: a dot in a directory name is no extension.
    const qsizetype nameStart = audioPath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = audioPath.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart)
        return audioPath + QStringLiteral("ain");
    return audioPath.left(dot + 1) + QStringLiteral("ain");
}

bool keepsThreeLetterRule(const QString& filePattern)
{
    if (filePattern == CataloguerConfig::defaultFilePattern())
        return true;
    const QStringList parts = CataloguerConfig::patternParts(filePattern);
    return std::all_of(parts.begin(), parts.end(), [](const QString& part) {
        return part.size() == 5 && part.startsWith(QLatin1String("*.")) && part.indexOf(QLatin1Char('*'), 1) < 0
               && !part.contains(QLatin1Char('?'));
    });
}

QString informationFileForBuild(const QString& audioPath, const QString& filePattern)
{
    if (keepsThreeLetterRule(filePattern)) {
        if (audioPath.size() <= 4)
            return {};
        const QString ending = QLatin1Char('*') + audioPath.right(4).toUpper();
        if (!filePattern.toUpper().contains(ending))
            return {};
        return informationFileForDisplay(audioPath);
    }
    const QString name = audioPath.mid(audioPath.lastIndexOf(QLatin1Char('/')) + 1);
    const QStringList parts = CataloguerConfig::patternParts(filePattern);
    const bool listed = std::any_of(parts.begin(), parts.end(), [&](const QString& part) {
        return QRegularExpression::fromWildcard(part, Qt::CaseInsensitive).match(name).hasMatch();
    });
    return listed ? informationFileForSelection(audioPath) : QString();
}

QString informationFileForList(const QString& audioPath, const QString& filePattern)
{
    return keepsThreeLetterRule(filePattern) ? informationFileForDisplay(audioPath)
                                             : informationFileForSelection(audioPath);
}

} // namespace zarvo::cataloguer
