/*
 * Checks each log event's reference against the catalogue and the disk, then turns what it finds
 * into error messages that are each told once. find returns problems keyed by event number,
 * counted from 1. newMessages compares those problems with the keys kept from its previous call
 * and then replaces them, so each call should pass the full current set of problems.
 */
#include "player/automation/log_event_problems.h"

#include "common/station_path.h"
#include "player/catalogue/catalogue.h"

#include <QFileInfo>

#include <algorithm>

namespace zarvo {

QHash<int, QString> LogEventProblems::find(const QList<LogEvent>& events, const Catalogue& catalogue,
                                           const FileExists& exists)
{
    // With no check supplied, a path counts only if it names a regular file on disk.
    const FileExists fileExists = exists ? exists : [](const QString& path) { return QFileInfo(path).isFile(); };
    QHash<int, QString> problems;
    for (int n = 1; n <= events.size(); ++n) {
        const LogEvent& event = events[n - 1];
        if (event.Log_ref_no.trimmed().isEmpty())
            continue;
        const int entry = catalogue.findCatalogNumber(event.Log_ref_no);
        // A result of zero or less means no catalogue entry has this number.
        if (entry <= 0) {
            problems.insert(n, QStringLiteral("no catalogue entry with number %1").arg(event.Log_ref_no.trimmed()));
            continue;
        }
        const CatalogueEntry& e = catalogue.entry(entry);
        // The break entry and the other rows without audio have no file to find.
        if (e.relative_path.isEmpty() || e.directory.isEmpty())
            continue;
        if (!fileExists(stationFilePath(e.directory, e.relative_path)))
            problems.insert(n, QStringLiteral("file not found"));
    }
    return problems;
}

QStringList LogEventProblems::newMessages(const QString& logName, const QList<LogEvent>& events,
                                          const QHash<int, QString>& problems)
{
    QStringList messages;
    QSet<QString> now;
    QList<int> numbers = problems.keys();
    // The keys are sorted so the messages follow log order, since QHash gives its keys in no set
    // order.
    std::sort(numbers.begin(), numbers.end());
    for (int number : numbers) {
        // value() gives an empty event for a number outside the list, so a mismatched problems map
        // cannot index past the end.
        const LogEvent event = events.value(number - 1);
        const QString& problem = problems[number];
        // The key leaves out the description, so the same time, reference and problem in the same
        // log, named in any case, counts as already told.
        const QString key = logName.toUpper() + QLatin1Char('|') + event.log_time + QLatin1Char('|') + event.Log_ref_no
                            + QLatin1Char('|') + problem;
        now.insert(key);
        if (told_.contains(key))
            continue;
        messages.append(QStringLiteral("Log %1 event %2 %3 (%4): %5")
                            .arg(logName.trimmed(), event.log_time, event.Log_ref_no, event.Log_description_1.trimmed(),
                                 problem));
    }
    // Only the current keys are kept, so a problem that clears and then returns is reported again.
    told_ = now;
    return messages;
}

} // namespace zarvo
