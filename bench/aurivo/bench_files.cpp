/*
 * ffmpeg helpers for the benchmarks: makeBenchFile builds a lavfi command that mixes two sine
 * inputs and passes it to runFfmpeg, whose empty result marks failure.
 */
#include "bench_files.h"

#include <QDir>
#include <QProcess>

QString runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    // Gives up after 600000 ms (ten minutes) or on a nonzero exit code.
    if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0)
        return {};
    // The added space keeps a successful run with no error output non-empty, so empty means
    // failure only.
    return QString::fromLocal8Bit(ffmpeg.readAllStandardError()) + QStringLiteral(" ");
}

QString makeBenchFile(const QString& path, const QStringList& encoderOptions, int seconds)
{
    const QString duration = QString::number(seconds);
    // amerge joins the two mono sines into stereo, one tone per channel, and volume scales both by
    // 0.8.
    const QStringList args = QStringList{
        "-hide_banner", "-loglevel", "error", "-y",
        "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + duration,
        "-f", "lavfi", "-i", "sine=frequency=1250:sample_rate=44100:duration=" + duration,
        "-filter_complex", "[0][1]amerge=inputs=2,volume=0.8"} + encoderOptions + QStringList{path};
    return runFfmpeg(args).isEmpty() ? QString() : path;
}

QString makeBenchWav(const QString& dir, const QString& codec, int seconds)
{
    return makeBenchFile(QDir(dir).filePath(codec + QStringLiteral(".wav")), {"-c:a", codec}, seconds);
}
