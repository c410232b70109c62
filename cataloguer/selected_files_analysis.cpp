/*
 * Finds the catalogue tree of a path and runs the selected-file analysis. Each file with a
 * non-empty information file is measured through TreeAnalysis, using the tree's cache, and FADE
 * OUT and VOLUME are recomputed by applyAnalysis. The information file is rewritten only when one
 * of them changed. Errors are trapped per file, and the last tree's cache is saved once at the
 * end.
 */
#include "selected_files_analysis.h"

#include "analysis_values.h"
#include "category_settings.h"
#include "directory_walk.h"
#include "information_file.h"
#include "information_file_name.h"
#include "tree_analysis.h"

#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"

#include <QFileInfo>

namespace zarvo::cataloguer {

QString catalogueTreeOf(const QString& path, const CataloguerConfig& config)
{
    QString tree;
    for (const QString& root : config.catalogueDirectories) {
        // Longest matching prefix wins: with "/m/" and "/m/jazz/", "/m/jazz/x.mp3" gives
        // "/m/jazz/".
        if (path.startsWith(root) && root.size() > tree.size())
            tree = root;
    }
    return tree.isEmpty() ? withTrailingSlash(QFileInfo(path).absolutePath()) : tree;
}

int Analyse_selected_files(const QStringList& selectedFiles, const CataloguerConfig& config, TreeAnalysis& analysis,
                           const ErrorLog& errorLog, const std::function<void(const QString&)>& progress)
{
    int measured = 0;
    for (const QString& path : selectedFiles) {
        // Each file gets its own trap, so one failure is logged and the rest are still measured.
        trapErrors(errorLog, QStringLiteral("Sub Analyse_selected_files()"), [&] {
            const QString ain = informationFileForList(path, config.filePattern);
            const QFileInfo ainInfo(ain);
            // The build makes a missing information file, measuring the file as it does.
            if (!ainInfo.isFile() || ainInfo.size() == 0)
                return;
            if (progress)
                progress(path);
            const auto lines = readTextLines(ain);
            if (!lines)
                throw RoutineError(QStringLiteral("Can't open ") + ain, RoutineError::PermissionDenied);
            const QString tree = catalogueTreeOf(path, config);
            // Reused while files share a tree; switching trees saves the previous tree's cache
            // first.
            analysis.openTree(tree);
            std::optional<CachedAnalysis> found = analysis.measure(path);
            // Nullopt means no analyser or a decode failure, already logged; the file keeps its
            // values and is not counted.
            if (!found)
                return;
            ++measured;
            const InformationRecord before = readInformationLines(*lines).record;
            // Settings are inherited from the file's directory up to its tree root.
            const CategorySettings settings =
                Read_settings(inheritedSettingsFile(withTrailingSlash(QFileInfo(path).absolutePath()), tree), errorLog);
            const ValuesBefore values{&before, settings.crossFraction(),
                                      settings.volumeOr(config.defaultVolumePercent)};
            InformationRecord after = before;
            applyAnalysis(after, values, *found, config.loudnessTargetLufs);
            analysis.remember(path, *found);
            // A file whose FADE OUT and VOLUME come out the same is not rewritten.
            if (after.fadeOut != before.fadeOut || after.volume != before.volume)
                writeInformationFile(ain, after, errorLog);
        });
    }
    // Saves the cache once, after all files, when anything was stored.
    analysis.closeTree();
    return measured;
}

} // namespace zarvo::cataloguer
