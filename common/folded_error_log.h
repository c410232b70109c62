#pragma once

#include "common/error_log.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace zarvo {

// The error log for messages that can come again and again while nobody watches (a
// bracket the auto program cannot fill on every run, a song a log event names that
// is not there). A line is written the first time as any error-log line; the same
// line (routine and description) within the hour after that is counted, not written.
// Once that hour has passed, or when the log is closed, one line says how many more
// times it came and when last:
//
//   <stamp> --> <routine> <description> (repeated 3 more times, the last at 25/10/2026 01:40:12)  0
//
// and the next time the line comes it is written afresh and counted again.
class FoldedErrorLog
{
public:
    static constexpr qint64 kWindowSeconds = 3600;

    FoldedErrorLog(const ErrorLog& log, std::function<QDateTime()> now);
    // Writes what is still counted.
    ~FoldedErrorLog();
    FoldedErrorLog(const FoldedErrorLog&) = delete;
    FoldedErrorLog& operator=(const FoldedErrorLog&) = delete;

    void write(const QString& routine, const QString& description);
    // Writes the counts of the lines whose hour has passed and forgets those lines.
    // Called now and then by a timer, and before every new line.
    void flushExpired();
    // Writes every count still held and forgets every line.
    void flushAll();

    static QString repeatSummary(const QString& description, int repeats, const QDateTime& last);

private:
    struct Seen
    {
        QString routine;
        QString description;
        QDateTime first;
        QDateTime last;
        int repeats = 0;
    };

    void flush(const Seen& seen) const;

    const ErrorLog& log_;
    std::function<QDateTime()> now_;
    // In the order the lines were first written, so the counts come out in that order.
    QList<Seen> seen_;
};

} // namespace zarvo
