/*
 * The main Cataloguer window: a directory combo and tree on the left, file lists in tabs, and a
 * stack of settings, information and processing panels. Choosing a directory sets selected_, shows
 * its own settings and refills the file list. Selecting files shows the first file's information
 * file and its cached measurement. Update and Analyse each run a CatalogueBuildWorker on a new
 * QThread held in buildThread_. The done slots stop that thread, mark the shown cache for
 * reloading and restore the panels.
 */
#include "cataloguer_window.h"

#include "category_settings_panel.h"
#include "information_panel_widget.h"

#include "cataloguer/cataloguer_version.h"
#include "cataloguer/category_settings.h"
#include "cataloguer/directory_walk.h"
#include "cataloguer/disc_images.h"
#include "cataloguer/information_file_name.h"
#include "cataloguer/selected_files_analysis.h"
#include "cataloguer/selected_files_ain.h"

#include "common/station_path.h"

#ifdef ZARVO_HAVE_AURIVO
#include "aurivo/graph/c_audio_graph.h"
#endif

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>

namespace zarvo::cataloguer {

CataloguerWindow::CataloguerWindow(CataloguerConfig config, ErrorLog errorLog, const Clock& clock,
                                   CatalogueBuildWorker::ProbeFactory probeFactory,
                                   CatalogueBuildWorker::AnalyserFactory analyserFactory, QWidget* parent)
    : QMainWindow(parent), config_(std::move(config)), errorLog_(std::move(errorLog)), clock_(clock),
      probeFactory_(std::move(probeFactory)), analyserFactory_(std::move(analyserFactory))
{
    setObjectName(QStringLiteral("Cataloger"));
    setWindowTitle(cataloguerCaption());

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    auto* splitter = new QSplitter(central);

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    Drive_letter = new QComboBox(left);
    Drive_letter->setObjectName(QStringLiteral("Drive_letter"));
    // The configured catalogue directories come first, with "/" as the last entry.
    Drive_letter->addItems(config_.catalogueDirectories);
    Drive_letter->addItem(QStringLiteral("/"));
    directories_ = new QFileSystemModel(this);
    directories_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Directories only, rooted at "/", so the combo entries and any clicked path can be looked up.
    directories_->setRootPath(QStringLiteral("/"));
    Dir2 = new QTreeView(left);
    Dir2->setObjectName(QStringLiteral("Dir2"));
    Dir2->setModel(directories_);
    // Leaves only the name column.
    for (int column = 1; column < directories_->columnCount(); ++column)
        Dir2->hideColumn(column);
    leftLayout->addWidget(Drive_letter);
    leftLayout->addWidget(Dir2);
    // textActivated fires only on a user's choice, not when the combo is changed from code.
    connect(Drive_letter, &QComboBox::textActivated, this, [this](const QString& root) {
        Dir2->setRootIndex(directories_->index(root));
        selectDirectory(root);
    });
    connect(Dir2, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { selectDirectory(withTrailingSlash(directories_->filePath(index))); });

    tabs_ = new QTabWidget(splitter);
    Files_list = new QListWidget(tabs_);
    Files_list->setObjectName(QStringLiteral("Files_list"));
    Files_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(Files_list, &QListWidget::itemSelectionChanged, this, &CataloguerWindow::filesSelected);
    processedList_ = new QListWidget(tabs_);
    processedList_->setObjectName(QStringLiteral("Process_Files"));
    tabs_->addTab(Files_list, QStringLiteral("Files"));
    tabs_->addTab(processedList_, QStringLiteral("Process Files"));

    panels_ = new QStackedWidget(splitter);
    settingsPanel_ = new CategorySettingsPanel(panels_);
    // The widget edits the window's panel_, the same object the AIN actions read and restore.
    ainPanel_ = new InformationPanelWidget(panel_, panels_);
    processingPanel_ = new QWidget(panels_);
    auto* processingLayout = new QVBoxLayout(processingPanel_);
    processingLayout->addWidget(new QLabel(QStringLiteral("Processing:"), processingPanel_));
    waitLabel_ = new QLabel(processingPanel_);
    waitLabel_->setObjectName(QStringLiteral("wait_label"));
    waitLabel_->setWordWrap(true);
    progress_ = new QProgressBar(processingPanel_);
    remainingLabel_ = new QLabel(processingPanel_);
    remainingLabel_->setObjectName(QStringLiteral("remaining_label"));
    processingLayout->addWidget(waitLabel_);
    processingLayout->addWidget(remainingLabel_);
    processingLayout->addWidget(progress_);
#ifdef ZARVO_HAVE_AURIVO
    audioGraph_ = new aurivo::cAudioGraph(processingPanel_);
    audioGraph_->setObjectName(QStringLiteral("AudioGraph"));
    audioGraph_->setGraphStyle(aurivo::FREQUENCY_STYLE);
    audioGraph_->setBackgroundColor(4210752);
    audioGraph_->setFixedHeight(60);
    audioGraph_->Init();
    processingLayout->addWidget(audioGraph_);
#endif
    processingLayout->addStretch();
    panels_->addWidget(settingsPanel_);
    panels_->addWidget(ainPanel_);
    panels_->addWidget(processingPanel_);
    connect(settingsPanel_, &CategorySettingsPanel::saveRequested, this, &CataloguerWindow::Save_settings);
    connect(settingsPanel_, &CategorySettingsPanel::deleteRequested, this, &CataloguerWindow::Delete_Settings);
    connect(ainPanel_, &InformationPanelWidget::updateRequested, this, &CataloguerWindow::Update_ain);
    connect(ainPanel_, &InformationPanelWidget::deleteRequested, this, &CataloguerWindow::Delete_AIN);
    connect(ainPanel_, &InformationPanelWidget::selectAllRequested, this, &CataloguerWindow::Select_all_files);
    connect(ainPanel_, &InformationPanelWidget::analyseRequested, this, &CataloguerWindow::Analyse_selected_files);

    outer->addWidget(splitter, 1);
    updateButton_ = new QPushButton(QStringLiteral("Update catalogue"), central);
    updateButton_->setObjectName(QStringLiteral("Update"));
    connect(updateButton_, &QPushButton::clicked, this, &CataloguerWindow::Update);
    outer->addWidget(updateButton_);
    setCentralWidget(central);
    resize(1100, 700);

    // With no catalogue directories configured, the home directory is used.
    const QString first = config_.catalogueDirectories.value(0, QDir::homePath() + QLatin1Char('/'));
    Dir2->setRootIndex(directories_->index(first));
    selectDirectory(first);
}

CataloguerWindow::~CataloguerWindow()
{
    // Quit ends the thread's event loop once the running slot returns, and wait blocks until then,
    // so the thread is never destroyed while running.
    if (buildThread_) {
        buildThread_->quit();
        buildThread_->wait();
    }
}

void CataloguerWindow::selectDirectory(const QString& directory)
{
    selected_ = withTrailingSlash(directory);
    // cleanPath removes the trailing slash for the model lookup; an invalid index leaves the
    // tree's current item as it was.
    const QModelIndex index = directories_->index(QDir::cleanPath(selected_));
    if (index.isValid())
        Dir2->setCurrentIndex(index);
    bool exists = false;
    const CategorySettings settings = Read_settings(ownSettingsFile(selected_), errorLog_, &exists);
    settingsPanel_->showSettings(settings, exists);
    fillFiles();
    // While a run is in progress, the processing panel stays in front.
    if (!isBuilding())
        panels_->setCurrentWidget(settingsPanel_);
}

void CataloguerWindow::fillFiles()
{
    // Blocks itemSelectionChanged while clearing, which would otherwise call filesSelected with a
    // half-built list.
    const QSignalBlocker blocker(Files_list);
    Files_list->clear();
    const QStringList filters = config_.nameFilters();
    Files_list->addItems(QDir(selected_).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase));
    // A disc image's tracks are listed under it, as the build catalogues them.
    if (playsDiscTracks(filters)) {
        for (const QString& sheet : cueSheetsIn(selected_)) {
            for (const QString& track : discImageTracks(selected_ + sheet))
                Files_list->addItem(sheet + QLatin1Char('/') + track);
        }
    }
}

QStringList CataloguerWindow::selectedFiles() const
{
    QStringList files;
    for (int row = 0; row < Files_list->count(); ++row) {
        // Paths come in list order, so the first is the topmost selected row.
        if (Files_list->item(row)->isSelected())
            files.append(selected_ + Files_list->item(row)->text());
    }
    return files;
}

void CataloguerWindow::filesSelected()
{
    const QStringList files = selectedFiles();
    // A run in progress keeps the processing panel in front.
    if (files.isEmpty() || isBuilding())
        return;
    panels_->setCurrentWidget(ainPanel_);
    // Only the first selected file is shown in the panel.
    panel_.Read_AIN(informationFileForList(files.first(), config_.filePattern), 1, errorLog_);
    showMeasurement(files.first());
}

void CataloguerWindow::showMeasurement(const QString& audioPath)
{
    const QString tree = catalogueTreeOf(audioPath, config_);
    // Reloaded only when the tree changes or a run has marked it stale, so moving between files of
    // one tree reads the file once.
    if (!shownCacheLoaded_ || shownCache_.root() != tree) {
        shownCache_ = MeasurementCache(tree);
        shownCache_.load(errorLog_);
        shownCacheLoaded_ = true;
    }
    const CachedAnalysis* known = shownCache_.entry(shownCache_.keyOf(audioPath));
    panel_.setMeasurement(known ? &known->measurement : nullptr);
}

void CataloguerWindow::Save_settings()
{
    // Always saves to the directory's own settings file, then re-reads it so the panel shows what
    // was stored.
    cataloguer::Save_settings(selected_ + kCategorySettingsFileName, settingsPanel_->settings(), errorLog_);
    selectDirectory(selected_);
}

void CataloguerWindow::Delete_Settings()
{
    const QString own = ownSettingsFile(selected_);
    // When the directory has no own settings file, the file name it would have is used.
    cataloguer::Delete_Settings(own.isEmpty() ? selected_ + kCategorySettingsFileName : own, errorLog_);
    selectDirectory(selected_);
}

void CataloguerWindow::Update_ain()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return;
    // Runs on the GUI thread; Update_ain hands the panel back as it was, and the first file is
    // then re-read to show its stored values.
    cataloguer::Update_ain(panel_, files, errorLog_);
    panel_.Read_AIN(informationFileForList(files.first(), config_.filePattern), 1, errorLog_);
    statusBar()->showMessage(QStringLiteral("Finished Updating AIN'S"));
}

void CataloguerWindow::Delete_AIN()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return;
    cataloguer::Delete_AIN(files, errorLog_);
    panel_.Read_AIN(informationFileForList(files.first(), config_.filePattern), 1, errorLog_);
    statusBar()->showMessage(QStringLiteral("Finished Deleting AIN'S"));
}

void CataloguerWindow::Select_all_files()
{
    // The panel is also switched here, since selectAll on a list that is already fully selected
    // emits no selection change.
    Files_list->selectAll();
    panels_->setCurrentWidget(ainPanel_);
}

void CataloguerWindow::showProcessing(bool on)
{
    // Turning off returns to the settings panel; analysisDone then brings the information panel
    // forward.
    panels_->setCurrentWidget(on ? processingPanel_ : settingsPanel_);
    updateButton_->setEnabled(!on);
    Files_list->setEnabled(!on);
}

CatalogueBuildWorker* CataloguerWindow::startWorker()
{
    showProcessing(true);
    // A 0..0 range shows a busy bar until the first progress signal.
    progress_->setRange(0, 0);
    remainingLabel_->clear();
    // A new thread for each run, deleted later in stopWorker.
    buildThread_ = new QThread(this);
    // Created without a parent so that it can be moved to the thread.
    auto* worker = new CatalogueBuildWorker(config_, probeFactory_, analyserFactory_, errorLog_, clock_);
    worker->moveToThread(buildThread_);
    // The worker is deleted in its own thread once that thread's loop ends.
    connect(buildThread_, &QThread::finished, worker, &QObject::deleteLater);
    // These lambdas have the window as context, so the worker's signals are delivered on the GUI
    // thread.
    connect(worker, &CatalogueBuildWorker::scanning, this, [this](const QString& directory) {
        setWindowTitle(QStringLiteral("Cataloger -->") + directory);
        waitLabel_->setText(directory);
    });
    connect(worker, &CatalogueBuildWorker::progress, this, [this](int count, int total, const QString& path) {
        // The maximum is at least 1, so a total of 0 shows an empty bar instead of the busy bar.
        progress_->setRange(0, qMax(total, 1));
        progress_->setValue(count);
        remainingLabel_->setText(QStringLiteral("%1 files remain").arg(qMax(total - count, 0)));
        // A signal with an empty path only updates the counts.
        if (path.isEmpty())
            return;
        const QString counted = QStringLiteral("(%1)").arg(count);
        waitLabel_->setText(counted + QStringLiteral(" files") + path);
        setWindowTitle(QStringLiteral("Cataloger -->") + path + counted);
    });
    connect(worker, &CatalogueBuildWorker::analysing, this,
            [this](const QString& path) { waitLabel_->setText(QStringLiteral("Analysing ") + path); });
    return worker;
}

void CataloguerWindow::stopWorker()
{
    buildThread_->quit();
    buildThread_->wait();
    buildThread_->deleteLater();
    // Cleared so that the destructor and the next run do not see the finished thread.
    buildThread_ = nullptr;
    // The runs write measurements: read them again when a file is next shown.
    shownCacheLoaded_ = false;
}

void CataloguerWindow::Update()
{
    if (isBuilding())
        return;
    CatalogueBuildWorker* worker = startWorker();
    // Connected before start, so that run executes in the worker's thread as soon as the loop
    // starts.
    connect(buildThread_, &QThread::started, worker, &CatalogueBuildWorker::run);
    connect(worker, &CatalogueBuildWorker::finished, this, &CataloguerWindow::buildDone);
    buildThread_->start();
}

void CataloguerWindow::Analyse_selected_files()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty() || isBuilding())
        return;
    CatalogueBuildWorker* worker = startWorker();
    // Handed over before the thread starts, so the worker's list is not shared across threads
    // while it runs.
    worker->setSelectedFiles(files);
    connect(buildThread_, &QThread::started, worker, &CatalogueBuildWorker::runAnalysis);
    connect(worker, &CatalogueBuildWorker::analysisFinished, this, &CataloguerWindow::analysisDone);
    buildThread_->start();
}

void CataloguerWindow::analysisDone(int measured)
{
    stopWorker();
    waitLabel_->setText(QStringLiteral("Finished Analysing"));
    showProcessing(false);
    // Read after the list is enabled again; the selection is the one the run started with.
    const QStringList files = selectedFiles();
    panels_->setCurrentWidget(ainPanel_);
    if (!files.isEmpty()) {
        panel_.Read_AIN(informationFileForList(files.first(), config_.filePattern), 1, errorLog_);
        showMeasurement(files.first());
    }
    statusBar()->showMessage(QStringLiteral("Finished analysing (%1) files").arg(measured));
    emit analysisFinished(measured);
}

void CataloguerWindow::buildDone(int workCount, const QStringList& processed)
{
    stopWorker();
    processedList_->clear();
    processedList_->addItems(processed);
    tabs_->setCurrentWidget(processedList_);
    waitLabel_->setText(QStringLiteral("Finished Update"));
    setWindowTitle(cataloguerCaption());
    showProcessing(false);
    // Re-reads the directory's settings and refills its file list after the build.
    selectDirectory(selected_);
    if (!finishedBox_) {
        // Created once and reused; open shows it window-modal and returns at once, so
        // buildFinished is emitted without waiting for Ok.
        finishedBox_ = new QMessageBox(QMessageBox::Information, cataloguerCaption(), QString(), QMessageBox::Ok, this);
        finishedBox_->setObjectName(QStringLiteral("finished_message"));
    }
    finishedBox_->setText(QStringLiteral("Finished updating (%1) files").arg(workCount));
    finishedBox_->open();
    emit buildFinished(workCount);
}

} // namespace zarvo::cataloguer
