// Builds a catalogue of the real sound files a machine holds (the folders named on the
// command line, else those the distribution's sound packages fill) with a few
// transcodes of them into the formats a Linux station keeps, and sets what the
// Cataloguer and the player make of each against ffmpeg's own decode. Prints the files
// refused (no decoder opens them, or none measures a length), the files left out
// without a line in the error log (goal 0), and the lengths off by more than 0.1 s,
// as measured and as decoded for playing (goal 0).
#include "cataloguer/catalogue_builder.h"
#include "cataloguer/duration_probe_factory.h"

#include "aurivo/player/pcm_file_reader.h"

#include "common/clock.h"
#include "common/error_log.h"
#include "common/windows1252.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

using namespace zarvo;
using namespace zarvo::cataloguer;

namespace {

const QStringList kExtensions{"wav", "mp3", "ogg", "oga", "opus", "spx", "flac", "au",  "snd",
                              "aiff", "aif", "aifc", "voc", "wma", "ape"};
const QStringList kDefaultFolders{"/usr/share/sounds", "/usr/share/games", "/usr/share/psi-plus/sound",
                                  "/usr/share/eiskaltdcpp/sounds", "/usr/share/sounds/sound-icons"};
constexpr double kTolerance = 0.1;
constexpr int kTranscodedSources = 4;

// Remembers what the audio component measured for each file.
class RecordingProbe final : public DurationProbe
{
public:
    explicit RecordingProbe(std::unique_ptr<DurationProbe> inner) : inner_(std::move(inner)) {}
    std::optional<double> secondsOf(const QString& path) override
    {
        const std::optional<double> seconds = inner_->secondsOf(path);
        measured.insert(path, seconds);
        return seconds;
    }
    QHash<QString, std::optional<double>> measured;

private:
    std::unique_ptr<DurationProbe> inner_;
};

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(600000))
        return {};
    return process.readAllStandardOutput();
}

// ffmpeg's decode of the first audio stream, in seconds at the stream's own rate.
std::optional<double> ffmpegSeconds(const QString& path)
{
    const QByteArray rate = run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                                            "stream=sample_rate", "-of", "csv=p=0", path})
                                .trimmed();
    const QByteArray pcm = run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-map", "0:a:0", "-ac", "1",
                                                          "-c:a", "pcm_s16le", "-f", "s16le", "-"});
    if (rate.toInt() <= 0 || pcm.isEmpty())
        return std::nullopt;
    return double(pcm.size()) / 2 / rate.toInt();
}

// The decode the players and the analysis hear, in seconds.
std::optional<double> playedSeconds(const QString& path)
{
    aurivo::PcmFileReader reader;
    if (!reader.open(path))
        return std::nullopt;
    std::vector<float> block(8192 * std::size_t(reader.channels()));
    std::int64_t frames = 0;
    for (int got = 1; got > 0;)
        frames += got = reader.read(block.data(), 8192);
    return double(frames) / reader.sampleRate();
}

// The transcodes of one source file into the station formats (and a chained file of
// two of them), made in `folder`.
QStringList transcode(const QString& source, const QString& folder, int n)
{
    const QString base = folder + QStringLiteral("/t%1_").arg(n);
    const struct
    {
        const char* ending;
        QStringList options;
    } kinds[] = {
        {"flac", {"-c:a", "flac"}},
        {"opus", {"-c:a", "libopus", "-b:a", "64k"}},
        {"spx", {"-ar", "16000", "-ac", "1", "-c:a", "libspeex"}},
        {"au", {"-c:a", "pcm_s16be"}},
        {"oga", {"-c:a", "flac", "-f", "ogg"}},
        {"ogg", {"-af", "aformat=channel_layouts=5.1", "-c:a", "libvorbis"}},
    };
    QStringList made;
    for (const auto& kind : kinds) {
        const QString out = base + QString::fromLatin1(kind.ending) + QLatin1Char('.') + QString::fromLatin1(kind.ending);
        QStringList arguments{"-v", "error", "-y", "-i", source};
        arguments += kind.options;
        arguments.append(out);
        if (QProcess::execute(QStringLiteral("ffmpeg"), arguments) == 0)
            made.append(out);
    }
    return made;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList folders = app.arguments().mid(1);
    if (folders.isEmpty())
        folders = kDefaultFolders;

    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            const QString path = it.next();
            if (kExtensions.contains(QFileInfo(path).suffix().toLower()))
                files.append(path);
        }
    }
    files.sort();
    files.removeDuplicates();

    QTemporaryDir station;
    const QString music = station.path() + QStringLiteral("/music/");
    const QString transcodes = station.path() + QStringLiteral("/transcodes");
    QDir().mkpath(transcodes);
    QStringList sources;
    for (const QString& path : files)
        if (sources.size() < kTranscodedSources && QFileInfo(path).suffix().compare("wav", Qt::CaseInsensitive) == 0)
            sources.append(path);
    const qsizetype realFiles = files.size();
    for (int i = 0; i < sources.size(); ++i)
        files += transcode(sources.at(i), transcodes, i);
    // A chained Ogg file: two Vorbis files of different rate and channels one after the other.
    if (sources.size() >= 2) {
        const QString a = transcodes + "/chain_a.ogg", b = transcodes + "/chain_b.ogg";
        QProcess::execute("ffmpeg", {"-v", "error", "-y", "-i", sources[0], "-ar", "44100", "-ac", "2", "-c:a", "libvorbis", a});
        QProcess::execute("ffmpeg", {"-v", "error", "-y", "-i", sources[1], "-ar", "22050", "-ac", "1", "-c:a", "libvorbis", b});
        QFile chained(transcodes + "/chained.ogg");
        QFile first(a), second(b);
        if (chained.open(QIODevice::WriteOnly) && first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly)) {
            chained.write(first.readAll() + second.readAll());
            files.append(chained.fileName());
        }
    }

    // The catalogue tree: one link per file, one category per extension, so nothing is
    // written beside the real files.
    QHash<QString, QString> original;
    for (int i = 0; i < files.size(); ++i) {
        const QFileInfo info(files.at(i));
        const QString folder = music + info.suffix().toLower() + QLatin1Char('/');
        QDir().mkpath(folder);
        const QString link = folder + QStringLiteral("%1_").arg(i, 4, 10, QLatin1Char('0')) + info.fileName();
        if (QFile::link(info.absoluteFilePath(), link))
            original.insert(link, files.at(i));
    }

    CataloguerConfig config;
    config.catalogueDirectories = {music};
    QStringList parts;
    for (const QString& e : kExtensions)
        parts.append(QStringLiteral("*.") + e);
    config.filePattern = parts.join(QLatin1Char(';'));
    const ErrorLog log(station.path() + QStringLiteral("/Errors Encountered Cataloguer.txt"),
                       [] { return QDateTime::currentDateTime(); });
    std::unique_ptr<DurationProbe> audio = makeDurationProbe();
    if (!audio) {
        std::fprintf(stderr, "this build has no audio component\n");
        return 1;
    }
    RecordingProbe probe(std::move(audio));
    SystemClock clock;
    CatalogueBuilder builder(config, &probe, log, clock);
    const DirectoryBuildResult built = builder.update_files(music);

    QFile catalogueFile(music + QStringLiteral("catalog.zarvo"));
    QFile logFile(log.filePath());
    // Both are Windows-1252 text, as every station file.
    const QString catalogue = catalogueFile.open(QIODevice::ReadOnly) ? decodeWindows1252(catalogueFile.readAll()) : QString();
    const QString errors = logFile.open(QIODevice::ReadOnly) ? decodeWindows1252(logFile.readAll()) : QString();

    int refused = 0, skipped = 0, offMeasured = 0, offPlayed = 0, compared = 0;
    for (auto it = original.constBegin(); it != original.constEnd(); ++it) {
        const QString& link = it.key();
        const QString name = QFileInfo(link).fileName();
        const bool catalogued = catalogue.contains(QStringLiteral("\r\nFNAME=") + name + QStringLiteral("\r\n"));
        const bool named = errors.contains(link);
        const std::optional<double> reference = ffmpegSeconds(link);
        const std::optional<double> measured = probe.measured.value(link);
        if (!catalogued && !named) {
            ++skipped;
            std::printf("silently skipped: %s\n", qPrintable(it.value()));
            continue;
        }
        if (!measured || !(*measured > 0)) {
            ++refused;
            std::printf("refused: %s (%s)\n", qPrintable(it.value()),
                        reference ? "ffmpeg decodes it" : "ffmpeg cannot decode it either");
            continue;
        }
        if (!reference)
            continue;
        ++compared;
        const std::optional<double> played = playedSeconds(link);
        if (std::abs(*measured - *reference) > kTolerance) {
            ++offMeasured;
            std::printf("length off: %s measured %.3f s, ffmpeg %.3f s\n", qPrintable(it.value()), *measured, *reference);
        }
        if (!played || std::abs(*played - *reference) > kTolerance) {
            ++offPlayed;
            std::printf("played length off: %s played %.3f s, ffmpeg %.3f s\n", qPrintable(it.value()),
                        played.value_or(-1), *reference);
        }
    }
    std::printf("files %lld (%lld of them transcoded here), catalogued %d\n", static_cast<long long>(original.size()),
                static_cast<long long>(files.size() - realFiles), built.work_count);
    std::printf("refused %d\nsilently skipped %d (goal 0)\nlengths off by more than %.1f s: measured %d, played %d of %d "
                "(goal 0)\n",
                refused, skipped, kTolerance, offMeasured, offPlayed, compared);
    return 0;
}
