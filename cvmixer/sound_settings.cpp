#include "sound_settings.h"

#include <QStandardPaths>

namespace cvmixer {

std::optional<SettingsCommand> soundSettingsCommand(const std::function<QString(const QString&)>& find)
{
    const std::function<QString(const QString&)> lookUp =
        find ? find : [](const QString& name) { return QStandardPaths::findExecutable(name); };
    const SettingsCommand known[] = {
        {QStringLiteral("pavucontrol"), {}},
        {QStringLiteral("pavucontrol-qt"), {}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("sound")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_pulseaudio")}},
        {QStringLiteral("mate-volume-control"), {}},
    };
    for (const SettingsCommand& command : known) {
        const QString path = lookUp(command.program);
        if (!path.isEmpty())
            return SettingsCommand{path, command.arguments};
    }
    return std::nullopt;
}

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
