#include "tree_analysis.h"

#include "audio_analyser.h"

#include "common/routine_error.h"

#include <QFileInfo>

namespace zarvo::cataloguer {

TreeAnalysis::TreeAnalysis(AudioAnalyser* analyser, double cueNextDb, ErrorLog errorLog, QString routine)
    : analyser_(analyser), cueNextDb_(cueNextDb), errorLog_(std::move(errorLog)), routine_(std::move(routine))
{
}

TreeAnalysis::~TreeAnalysis()
{
    closeTree();
}

void TreeAnalysis::openTree(const QString& root)
{
    if (open_ && cache_.root() == root)
        return;
    closeTree();
    cache_ = MeasurementCache(root);
    cache_.load(errorLog_);
    open_ = true;
}

void TreeAnalysis::closeTree()
{
    if (open_ && changed_)
        cache_.save(errorLog_);
    open_ = false;
    changed_ = false;
}

std::optional<CachedAnalysis> TreeAnalysis::measure(const QString& path)
{
    if (!analyser_ || !open_)
        return std::nullopt;
    const QString key = cache_.keyOf(path);
    QFileInfo info(path);
    // A disc image's track ("Live.cue/Track01.cda") is no file of its own: the image's
    // sheet stands for it.
    if (!info.exists())
        info = QFileInfo(info.path());
    const qint64 size = info.size();
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    if (const CachedAnalysis* known = cache_.current(key, size, modified, cueNextDb_))
        return *known;

    if (decoding_)
        decoding_(path);
    ++decoded_;
    QString error;
    const std::optional<LoudnessMeasurement> measured = analyser_->analyse(path, cueNextDb_, error);
    if (!measured) {
        errorLog_.Error_handle_all_modules(routine_, error + QStringLiteral(": percentage values kept"),
                                           RoutineError::BadFileFormat);
        return std::nullopt;
    }
    // What an earlier analysis set in the information file still tells a typed value
    // from a computed one when the audio file has been replaced.
    CachedAnalysis analysis;
    if (const CachedAnalysis* before = cache_.entry(key)) {
        analysis.fadeOutSet = before->fadeOutSet;
        analysis.volumeSet = before->volumeSet;
    }
    analysis.size = size;
    analysis.modifiedMs = modified;
    analysis.cueNextDb = cueNextDb_;
    analysis.measurement = *measured;
    remember(path, analysis);
    return analysis;
}

void TreeAnalysis::remember(const QString& path, const CachedAnalysis& analysis)
{
    cache_.store(cache_.keyOf(path), analysis);
    changed_ = true;
}

} // namespace zarvo::cataloguer
