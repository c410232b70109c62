/*
 * Parses the Cataloguer's command line, using the same option description for parsing and for the
 * help text. Only a Run request goes on to resolve the station directory and detect /AUTORUN.
 */
#include "command_line.h"

#include "common/station_path.h"

#include <QDir>

namespace zarvo::cataloguer {
namespace {

const QString kStation = QStringLiteral("station");

// Shared by parseCommandLine and cataloguerCommandLineHelp, so the help always describes exactly
// the options that are parsed.
void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Keeps an information file beside every audio file of the station's catalogue\n"
                       "directories and writes the catalogue and its listing."));
    addConventionalOptions(parser);
    parser.addOption({kStation,
                      QStringLiteral("The station directory holding player.ini and the error log "
                                     "(default: the current directory)."),
                      QStringLiteral("DIR")});
    parser.addPositionalArgument(QStringLiteral("/AUTORUN"),
                                 QStringLiteral("Build every catalogue without a window, report on the "
                                                "standard streams and in the error log, and exit."),
                                 QStringLiteral("[/AUTORUN]"));
}

} // namespace

CataloguerCommandLine parseCommandLine(const QStringList& arguments, const QString& currentDirectory)
{
    CataloguerCommandLine result;
    QCommandLineParser parser;
    describeOptions(parser);
    result.request = parseConventionally(parser, arguments, &result.error);
    // Help, version or error requests return here, leaving stationDirectory empty and autorun
    // false.
    if (result.request != CommandLineRequest::Run)
        return result;
    const QString station = parser.isSet(kStation) ? parser.value(kStation) : currentDirectory;
    // A relative --station is taken from `currentDirectory`, cleaned, and given a trailing "/".
    result.stationDirectory = withTrailingSlash(QDir::cleanPath(QDir(currentDirectory).absoluteFilePath(station)));
    const QString rest = parser.positionalArguments().join(QLatin1Char(' '));
    // All positional words are joined first, so "/autorun" counts but "/AUTORUN now" does not.
    result.autorun = rest.trimmed().toUpper() == QLatin1String("/AUTORUN");
    return result;
}

QString cataloguerCommandLineHelp()
{
    QCommandLineParser parser;
    describeOptions(parser);
    return parser.helpText();
}

} // namespace zarvo::cataloguer
