#pragma once

#include "temp_station.h"

#include "player/catalogue/catalogue_load.h"

#include <QByteArray>
#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// Writes "catalog.zarvo" files the way the Cataloguer does, for the catalogue tests.
struct TestRecord
{
    QString catagory; // as written, with its trailing "\"
    QString fname;
    QString duration = QStringLiteral("00:03:25");
    QStringList extraLines = {}; // written after the usual 19 lines, so they win
};

inline QByteArray catalogueText(const QList<TestRecord>& records, const QString& versionLine = "VERSION 1.0")
{
    QByteArray text = versionLine.toLatin1() + "\r\n";
    for (const TestRecord& r : records) {
        QStringList lines = {"CATAGORY=" + r.catagory, "FNAME=" + r.fname, "DURATION=" + r.duration,
                             "FADE IN=0", "FADE OUT=200", "CATALOG NO=----", "VERSION=V2.2", "VOLUME=100",
                             "TALK IN=0", "TALK OUT=0", "COLOUR TEXT= 0", "COLOUR= 16777215",
                             "ADDITIONAL INFO=", "SONG NAME=", "ARTIST=", "COMPOSER=",
                             "NO. TIMES PER DAY=0", "SONG PACE=5", "CD NUMBER=", "ALBUM=", "SPONS AD=0"};
        lines += r.extraLines;
        for (const QString& line : lines)
            text += line.toLatin1() + "\r\n";
        text += "\r\n";
    }
    return text;
}

// A station with catalogue directories "cat0", "cat1", ... below it.
class CatalogueStation : public TempStation
{
public:
    QString directory(int index) const { return path() + QStringLiteral("cat%1/").arg(index); }

    void writeCatalogue(int index, const QByteArray& text) const
    {
        write(QStringLiteral("cat%1/catalog.zarvo").arg(index), text);
    }

    zarvo::CatalogueLoadRequest request(const QStringList& directoryMarks) const
    {
        // "0" names cat0, "*1" merges cat1 into the group before it.
        zarvo::CatalogueLoadRequest request;
        request.breakColour = 0xFFFFC0;
        for (const QString& mark : directoryMarks) {
            const bool merged = mark.startsWith('*');
            const QString dir = directory(mark.mid(merged ? 1 : 0).toInt());
            request.directories.append((merged ? "*" : "") + dir);
        }
        return request;
    }
};

// Runs the event loop until `done` holds (a load has been swapped in, say), for at
// most 20 s; returns whether it holds.
inline bool waitUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    poll.start(1);
    loop.exec();
    return done();
}
