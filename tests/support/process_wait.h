#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <functional>

// Waits up to `timeoutMs` for `done` while `process` runs; false when the process ended
// or the time ran out first. Polls often enough for a clock run many times faster.
inline bool waitFor(QProcess& process, int timeoutMs, const std::function<bool()>& done)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (done())
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(20);
    }
    return done();
}
