#include "player/catalogue/catalogue_service.h"

#include "common/routine_error.h"

#include <QThread>

#include <malloc.h>

namespace zarvo {

namespace {
const QString kRoutine = QStringLiteral("Function Read_catalog");
}

CatalogueService::CatalogueService(const ErrorLog& errorLog, Sources sources, QObject* parent)
    : QObject(parent), errorLog_(errorLog), sources_(std::move(sources)), catalogue_(std::make_unique<Catalogue>())
{
}

CatalogueService::~CatalogueService()
{
    if (worker_) {
        cancel_->store(true);
        worker_->wait();
        delete worker_;
    }
    for (QThread* disposer : std::as_const(disposers_)) {
        disposer->wait();
        delete disposer;
    }
}

void CatalogueService::Read_catalog()
{
    reloadPending_ = true;
    startPendingLoad();
}

// At most two catalogues are ever in memory, the one in use and the one being built: a
// load waits for the load before it, and for the catalogue that load replaced to be
// given back.
void CatalogueService::startPendingLoad()
{
    if (!reloadPending_ || worker_ || !disposers_.isEmpty())
        return;
    reloadPending_ = false;
    startLoad();
}

void CatalogueService::startLoad()
{
    CatalogueLoadRequest request;
    trapErrors(errorLog_, kRoutine, [&] { request = sources_.request(); });
    cancel_ = std::make_shared<std::atomic_bool>(false);
    auto result = std::make_shared<CatalogueLoadResult>();
    auto progress = [this](int percent, int entries) {
        QMetaObject::invokeMethod(
            this, [this, percent, entries] { emit loadProgress(percent, entries); }, Qt::QueuedConnection);
    };
    worker_ = QThread::create([request, result, progress, cancel = cancel_] {
        try {
            *result = loadCatalogue(request, progress, cancel.get());
        } catch (const std::exception& e) {
            result->problems.append({QString::fromUtf8(e.what()), RoutineError::InternalError, QString()});
        }
    });
    connect(worker_, &QThread::finished, this, [this, result] {
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
        finishLoad(*result);
        emit loadFinished();
        startPendingLoad();
    });
    emit loadStarted();
    worker_->start(QThread::LowPriority);
}

void CatalogueService::finishLoad(CatalogueLoadResult& result)
{
    for (const CatalogueLoadProblem& problem : std::as_const(result.problems)) {
        errorLog_.Error_handle_all_modules(kRoutine, problem.description, problem.number);
        if (!problem.operatorMessage.isEmpty() && sources_.addError)
            sources_.addError(problem.operatorMessage);
    }
    if (result.cancelled || result.catalogue.No_of_entries() == 0)
        return;

    auto fresh = std::make_unique<Catalogue>(std::move(result.catalogue));
    std::swap(catalogue_, fresh);
    disposeInBackground(std::move(fresh));
    markPlayedSongs();
    categoryChoices_.setStringList(catalogue_->categoryChoices());
    fillChoices_.setStringList(catalogue_->fillChoices());
    emit loadProgress(100, catalogue_->No_of_entries());
    emit catalogueReplaced();
}

// Freeing a large catalogue takes long enough to stall the displays; it is nobody's
// any more, so another thread does it.
void CatalogueService::disposeInBackground(std::unique_ptr<Catalogue> old)
{
    if (!old || old->No_of_entries() == 0)
        return;
    QThread* disposer = QThread::create([doomed = std::shared_ptr<Catalogue>(std::move(old))]() mutable {
        doomed.reset();
        // The player runs for weeks and reloads every few hours: give the memory back
        // rather than let every reload's worker arena keep its own copy.
        malloc_trim(0);
    });
    disposers_.append(disposer);
    connect(disposer, &QThread::finished, this, [this, disposer] {
        disposers_.removeOne(disposer);
        disposer->wait();
        delete disposer;
        startPendingLoad();
    });
    disposer->start(QThread::LowPriority);
}

QString CatalogueService::Find_song_in_catalog(QStringView song_name) const
{
    const bool exact = sources_.matchSongNamesOnly && sources_.matchSongNamesOnly();
    return catalogue_->Find_song_in_catalog(song_name, exact);
}

void CatalogueService::markPlayedSongs()
{
    trapErrors(errorLog_, kRoutine, [&] {
        if (!sources_.playedSongs)
            return;
        const bool exact = sources_.matchSongNamesOnly && sources_.matchSongNamesOnly();
        for (const PlayedSong& played : sources_.playedSongs())
            catalogue_->markPlayed(catalogue_->findSong(played.file, exact), played.playedAt);
    });
}

} // namespace zarvo
