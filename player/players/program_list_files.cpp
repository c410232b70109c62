/*
 * Loads and saves program list files for the two players and the carts, and keeps the Auto Recover
 * flag. load_program resolves the file name, reads its lines and, for the recovery targets, takes
 * the first line as the Auto Recover setting. It then feeds the remaining lines through
 * program_list_file::readLine into players_ or carts_. Saving goes the other way: programLines
 * gathers rows from players_ or carts_, and writeProgramLines encodes them and replaces the file
 * whole. Loading and saving through players_ or carts_ throw if those were not set.
 */
#include "player/players/program_list_files.h"

#include "common/atomic_file.h"
#include "common/file_write_error.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"
#include "player/catalogue/catalogue.h"
#include "player/models/error_list_model.h"
#include "player/models/player_settings.h"
#include "player/players/program_list_file.h"
#include "player/players/program_list_target.h"

#include <QDir>
#include <QFileInfo>

namespace zarvo {
namespace {

const QString kLoadRoutine = QStringLiteral("Function load_program");
const QString kSaveRoutine = QStringLiteral("Function Save_program");

// File names reach here from dialogs (native), macros and program rows (stored, "\").
QString nativeFile(const QString& file)
{
    // Trims the name, converts stored separators to native ones and resolves the letter case
    // against the disk, since names can come from dialogs, macros or program rows.
    return resolvePathCaseInsensitive(storedPathToNative(file.trimmed()));
}

} // namespace

ProgramListFiles::ProgramListFiles(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{
}

void ProgramListFiles::setAuto_recover(bool on)
{
    // Emits only on a real change.
    if (autoRecover_ == on)
        return;
    autoRecover_ = on;
    emit autoRecoverChanged(on);
}

// Saves only the two player recovery files; the carts recovery file is written only by
// saveRecoveryFiles.
void ProgramListFiles::Auto_recover_Click()
{
    Save_program(services_.startBaseDir + kPlayer1File, SaveRecoveryPlayer1);
    Save_program(services_.startBaseDir + kPlayer2File, SaveRecoveryPlayer2);
}

void ProgramListFiles::reportNotFound(const QString& line)
{
    services_.errors.report(kLoadRoutine, {QStringLiteral("Can't Find ") + line});
}

// Any failure caught inside, including an unreadable file or an unknown target, is followed by the
// "Did Not Load" report. A missing file gets its own report and returns normally, so it is not
// followed by that second report.
void ProgramListFiles::load_program(const QString& file, int target, int position)
{
    const bool loaded = trapErrors(services_.errorLog, kLoadRoutine, [&] {
        const QString path = nativeFile(file);
        if (!QFileInfo(path).isFile()) {
            services_.errors.report(kLoadRoutine, {QStringLiteral("Error Program Does Not Exist"), file});
            return;
        }
        const std::optional<QStringList> read = readTextLines(path);
        if (!read)
            throw RoutineError(QStringLiteral("Cannot open %1").arg(QDir::toNativeSeparators(path)),
                               RoutineError::PermissionDenied);
        QStringList lines = *read;

        const bool recovery = target == RecoverPlayer1 || target == RecoverPlayer2 || target == RecoverCarts;
        if (recovery) {
            // An empty recovery file counts as Auto Recover off.
            const bool on = !lines.isEmpty() && program_list_file::readsAutoRecover(lines.first());
            if (!lines.isEmpty())
                lines.removeFirst();
            // A recovery file written with Auto Recover off restores nothing.
            if (!on) {
                // The carts recovery file never changes the Auto Recover flag; only the player
                // files set it.
                if (target != RecoverCarts)
                    setAuto_recover(false);
                return;
            }
            if (target != RecoverCarts)
                setAuto_recover(true);
        }

        switch (target) {
        case LoadPlayer1:
        case RecoverPlayer1: loadPlayer(lines, 0, position); break;
        case LoadPlayer2:
        case RecoverPlayer2: loadPlayer(lines, 1, position); break;
        case LoadCarts:
        case RecoverCarts: loadCarts(lines); break;
        default:
            throw RoutineError(QStringLiteral("Invalid procedure call (load target %1)").arg(target),
                               RoutineError::InvalidProcedureCall);
        }
    });
    if (!loaded)
        services_.errors.report(kLoadRoutine, {QStringLiteral("Error Program Did Not Load ") + file});
}

// Reports every line the catalogue lacks before inserting anything, then inserts the rest in
// order. programmingFinished runs once at the end.
void ProgramListFiles::loadPlayer(const QStringList& lines, int player, int position)
{
    if (!players_)
        throw RoutineError(QStringLiteral("The players are not ready"), RoutineError::InternalError);
    const Catalogue& catalogue = services_.catalogue();
    const bool namesOnly = services_.settings.values().match_song_names_exact;

    QList<ProgramItem> work;
    for (const QString& line : lines) {
        std::optional<ProgramItem> item = program_list_file::readLine(line, catalogue, namesOnly);
        if (!item)
            continue;
        if (item->kind == ProgramItem::Kind::NotFound)
            reportNotFound(item->text);
        else
            work.append(std::move(*item));
    }

    // A negative position is passed on as -1 for every row. Otherwise the position advances only
    // after a successful insert. For example, starting at 3 with three rows of which the second
    // fails, the rows are tried at 3, 4 and 4.
    int at = position < 0 ? -1 : position;
    for (const ProgramItem& item : work) {
        const bool inserted = item.kind == ProgramItem::Kind::Entry ? players_->programEntry(player, item.entry, at)
                                                                    : players_->programSpecialRow(player, item.text, at);
        if (inserted && at >= 0)
            ++at;
    }
    players_->programmingFinished();
}

// All nine carts are emptied first, so a file with fewer lines leaves the later carts empty.
// Special rows are ignored for carts.
void ProgramListFiles::loadCarts(const QStringList& lines)
{
    if (!carts_)
        throw RoutineError(QStringLiteral("The carts are not ready"), RoutineError::InternalError);
    const Catalogue& catalogue = services_.catalogue();
    const bool namesOnly = services_.settings.values().match_song_names_exact;
    for (int cart = 0; cart < program_list_file::kCartCount; ++cart)
        carts_->Empty_cart(cart);
    for (int cart = 0; cart < program_list_file::kCartCount && cart < lines.size(); ++cart) {
        const std::optional<ProgramItem> item = program_list_file::readLine(lines[cart], catalogue, namesOnly);
        if (!item)
            continue;
        if (item->kind == ProgramItem::Kind::NotFound)
            reportNotFound(item->text);
        else if (item->kind == ProgramItem::Kind::Entry)
            carts_->programCart(cart, item->entry);
    }
}

void ProgramListFiles::Save_program(const QString& file, int target)
{
    trapErrors(services_.errorLog, kSaveRoutine, [&] { writeProgramLines(file, programLines(target)); });
}

void ProgramListFiles::saveProgramLines(const QString& file, const QStringList& lines)
{
    trapErrors(services_.errorLog, kSaveRoutine, [&] { writeProgramLines(file, lines); });
}

QStringList ProgramListFiles::programLines(int target) const
{
    const auto cartLines = [&] {
        if (!carts_)
            throw RoutineError(QStringLiteral("The carts are not ready"), RoutineError::InternalError);
        QStringList captions, entries;
        for (int cart = 0; cart < program_list_file::kCartCount; ++cart) {
            captions.append(carts_->cartCaption(cart));
            entries.append(carts_->cartEntryText(cart));
        }
        return program_list_file::cartLines(captions, entries);
    };
    const auto players = [&]() -> const ProgramListPlayers& {
        if (!players_)
            throw RoutineError(QStringLiteral("The players are not ready"), RoutineError::InternalError);
        return *players_;
    };
    switch (target) {
    case SavePlayer1:
    case SavePlayer2: return program_list_file::playerLines(players().playerRows(target));
    case SaveCarts: return cartLines();
    case SaveRecoveryPlayer1:
    case SaveRecoveryPlayer2: {
        // The player is the offset from SaveRecoveryPlayer1, so the two recovery targets must stay
        // adjacent in that order.
        const int player = target - SaveRecoveryPlayer1;
        // With Auto Recover off, the players are not queried at all.
        return program_list_file::recoveryLines(player, autoRecover_,
                                                autoRecover_ && players().topTrackPlaying(player),
                                                autoRecover_ ? players().playerRows(player) : QList<ProgramRow>{});
    }
    case SaveRecoveryCarts: return QStringList{program_list_file::autoRecoverLine(autoRecover_)} + cartLines();
    default:
        throw RoutineError(QStringLiteral("Invalid procedure call (save target %1)").arg(target),
                           RoutineError::InvalidProcedureCall);
    }
}

// Refuses to write text that Windows-1252 cannot hold, rather than save altered rows. The atomic
// replace means a failed write leaves the old file in place.
void ProgramListFiles::writeProgramLines(const QString& file, const QStringList& lines)
{
    bool lossless = true;
    const QByteArray bytes = encodeTextLines(lines, &lossless);
    if (!lossless)
        throw RoutineError(QStringLiteral("%1: a row cannot be written in Windows-1252").arg(file),
                           RoutineError::BadFileName);
    const QString path = storedPathToNative(file.trimmed());
    QString error;
    if (!replaceFileAtomically(path, bytes, &error))
        throw fileWriteError(path, error);
}

void ProgramListFiles::program_from_File_list(int player, const QString& directory, const QStringList& selectedFiles,
                                             int position)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub program_from_File_list"), [&] {
        if (!players_)
            throw RoutineError(QStringLiteral("The players are not ready"), RoutineError::InternalError);
        if (player != 0 && player != 1)
            return;
        const PlayerSettingsValues& settings = services_.settings.values();
        const std::function<double(const QString&)> measure =
            settings.off_line_check_box ? std::function<double(const QString&)>() : services_.measureLength;
        int at = position;
        for (const QString& name : selectedFiles) {
            const FileListTrack track = fileListTrack(directory, name, measure, settings.crossFadePercent(),
                                                      settings.crossFadePercentTalk());
            // Macro files become special rows, carrying their script text. Other files become
            // ordinary tracks. The position advances as in loadPlayer.
            const bool inserted = track.kind == FileListTrack::Kind::Macro
                ? players_->programSpecialRow(player, track.scriptText, at)
                : players_->programFileTrack(player, track, at);
            if (inserted && at >= 0)
                ++at;
        }
    });
}

// Writes player 1, player 2 and then the carts.
void ProgramListFiles::saveRecoveryFiles()
{
    Save_program(services_.startBaseDir + kPlayer1File, SaveRecoveryPlayer1);
    Save_program(services_.startBaseDir + kPlayer2File, SaveRecoveryPlayer2);
    Save_program(services_.startBaseDir + kCartsFile, SaveRecoveryCarts);
}

// Reads the files in the same order they are saved. Each load reports its own errors, so one
// failure does not stop the other two.
void ProgramListFiles::loadRecoveryFiles()
{
    load_program(services_.startBaseDir + kPlayer1File, RecoverPlayer1);
    load_program(services_.startBaseDir + kPlayer2File, RecoverPlayer2);
    load_program(services_.startBaseDir + kCartsFile, RecoverCarts);
}

} // namespace zarvo
