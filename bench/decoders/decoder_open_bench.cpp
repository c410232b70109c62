// For each kind of audio file: copies one file COPIES times, then prints the mean
// time per file of cPlayer.OpenAudioFile + Info_Duration, and of one ffprobe process
// per file asking for the duration (what a catalogue build would otherwise spawn).
// The short test fixtures are measured first, then song-length (three-minute) files
// made here by ffmpeg, because MP3 lengths are counted over the whole file.
//
// Usage: decoder_open_bench [COPIES] [FIXTURE_DIR]
#include "aurivo/output/audio_output.h"
#include "aurivo/output/null_backend.h"
#include "aurivo/player/c_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace aurivo;

namespace {

struct Kind
{
    const char* label;
    const char* fixture;         // a test fixture, or the name of the file made here
    QStringList encoderOptions;  // how ffmpeg makes it; empty for a fixture
};

const QStringList tones = {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=180",
                           "-f", "lavfi", "-i", "sine=frequency=1250:sample_rate=44100:duration=180",
                           "-filter_complex", "[0][1]amerge=inputs=2"};

const Kind kinds[] = {
    {"APE", "ape_plain.ape", {}},
    {"Ogg Vorbis", "vorbis.ogg", {}},
    {"WAV", "pcm16.wav", {}},
    {"AIFF", "aiff16.aiff", {}},
    {"VOX", "oki.vox", {}},
    {"MP3 CBR, no Xing", "cbr_tagged.mp3", {}},
    {"MP3 VBR, Xing", "vbr_xing.mp3", {}},
    {"MP3 VBR, no Xing", "vbr_plain.mp3", {}},
    {"WMA", "wma_tagged.wma", {}},
    {"WMV", "with_audio.wmv", {}},
    {"3 min MP3 CBR", "song_cbr.mp3", {"-c:a", "libmp3lame", "-b:a", "192k", "-write_xing", "0"}},
    {"3 min MP3 VBR", "song_vbr.mp3", {"-c:a", "libmp3lame", "-q:a", "2"}},
    {"3 min Ogg Vorbis", "song.ogg", {"-c:a", "libvorbis", "-q:a", "5"}},
    {"3 min WMA", "song.wma", {"-c:a", "wmav2", "-b:a", "160k"}},
};

QString makeSong(const QString& dir, const Kind& kind)
{
    const QString path = QDir(dir).filePath(QString::fromLatin1(kind.fixture));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-hide_banner", "-loglevel", "error", "-y"} + tones + kind.encoderOptions + QStringList{path});
    ffmpeg.waitForFinished(-1);
    return ffmpeg.exitCode() == 0 && QFile::exists(path) ? path : QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int copies = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    const QString fixtures = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(AURIVO_FIXTURE_DIR);
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));

    AudioOutput output(std::make_unique<NullBackend>());
    cPlayer player(output);
    player.Init();

    std::printf("%d files per kind; mean time per file\n", copies);
    std::printf("%-18s %12s %12s %14s %12s\n", "kind", "file KiB", "cPlayer ms", "ffprobe ms", "Duration s");
    QTemporaryDir songs;
    for (const Kind& kind : kinds) {
        const QString source = kind.encoderOptions.isEmpty() ? QDir(fixtures).filePath(QString::fromLatin1(kind.fixture))
                                                             : makeSong(songs.path(), kind);
        if (!QFile::exists(source)) {
            std::printf("%-18s missing file %s\n", kind.label, kind.fixture);
            continue;
        }
        QTemporaryDir dir;
        const QString suffix = QFileInfo(source).suffix();
        QStringList files;
        for (int i = 0; i < copies; ++i) {
            const QString path = dir.filePath(QStringLiteral("f%1.%2").arg(i).arg(suffix));
            QFile::copy(source, path);
            files << path;
        }

        QElapsedTimer timer;
        timer.start();
        double duration = 0;
        int failures = 0;
        for (const QString& f : files) {
            if (player.OpenAudioFile(f) != 0)
                ++failures;
            else
                duration = player.Info_Duration();
        }
        const double ours = double(timer.nsecsElapsed()) / 1e6 / copies;

        double theirs = -1;
        if (!ffprobe.isEmpty()) {
            timer.restart();
            for (const QString& f : files) {
                QProcess probe;
                probe.start(ffprobe, {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", f});
                probe.waitForFinished(-1);
            }
            theirs = double(timer.nsecsElapsed()) / 1e6 / copies;
        }
        std::printf("%-18s %12.1f %12.3f %14.3f %12.3f%s\n", kind.label, QFileInfo(source).size() / 1024.0, ours,
                    theirs, duration, failures ? " (open failures!)" : "");
    }
    return 0;
}
