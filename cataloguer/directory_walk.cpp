/*
 * Walks a catalogue tree breadth first into WorkItems and finds which category settings file rules
 * each directory. The `items` vector doubles as the queue, growing at its end while it is read by
 * index. The ownSettingsFile lookup underlies both the walk and inheritedSettingsFile.
 */
#include "directory_walk.h"

#include "category_settings.h"
#include "disc_images.h"

#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace zarvo::cataloguer {

QString ownSettingsFile(const QString& directory)
{
    const QString path = resolvePathCaseInsensitive(directory + kCategorySettingsFileName);
    return QFileInfo(path).isFile() ? path : QString();
}

QString inheritedSettingsFile(const QString& directory, const QString& root)
{
    // Outside the tree there are no ancestors to ask, so only the directory's own file is checked.
    if (!directory.startsWith(root))
        return ownSettingsFile(directory);
    for (QString d = directory;;) {
        const QString own = ownSettingsFile(d);
        if (!own.isEmpty() || d.size() <= root.size())
            return own;
        // Searching from size - 2 skips the trailing "/", so "/r/a/b/" steps up to "/r/a/". The
        // loop stops once the root's own length is reached.
        const qsizetype up = d.lastIndexOf(QLatin1Char('/'), d.size() - 2);
        if (up < 0)
            return QString();
        d = d.left(up + 1);
    }
}

std::vector<WorkItem> walkCatalogueTree(const QString& root, const ErrorLog& errorLog,
                                        const std::function<void(const QString&)>& scanning, bool discImages)
{
    const QString top = withTrailingSlash(root);
    std::vector<WorkItem> items{{top, QString(), ownSettingsFile(top), {}, QString()}};
    QSet<QString> seen{QFileInfo(top).canonicalFilePath()};
    for (size_t i = 0; i < items.size(); ++i) {
        // Copied, not referenced, because push_back below may reallocate `items`.
        const WorkItem parent = items[i];
        // Disc images have no subdirectories and are never descended into.
        if (!parent.discImage.isEmpty())
            continue;
        if (discImages) {
            for (const QString& name : cueSheetsIn(parent.directory)) {
                if (!fitsWindows1252(name))
                    continue;  // its tracks could not be named in the catalogue
                // Disc images are not added to `seen`, and the `scanning` callback is not called
                // for them.
                items.push_back({parent.directory + name + QLatin1Char('/'), parent.category + name + QLatin1Char('\\'),
                                 parent.settingsFile, {}, parent.directory + name});
            }
        }
        const QStringList subdirectories =
            QDir(parent.directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : subdirectories) {
            const QString directory = parent.directory + name + QLatin1Char('/');
            if (!fitsWindows1252(name)) {
                errorLog.Error_handle_all_modules(QStringLiteral("Sub update_files()"),
                                                  QStringLiteral("Directory name cannot be stored in Windows-1252: ") +
                                                      directory,
                                                  RoutineError::BadFileName);
                continue;
            }
            const QString canonical = QFileInfo(directory).canonicalFilePath();
            // Canonical paths catch a directory reached again through a link, which stops cycles.
            if (seen.contains(canonical))
                continue;
            seen.insert(canonical);
            if (scanning)
                scanning(directory);
            const QString own = ownSettingsFile(directory);
            items.push_back({directory, parent.category + name + QLatin1Char('\\'),
                             own.isEmpty() ? parent.settingsFile : own, {}, QString()});
        }
    }
    // The category comes first in the key, so the top (category "") sorts ahead of everything. The
    // stable sort keeps walk order for keys that compare equal.
    auto key = [](const WorkItem& item) { return item.category + QStringLiteral("!!") + item.settingsFile; };
    std::stable_sort(items.begin(), items.end(), [&](const WorkItem& a, const WorkItem& b) {
        return key(a).compare(key(b), Qt::CaseInsensitive) < 0;
    });
    return items;
}

} // namespace zarvo::cataloguer
