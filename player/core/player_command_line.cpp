#include "player/core/player_command_line.h"

#include <QDir>
#include <QFileInfo>

namespace zarvo {
namespace {

// Takes the value of `--name VALUE` or `--name=VALUE` at `index`; false when the
// word is not that option.
bool takeOption(const QStringList& words, qsizetype& index, const QString& name, QString* value, QString* error)
{
    const QString& word = words[index];
    if (word.startsWith(name + QLatin1Char('='))) {
        *value = word.mid(name.size() + 1);
        return true;
    }
    if (word != name)
        return false;
    if (index + 1 >= words.size()) {
        *error = QStringLiteral("%1 needs a value").arg(name);
        return true;
    }
    *value = words[++index];
    return true;
}

} // namespace

PlayerCommandLine parsePlayerCommandLine(const QStringList& arguments, const QString& currentDirectory,
                                         const QString& audioFromEnvironment)
{
    PlayerCommandLine line;
    QString station;
    QString audio;
    QStringList programWords;
    for (qsizetype i = 0; i < arguments.size() && line.error.isEmpty(); ++i) {
        if (!programWords.isEmpty()) {
            programWords.append(arguments[i]);
            continue;
        }
        if (takeOption(arguments, i, QStringLiteral("--station"), &station, &line.error) ||
            takeOption(arguments, i, QStringLiteral("--audio"), &audio, &line.error))
            continue;
        if (arguments[i].startsWith(QLatin1String("--"))) {
            line.error = QStringLiteral("unknown option %1").arg(arguments[i]);
            break;
        }
        programWords.append(arguments[i]);
    }
    if (!line.error.isEmpty())
        return line;

    line.programFile = programWords.join(QLatin1Char(' '));
    line.audioBackend = audio.isEmpty() ? audioFromEnvironment : audio;
    const QString directory = station.isEmpty() ? currentDirectory : QDir(currentDirectory).absoluteFilePath(station);
    if (!QFileInfo(directory).isDir()) {
        line.error = QStringLiteral("the station folder \"%1\" does not exist").arg(directory);
        return line;
    }
    line.stationDirectory = QDir(directory).absolutePath();
    return line;
}

} // namespace zarvo
