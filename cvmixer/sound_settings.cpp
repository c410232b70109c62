/*
 * Finds a desktop settings program to start for the sound, display or MIDI settings. Each page has
 * an ordered list of candidate programs with their arguments, and firstInstalled returns the first
 * one whose name the lookup resolves. A selection string is first mapped to a page by
 * multimediaPage.
 */
#include "sound_settings.h"

#include <QStandardPaths>

namespace cvmixer {

namespace {

// The first of the known programs found, with its full path.
std::optional<SettingsCommand> firstInstalled(const QList<SettingsCommand>& known,
                                              const std::function<QString(const QString&)>& find)
{
    // An empty std::function falls back to looking the name up on the executable search path.
    const std::function<QString(const QString&)> lookUp =
        find ? find : [](const QString& name) { return QStandardPaths::findExecutable(name); };
    // List order is priority, so a later program is used only when every earlier one is not found.
    for (const SettingsCommand& command : known) {
        const QString path = lookUp(command.program);
        if (!path.isEmpty())
            return SettingsCommand{path, command.arguments};
    }
    return std::nullopt;
}

} // namespace

std::optional<SettingsCommand> soundSettingsCommand(const std::function<QString(const QString&)>& find)
{
    // The sound candidates are tried from pavucontrol down to mate-volume-control.
    return firstInstalled({{QStringLiteral("pavucontrol"), {}},
                           {QStringLiteral("pavucontrol-qt"), {}},
                           {QStringLiteral("gnome-control-center"), {QStringLiteral("sound")}},
                           {QStringLiteral("systemsettings"), {QStringLiteral("kcm_pulseaudio")}},
                           {QStringLiteral("mate-volume-control"), {}}},
                          find);
}

std::optional<SettingsCommand> multimediaSettingsCommand(MultimediaPage page,
                                                         const std::function<QString(const QString&)>& find)
{
    // Audio, CD music and Devices all share the sound list, and each other page has its own list.
    switch (page) {
    case MultimediaPage::Audio:
    case MultimediaPage::CdMusic:
    case MultimediaPage::Devices:
        return soundSettingsCommand(find);
    case MultimediaPage::Video:
        return firstInstalled({{QStringLiteral("gnome-control-center"), {QStringLiteral("display")}},
                               {QStringLiteral("systemsettings"), {QStringLiteral("kcm_kscreen")}},
                               {QStringLiteral("xfce4-display-settings"), {}},
                               {QStringLiteral("arandr"), {}},
                               {QStringLiteral("lxrandr"), {}}},
                              find);
    case MultimediaPage::Midi:
        return firstInstalled({{QStringLiteral("qjackctl"), {}}, {QStringLiteral("patchage"), {}}}, find);
    // None has no program, so it falls through to nullopt.
    case MultimediaPage::None:
        break;
    }
    return std::nullopt;
}

// The comparison is case-sensitive, so "audio" or "CD Music" map to None.
MultimediaPage multimediaPage(const QString& selection)
{
    if (selection == QLatin1String("Audio"))
        return MultimediaPage::Audio;
    if (selection == QLatin1String("Video"))
        return MultimediaPage::Video;
    if (selection == QLatin1String("Midi"))
        return MultimediaPage::Midi;
    if (selection == QLatin1String("CD music"))
        return MultimediaPage::CdMusic;
    if (selection == QLatin1String("Devices"))
        return MultimediaPage::Devices;
    return MultimediaPage::None;
}

} // namespace cvmixer
