#pragma once

#include "common/command_line_conventions.h"

#include <QString>
#include <QStringList>

namespace zarvo {

// ZarvoPlayer [--station DIR] [--audio BACKEND] [PROGRAM_FILE]
struct PlayerCommandLine
{
    CommandLineRequest request = CommandLineRequest::Run;
    QString stationDirectory;  // absolute; the current directory when not given
    QString audioBackend;      // --audio, else AURIVO_BACKEND, else empty
    QString programFile;       // the rest of the line, words joined by blanks
    QString error;             // set when the line is refused
};

// `arguments` are the words after the program name; the toolkit's own options among
// them are passed over.
PlayerCommandLine parsePlayerCommandLine(const QStringList& arguments, const QString& currentDirectory,
                                         const QString& audioFromEnvironment);

// What --help shows.
QString playerCommandLineHelp();

} // namespace zarvo
