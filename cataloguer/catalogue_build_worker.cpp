/*
 * Connects the catalogue builder and the selected-files analysis to Qt signals. Each slot makes
 * its own probe and analyser from the factories on the thread it runs on. It passes itself to the
 * builder as BuildProgress and turns each callback into a signal. run() ends with finished(), and
 * runAnalysis() ends with analysisFinished(). setSelectedFiles must be called before
 * runAnalysis().
 */
#include "catalogue_build_worker.h"

#include "audio_analyser.h"
#include "duration_probe.h"
#include "selected_files_analysis.h"
#include "tree_analysis.h"

namespace zarvo::cataloguer {

CatalogueBuildWorker::CatalogueBuildWorker(CataloguerConfig config, ProbeFactory probeFactory,
                                           AnalyserFactory analyserFactory, ErrorLog errorLog, const Clock& clock)
    : config_(std::move(config)), probeFactory_(std::move(probeFactory)),
      analyserFactory_(std::move(analyserFactory)), errorLog_(std::move(errorLog)), clock_(clock)
{
}

void CatalogueBuildWorker::run()
{
    // A missing factory leaves the probe null, which the builder treats as a build without the
    // audio component.
    std::unique_ptr<DurationProbe> probe = probeFactory_ ? probeFactory_() : nullptr;
    std::unique_ptr<AudioAnalyser> analyser = analyserFactory_ ? analyserFactory_() : nullptr;
    CatalogueBuilder builder(config_, probe.get(), errorLog_, clock_, analyser.get());
    const CatalogueBuildResult result = builder.Update_catalogue(this);
    emit finished(result.work_count, result.processed);
}

void CatalogueBuildWorker::runAnalysis()
{
    std::unique_ptr<AudioAnalyser> analyser = analyserFactory_ ? analyserFactory_() : nullptr;
    TreeAnalysis analysis(analyser.get(), config_.cueNextDb, errorLog_, QStringLiteral("Sub Analyse_selected_files()"));
    const int total = int(selectedFiles_.size());
    int count = 0;
    analysis.onDecoding([this](const QString& path) { emit analysing(path); });
    // count is captured by reference and incremented once per reported file, so progress runs from
    // 1 to total.
    const int measured = Analyse_selected_files(selectedFiles_, config_, analysis, errorLog_, [&](const QString& path) {
        emit progress(++count, total, path);
    });
    emit analysisFinished(measured);
}

void CatalogueBuildWorker::scanningDirectory(const QString& directory)
{
    emit scanning(directory);
}

void CatalogueBuildWorker::filesFound(const QString& /*root*/, int total)
{
    emit progress(0, total, QString());
}

void CatalogueBuildWorker::handlingFile(int count, int total, const QString& path)
{
    emit progress(count, total, path);
}

void CatalogueBuildWorker::analysingFile(const QString& path)
{
    emit analysing(path);
}

} // namespace zarvo::cataloguer
