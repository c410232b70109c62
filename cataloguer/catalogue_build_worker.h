#pragma once

#include "catalogue_builder.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zarvo::cataloguer {

class AudioAnalyser;

// Runs "Update catalogue" and "Analyse selected Files" away from the window's thread
// and reports progress by queued signals, so the window keeps painting and answering
// while files are decoded.
class CatalogueBuildWorker : public QObject, private BuildProgress
{
    Q_OBJECT

public:
    using ProbeFactory = std::function<std::unique_ptr<DurationProbe>()>;
    using AnalyserFactory = std::function<std::unique_ptr<AudioAnalyser>()>;

    // The probe and the analyser are made on the building thread, where they are used.
    CatalogueBuildWorker(CataloguerConfig config, ProbeFactory probeFactory, AnalyserFactory analyserFactory,
                         ErrorLog errorLog, const Clock& clock);

    // The files "Analyse selected Files" measures.
    void setSelectedFiles(const QStringList& files) { selectedFiles_ = files; }

public slots:
    void run();
    void runAnalysis();

signals:
    void scanning(const QString& directory);
    void progress(int count, int total, const QString& path);
    void analysing(const QString& path);
    void finished(int workCount, const QStringList& processed);
    void analysisFinished(int measured);

private:
    void scanningDirectory(const QString& directory) override;
    void filesFound(const QString& root, int total) override;
    void handlingFile(int count, int total, const QString& path) override;
    void analysingFile(const QString& path) override;

    CataloguerConfig config_;
    ProbeFactory probeFactory_;
    AnalyserFactory analyserFactory_;
    ErrorLog errorLog_;
    const Clock& clock_;
    QStringList selectedFiles_;
};

} // namespace zarvo::cataloguer
