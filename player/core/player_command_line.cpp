#include "player/core/player_command_line.h"

#include <QDir>
#include <QFileInfo>

namespace zarvo {
namespace {

const QString kStation = QStringLiteral("station");
const QString kAudio = QStringLiteral("audio");

void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("The on-air program: two players, carts, catalogue, auto program and macros."));
    addConventionalOptions(parser);
    parser.addOption({kStation,
                      QStringLiteral("The station directory: settings, catalogue lists, logs and macros "
                                     "(default: the current directory)."),
                      QStringLiteral("DIR")});
    parser.addOption({kAudio,
                      QStringLiteral("Audio output: portaudio (default), null (silent) or file:DIR (one WAV "
                                     "file per output device). Default: AURIVO_BACKEND."),
                      QStringLiteral("BACKEND")});
    parser.addPositionalArgument(QStringLiteral("program-file"),
                                 QStringLiteral("A program list to load at start; the rest of the line is its "
                                                "name, blanks included."),
                                 QStringLiteral("[PROGRAM_FILE]"));
    // Once the program file has begun, the rest of the line is its name.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
}

} // namespace

PlayerCommandLine parsePlayerCommandLine(const QStringList& arguments, const QString& currentDirectory,
                                         const QString& audioFromEnvironment)
{
    PlayerCommandLine line;
    QCommandLineParser parser;
    describeOptions(parser);
    line.request = parseConventionally(parser, arguments, &line.error);
    if (line.request != CommandLineRequest::Run)
        return line;

    line.programFile = parser.positionalArguments().join(QLatin1Char(' '));
    const QString audio = parser.value(kAudio);
    line.audioBackend = audio.isEmpty() ? audioFromEnvironment : audio;
    const QString station = parser.value(kStation);
    const QString directory = station.isEmpty() ? currentDirectory : QDir(currentDirectory).absoluteFilePath(station);
    if (!QFileInfo(directory).isDir()) {
        line.request = CommandLineRequest::Refused;
        line.error = QStringLiteral("the station folder \"%1\" does not exist").arg(directory);
        return line;
    }
    line.stationDirectory = QDir(directory).absolutePath();
    return line;
}

QString playerCommandLineHelp()
{
    QCommandLineParser parser;
    describeOptions(parser);
    return parser.helpText();
}

} // namespace zarvo
