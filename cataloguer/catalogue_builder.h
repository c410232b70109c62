#pragma once

#include "cataloguer_config.h"
#include "directory_walk.h"

#include "common/clock.h"
#include "common/error_log.h"

#include <QString>
#include <QStringList>

namespace zarvo::cataloguer {

class AudioAnalyser;
class DurationProbe;

// What the build reports while it runs; every call comes from the building thread.
class BuildProgress
{
public:
    virtual ~BuildProgress() = default;
    virtual void scanningDirectory(const QString& /*directory*/) {}
    virtual void filesFound(const QString& /*root*/, int /*total*/) {}
    virtual void handlingFile(int /*count*/, int /*total*/, const QString& /*path*/) {}
    // The file is being decoded for its loudness and start-next point.
    virtual void analysingFile(const QString& /*path*/) {}
};

struct DirectoryBuildResult
{
    int work_count = 0;        // files of the tree written into the catalogue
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
    // With an `analyser`, a new information file takes its FADE OUT (and VOLUME, with a
    // loudness target) from the audio, measured once per version of a file.
    CatalogueBuilder(CataloguerConfig config, DurationProbe* probe, ErrorLog errorLog, const Clock& clock,
                     AudioAnalyser* analyser = nullptr);

    CatalogueBuildResult Update_catalogue(BuildProgress* progress = nullptr);
    DirectoryBuildResult update_files(const QString& root, BuildProgress* progress = nullptr);

private:
    CataloguerConfig config_;
    DurationProbe* probe_;
    AudioAnalyser* analyser_;
    ErrorLog errorLog_;
    const Clock& clock_;
};

} // namespace zarvo::cataloguer
