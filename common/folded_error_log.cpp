/*
 * Writes an error line once, counts its repeats within an hour of that first write, then writes
 * one summary line through the wrapped ErrorLog. Entries stay in seen_ until flushExpired or
 * flushAll writes their counts. The destructor calls flushAll, so the referenced ErrorLog has to
 * outlive this object.
 */
#include "common/folded_error_log.h"

#include "common/day_number.h"

namespace zarvo {

FoldedErrorLog::FoldedErrorLog(const ErrorLog& log, std::function<QDateTime()> now) : log_(log), now_(std::move(now)) {}

FoldedErrorLog::~FoldedErrorLog()
{
    flushAll();
}

QString FoldedErrorLog::repeatSummary(const QString& description, int repeats, const QDateTime& last)
{
    return QStringLiteral("%1 (repeated %2 more %3, the last at %4)")
        .arg(description)
        .arg(repeats)
        .arg(repeats == 1 ? QStringLiteral("time") : QStringLiteral("times"), formatLogStamp(last));
}

void FoldedErrorLog::flush(const Seen& seen) const
{
    // A line that never came again leaves no summary. The summary carries number 0, written as "
    // 0".
    if (seen.repeats > 0)
        log_.Error_handle_all_modules(seen.routine, repeatSummary(seen.description, seen.repeats, seen.last), 0);
}

void FoldedErrorLog::write(const QString& routine, const QString& description)
{
    // Flushing first removes an entry whose hour has passed. The same line then falls through to a
    // fresh write and starts a new count.
    flushExpired();
    const QDateTime now = now_();
    for (Seen& seen : seen_) {
        if (seen.routine == routine && seen.description == description) {
            ++seen.repeats;
            seen.last = now;
            return;
        }
    }
    log_.Error_handle_all_modules(routine, description, 0);
    seen_.append({routine, description, now, now, 0});
}

void FoldedErrorLog::flushExpired()
{
    if (seen_.isEmpty())
        return;
    const QDateTime now = now_();
    seen_.removeIf([&](const Seen& seen) {
        // A clock set back also ends the count: its hour can no longer be told.
        const qint64 age = seen.first.secsTo(now);
        if (age >= 0 && age < kWindowSeconds)
            return false;
        flush(seen);
        return true;
    });
}

void FoldedErrorLog::flushAll()
{
    for (const Seen& seen : seen_)
        flush(seen);
    seen_.clear();
}

} // namespace zarvo
