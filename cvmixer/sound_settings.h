#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace cvmixer {

// A program to start and its arguments.
struct SettingsCommand
{
    QString program;
    QStringList arguments;
};

// The desktop's sound settings program, when one is installed: the first of the
// known ones found on the search path. `find` looks a program name up (by default in
// the search path) and gives its full path or empty.
std::optional<SettingsCommand> soundSettingsCommand(
    const std::function<QString(const QString&)>& find = {});

// The settings page a selection of ShowMultimediaSettings opens. The five selections
// are compared exactly.
enum class MultimediaPage { None, Audio, Video, Midi, CdMusic, Devices };
MultimediaPage multimediaPage(const QString& selection);

// The desktop program for a page, when one is installed: "Audio", "CD music" (the CD
// plays through the sound card) and "Devices" are the sound settings, "Video" the
// display settings, "Midi" a MIDI connection tool. Empty for None.
std::optional<SettingsCommand> multimediaSettingsCommand(MultimediaPage page,
                                                         const std::function<QString(const QString&)>& find = {});

} // namespace cvmixer
