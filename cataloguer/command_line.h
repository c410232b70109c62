#pragma once

#include "common/command_line_conventions.h"

#include <QString>
#include <QStringList>

namespace zarvo::cataloguer {

// `Cataloguer [--station DIR] [/AUTORUN]`: what remains after the options, trimmed
// and in capitals, is "/AUTORUN" for an unattended run.
struct CataloguerCommandLine
{
    CommandLineRequest request = CommandLineRequest::Run;
    QString stationDirectory; // absolute, with a trailing "/"
    bool autorun = false;
    QString error;            // set when the line is refused
};

// `arguments` without the program name; `currentDirectory` is the station when none is
// given. The toolkit's own options among them are passed over.
CataloguerCommandLine parseCommandLine(const QStringList& arguments, const QString& currentDirectory);

// What --help shows.
QString cataloguerCommandLineHelp();

} // namespace zarvo::cataloguer
