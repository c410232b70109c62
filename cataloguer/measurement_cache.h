#pragma once

#include "loudness_measurement.h"

#include "common/error_log.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace zarvo::cataloguer {

// What the Cataloguer knows of one audio file from its last analysis.
struct CachedAnalysis
{
    // The file as it was measured; a file of another size or time is measured again.
    qint64 size = 0;
    qint64 modifiedMs = 0;   // milliseconds since 1970 (UTC)
    double cueNextDb = 0;    // the start-next rule the measurement used
    LoudnessMeasurement measurement;
    // The FADE OUT and VOLUME texts the last analysis set in the information file
    // (empty: it set none). A value in the file that differs was typed by an operator.
    QString fadeOutSet;
    QString volumeSet;
};

// "catalog.analysis" at the top of a catalogue tree, beside "catalog.zarvo": one
// line per measured file, keyed by its path in the tree (stored form, with "\"), so
// that no file is decoded twice while it stays the same.
class MeasurementCache
{
public:
    static inline const QString kFileName = QStringLiteral("catalog.analysis");
    static inline const QString kHeader = QStringLiteral("ZARVO CATALOGUE ANALYSIS 1");

    MeasurementCache() = default;
    explicit MeasurementCache(QString root) : root_(std::move(root)) {}

    const QString& root() const { return root_; }
    QString fileName() const { return root_ + kFileName; }

    // Reads the file; a missing file is an empty cache. Lines it cannot take are
    // dropped (they are measured again). False after logging when it cannot be read.
    bool load(const ErrorLog& errorLog);
    // Writes the file through a temporary one; false after logging.
    bool save(const ErrorLog& errorLog) const;

    // The entry of a file however it has changed since, or null.
    const CachedAnalysis* entry(const QString& key) const;
    // The entry when it measured the file as it is now with this rule, else null.
    const CachedAnalysis* current(const QString& key, qint64 size, qint64 modifiedMs, double cueNextDb) const;
    void store(const QString& key, const CachedAnalysis& analysis);
    qsizetype size() const { return entries_.size(); }

    // The key of a native path under the root ("" when it lies elsewhere).
    QString keyOf(const QString& path) const;

    // The entries of the file's lines (those that can be read).
    static QHash<QString, CachedAnalysis> parse(const QStringList& lines);
    QStringList lines() const;

private:
    QString root_;
    QHash<QString, CachedAnalysis> entries_;
};

} // namespace zarvo::cataloguer
