/*
 * Keeps one catalogue tree's measurements as tab-separated text: a header line, then one line of
 * ten fields per file key. load clears the entries and fills them through parse, which drops every
 * line that fails a field check. save turns the entries back into text through lines() and writes
 * them atomically. Any non-finite figure is written as "-inf". Callers look entries up with entry
 * or current, and store refuses keys or set values that would break the line layout.
 */
#include "measurement_cache.h"

#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace zarvo::cataloguer {
namespace {

// Routine name under which a failed load is logged.
const QString kRoutine = QStringLiteral("Sub read_analysis_cache()");
const QLatin1Char kSeparator('\t');
// Written for every non-finite figure and read back as minus infinity.
const QString kMinusInfinity = QStringLiteral("-inf");
// Path, size, time, rule, seconds, loudness, peak, start-next, fade out set, volume set.
constexpr qsizetype kFields = 10;

// Finite values go through numberText; NaN and both infinities all become "-inf", so a NaN reads
// back as minus infinity.
QString figure(double value)
{
    return std::isfinite(value) ? numberText(value) : kMinusInfinity;
}

// Exactly "-inf" gives minus infinity; any other text must parse as a finite number, so a parsed
// "inf" or "nan" fails the field.
bool readFigure(const QString& text, double& value)
{
    if (text == kMinusInfinity) {
        value = -INFINITY;
        return true;
    }
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

bool MeasurementCache::load(const ErrorLog& errorLog)
{
    // Cleared first, so a missing or unreadable file leaves an empty cache rather than the
    // previous tree's entries.
    entries_.clear();
    if (!QFileInfo(fileName()).exists())
        return true;
    // A throw inside is caught and logged by trapErrors, which then yields false; entries_ stays
    // empty.
    return trapErrors(errorLog, kRoutine, [&] {
        const auto lines = readTextLines(fileName());
        if (!lines)
            throw RoutineError(QStringLiteral("Can't open ") + fileName(), RoutineError::PermissionDenied);
        entries_ = parse(*lines);
    });
}

bool MeasurementCache::save(const ErrorLog& errorLog) const
{
    return trapErrors(errorLog, QStringLiteral("Sub save_analysis_cache()"), [&] {
        QString error;
        if (!writeTextLinesAtomically(fileName(), lines(), &error))
            throw RoutineError(error + QStringLiteral(": ") + fileName(), RoutineError::PermissionDenied);
    });
}

QHash<QString, CachedAnalysis> MeasurementCache::parse(const QStringList& lines)
{
    QHash<QString, CachedAnalysis> entries;
    // A wrong or missing header discards the whole file, and every entry is measured again.
    if (lines.isEmpty() || lines.first() != kHeader)
        return entries;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(kSeparator);
        // A key or set value holding a tab would change the field count, so such a line is
        // skipped.
        if (fields.size() != kFields || fields[0].isEmpty())
            continue;
        CachedAnalysis a;
        bool sizeOk = false;
        bool timeOk = false;
        a.size = fields[1].toLongLong(&sizeOk);
        a.modifiedMs = fields[2].toLongLong(&timeOk);
        LoudnessMeasurement& m = a.measurement;
        // Only integrated loudness and true peak may be minus infinity; start-next must lie within
        // 0 to seconds, so seconds 180 with start-next 181 drops the line.
        if (!sizeOk || !timeOk || a.size < 0 || !readFigure(fields[3], a.cueNextDb) || !std::isfinite(a.cueNextDb)
            || !readFigure(fields[4], m.seconds) || !std::isfinite(m.seconds) || m.seconds < 0
            || !readFigure(fields[5], m.integratedLufs) || !readFigure(fields[6], m.truePeakDbtp)
            || !readFigure(fields[7], m.startNextSeconds) || !std::isfinite(m.startNextSeconds)
            || m.startNextSeconds < 0 || m.startNextSeconds > m.seconds)
            continue;
        a.fadeOutSet = fields[8];
        a.volumeSet = fields[9];
        // A duplicate key keeps the later line.
        entries.insert(fields[0], a);
    }
    return entries;
}

QStringList MeasurementCache::lines() const
{
    QStringList keys = entries_.keys();
    // Sorted so that the same entries always give the same file text, whatever the hash order.
    std::sort(keys.begin(), keys.end());
    QStringList out{kHeader};
    for (const QString& key : keys) {
        const CachedAnalysis& a = entries_[key];
        const LoudnessMeasurement& m = a.measurement;
        out.append(QStringList{key, QString::number(a.size), QString::number(a.modifiedMs), figure(a.cueNextDb),
                               figure(m.seconds), figure(m.integratedLufs), figure(m.truePeakDbtp),
                               figure(m.startNextSeconds), a.fadeOutSet, a.volumeSet}
                       .join(kSeparator));
    }
    return out;
}

const CachedAnalysis* MeasurementCache::entry(const QString& key) const
{
    const auto found = entries_.constFind(key);
    // The pointer stays valid only until entries_ is next changed by store or load.
    return found == entries_.constEnd() ? nullptr : &*found;
}

const CachedAnalysis* MeasurementCache::current(const QString& key, qint64 size, qint64 modifiedMs,
                                                double cueNextDb) const
{
    const CachedAnalysis* a = entry(key);
    // Size and time must match exactly; the rule is compared within 1e-9 so that a value read back
    // from text still matches.
    if (!a || a->size != size || a->modifiedMs != modifiedMs || std::abs(a->cueNextDb - cueNextDb) > 1e-9)
        return nullptr;
    return a;
}

void MeasurementCache::store(const QString& key, const CachedAnalysis& analysis)
{
    // A separator or line end inside a key or a set value would split the file differently.
    const auto splits = [](const QString& text) {
        return text.contains(kSeparator) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    };
    // An empty key, which keyOf gives for paths outside the root, is silently not stored.
    if (key.isEmpty() || splits(key) || splits(analysis.fadeOutSet) || splits(analysis.volumeSet))
        return;
    entries_.insert(key, analysis);
}

QString MeasurementCache::keyOf(const QString& path) const
{
    // Plain prefix test: with root "/m/", "/m/a/b.flac" gives the stored form of "a/b.flac".
    if (root_.isEmpty() || !path.startsWith(root_))
        return QString();
    return nativePathToStored(path.mid(root_.size()));
}

} // namespace zarvo::cataloguer
