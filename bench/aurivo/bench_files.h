#pragma once

#include <QString>
#include <QStringList>

// Makes `path` from `seconds` of a two-tone stereo signal at 44.1 kHz with ffmpeg,
// coded as `encoderOptions` say. Empty on failure.
QString makeBenchFile(const QString& path, const QStringList& encoderOptions, int seconds);

// Makes a WAV file of `seconds` of a two-tone stereo signal at 44.1 kHz in `dir` with
// ffmpeg, coded with `codec` (pcm_s16le, adpcm_ima_wav, ...). Empty on failure.
QString makeBenchWav(const QString& dir, const QString& codec, int seconds);

// Runs ffmpeg with `arguments` and returns its standard error, empty on failure.
QString runFfmpeg(const QStringList& arguments);
