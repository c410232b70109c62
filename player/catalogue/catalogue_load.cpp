/*
 * Loads every catalogue directory's file into one new catalogue. First it measures all the files,
 * so progress is a share of their total bytes. Then, directory by directory, it opens a group or
 * merges into the current one, feeds each record to the builder and reports progress. Cancellation
 * is checked before each directory and each record. Problems are collected in the result, and the
 * builder is finished last.
 */
#include "player/catalogue/catalogue_load.h"

#include "common/routine_error.h"
#include "common/station_path.h"
#include "player/catalogue/catalogue_builder.h"
#include "player/catalogue/catalogue_file_reader.h"

#include <QDir>
#include <QFileInfo>

namespace zarvo {

QString catalogueFilePath(const QString& directory)
{
    return resolvePathCaseInsensitive(withTrailingSlash(directory) + QStringLiteral("catalog.zarvo"));
}

CatalogueLoadResult loadCatalogue(const CatalogueLoadRequest& request,
                                  const std::function<void(int, int)>& progress,
                                  const std::atomic_bool* cancel)
{
    CatalogueLoadResult result;
    CatalogueBuilder builder(request.breakColour);

    struct Source
    {
        QString directory;
        bool merged;
        qint64 bytes;
    };
    QList<Source> sources;
    qint64 totalBytes = 0;
    for (qsizetype i = 0; i < request.directories.size(); ++i) {
        QString directory = request.directories[i].trimmed();
        const bool merged = directory.startsWith(QLatin1Char('*'));
        if (merged)
            directory.remove(0, 1);
        // A merge mark on the first directory has no group to merge into.
        const QFileInfo file(catalogueFilePath(directory));
        // A missing file counts as zero bytes and adds nothing to the total that percentages are
        // taken of.
        const qint64 bytes = file.isFile() ? file.size() : 0;
        sources.append({withTrailingSlash(directory), merged && i > 0, bytes});
        totalBytes += bytes;
    }

    qint64 bytesBefore = 0;
    int lastPercent = -1;
    // Reports only when the whole-number percentage changes, so even a large file gives at most a
    // hundred or so calls. Reading 250000 of 1000000 bytes reports 25.
    auto report = [&](qint64 bytesDone) {
        if (!progress || totalBytes <= 0)
            return;
        const int percent = int(100 * bytesDone / totalBytes);
        if (percent != lastPercent && percent >= 0 && percent <= 100) {
            lastPercent = percent;
            progress(percent, builder.entryCount());
        }
    };
    // A null `cancel` means the load can never be cancelled.
    auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };

    for (const Source& source : sources) {
        if (cancelled())
            break;
        // The group is set up before the directory is checked, so directories merged after a
        // missing one still join its group.
        if (source.merged)
            builder.mergeDirectory(source.directory);
        else
            builder.startGroup(source.directory);

        // A directory that is not there, or a file that cannot be read, is worth a word;
        // a directory not catalogued yet (no file, or not a catalogue) is not.
        auto problem = [&](const QString& why, int number) {
            result.problems.append({source.directory + QStringLiteral(" ") + why, number,
                                    source.directory + QStringLiteral(" Can't Find Catalog Directory")});
        };
        if (!QFileInfo(source.directory).isDir()) {
            problem(QStringLiteral("Path not found"), RoutineError::PathNotFound);
            continue;
        }
        CatalogueFileReader reader(catalogueFilePath(source.directory));
        const auto opened = reader.open();
        // Missing and NotACatalogue results fall through silently: the group stays, with no
        // entries from this directory.
        if (opened == CatalogueFileReader::OpenResult::Unreadable)
            problem(reader.errorString(), RoutineError::PermissionDenied);
        if (opened == CatalogueFileReader::OpenResult::Opened) {
            CatalogueRecordView record;
            while (!cancelled() && reader.next(record)) {
                builder.add(record);
                report(bytesBefore + reader.bytesRead());
            }
        }
        // Progress moves on by the size measured at the start rather than the bytes read, so the
        // percentages keep the total they were measured against.
        bytesBefore += source.bytes;
        report(bytesBefore);
    }

    // A cancelled load still returns what was built, marked as incomplete.
    result.cancelled = cancelled();
    if (builder.entriesOverflowed()) {
        const QString text = QStringLiteral("Catalogue full: only the first %1 entries were loaded")
                                 .arg(Catalogue::kEntryLimit - 1);
        result.problems.append({text, RoutineError::SubscriptOutOfRange, text});
    }
    if (builder.fillTemplatesOverflowed()) {
        const QString text = QStringLiteral("Too many fill templates: only the first %1 were loaded")
                                 .arg(Catalogue::kFillTemplateCapacity);
        result.problems.append({text, RoutineError::SubscriptOutOfRange, text});
    }
    // The final progress call reports 100% with the finished catalogue's entry count.
    result.catalogue = builder.finish();
    if (progress)
        progress(100, result.catalogue.No_of_entries());
    return result;
}

} // namespace zarvo
