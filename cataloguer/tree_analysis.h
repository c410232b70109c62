#pragma once

#include "measurement_cache.h"

#include "common/error_log.h"

#include <QString>

#include <functional>
#include <optional>

namespace zarvo::cataloguer {

class AudioAnalyser;

// Measures the audio files of one catalogue tree at a time, each version of a file
// once: the tree's cache answers for a file measured before, the analyser decodes the
// others. Decoding failures are logged, one line per file, under the caller's routine.
class TreeAnalysis
{
public:
    using Decoding = std::function<void(const QString& path)>;

    // `analyser` may be null: nothing is then measured.
    TreeAnalysis(AudioAnalyser* analyser, double cueNextDb, ErrorLog errorLog, QString routine);
    ~TreeAnalysis();
    TreeAnalysis(const TreeAnalysis&) = delete;
    TreeAnalysis& operator=(const TreeAnalysis&) = delete;

    bool canMeasure() const { return analyser_ != nullptr; }
    // Called before each file is decoded.
    void onDecoding(Decoding decoding) { decoding_ = std::move(decoding); }

    // Saves the cache of the tree in use and loads that of `root` (native, trailing "/").
    void openTree(const QString& root);
    // Saves the cache of the tree in use when it changed.
    void closeTree();
    const MeasurementCache& cache() const { return cache_; }

    // The analysis of `path`, a file of the open tree: what the cache holds while the
    // file is unchanged, else a new measurement (stored, with the values set before).
    // Nullopt when nothing can measure it or it cannot be decoded (logged).
    std::optional<CachedAnalysis> measure(const QString& path);
    // Keeps what an analysis set in the file's information file.
    void remember(const QString& path, const CachedAnalysis& analysis);

    int filesDecoded() const { return decoded_; }

private:
    AudioAnalyser* analyser_;
    double cueNextDb_;
    ErrorLog errorLog_;
    QString routine_;
    Decoding decoding_;
    MeasurementCache cache_;
    bool open_ = false;
    bool changed_ = false;
    int decoded_ = 0;
};

} // namespace zarvo::cataloguer
