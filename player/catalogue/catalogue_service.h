#pragma once

#include "common/error_log.h"
#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_load.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringListModel>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace zarvo {

// A row of today's played list, as far as the catalogue cares: the file text (a
// relative path) and when it was played (day number).
struct PlayedSong
{
    QString file;
    double playedAt = 0;
};

// Owns the station's current catalogue and replaces it. A load reads the files on a
// worker thread into a new catalogue; the UI thread swaps it in at once when it is
// complete, so the on-air displays never wait for the disk and nobody ever sees a
// half-built catalogue.
class CatalogueService : public QObject
{
    Q_OBJECT

public:
    struct Sources
    {
        // The catalogue directories and break colour as the settings hold them now.
        std::function<CatalogueLoadRequest()> request;
        // "Match song names only" (match_song_names_exact).
        std::function<bool()> matchSongNamesOnly;
        // Today's played list, for the played marks.
        std::function<QList<PlayedSong>()> playedSongs;
        // Adds a line to the main window's error list (Errors_list).
        std::function<void(const QString&)> addError;
    };

    CatalogueService(const ErrorLog& errorLog, Sources sources, QObject* parent = nullptr);
    ~CatalogueService() override;

    // Starts loading every catalogue directory. Asked while a load runs (or while the
    // catalogue it replaced is still being freed), one more load follows it, so the
    // newest settings always win.
    void Read_catalog();
    // Whether a load is running or waiting to start.
    bool isLoading() const { return worker_ != nullptr || reloadPending_; }

    Catalogue& catalogue() { return *catalogue_; }
    const Catalogue& catalogue() const { return *catalogue_; }

    // The lookup with the current "Match song names only" setting: entry number as
    // text, or empty text.
    QString Find_song_in_catalog(QStringView song_name) const;

    // Sets the played mark of every entry in today's played list.
    void markPlayedSongs();

    // Items of the browser's category combo (Catalog_catagory_combo).
    QStringListModel* categoryChoices() { return &categoryChoices_; }
    // Items of the fill-template and default-music combos (fill_template_combo, A_P_Def_Mus).
    QStringListModel* fillChoices() { return &fillChoices_; }

signals:
    void loadStarted();
    // Percent of the catalogue files' bytes read, and the entries loaded so far.
    void loadProgress(int percent, int entries);
    // A new catalogue is in place: entry numbers have changed, views refresh.
    void catalogueReplaced();
    // A load ended, whether or not it replaced the catalogue.
    void loadFinished();
    // Entries changed in place (played marks, replay times) or a program list took
    // entries: the views that show entries refresh.
    void marksChanged();

private:
    void startPendingLoad();
    void startLoad();
    void finishLoad(CatalogueLoadResult& result);
    void disposeInBackground(std::unique_ptr<Catalogue> old);

    const ErrorLog& errorLog_;
    Sources sources_;
    std::unique_ptr<Catalogue> catalogue_;
    QThread* worker_ = nullptr;
    QList<QThread*> disposers_;
    std::shared_ptr<std::atomic_bool> cancel_;
    bool reloadPending_ = false;
    QStringListModel categoryChoices_;
    QStringListModel fillChoices_;
};

} // namespace zarvo
