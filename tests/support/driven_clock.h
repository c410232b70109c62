#pragma once

#include "common/accelerated_clock.h"

#include <QDateTime>
#include <QString>

#include <chrono>

// Real time as a test says it has passed, for an AcceleratedClock that the test moves
// by hand instead of waiting.
struct DrivenCounter
{
    std::chrono::nanoseconds elapsed{0};
    zarvo::AcceleratedClock::Elapsed source()
    {
        return [this] { return elapsed; };
    }
};

// "2026-03-29 00:59:30" as a local time, and back.
inline QDateTime localMoment(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

inline QString momentText(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
