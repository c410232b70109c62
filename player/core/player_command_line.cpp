#include "player/core/player_command_line.h"

#include "aurivo/output/backend_factory.h"

#include <QDir>
#include <QFileInfo>

namespace zarvo {
namespace {

// These option names are used both to declare the options and to read them back, so each pair
// stays in step.
const QString kStation = QStringLiteral("station");
const QString kAudio = QStringLiteral("audio");
const QString kClockRate = QStringLiteral("clock-rate");
const QString kClockStart = QStringLiteral("clock-start");
const QString kClockStartFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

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
    parser.addOption({kClockRate,
                      QStringLiteral("Run the station clock, its timers, macro waits, logs, reports and the "
                                     "audio N times faster (1 to %1), for trying a day out; only with the "
                                     "null or file:DIR audio backend.")
                          .arg(kMostClockRate),
                      QStringLiteral("N")});
    parser.addOption({kClockStart,
                      QStringLiteral("The station clock starts at this local time, \"YYYY-MM-DD hh:mm:ss\" "
                                     "(default: now); only with the null or file:DIR audio backend."),
                      QStringLiteral("MOMENT")});
    // Because of the mode set just after, words that look like options but follow the first
    // positional word stay part of the file name.
    parser.addPositionalArgument(QStringLiteral("program-file"),
                                 QStringLiteral("A program list to load at start; the rest of the line is its "
                                                "name, blanks included."),
                                 QStringLiteral("[PROGRAM_FILE]"));
    // Once the program file has begun, the rest of the line is its name.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
}

// --clock-rate and --clock-start into `line`; false with `line.error` set when either
// cannot be used.
bool readClockOptions(const QCommandLineParser& parser, PlayerCommandLine& line)
{
    // Either option alone switches to the station's own clock; an unset rate keeps its default of
    // 1.
    line.ownClock = parser.isSet(kClockRate) || parser.isSet(kClockStart);
    if (!line.ownClock)
        return true;
    if (parser.isSet(kClockRate)) {
        const QString text = parser.value(kClockRate);
        bool number = false;
        // "  30 " reads as 30, while "0", "241" or "2.5" are refused with the range in the
        // message.
        line.clockRate = text.trimmed().toInt(&number);
        if (!number || line.clockRate < 1 || line.clockRate > kMostClockRate) {
            line.error = QStringLiteral("the clock rate \"%1\" is not a whole number from 1 to %2")
                             .arg(text)
                             .arg(kMostClockRate);
            return false;
        }
    }
    if (parser.isSet(kClockStart)) {
        const QString text = parser.value(kClockStart);
        // The text must match the fixed format exactly, after trimming; anything else leaves
        // clockStart invalid and refuses the line.
        line.clockStart = QDateTime::fromString(text.trimmed(), kClockStartFormat);
        if (!line.clockStart.isValid()) {
            line.error = QStringLiteral("the clock start \"%1\" is not a local time of the form "
                                        "\"YYYY-MM-DD hh:mm:ss\"")
                             .arg(text);
            return false;
        }
    }
    // A sound card plays at its own pace: a station clock that runs ahead of it would
    // cut every track short.
    if (!aurivo::namesStandInBackend(line.audioBackend)) {
        // An empty backend is reported as portaudio, the backend used when nothing was named.
        line.error = QStringLiteral("--clock-rate and --clock-start need the null or file:DIR audio backend, "
                                    "not \"%1\"")
                         .arg(line.audioBackend.isEmpty() ? QStringLiteral("portaudio") : line.audioBackend);
        return false;
    }
    return true;
}

} // namespace

PlayerCommandLine parsePlayerCommandLine(const QStringList& arguments, const QString& currentDirectory,
                                         const QString& audioFromEnvironment)
{
    PlayerCommandLine line;
    QCommandLineParser parser;
    describeOptions(parser);
    // Any request other than Run returns at once, before the station folder is looked at.
    line.request = parseConventionally(parser, arguments, &line.error);
    if (line.request != CommandLineRequest::Run)
        return line;

    // The shell has already split the words, so ["My", "Show.lst"] becomes "My Show.lst", and runs
    // of blanks collapse to one.
    line.programFile = parser.positionalArguments().join(QLatin1Char(' '));
    const QString audio = parser.value(kAudio);
    // An explicit --audio, even one naming the default, wins over the environment value.
    line.audioBackend = audio.isEmpty() ? audioFromEnvironment : audio;
    const QString station = parser.value(kStation);
    // A relative station is resolved against currentDirectory (for example "radio" under "/srv"
    // gives "/srv/radio"); an absolute one is used as it stands.
    const QString directory = station.isEmpty() ? currentDirectory : QDir(currentDirectory).absoluteFilePath(station);
    if (!QFileInfo(directory).isDir()) {
        line.request = CommandLineRequest::Refused;
        line.error = QStringLiteral("the station folder \"%1\" does not exist").arg(directory);
        return line;
    }
    // absolutePath also normalises the path, so "a/../b" forms give a clean absolute folder.
    line.stationDirectory = QDir(directory).absolutePath();
    // This must come after audioBackend is set, because the clock check reads it.
    if (!readClockOptions(parser, line)) {
        line.request = CommandLineRequest::Refused;
        // A refused line never claims its own clock, though clockRate may still hold a parsed
        // value.
        line.ownClock = false;
    }
    return line;
}

QString playerCommandLineHelp()
{
    // A fresh parser is used, so help does not depend on any earlier parse.
    QCommandLineParser parser;
    describeOptions(parser);
    return parser.helpText();
}

} // namespace zarvo
