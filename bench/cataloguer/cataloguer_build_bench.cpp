// Times "Update catalogue" over a generated tree of 2,000 WAV files: the first build
// (every duration measured, every information file written) and the second (every
// information file present), and sets the time per new file beside one ffprobe
// process per file.
#include "cataloguer/catalogue_builder.h"
#include "cataloguer/duration_probe_factory.h"

#include "common/clock.h"
#include "common/error_log.h"

#include "silent_wav.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace zarvo;
using namespace zarvo::cataloguer;

namespace {

// Files spread round robin over kCategories folders; kFfprobeSample of them are timed with
// ffprobe.
constexpr int kFiles = 2000;
constexpr int kCategories = 20;
constexpr int kFfprobeSample = 100;

// Returns the full paths in creation order. Example: i = 21 goes to "Category 01/Nested/" (21%20 =
// 1, 21%3 = 0), and i = 23 goes to "Category 03/".
QStringList makeTree(const QString& root)
{
    QStringList files;
    // The same bytes are written to every file, so the files differ only in name and folder.
    const QByteArray wav = silentWav(1);
    for (int i = 0; i < kFiles; ++i) {
        const QString dir = root + QStringLiteral("Category %1/").arg(i % kCategories, 2, 10, QLatin1Char('0')) +
                            (i % 3 == 0 ? QStringLiteral("Nested/") : QString());
        QDir().mkpath(dir);
        // Only i = 0, 2, …, 18 write a category.csf, so 10 of the 20 categories get one; for i =
        // 0, 6, 12 and 18 it lands in the Nested folder, because dir already ends in "Nested/".
        if (i < kCategories && i % 2 == 0) {
            QFile csf(dir + QStringLiteral("category.csf"));
            // Failures to open or write are ignored here and for the audio files.
            if (csf.open(QIODevice::WriteOnly))
                csf.write("DEFAULT_CROSS_FADE_PERCENT=95\r\nEXIST_FILENAME_FORMAT=<*ARTIST*> - <*SONG_NAME*>.\r\n");
        }
        // The artist number wraps at 97, so artist names repeat across categories.
        const QString path = dir + QStringLiteral("Artist %1 - Song %2.wav").arg(i % 97).arg(i);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(wav);
        files.append(path);
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/music/");
    const QStringList files = makeTree(root);

    SystemClock clock;
    ErrorLog log(dir.path() + QStringLiteral("/Errors Encountered Cataloguer.txt"), [&] { return clock.now(); });
    CataloguerConfig config;
    config.catalogueDirectories = {root};
    const auto probe = makeDurationProbe();
    // The builder is still built with the null probe; only the note is printed.
    if (!probe)
        std::printf("note: this build has no audio component; durations are not measured and new audio files are left out\n");
    CatalogueBuilder builder(config, probe.get(), log, clock);

    QElapsedTimer timer;
    timer.start();
    // The order matters: the first call creates the information files, and the second call then
    // finds them present.
    const CatalogueBuildResult first = builder.Update_catalogue();
    const double firstMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const CatalogueBuildResult second = builder.Update_catalogue();
    const double secondMs = timer.nsecsElapsed() / 1e6;

    std::printf("files in tree:                      %d\n", kFiles);
    std::printf("first build (new information files): %8.1f ms, %d created\n", firstMs,
                static_cast<int>(first.processed.size()));
    std::printf("second build (information present):  %8.1f ms, %d created\n", secondMs,
                static_cast<int>(second.processed.size()));
    // The guard keeps a build that created nothing from dividing by zero.
    if (!first.processed.isEmpty())
        std::printf("time per new file:                   %8.3f ms\n", firstMs / first.processed.size());
    // Divided by every file in the tree, not by the files processed.
    std::printf("time per file, second build:         %8.3f ms\n", secondMs / kFiles);

    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    // No ffprobe on the PATH ends the run after the builder timings.
    if (ffprobe.isEmpty()) {
        std::printf("ffprobe not found: no comparison\n");
        return 0;
    }
    timer.restart();
    // Spawns one process per file for the first kFfprobeSample paths, waiting for each with Qt's
    // default timeout; the output is never read, only the elapsed time counts.
    for (int i = 0; i < kFfprobeSample; ++i) {
        QProcess p;
        p.start(ffprobe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                          QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                          files[i]});
        p.waitForFinished();
    }
    std::printf("one ffprobe process per file:        %8.3f ms (mean of %d)\n",
                timer.nsecsElapsed() / 1e6 / kFfprobeSample, kFfprobeSample);
    return 0;
}
