/*
 * Writes, rebuilds and ages the record of plays. write_to_played_file stamps a play with station
 * time and fans it out to the report files, the stream update, the played log, the played list and
 * the catalogue's marks. Read_played_material rebuilds the list and the marks from the played log,
 * check_played_material_log drops rows older than the log's day count and rewrites the log from
 * the list, and clear_played empties the list and the marks. Each step runs inside trapErrors
 * under one of the routine names below, so a failing step is logged and the later steps still run.
 */
#include "player/played/played_material.h"

#include "common/atomic_append.h"
#include "common/day_number.h"
#include "common/file_write_error.h"
#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"
#include "common/windows1252.h"
#include "player/catalogue/catalogue.h"
#include "player/models/player_settings.h"
#include "player/played/played_report.h"
#include "player/services/stream_update.h"

#include <QDir>
#include <QFileInfo>

namespace zarvo {
namespace {

// The names passed to trapErrors, so a logged failure says which of the four routines it came
// from.
const QString kWriteRoutine = QStringLiteral("Function write_to_played_file");
const QString kReadRoutine = QStringLiteral("Function Read_played_material");
const QString kCheckRoutine = QStringLiteral("Function check_played_material_log()");
const QString kClearRoutine = QStringLiteral("Function clear_played()");

QString joinFields(const QStringList& fields)
{
    return fields.join(played_report::kFieldSeparator);
}

} // namespace

PlayedMaterial::PlayedMaterial(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{
}

QString PlayedMaterial::playedFileDirectory() const
{
    // An empty or blank setting means no played-file directory, and writeReportFiles then writes
    // to the station directory instead.
    const QString setting = services_.settings.values().Played_file_dir.trimmed();
    if (setting.isEmpty())
        return QString();
    const QString native = storedPathToNative(setting);
    // A relative setting is taken under the station directory: "Reports" becomes startBaseDir +
    // "Reports" with a trailing slash added.
    const QString absolute = QDir::isAbsolutePath(native) ? native : services_.startBaseDir + native;
    return withTrailingSlash(absolute);
}

double PlayedMaterial::logDays() const
{
    return services_.settings.values().logOfNoOfDays();
}

void PlayedMaterial::appendLine(const QString& path, const QString& line)
{
    // Each report file stands alone: one that cannot be written does not keep the
    // line from the others.
    trapErrors(services_.errorLog, kWriteRoutine, [&] {
        QString error;
        // The helper fills `error` when the append fails; throwing turns that into a trapped,
        // logged failure for this one file.
        if (!appendTextLinesAtomically(path, {line}, &error))
            throw fileWriteError(path, error);
    });
}

void PlayedMaterial::writeReportFiles(const QDateTime& now, const QString& song_name, const QString& cat_no,
                                      bool sponsor, const QString& duration)
{
    // The date in every file name gives one set of report files per day, so the first play of a
    // new day starts new files.
    const QString date = now.date().toString(QStringLiteral("dd-MM-yy"));
    const QString time = formatHms(now.time());
    // A catalogue number counts only when it reads as a number above 0.
    const bool numbered = played_report::hasCatalogueNumber(cat_no);
    // One line shared by the numbered and sponsorship files: time, duration, the number
    // right-aligned in ten characters, and the full file text.
    const QString numberLine =
        joinFields({time, duration, played_report::catalogueNumberField(cat_no.trimmed()), song_name});
    const QString directory = playedFileDirectory();

    if (directory.isEmpty()) {
        // Without a played-file directory only the material file (without title and
        // folder) and the numbered plays go to the station directory.
        const QString base = services_.startBaseDir;
        // Here a numbered play goes to Played_Sponsorship rather than Played_CSA_Sponsorship, and
        // the sponsor flag is not used at all.
        appendLine(base + QStringLiteral("Played_Material_") + date + QStringLiteral(".csv"),
                   joinFields({time, duration, QString(), QString()}));
        if (numbered)
            appendLine(base + QStringLiteral("Played_Sponsorship_") + date + QStringLiteral(".csv"), numberLine);
        return;
    }

    const QString title = played_report::title(song_name);
    trapErrors(services_.errorLog, kWriteRoutine, [&] {
        // If the title does not fit the code page, the write is skipped by short-circuit and this
        // message is thrown, leaving Current_song.txt as it was. Otherwise the file is replaced
        // whole and holds only the latest title.
        QString error = QStringLiteral("Text cannot be written in Windows-1252");
        if (!fitsWindows1252(title) || !writeTextLinesAtomically(directory + kCurrentSongName, {title}, &error))
            throw fileWriteError(directory + kCurrentSongName, error);
    });
    appendLine(directory + QStringLiteral("Played_Material_") + date + QStringLiteral(".csv"),
               joinFields({time, duration, title, played_report::folder(song_name)}));
    // A play can land in several files. A numbered play goes to the CSA file, a sponsored play to
    // the Sponsorship file, and one that is both goes to both. Only a play with neither goes to
    // Played_Music.
    if (numbered)
        appendLine(directory + QStringLiteral("Played_CSA_Sponsorship_") + date + QStringLiteral(".csv"), numberLine);
    if (sponsor)
        appendLine(directory + QStringLiteral("Played_Sponsorship_") + date + QStringLiteral(".csv"), numberLine);
    if (!numbered && !sponsor)
        appendLine(directory + QStringLiteral("Played_Music_") + date + QStringLiteral(".csv"),
                   joinFields({time, duration, song_name}));
}

void PlayedMaterial::write_to_played_file(const QString& song_name, const QString& cat_no, bool sponsor,
                                          double w_dur_1)
{
    const ErrorLog& log = services_.errorLog;
    QDateTime now;
    QString duration;
    // Without a station time and a duration text nothing can be stamped, so a failure here ends
    // the whole record. Every later step is trapped on its own and does not stop the rest.
    if (!trapErrors(log, kWriteRoutine, [&] {
            now = services_.stationTime();
            duration = played_report::durationText(w_dur_1);
        }))
        return;
    // One day number stamps the played log, the list row and the catalogue mark, so all three
    // agree.
    const double playedAt = dayNumberFromDateTime(now);

    trapErrors(log, kWriteRoutine, [&] { writeReportFiles(now, song_name, cat_no, sponsor, duration); });
    trapErrors(log, kWriteRoutine, [&] {
        // Kept in the member so stream_data() reports it whether or not a stream update is set.
        streamData_ = played_report::streamData(played_report::title(song_name), cat_no, sponsor, w_dur_1);
    });
    trapErrors(log, kWriteRoutine, [&] {
        if (services_.stream)
            services_.stream->start(streamData_);
    });
    trapErrors(log, kWriteRoutine, [&] {
        const QString path = services_.startBaseDir + kPlayedLogName;
        QString error;
        if (!appendTextLinesAtomically(path, {played_report::dayNumberText(playedAt) + QLatin1Char('=') + song_name},
                                       &error))
            throw fileWriteError(path, error);
    });
    trapErrors(log, kWriteRoutine, [&] { list_.append({song_name, playedAt}); });
    trapErrors(log, kWriteRoutine, [&] {
        Catalogue& catalogue = services_.catalogue();
        // match_song_names_exact is passed as findSong's second argument here and in
        // check_played_material_log, while Read_played_material passes false.
        const int number = catalogue.findSong(song_name, services_.settings.values().match_song_names_exact);
        // A file not in the catalogue (number 0 or less) still gets its report lines, log line and
        // list row, but no mark and no sponsorship seconds.
        if (number > 0) {
            const CatalogueEntry& entry = catalogue.entry(number);
            // The sponsorship total grows by the catalogue entry's duration, not by w_dur_1, and
            // only for entries flagged spons_ad.
            if (entry.spons_ad)
                sponTimePlay_ += entry.duration;
            catalogue.markPlayed(number, playedAt);
        }
        // Emitted even when no entry was found.
        emit catalogueMarksChanged();
    });
}

void PlayedMaterial::Read_played_material()
{
    trapErrors(services_.errorLog, kReadRoutine, [&] {
        const QString path = services_.startBaseDir + kPlayedLogName;
        // A missing played log leaves the list and the marks as they are. A log that exists but
        // cannot be read is raised as a permission error.
        if (!QFileInfo::exists(path))
            return;
        const std::optional<QStringList> lines = readTextLines(path);
        if (!lines)
            throw RoutineError(QStringLiteral("Cannot read %1").arg(QDir::toNativeSeparators(path)),
                               RoutineError::PermissionDenied);

        Catalogue& catalogue = services_.catalogue();
        // The list and every mark are cleared only after the file was read, so a failed read keeps
        // the current state.
        list_.clear();
        for (int number = 1; number <= catalogue.No_of_entries(); ++number)
            catalogue.entry(number).played = false;

        const double now = dayNumberFromDateTime(services_.stationTime());
        const double days = logDays();
        int count = 0;
        for (const QString& line : *lines) {
            // count runs over every line, skipped ones included, so both the progress text and the
            // damaged-line number give the line's position in the file.
            emit readProgress(QStringLiteral("Checking off used songs->%1").arg(++count));
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // A line without "=" is skipped without a message.
            if (equals < 0)
                continue;
            // The moment is the number before the first "="; the file text keeps any later "="
            // signs.
            const double playedAt = numericPrefix(QStringView(line).left(equals).trimmed());
            const QString file = line.mid(equals + 1).trimmed();
            // A moment no date holds is a damaged line: said once, and the rest is read.
            if (!isDayNumberInRange(playedAt)) {
                services_.errorLog.Error_handle_all_modules(
                    kReadRoutine, QStringLiteral("Damaged line %1 skipped: %2").arg(count).arg(line),
                    RoutineError::Overflow);
                continue;
            }
            // Plays older than the log window are left out. With days 7 and now 46010.0, a play at
            // 46002.9 is dropped (46009.9 < 46010) and one at 46003.0 is kept.
            if (playedAt + days < now)
                continue;
            const int number = catalogue.findSong(file, false);
            // Files no longer in the catalogue are left out of the list too, so the next rewrite
            // of the log drops them.
            if (number <= 0)
                continue;
            list_.append({file, playedAt});
            catalogue.markPlayed(number, playedAt);
        }
        emit catalogueMarksChanged();
    });
}

void PlayedMaterial::check_played_material_log()
{
    const ErrorLog& log = services_.errorLog;
    trapErrors(log, kCheckRoutine, [&] {
        const double now = dayNumberFromDateTime(services_.stationTime());
        const double days = logDays();
        Catalogue& catalogue = services_.catalogue();
        const bool namesOnly = services_.settings.values().match_song_names_exact;
        bool unmarked = false;
        // row advances only when a row is kept. removeAt shifts the later rows down, so the same
        // index is checked again.
        for (int row = 0; row < int(list_.rows().size());) {
            const PlayedRow& played = list_.rows()[size_t(row)];
            // The same rule as at start-up: a row stays while playedAt + days >= now.
            if (played.playedAt + days >= now) {
                ++row;
                continue;
            }
            const int number = catalogue.findSong(played.file, namesOnly);
            if (number > 0) {
                catalogue.entry(number).played = false;
                unmarked = true;
            }
            list_.removeAt(row);
        }
        if (unmarked)
            emit catalogueMarksChanged();
    });
    // The log is rewritten from the list even if the expiry step failed, so the file follows the
    // list as it now stands.
    trapErrors(log, kCheckRoutine, [&] { rewritePlayedLog(); });
    trapErrors(log, kCheckRoutine, [&] {
        // The recovery save runs last, after the played log has been rewritten.
        if (recoverySave_)
            recoverySave_();
    });
}

void PlayedMaterial::rewritePlayedLog()
{
    QStringList lines;
    lines.reserve(qsizetype(list_.rows().size()));
    for (const PlayedRow& row : list_.rows()) {
        const QString line = played_report::dayNumberText(row.playedAt) + QLatin1Char('=') + row.file;
        // A line the code page cannot hold is left out of the file but stays in the list, so the
        // next start does not read it back.
        if (fitsWindows1252(line))
            lines.append(line);
    }
    const QString path = services_.startBaseDir + kPlayedLogName;
    QString error;
    // The whole file is replaced in one write; a failure is thrown to the trapErrors call in
    // check_played_material_log.
    if (!writeTextLinesAtomically(path, lines, &error))
        throw fileWriteError(path, error);
}

void PlayedMaterial::clear_played()
{
    trapErrors(services_.errorLog, kClearRoutine, [&] {
        // The played log is not touched here; the next check_played_material_log rewrites it from
        // the now empty list.
        list_.clear();
        Catalogue& catalogue = services_.catalogue();
        for (int number = 1; number <= catalogue.No_of_entries(); ++number)
            catalogue.entry(number).played = false;
        emit catalogueMarksChanged();
    });
}

} // namespace zarvo
