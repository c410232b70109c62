#pragma once

#include "player/macros/com_data_buffers.h"
#include "player/macros/macro_hooks.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace zarvo {

struct MacroCommand;

// The wait commands. Each answers whether its macro may go on ("<Delete>"), must stay
// on its line ("<Do Not Delete>"), or, for the relative time forms, the absolute
// "Wait for Time" line that takes its place ("<Change>..."). "" drops the line.
// Every comparison is with station time.
class MacroWaits
{
public:
    MacroWaits(std::function<QDateTime()> stationNow, const MacroHooks& hooks, const ComDataBuffers& buffers);

    QString waitForTime(const MacroCommand& command) const;
    QString waitNumberOfSeconds(const MacroCommand& command) const;
    QString waitForSignal(const MacroCommand& command) const;
    QString waitForPulse(const MacroCommand& command) const;
    QString waitForComData(const MacroCommand& command) const;

    // The absolute line a relative wait becomes: the runner stores it and reads it back.
    static QString absoluteWait(const QString& name, const QString& condition, const QDateTime& moment);

private:
    std::function<QDateTime()> stationNow_;
    const MacroHooks& hooks_;
    const ComDataBuffers& buffers_;
};

} // namespace zarvo
