#include "bench_files.h"

#include <QDir>
#include <QProcess>

QString runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(ffmpeg.readAllStandardError()) + QStringLiteral(" ");
}

QString makeBenchWav(const QString& dir, const QString& codec, int seconds)
{
    const QString path = QDir(dir).filePath(codec + QStringLiteral(".wav"));
    const QString duration = QString::number(seconds);
    const QStringList args = {
        "-hide_banner", "-loglevel", "error", "-y",
        "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + duration,
        "-f", "lavfi", "-i", "sine=frequency=1250:sample_rate=44100:duration=" + duration,
        "-filter_complex", "[0][1]amerge=inputs=2,volume=0.8",
        "-c:a", codec, path};
    return runFfmpeg(args).isEmpty() ? QString() : path;
}
