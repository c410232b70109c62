/*
 * Writes the benchmark catalogue: for each directory a "catalog.zarvo" text of entries, each a run
 * of KEY=value lines ended by CRLF with a blank line after the entry, and collects every entry's
 * category-plus-file-name path for the caller. generate takes each entry's category from
 * categoryOf and its file name from fileNameOf, draws a duration, and buffers the text, writing it
 * out in pieces of about 1 MiB. The random engine has a fixed seed and is shared across all
 * directories, so every run writes the same files.
 */
#include "generated_catalogue.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <random>

namespace catalogue_bench {

namespace {

// The Cataloguer writes a directory's files together, so categories come in runs:
// blocks of 25 files share one, over three levels (8 genres, 5 moods, 4 eras).
QString categoryOf(int directory, int file)
{
    // Example: directory 3, file 60 gives block 2, genre (14+3)%8 = 1, mood 0, era 0, and block%3
    // = 2 picks three levels: "Genre1\Mood0\Era0\". The mood changes every 8 blocks (200 files)
    // and the era every 40 blocks (1000 files).
    const int block = file / 25;
    const int genre = (block * 7 + directory) % 8;
    const int mood = (block / 8) % 5;
    const int era = (block / 40) % 4;
    switch (block % 3) {
    case 0:
        return QStringLiteral("Genre%1\\").arg(genre);
    case 1:
        return QStringLiteral("Genre%1\\Mood%2\\").arg(genre).arg(mood);
    default:
        return QStringLiteral("Genre%1\\Mood%2\\Era%3\\").arg(genre).arg(mood).arg(era);
    }
}

} // namespace

QString fileNameOf(int directory, int file)
{
    return QStringLiteral("Artist %1 - Song title number %2.mp3").arg(directory).arg(file);
}

void generate(const QString& root, QStringList& directories, QStringList& relativePaths)
{
    // A fixed seed, so the durations repeat from run to run; they also depend on the order the
    // directories and files are written in.
    std::mt19937 random(42);
    for (int d = 0; d < kDirectories; ++d) {
        const QString dir = root + QStringLiteral("/music%1/").arg(d);
        QDir().mkpath(dir);
        directories.append(dir);
        QFile file(dir + "catalog.zarvo");
        // qFatal ends the program, so a half-written tree is never timed.
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        // Every catalogue file starts with this header line, before any entry.
        QByteArray text = "VERSION 1.0\r\n";
        // Entry numbers stay below 200,000: with the break entry, 199,999 entries fill
        // the catalogue exactly.
        const int files = d == kDirectories - 1 ? kEntriesPerDirectory - 2 : kEntriesPerDirectory;
        for (int f = 0; f < files; ++f) {
            const QString category = categoryOf(d, f);
            const QString name = fileNameOf(d, f);
            relativePaths.append(category + name);
            // From 90 to 489 seconds; 200 seconds, for example, is written as DURATION=00:03:20
            // and FADE OUT= 197.5.
            const int seconds = 90 + int(random() % 400);
            text += "CATAGORY=" + category.toLatin1() + "\r\nFNAME=" + name.toLatin1() + "\r\n";
            text += QStringLiteral("DURATION=00:%1:%2\r\n")
                        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                        .toLatin1();
            // d*10000+f is unique per entry because f stays below 4000: directory 3, file 60 gives
            // CD30060.
            text += "FADE IN=0\r\nFADE OUT= " + QByteArray::number(seconds - 3) +
                    ".5\r\nCATALOG NO=CD" + QByteArray::number(d * 10000 + f) +
                    "\r\nVERSION=V2.2\r\nVOLUME=100\r\nTALK IN= 12.5\r\nTALK OUT=0\r\n"
                    "COLOUR TEXT= 0\r\nCOLOUR= 16777215\r\nADDITIONAL INFO=Generated for the benchmark\r\n"
                    "SONG NAME=Song title\r\nARTIST=Artist\r\nCOMPOSER=\r\nNO. TIMES PER DAY=4\r\n"
                    "SONG PACE=5\r\nCD NUMBER=\r\nALBUM=Album\r\nSPONS AD=0\r\n\r\n";
            // Flushing past 1 MiB keeps the buffer bounded instead of holding a whole directory's
            // text.
            if (text.size() > (1 << 20)) {
                file.write(text);
                text.clear();
            }
        }
        // Writes what the loop left below the flush size.
        file.write(text);
    }
}

} // namespace catalogue_bench
