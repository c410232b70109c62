#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The WAV fixtures and ffmpeg's decodes of them, made at build time.
inline QString fixturePath(const QString& name)
{
    return QStringLiteral(AURIVO_FIXTURE_DIR "/") + name;
}

inline QByteArray readFixture(const QString& name)
{
    QFile f(fixturePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
