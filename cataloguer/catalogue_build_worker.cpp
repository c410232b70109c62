#include "catalogue_build_worker.h"

#include "duration_probe.h"

namespace zarvo::cataloguer {

CatalogueBuildWorker::CatalogueBuildWorker(CataloguerConfig config, ProbeFactory probeFactory, ErrorLog errorLog,
                                           const Clock& clock)
    : config_(std::move(config)), probeFactory_(std::move(probeFactory)), errorLog_(std::move(errorLog)), clock_(clock)
{
}

void CatalogueBuildWorker::run()
{
    std::unique_ptr<DurationProbe> probe = probeFactory_ ? probeFactory_() : nullptr;
    CatalogueBuilder builder(config_, probe.get(), errorLog_, clock_);
    const CatalogueBuildResult result = builder.Update_catalogue(this);
    emit finished(result.work_count, result.processed);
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

} // namespace zarvo::cataloguer
