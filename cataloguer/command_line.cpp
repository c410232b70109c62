#include "command_line.h"

#include "common/station_path.h"

#include <QDir>

namespace zarvo::cataloguer {

CataloguerCommandLine parseCommandLine(const QStringList& arguments, const QString& currentDirectory)
{
    CataloguerCommandLine result;
    QString station = currentDirectory;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--station") && i + 1 < arguments.size())
            station = arguments[++i];
        else
            rest.append(arguments[i]);
    }
    result.stationDirectory = withTrailingSlash(QDir::cleanPath(QDir(currentDirectory).absoluteFilePath(station)));
    result.autorun = rest.join(QLatin1Char(' ')).trimmed().toUpper() == QLatin1String("/AUTORUN");
    return result;
}

} // namespace zarvo::cataloguer
