#pragma once

#include "cataloguer_config.h"
#include "directory_walk.h"

#include "common/clock.h"
#include "common/error_log.h"

#include <QString>
#include <QStringList>

namespace zarvo::cataloguer {

class DurationProbe;

// What the build reports while it runs; every call comes from the building thread.
class BuildProgress
{
public:
    virtual ~BuildProgress() = default;
    virtual void scanningDirectory(const QString& /*directory*/) {}
    virtual void filesFound(const QString& /*root*/, int /*total*/) {}
    virtual void handlingFile(int /*count*/, int /*total*/, const QString& /*path*/) {}
};

struct DirectoryBuildResult
{
    int work_count = 0;        // matching files met in the tree
    QStringList processed;     // files whose information file this run created
    bool catalogueWritten = false;
};

struct CatalogueBuildResult
{
    int work_count = 0;        // of the last catalogue directory, as the closing message shows
    QStringList processed;     // of the last catalogue directory
    int directories = 0;       // catalogue directories whose catalogue was written
};

// "Update catalogue": for every catalogue directory, makes sure each playable file
// has its information file and writes "catalog.zarvo" and "catalog.rtf" at the top
// of the tree.
class CatalogueBuilder
{
public:
    static constexpr qsizetype kMaxInformationChars = 50000;

    // `probe` may be null when this build has no audio component: new audio files
    // then get no information file (and no record) until durations can be measured.
    CatalogueBuilder(CataloguerConfig config, DurationProbe* probe, ErrorLog errorLog, const Clock& clock);

    CatalogueBuildResult Update_catalogue(BuildProgress* progress = nullptr);
    DirectoryBuildResult update_files(const QString& root, BuildProgress* progress = nullptr);

private:
    CataloguerConfig config_;
    DurationProbe* probe_;
    ErrorLog errorLog_;
    const Clock& clock_;
};

} // namespace zarvo::cataloguer
