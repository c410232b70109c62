#pragma once

#include <QString>
#include <QStringList>

namespace zarvo {

// ZarvoPlayer [--station DIR] [--audio BACKEND] [PROGRAM_FILE]
struct PlayerCommandLine
{
    QString stationDirectory;  // absolute; the current directory when not given
    QString audioBackend;      // --audio, else AURIVO_BACKEND, else empty
    QString programFile;       // the rest of the line, words joined by blanks
    QString error;             // set when the line cannot be used
};

// `arguments` are the words after the program name, with the toolkit's own options
// already taken out.
PlayerCommandLine parsePlayerCommandLine(const QStringList& arguments, const QString& currentDirectory,
                                         const QString& audioFromEnvironment);

} // namespace zarvo
