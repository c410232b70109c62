/*
 * Runs the auto pilot: a list of weekly windows, each a "<Day hh:mm:ss To hh:mm:ss> - file" line,
 * plus a default-music source. Both are loaded from and saved to one station file, with the
 * default music on the first line. The on/off switch lives in PlayerSettings. tick carries out the
 * window in force once per date and then keeps the on-air player fed from the default music,
 * stopping short of log groups and the next window; airDueLogGroups clears whatever stands before
 * a log group whose time has come. Errors inside the operations go to trapErrors under the name of
 * their routine.
 */
#include "player/automation/auto_pilot.h"

#include "common/day_number.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"
#include "player/models/error_list_model.h"
#include "player/models/player_settings.h"
#include "player/players/players.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

namespace zarvo {

namespace {

// Three letters per day starting with Monday, so a weekday index times 3 locates its abbreviation.
const QString kWeekdays = QStringLiteral("MonTueWedThuFriSatSun");
const QString kButtonRoutine = QStringLiteral("Sub Music_button_Click()");
const QString kTimerRoutine = QStringLiteral("Sub Auto_pilot_timer_Timer()");
constexpr double kSecondsPerDay = 86400;

} // namespace

QString AutoPilotEntry::text() const
{
    // This form matches the pattern parse accepts, so a line this writes parses back to the same
    // entry.
    return QLatin1Char('<') + kWeekdays.mid(weekday * 3, 3) + QLatin1Char(' ') + start.toString(QStringLiteral("HH:mm:ss"))
           + QStringLiteral(" To ") + end.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("> - ") + file;
}

std::optional<AutoPilotEntry> AutoPilotEntry::parse(const QString& line)
{
    static const QRegularExpression form(
        QStringLiteral("^<([A-Za-z]{3}) (\\d\\d:\\d\\d:\\d\\d) To (\\d\\d:\\d\\d:\\d\\d)> - (.*)$"));
    const QRegularExpressionMatch match = form.match(line.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    AutoPilotEntry entry;
    // The abbreviation is matched without regard to case, so "tue" gives 1. A match across two
    // names, such as "onT" at index 1, fails the multiple-of-3 test.
    const qsizetype day = kWeekdays.indexOf(match.captured(1), 0, Qt::CaseInsensitive);
    if (day < 0 || day % 3 != 0)
        return std::nullopt;
    entry.weekday = int(day / 3);
    // A well-formed but impossible time such as 25:00:00 gives an invalid QTime, which rejects the
    // line below.
    entry.start = QTime::fromString(match.captured(2), QStringLiteral("HH:mm:ss"));
    entry.end = QTime::fromString(match.captured(3), QStringLiteral("HH:mm:ss"));
    entry.file = match.captured(4).trimmed();
    if (!entry.start.isValid() || !entry.end.isValid() || entry.file.isEmpty())
        return std::nullopt;
    return entry;
}

AutoPilot::AutoPilot(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), announcedOn_(Auto_pilot_checkbox())
{
    // The switch lives in the settings: a settings file read at start-up, a command or
    // a script may change it, and the panel follows.
    connect(&services_.settings, &PlayerSettings::changed, this, [this] {
        if (announcedOn_ != Auto_pilot_checkbox()) {
            announcedOn_ = Auto_pilot_checkbox();
            emit changed();
        }
    });
}

void AutoPilot::setA_P_Def_Mus(const QString& text)
{
    if (defaultMusic_ == text)
        return;
    defaultMusic_ = text;
    emit changed();
}

void AutoPilot::setSelectedEntry(int index)
{
    // Any index outside the schedule clears the selection, and changed is emitted either way.
    selected_ = index >= 0 && index < schedule_.size() ? index : -1;
    emit changed();
}

void AutoPilot::setWeekDay_combo(int index)
{
    // An index outside Monday to Sunday is ignored without a signal.
    if (index >= 0 && index < 7) {
        weekday_ = index;
        emit changed();
    }
}

void AutoPilot::setA_P_Start(QTime time)
{
    start_ = time;
    if (end_ <= start_) {
        // An hour on, unless that passes midnight.
        end_ = start_.secsTo(QTime(23, 59, 59)) >= 3600 ? start_.addSecs(3600) : QTime(23, 59, 59);
    }
    emit changed();
}

void AutoPilot::setA_P_end(QTime time)
{
    // The end is taken as given, with no check against the start.
    end_ = time;
    emit changed();
}

bool AutoPilot::Auto_pilot_checkbox() const
{
    return services_.settings.values().autoPilot;
}

void AutoPilot::setAuto_pilot_checkbox(bool on)
{
    // No changed signal is emitted here: the settings edit triggers the constructor's handler,
    // which emits it.
    if (Auto_pilot_checkbox() == on)
        return;
    services_.settings.edit([on](PlayerSettingsValues& v) { v.autoPilot = on; });
    // Kept at once: a station that restarts must find the pilot as it was left.
    if (services_.saveSettings)
        services_.saveSettings();
}

void AutoPilot::insertSorted(const QString& line)
{
    // The comparison ignores case. Since times are zero-padded, lines for the same day sort by
    // start time, and the days themselves sort alphabetically. upper_bound places a duplicate
    // after the lines equal to it.
    auto at = std::upper_bound(schedule_.begin(), schedule_.end(), line, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    schedule_.insert(at, line);
}

void AutoPilot::addEntry(const QString& fileName)
{
    trapErrors(services_.errorLog, kButtonRoutine, [&] {
        // An empty file name adds nothing and emits no signal.
        if (fileName.isEmpty())
            return;
        insertSorted(AutoPilotEntry{weekday_, start_, end_, fileName}.text());
        emit changed();
    });
}

void AutoPilot::deleteSelected()
{
    trapErrors(services_.errorLog, kButtonRoutine, [&] {
        // With no valid selection, nothing is removed.
        if (selected_ < 0 || selected_ >= schedule_.size())
            return;
        schedule_.removeAt(selected_);
        selected_ = -1;
        emit changed();
    });
}

bool AutoPilot::save()
{
    bool saved = false;
    trapErrors(services_.errorLog, kButtonRoutine, [&] {
        QString error;
        // The first line is the default music, followed by the schedule in its sorted order.
        saved = writeTextLinesAtomically(services_.stationDirectory + kFileName, QStringList{defaultMusic_} + schedule_,
                                         &error);
        if (!saved)
            throw RoutineError(error, RoutineError::PermissionDenied);
    });
    return saved;
}

void AutoPilot::load()
{
    trapErrors(services_.errorLog, QStringLiteral("Sub Form_Load()"), [&] {
        // Each load resets the new-entry fields to Monday, 00:00:00 to 01:00:00.
        weekday_ = 0;
        end_ = QTime(1, 0, 0);
        start_ = QTime(0, 0, 0);
        const QString path = resolvePathCaseInsensitive(services_.stationDirectory + kFileName);
        // A missing file is created empty, so a new station reads an empty list rather than
        // failing.
        if (!QFileInfo::exists(path)) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                throw RoutineError(file.errorString(), RoutineError::PermissionDenied);
        }
        const std::optional<QStringList> lines = readTextLines(path);
        if (!lines)
            throw RoutineError(QStringLiteral("File not found"), RoutineError::FileNotFound);
        if (!lines->isEmpty()) {
            defaultMusic_ = lines->first();
            // Blank lines are skipped, and the rest are inserted sorted; lines that do not parse
            // are kept, though entryAt and nextWindowStart skip them.
            for (qsizetype i = 1; i < lines->size(); ++i)
                if (!lines->at(i).isEmpty())
                    insertSorted(lines->at(i));
        }
        emit changed();
    });
}

std::optional<AutoPilotEntry> AutoPilot::entryAt(const QDateTime& moment) const
{
    // QDate numbers Monday as 1, so subtracting 1 matches the weekday indices of kWeekdays.
    const int weekday = moment.date().dayOfWeek() - 1;
    const QTime time = moment.time();
    for (const QString& line : schedule_) {
        const std::optional<AutoPilotEntry> entry = AutoPilotEntry::parse(line);
        // The end is exclusive, and the first matching line in schedule order wins.
        if (entry && entry->weekday == weekday && entry->start <= time && time < entry->end)
            return entry;
    }
    return std::nullopt;
}

std::optional<QDateTime> AutoPilot::nextWindowStart(const QDateTime& moment) const
{
    std::optional<QDateTime> next;
    for (const QString& line : schedule_) {
        const std::optional<AutoPilotEntry> entry = AutoPilotEntry::parse(line);
        if (!entry)
            continue;
        // Day 7 is included, so a window for today's weekday whose start has already passed is
        // found again next week.
        for (int day = 0; day <= 7; ++day) {
            const QDate date = moment.date().addDays(day);
            const QDateTime start(date, entry->start);
            if (date.dayOfWeek() - 1 == entry->weekday && start > moment) {
                if (!next || start < *next)
                    next = start;
                break;
            }
        }
    }
    return next;
}

int AutoPilot::onAirPlayer() const
{
    // Player 1 is chosen only when player 0 is silent and player 1 plays; in every other case
    // player 0 is chosen.
    return !services_.players.isPlaying(0) && services_.players.isPlaying(1) ? 1 : 0;
}

void AutoPilot::carryOut(const AutoPilotEntry& entry, const QDateTime& windowStart, int player, const QDateTime& now)
{
    Players& players = services_.players;
    // The paths the player holds are noted before the program loads, so the late-start pass can
    // tell old tracks from newly loaded ones.
    if (entry.file.endsWith(QLatin1String(".prg"), Qt::CaseInsensitive)) {
        QStringList held;
        const int before = players.listLength(player);
        for (int position = 0; position < before; ++position)
            held << players.tracks()[players.slotAt(player, position)].relative_path;
        if (services_.loadProgram)
            services_.loadProgram(entry.file, player);
        // Started late (a restart, the switch turned on), the window gives what of its
        // list has not aired since it began and is not waiting in the player already,
        // recovered.
        if (windowStart.secsTo(now) >= kStartGraceSeconds) {
            const QStringList heard = services_.playedSince ? services_.playedSince(windowStart) : QStringList();
            // The loop walks backwards from the end, so deleting one position leaves the lower
            // positions still to visit unchanged.
            for (int position = players.listLength(player) - 1; position >= before; --position) {
                const QString& path = players.tracks()[players.slotAt(player, position)].relative_path;
                if (heard.contains(path, Qt::CaseInsensitive) || held.contains(path, Qt::CaseInsensitive))
                    players.Delete_track(player, position);
            }
        }
    } else {
        // Started later than its first minute (a restart, the switch turned on) the
        // window gives only what its running order holds after the music the player
        // already has, which may well be this window's own, recovered.
        double from = dayNumberFromDateTime(now);
        if (windowStart.secsTo(now) >= kStartGraceSeconds) {
            players.update_player_display_time(player);
            // When the window is late, the plan starts no earlier than the moment the player's
            // queued music ends.
            from = std::max(from, players.state(player).endMoment);
        }
        services_.autoProgram.runPlanFile(entry.file, dayNumberFromDateTime(windowStart), player, from);
    }
    // A window is a scheduled start: it airs even after the operator's Stop.
    if (!players.isPlaying(player))
        players.Play_button_click_run(player);
}

void AutoPilot::reportDefaultMusic(AutoProgram::DefaultFill filled)
{
    const QDateTime now = services_.stationTime();
    // std::abs also mutes a report that falls within the interval before the last one, for example
    // after the clock is set back.
    if (lastReport_.isValid() && std::abs(lastReport_.secsTo(now)) < kReportIntervalSeconds)
        return;
    lastReport_ = now;
    const QString text =
        filled == AutoProgram::DefaultFill::LeastRecentlyPlayed
            ? QStringLiteral("Auto Pilot: no song of %1 may be played again yet; the least recently played are used")
                  .arg(defaultMusic_)
            : QStringLiteral("Auto Pilot: nothing to fill with from %1").arg(defaultMusic_);
    services_.errorLog.Error_handle_all_modules(kTimerRoutine, text, 0);
    services_.errors.addError(text);
}

AutoProgram::DefaultFill AutoPilot::fillFromDefaultMusic(int player, double seconds, int position)
{
    // An empty or blank default-music setting draws nothing and is not reported.
    if (defaultMusic_.trimmed().isEmpty())
        return AutoProgram::DefaultFill::Nothing;
    const AutoProgram::DefaultFill filled =
        services_.autoProgram.fillPlayerFromDefault(player, defaultMusic_, seconds, position);
    // Only a fill that fell back or found nothing is reported.
    if (filled != AutoProgram::DefaultFill::Drawn)
        reportDefaultMusic(filled);
    return filled;
}

double AutoPilot::secondsToPlay(int player, int from, int to) const
{
    const Players& players = services_.players;
    double seconds = 0;
    // The range is clamped to [max(from, 0), min(to, list length)), and unused slots and special
    // rows count 0.
    for (int position = std::max(from, 0); position < std::min(to, players.listLength(player)); ++position) {
        const int slot = players.slotAt(player, position);
        if (!players.tracks().inUse(slot) || players.tracks()[slot].isSpecial())
            continue;
        const PlayerTrack& track = players.tracks()[slot];
        const double left = track.status == TrackStatus::Playing ? track.remaining : track.duration;
        // A queued track of 200 seconds with a 5-second fade-out counts 195, and a playing track
        // counts only what it has left.
        seconds += std::max(left - track.fade_out, 0.0);
    }
    return seconds;
}

std::optional<LogGroupTimes::Due> AutoPilot::nextLogGroup(int player) const
{
    if (!services_.logGroups)
        return std::nullopt;
    return services_.logGroups->nextGroup(services_.players, player);
}

void AutoPilot::keepOnAir(const QDateTime& now, int player)
{
    // After a failed fill, further attempts wait until nextFillAttempt_.
    if (defaultMusic_.trimmed().isEmpty() || (nextFillAttempt_.isValid() && now < nextFillAttempt_))
        return;
    Players& players = services_.players;
    players.update_player_display_time(player);
    // This is the seconds until the player's queued music ends, or 0 when it already has.
    double remaining = std::max((players.state(player).endMoment - dayNumberFromDateTime(now)) * kSecondsPerDay, 0.0);
    int position = -1;
    double seconds = 0;
    const std::optional<LogGroupTimes::Due> group = nextLogGroup(player);
    if (group && group->at > now) {
        const double untilGroup = double(now.msecsTo(group->at)) / 1000.0;
        // gap is the time until the log group's start that the music before the group does not
        // fill.
        const double gap = untilGroup - secondsToPlay(player, 0, group->position);
        if (gap > 0) {
            // Music up to the group, in before its break: the group cuts in on its time.
            position = group->position;
            // The position moves back one place when the row before the group is a Break, so the
            // music lands ahead of that break.
            if (position > 0 && players.tracks()[players.slotAt(player, position - 1)].kind() == RowKind::Break)
                --position;
            seconds = gap + kOverrunSeconds;
        } else {
            // With no gap, what is on air counts as lasting until the group plus everything queued
            // from the group onwards.
            remaining = untilGroup + secondsToPlay(player, group->position, players.listLength(player));
        }
    }
    if (position < 0) {
        if (remaining >= kLowWaterSeconds)
            return;
        seconds = kFillSeconds - remaining;
        // Music past the next window's start would make that window's plan late.
        if (const std::optional<QDateTime> next = nextWindowStart(now))
            seconds = std::min(seconds, std::max(double(now.secsTo(*next)) - remaining, kMinimumFillSeconds));
    }
    if (fillFromDefaultMusic(player, seconds, position) == AutoProgram::DefaultFill::Nothing) {
        // When nothing could be drawn, the next attempt waits kRetrySeconds instead of trying on
        // every tick.
        nextFillAttempt_ = now.addSecs(kRetrySeconds);
        return;
    }
    // Music that is only cued keeps nobody on air; but a player the operator paused or
    // stopped stays so until someone presses Play.
    if (!players.isPlaying(player) && !players.state(player).operatorSilence)
        players.Play_button_click_run(player);
}

void AutoPilot::airDueLogGroups()
{
    if (!Auto_pilot_checkbox() || !services_.logGroups)
        return;
    trapErrors(services_.errorLog, kTimerRoutine, [&] {
        const QDateTime now = services_.stationTime();
        Players& players = services_.players;
        for (int player = 0; player < kPlayerCount; ++player) {
            const std::optional<LogGroupTimes::Due> group = nextLogGroup(player);
            if (!group || now < group->at)
                continue;
            // The group's slot is taken before any deletion, because removing earlier positions
            // moves the group to position 0.
            const int slot = players.slotAt(player, group->position);
            // Everything before the group gives way to it: what was drawn to reach it, its
            // break, and what still plays, cut on the spot. A scheduled start: it airs
            // even after the operator's Pause or Stop, as a window does.
            for (int position = group->position - 1; position >= 0; --position)
                players.Delete_track(player, position);
            // Play is pressed only when the group now heads the list and is not already playing.
            if (players.slotAt(player, 0) == slot && players.tracks()[slot].status != TrackStatus::Playing)
                players.Play_button_click_run(player);
        }
    });
}

void AutoPilot::tick()
{
    if (!Auto_pilot_checkbox())
        return;
    trapErrors(services_.errorLog, kTimerRoutine, [&] {
        const QDateTime now = services_.stationTime();
        const int player = onAirPlayer();
        if (const std::optional<AutoPilotEntry> entry = entryAt(now)) {
            // The key joins the entry's text with today's date, so each window is carried out once
            // per date however many ticks fall inside it.
            const QString key = entry->text() + QLatin1Char('@') + now.date().toString(Qt::ISODate);
            if (lastCarriedOut_ != key) {
                lastCarriedOut_ = key;
                // The window start is today's date at the entry's start time, which carryOut uses
                // to tell whether it is running late.
                carryOut(*entry, QDateTime(now.date(), entry->start), player, now);
            }
        }
        // Also inside a window, whose plan may run short.
        keepOnAir(now, player);
    });
}

} // namespace zarvo
