#pragma once

#include "common/command_line_conventions.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zarvo {

// The fastest --clock-rate: a broadcast day in six minutes.
constexpr int kMostClockRate = 240;

// ZarvoPlayer [--station DIR] [--audio BACKEND] [--clock-rate N]
//             [--clock-start "YYYY-MM-DD hh:mm:ss"] [PROGRAM_FILE]
struct PlayerCommandLine
{
    CommandLineRequest request = CommandLineRequest::Run;
    QString stationDirectory;  // absolute; the current directory when not given
    QString audioBackend;      // --audio, else AURIVO_BACKEND, else empty
    QString programFile;       // the rest of the line, words joined by blanks
    QString error;             // set when the line is refused
    // --clock-rate or --clock-start given: the station runs on a clock of its own,
    // clockRate times faster than real time from clockStart (local time; the real
    // time of the start when invalid). Only the stand-in audio backends keep up.
    bool ownClock = false;
    int clockRate = 1;
    QDateTime clockStart;
};

// `arguments` are the words after the program name; the toolkit's own options among
// them are passed over.
PlayerCommandLine parsePlayerCommandLine(const QStringList& arguments, const QString& currentDirectory,
                                         const QString& audioFromEnvironment);

// What --help shows.
QString playerCommandLineHelp();

} // namespace zarvo
