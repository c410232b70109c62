/*
 * Builds catalog.zarvo and catalog.rtf for each catalogue directory. It walks the tree into work
 * items (folders or disc images) and lists their playable files. Each file's information file is
 * either copied as it stands, with only the category colours and sponsorship flag refreshed, or
 * regenerated from the measured duration, the category percentages and an optional loudness
 * analysis. The catalogue is written through a QSaveFile, so the old one stays until commit, and
 * the listing is built from the same bytes as they are written. Errors for a single file are
 * trapped so that file is left out and the rest are still catalogued.
 */
#include "catalogue_builder.h"

#include "analysis_values.h"
#include "catalogue_listing.h"
#include "category_settings.h"
#include "disc_images.h"
#include "duration_probe.h"
#include "file_name_format.h"
#include "information_file_name.h"
#include "information_file.h"
#include "tree_analysis.h"

#include "common/atomic_file.h"
#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"
#include "common/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <optional>

namespace zarvo::cataloguer {
namespace {

// Routine name passed to the error log and to the tree analysis for every error raised here.
const QString kRoutine = QStringLiteral("Sub update_files()");

// Names ending in .PRG, .FIL or .MAC, in any letter case, are never probed or analysed and get a
// duration of 00:00:00.
bool hasNoAudio(const QString& fileName)
{
    const QString ending = fileName.right(4).toUpper();
    return ending == QLatin1String(".PRG") || ending == QLatin1String(".FIL") || ending == QLatin1String(".MAC");
}

// Whole seconds, half up, as "HH:MM:SS"; hours are not wrapped at a day.
QString durationText(double seconds)
{
    // Example: 3725.5 s rounds to 3726 and prints 01:02:06, and 90000 s prints 25:00:00.
    const auto whole = static_cast<qint64>(std::floor(seconds + 0.5));
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, QLatin1Char('0'))
        .arg((whole / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// The lines to copy into the catalogue: blank lines would end the record early, so
// they are not carried over.
QStringList recordLines(const QStringList& lines)
{
    QStringList out;
    qsizetype chars = 0;
    for (const QString& line : lines) {
        if (chars >= CatalogueBuilder::kMaxInformationChars)
            break;
        const QString kept = line.left(CatalogueBuilder::kMaxInformationChars - chars);
        // The full line plus its CR LF is counted even when the line was cut or dropped as blank,
        // so blank lines still use up the 50000-character allowance. For example, at 49990
        // counted, a 30-character line keeps 10 characters and the loop then stops.
        chars += line.size() + 2;
        if (!kept.trimmed().isEmpty())
            out.append(kept);
    }
    return out;
}

// "catalog.zarvo", and its listing made from the same records as they are written.
class CatalogueWriter
{
public:
    CatalogueWriter(const QString& path, const QDateTime& created) : file_(path), listing_(created)
    {
        // QSaveFile writes to a temporary file and replaces the catalogue only on commit. With the
        // direct-write fallback off, a folder where no temporary file can be made fails open()
        // instead of overwriting catalog.zarvo in place.
        file_.setDirectWriteFallback(false);
    }

    bool open() { return file_.open(QIODevice::WriteOnly) && put(QStringList{QStringLiteral("VERSION 1.0")}); }

    bool writeRecord(const QString& category, const QString& fileName, const QStringList& lines)
    {
        QStringList record{QStringLiteral("CATAGORY=") + category + QStringLiteral("   "),
                           QStringLiteral("FNAME=") + fileName};
        record += recordLines(lines);
        record.append(QString());
        return put(record);
    }

    bool commit() { return file_.commit(); }
    QString errorString() const { return file_.errorString(); }
    QByteArray listing() { return listing_.finish(); }

private:
    bool put(const QStringList& lines)
    {
        // The lines are encoded once, and the same bytes go to both the listing and the file, so
        // the two match. A short write returns false, which the caller collects into writeFailed.
        const QByteArray bytes = encodeTextLines(lines);
        listing_.addLines(bytes);
        return file_.write(bytes) == bytes.size();
    }

    QSaveFile file_;
    CatalogueListing listing_;
};

// The category's colours and paid-sponsorship flag, as the panel writes them.
void setCategoryColours(InformationRecord& record, const CategorySettings& settings)
{
    record.colour = numberTextWithSign(settings.backgroundColour);
    record.colourText = numberTextWithSign(settings.textColour);
    record.sponsAd = QString::number(settings.paidSponsorship ? 1 : 0);
}

} // namespace

CatalogueBuilder::CatalogueBuilder(CataloguerConfig config, DurationProbe* probe, ErrorLog errorLog,
                                   const Clock& clock, AudioAnalyser* analyser)
    : config_(std::move(config)), probe_(probe), analyser_(analyser), errorLog_(std::move(errorLog)), clock_(clock)
{
}

// Runs update_files for each configured directory in order. work_count and processed are
// overwritten each time, so they describe only the last directory, while directories counts the
// catalogues that were committed. An empty directory list returns all zeros.
CatalogueBuildResult CatalogueBuilder::Update_catalogue(BuildProgress* progress)
{
    CatalogueBuildResult result;
    for (const QString& directory : config_.catalogueDirectories) {
        const DirectoryBuildResult one = update_files(directory, progress);
        result.work_count = one.work_count;
        result.processed = one.processed;
        if (one.catalogueWritten)
            ++result.directories;
    }
    return result;
}

DirectoryBuildResult CatalogueBuilder::update_files(const QString& root, BuildProgress* progress)
{
    DirectoryBuildResult result;
    // Errors thrown in this outer block go to trapErrors and end this directory's run. The inner
    // trapErrors for each file limits a failure to that one file.
    trapErrors(errorLog_, kRoutine, [&] {
        const QString top = withTrailingSlash(root);
        if (!QFileInfo(top).isDir())
            throw RoutineError(QStringLiteral("Path not found: ") + top, RoutineError::PathNotFound);

        const QStringList filters = config_.nameFilters();
        std::vector<WorkItem> work = walkCatalogueTree(
            top, errorLog_,
            [&](const QString& directory) {
                if (progress)
                    progress->scanningDirectory(directory);
            },
            playsDiscTracks(filters));
        int total = 0;
        for (WorkItem& item : work) {
            // All files are listed before any is handled, so progress has a total. A folder gives
            // its matching files sorted by name ignoring case; a disc image gives its tracks.
            item.files = item.discImage.isEmpty()
                             ? QDir(item.directory).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase)
                             : discImageTracks(item.discImage);
            total += static_cast<int>(item.files.size());
        }
        if (progress)
            progress->filesFound(top, total);

        CatalogueWriter catalogue(top + QStringLiteral("catalog.zarvo"), clock_.now());
        if (!catalogue.open())
            throw RoutineError(catalogue.errorString() + QStringLiteral(": ") + top + QStringLiteral("catalog.zarvo"),
                               RoutineError::PermissionDenied);
        // Without a probe the run still continues: existing information files are copied, and only
        // new audio files are skipped.
        if (!probe_)
            errorLog_.Error_handle_all_modules(
                kRoutine,
                QStringLiteral("Durations cannot be measured: the audio component is not part of this build; "
                               "new audio files in ") + top + QStringLiteral(" are left out"),
                RoutineError::FileNotFound);

        TreeAnalysis analysis(analyser_, config_.cueNextDb, errorLog_, kRoutine);
        analysis.onDecoding([progress](const QString& path) {
            if (progress)
                progress->analysingFile(path);
        });
        // openTree before the loop and closeTree after it enclose every measure and remember call
        // for this tree.
        analysis.openTree(top);

        bool writeFailed = false;
        int handled = 0;
        for (const WorkItem& item : work) {
            // Settings are read once per work item, so every file of a folder shares one
            // category's rules.
            const CategorySettings settings = Read_settings(item.settingsFile, errorLog_);
            const int paid = settings.paidSponsorship ? 1 : 0;
            for (const QString& fileName : item.files) {
                const QString path = item.directory + fileName;
                ++handled;
                if (progress)
                    progress->handlingFile(handled, total, path);
                trapErrors(errorLog_, kRoutine, [&] {
                    if (!fitsWindows1252(item.category + fileName))
                        throw RoutineError(QStringLiteral("File name cannot be stored in Windows-1252: ") + path,
                                           RoutineError::BadFileName);
                    const QString ain = informationFileForBuild(path, config_.filePattern);
                    // An empty name means the file pattern gives this file no information file
                    // name, so the file is logged and left out.
                    if (ain.isEmpty())
                        throw RoutineError(QStringLiteral("Left out of the catalogue: ") + path +
                                               QStringLiteral(": with these playable extensions only names ending in a "
                                                              "three-letter one are catalogued"),
                                           RoutineError::BadFileName);
                    const QFileInfo ainInfo(ain);
                    // When the information file exists and the category does not regenerate every
                    // run, a zero-byte file is left out without an error. Otherwise its lines are
                    // copied as they stand, unless the category's colours or sponsorship flag have
                    // changed.
                    if (ainInfo.isFile() && !settings.regenerateEveryRun()) {
                        if (ainInfo.size() == 0)
                            return;
                        const auto lines = readTextLines(ain);
                        if (!lines)
                            throw RoutineError(QStringLiteral("Can't open ") + ain, RoutineError::PermissionDenied);
                        InformationRecord record = readInformationLines(*lines).record;
                        QStringList copy = *lines;
                        if (integerPrefix(record.colour) != settings.backgroundColour ||
                            integerPrefix(record.colourText) != settings.textColour ||
                            integerPrefix(record.sponsAd) != paid) {
                            setCategoryColours(record, settings);
                            // If the rewrite fails, the old lines are still catalogued, carrying
                            // the old colours.
                            if (writeInformationFile(ain, record, errorLog_))
                                copy = record.toLines();
                        }
                        // A failed record write does not stop the loop. It is remembered and makes
                        // the commit below fail, so a partial catalogue is never installed.
                        writeFailed = writeFailed || !catalogue.writeRecord(item.category, fileName, copy);
                        ++result.work_count;
                        return;
                    }

                    // Regenerating: what the file held, so an analysis keeps values typed into it.
                    std::optional<InformationRecord> before;
                    // The previous content is used only to tell typed values from computed ones.
                    // An unreadable file is treated as new.
                    if (ainInfo.isFile() && ainInfo.size() > 0) {
                        if (const auto lines = readTextLines(ain))
                            before = readInformationLines(*lines).record;
                    }
                    double seconds = 0;
                    bool decodable = false;
                    if (!hasNoAudio(fileName)) {
                        // Without a probe, a new audio file gets no information file and no
                        // record. Nothing is logged per file, because one error was already logged
                        // for the tree.
                        if (!probe_)
                            return;
                        const std::optional<double> measured = probe_->secondsOf(path);
                        if (!measured)
                            errorLog_.Error_handle_all_modules(
                                kRoutine, QStringLiteral("No decoder can open ") + path + QStringLiteral(": duration 00:00:00"),
                                RoutineError::BadFileFormat);
                        else if (!(*measured > 0))
                            errorLog_.Error_handle_all_modules(
                                kRoutine, QStringLiteral("No length in ") + path + QStringLiteral(": duration 00:00:00"),
                                RoutineError::BadFileFormat);
                        // A file that cannot be opened is logged, written with zero duration and
                        // not analysed. A file that opens with a zero or negative length is also
                        // logged, but still counts as decodable and is analysed.
                        decodable = measured.has_value();
                        seconds = measured.value_or(0);
                        // NaN, infinite or negative seconds become 0, so the duration text and the
                        // percentage values stay finite.
                        if (!std::isfinite(seconds) || seconds < 0)
                            seconds = 0;
                    }
                    // A disc image's tracks keep theirs in a folder made for them.
                    if (!QDir().mkpath(QFileInfo(ain).path()))
                        throw RoutineError(QStringLiteral("Can't make ") + QFileInfo(ain).path(),
                                           RoutineError::PermissionDenied);
                    InformationRecord record = clearedInformationRecord();
                    record.duration = durationText(seconds);
                    // Fades and talk times are fractions of the length. For example, a cross
                    // fraction of 0.02 on 205 s gives a FADE IN and FADE OUT of 4.1 seconds.
                    record.fadeIn = record.fadeOut = numberText(settings.crossFraction() * seconds);
                    record.talkIn = record.talkOut = numberText(settings.talkFraction() * seconds);
                    const double number = numericPrefix(fileName);
                    record.catalogNo = settings.generateCatalogueNumber && number > 0 ? numberText(number)
                                                                                      : QStringLiteral("----");
                    record.version = QStringLiteral("V2.2");
                    record.volume = numberText(settings.volumeOr(config_.defaultVolumePercent));
                    record.timesPerDay = settings.timesPerDay;
                    setCategoryColours(record, settings);
                    if (decodable) {
                        if (std::optional<CachedAnalysis> measured = analysis.measure(path)) {
                            // The category's VOLUME is passed as the percentage value, so
                            // applyAnalysis can tell whether the old file's VOLUME was typed.
                            const ValuesBefore values{before ? &*before : nullptr, settings.crossFraction(),
                                                      numericPrefix(record.volume)};
                            applyAnalysis(record, values, *measured, config_.loudnessTargetLufs);
                            // The measurement is remembered only after applyAnalysis has stored in
                            // it the values it set. The next run compares against those values.
                            analysis.remember(path, *measured);
                        }
                    }
                    read_file_name_format(fileName, settings.fileNameFormat, record);
                    if (!writeInformationFile(ain, record, errorLog_))
                        return;
                    result.processed.append(path);
                    writeFailed = writeFailed || !catalogue.writeRecord(item.category, fileName, record.toLines());
                    ++result.work_count;
                });
            }
        }
        analysis.closeTree();
        // A failed record write or a failed commit throws without committing. The temporary file
        // is then discarded and the previous catalog.zarvo stays.
        if (writeFailed || !catalogue.commit())
            throw RoutineError(catalogue.errorString() + QStringLiteral(": ") + top + QStringLiteral("catalog.zarvo"),
                               RoutineError::DiskFull);
        result.catalogueWritten = true;

        QString error;
        // catalog.rtf is replaced only after catalog.zarvo is committed. A failure here is
        // reported while the new catalogue stays and catalogueWritten is already true.
        if (!replaceFileAtomically(top + QStringLiteral("catalog.rtf"), catalogue.listing(), &error))
            throw RoutineError(error + QStringLiteral(": ") + top + QStringLiteral("catalog.rtf"),
                               RoutineError::PermissionDenied);
    });
    return result;
}

} // namespace zarvo::cataloguer
