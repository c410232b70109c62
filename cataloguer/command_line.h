#pragma once

#include <QString>
#include <QStringList>

namespace zarvo::cataloguer {

// `Cataloguer [--station DIR] [/AUTORUN]`: what remains after the station option,
// trimmed and in capitals, is "/AUTORUN" for an unattended run.
struct CataloguerCommandLine
{
    QString stationDirectory; // absolute, with a trailing "/"
    bool autorun = false;
};

// `arguments` without the program name; `currentDirectory` is the station when none is given.
CataloguerCommandLine parseCommandLine(const QStringList& arguments, const QString& currentDirectory);

} // namespace zarvo::cataloguer
