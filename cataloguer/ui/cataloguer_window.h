/*
 * The Cataloguer's main window lets the operator pick a directory, select files in it, edit that
 * directory's category settings and the information panel, and run a build or an analysis on a
 * separate thread. The public slots are the actions behind the panels' buttons. buildFinished and
 * analysisFinished report their counts when that work ends. The window owns the InformationPanel
 * model its panel widget shows, and it keeps the configuration, error log, clock and factories it
 * was constructed with.
 */
#pragma once

#include "cataloguer/catalogue_build_worker.h"
#include "cataloguer/cataloguer_config.h"
#include "cataloguer/information_panel.h"
#include "cataloguer/measurement_cache.h"

#include "common/clock.h"
#include "common/error_log.h"

#include <QMainWindow>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QThread;
class QTreeView;

namespace aurivo {
class cAudioGraph;
}

namespace zarvo::cataloguer {

class CategorySettingsPanel;
class InformationPanelWidget;

// The Cataloguer's window: directory tree, file list, the settings and information
// panels, and the build with its progress.
class CataloguerWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The analyser factory may be left empty, unlike the probe factory, which has no default.
    CataloguerWindow(CataloguerConfig config, ErrorLog errorLog, const Clock& clock,
                     CatalogueBuildWorker::ProbeFactory probeFactory,
                     CatalogueBuildWorker::AnalyserFactory analyserFactory = {}, QWidget* parent = nullptr);
    ~CataloguerWindow() override;

    QString selectedDirectory() const { return selected_; }
    void selectDirectory(const QString& directory);
    QStringList selectedFiles() const;
    // True exactly while buildThread_ is set, so whatever ends a build must reset that pointer for
    // this to turn false.
    bool isBuilding() const { return buildThread_ != nullptr; }
    InformationPanel& informationPanel() { return panel_; }

public slots:
    void Update();
    void Save_settings();
    void Delete_Settings();
    void Update_ain();
    void Delete_AIN();
    void Select_all_files();
    void Analyse_selected_files();

signals:
    void buildFinished(int workCount);
    void analysisFinished(int measured);

private:
    void fillFiles();
    void filesSelected();
    void showProcessing(bool on);
    void buildDone(int workCount, const QStringList& processed);
    void analysisDone(int measured);
    CatalogueBuildWorker* startWorker();
    void stopWorker();
    void showMeasurement(const QString& audioPath);

    CataloguerConfig config_;
    ErrorLog errorLog_;
    // Only a reference is held, so the clock passed in must outlive the window.
    const Clock& clock_;
    CatalogueBuildWorker::ProbeFactory probeFactory_;
    CatalogueBuildWorker::AnalyserFactory analyserFactory_;
    // The measurements of the tree shown last, read again after each build or analysis.
    MeasurementCache shownCache_;
    // Tells whether shownCache_ holds anything yet, as opposed to being merely default-built.
    bool shownCacheLoaded_ = false;
    InformationPanel panel_;
    QString selected_;
    // Null whenever no build or analysis is running; isBuilding reads nothing else.
    QThread* buildThread_ = nullptr;

    QComboBox* Drive_letter;
    QFileSystemModel* directories_;
    QTreeView* Dir2;
    QTabWidget* tabs_;
    QListWidget* Files_list;
    QListWidget* processedList_;
    QStackedWidget* panels_;
    CategorySettingsPanel* settingsPanel_;
    InformationPanelWidget* ainPanel_;
    QWidget* processingPanel_;
    QLabel* waitLabel_;
    QLabel* remainingLabel_;
    QProgressBar* progress_;
    QPushButton* updateButton_;
    // Null until a finished message is first shown.
    QMessageBox* finishedBox_ = nullptr;
    aurivo::cAudioGraph* audioGraph_ = nullptr;  // placed as the component's host does; nothing feeds it
};

} // namespace zarvo::cataloguer
