#pragma once

#include "player/automation/log_event.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace zarvo {

class Catalogue;

// Why the events of the day's log cannot be played: an event whose reference names no
// catalogue entry ("no catalogue entry with number 20"), or whose entry's audio file is
// not on disk ("file not found"). An event without a reference is meant to play
// nothing and has no problem.
class LogEventProblems
{
public:
    using FileExists = std::function<bool(const QString& path)>;

    // The problem of each event, by event number (from 1); events without one are absent.
    static QHash<int, QString> find(const QList<LogEvent>& events, const Catalogue& catalogue,
                                    const FileExists& exists = {});

    // The problems not told before, each as one error-list message; what has been
    // told is kept, so a log read again, or a catalogue reloaded, repeats nothing. A
    // problem that went away and comes back is told again.
    QStringList newMessages(const QString& logName, const QList<LogEvent>& events, const QHash<int, QString>& problems);

private:
    QSet<QString> told_;
};

} // namespace zarvo
