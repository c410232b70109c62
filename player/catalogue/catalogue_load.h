#pragma once

#include "player/catalogue/catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace zarvo {

// What a load needs, taken on the UI thread when it starts.
struct CatalogueLoadRequest
{
    // The catalogue directories in settings order; "*" in front merges a directory's
    // catalogue into the group of the one before it.
    QStringList directories;
    qint32 breakColour = 0;
};

// Something that went wrong during a load: one error-log line, and the text the
// operator is shown in the error list.
struct CatalogueLoadProblem
{
    QString description;
    int number = 0;
    QString operatorMessage;
};

struct CatalogueLoadResult
{
    Catalogue catalogue;
    QList<CatalogueLoadProblem> problems;
    bool cancelled = false;
};

// Reads every catalogue directory's "catalog.zarvo" into a new catalogue. Runs on any
// thread: it touches nothing but its arguments. `progress` gets the percentage of all
// files' bytes read and the entry count each time the percentage changes; `cancel`
// stops the load early (the result is then incomplete and marked so).
CatalogueLoadResult loadCatalogue(const CatalogueLoadRequest& request,
                                  const std::function<void(int percent, int entries)>& progress = {},
                                  const std::atomic_bool* cancel = nullptr);

// The file a catalogue directory's entries come from.
QString catalogueFilePath(const QString& directory);

} // namespace zarvo
