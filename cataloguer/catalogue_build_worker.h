#pragma once

#include "catalogue_builder.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zarvo::cataloguer {

// Runs "Update catalogue" away from the window's thread and reports progress by
// queued signals, so the window keeps painting and answering during long builds.
class CatalogueBuildWorker : public QObject, private BuildProgress
{
    Q_OBJECT

public:
    using ProbeFactory = std::function<std::unique_ptr<DurationProbe>()>;

    // The probe is made on the building thread, where it is used.
    CatalogueBuildWorker(CataloguerConfig config, ProbeFactory probeFactory, ErrorLog errorLog, const Clock& clock);

public slots:
    void run();

signals:
    void scanning(const QString& directory);
    void progress(int count, int total, const QString& path);
    void finished(int workCount, const QStringList& processed);

private:
    void scanningDirectory(const QString& directory) override;
    void filesFound(const QString& root, int total) override;
    void handlingFile(int count, int total, const QString& path) override;

    CataloguerConfig config_;
    ProbeFactory probeFactory_;
    ErrorLog errorLog_;
    const Clock& clock_;
};

} // namespace zarvo::cataloguer
