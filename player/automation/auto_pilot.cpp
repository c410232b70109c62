#include "player/automation/auto_pilot.h"

#include "player/automation/auto_program.h"

#include "common/day_number.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"
#include "player/players/players.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace zarvo {

namespace {

const QString kWeekdays = QStringLiteral("MonTueWedThuFriSatSun");
const QString kButtonRoutine = QStringLiteral("Sub Music_button_Click()");

} // namespace

QString AutoPilotEntry::text() const
{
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
    const qsizetype day = kWeekdays.indexOf(match.captured(1), 0, Qt::CaseInsensitive);
    if (day < 0 || day % 3 != 0)
        return std::nullopt;
    entry.weekday = int(day / 3);
    entry.start = QTime::fromString(match.captured(2), QStringLiteral("HH:mm:ss"));
    entry.end = QTime::fromString(match.captured(3), QStringLiteral("HH:mm:ss"));
    entry.file = match.captured(4).trimmed();
    if (!entry.start.isValid() || !entry.end.isValid() || entry.file.isEmpty())
        return std::nullopt;
    return entry;
}

AutoPilot::AutoPilot(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

void AutoPilot::setA_P_Def_Mus(const QString& text)
{
    if (defaultMusic_ == text)
        return;
    defaultMusic_ = text;
    emit changed();
}

void AutoPilot::setSelectedEntry(int index)
{
    selected_ = index >= 0 && index < schedule_.size() ? index : -1;
    emit changed();
}

void AutoPilot::setWeekDay_combo(int index)
{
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
    end_ = time;
    emit changed();
}

void AutoPilot::setAuto_pilot_checkbox(bool on)
{
    if (on_ == on)
        return;
    on_ = on;
    emit changed();
}

void AutoPilot::insertSorted(const QString& line)
{
    auto at = std::upper_bound(schedule_.begin(), schedule_.end(), line, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    schedule_.insert(at, line);
}

void AutoPilot::addEntry(const QString& fileName)
{
    trapErrors(services_.errorLog, kButtonRoutine, [&] {
        if (fileName.isEmpty())
            return;
        insertSorted(AutoPilotEntry{weekday_, start_, end_, fileName}.text());
        emit changed();
    });
}

void AutoPilot::deleteSelected()
{
    trapErrors(services_.errorLog, kButtonRoutine, [&] {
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
        weekday_ = 0;
        end_ = QTime(1, 0, 0);
        start_ = QTime(0, 0, 0);
        const QString path = resolvePathCaseInsensitive(services_.stationDirectory + kFileName);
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
            for (qsizetype i = 1; i < lines->size(); ++i)
                if (!lines->at(i).isEmpty())
                    insertSorted(lines->at(i));
        }
        emit changed();
    });
}

std::optional<AutoPilotEntry> AutoPilot::entryAt(const QDateTime& moment) const
{
    const int weekday = moment.date().dayOfWeek() - 1;
    const QTime time = moment.time();
    for (const QString& line : schedule_) {
        const std::optional<AutoPilotEntry> entry = AutoPilotEntry::parse(line);
        if (entry && entry->weekday == weekday && entry->start <= time && time < entry->end)
            return entry;
    }
    return std::nullopt;
}

void AutoPilot::carryOut(const AutoPilotEntry& entry, const QDateTime& windowStart)
{
    const QString file = entry.file;
    if (file.endsWith(QLatin1String(".prg"), Qt::CaseInsensitive)) {
        if (services_.appendToPlayer1)
            services_.appendToPlayer1(file);
    } else {
        services_.autoProgram.runPlanFile(file, dayNumberFromDateTime(windowStart));
    }
}

void AutoPilot::keepOnAir(const QDateTime& now)
{
    if (defaultMusic_.trimmed().isEmpty() || (nextFillAttempt_.isValid() && now < nextFillAttempt_))
        return;
    Players& players = services_.players;
    // The on-air player: the one playing, Player 1 when neither is.
    int player = 0;
    if (players.state(0).activity == 0 && players.state(1).activity != 0)
        player = 1;
    players.update_player_display_time(player);
    const double end = players.state(player).endMoment;
    const double remaining = (end - dayNumberFromDateTime(now)) * 86400;
    if (remaining >= kLowWaterSeconds)
        return;
    const double seconds = kFillSeconds - std::max(remaining, 0.0);
    if (!services_.autoProgram.fillPlayerFromDefault(player, defaultMusic_, seconds, -1)) {
        nextFillAttempt_ = now.addSecs(kRetrySeconds);
        return;
    }
    // Music that is only cued keeps nobody on air.
    if (players.state(player).activity == 0)
        players.Play_button_Click(player);
}

void AutoPilot::tick()
{
    if (!on_)
        return;
    trapErrors(services_.errorLog, QStringLiteral("Sub Auto_pilot_timer_Timer()"), [&] {
        const QDateTime now = services_.stationTime();
        if (const std::optional<AutoPilotEntry> entry = entryAt(now)) {
            const QDateTime windowStart(now.date(), entry->start);
            const QString key = entry->text() + QLatin1Char('@') + now.date().toString(Qt::ISODate);
            if (lastCarriedOut_ != key && windowStart.secsTo(now) < kStartGraceSeconds) {
                lastCarriedOut_ = key;
                carryOut(*entry, windowStart);
            }
            return;
        }
        keepOnAir(now);
    });
}

} // namespace zarvo
