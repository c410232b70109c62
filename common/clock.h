#pragma once

#include <QDateTime>

namespace zarvo {

// Where the programs take the time of day from. Logic never asks the system clock
// itself, so tests can stand still or jump forward without waiting.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Seconds of this clock per real second: above 1 when a test station runs its day
    // faster. Timers that run on station time divide their intervals by it.
    virtual double rate() const { return 1.0; }
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start) : now_(std::move(start)) {}
    QDateTime now() const override { return now_; }
    void set(const QDateTime& moment) { now_ = moment; }
    void advanceMs(qint64 ms) { now_ = now_.addMSecs(ms); }

private:
    QDateTime now_;
};

} // namespace zarvo
