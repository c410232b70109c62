#pragma once

#include "player/models/player_settings.h"

#include <QString>
#include <QStringList>

namespace zarvo {

class ErrorLog;

// The device names the sound system offers, so a setting can only select one that
// exists. An empty list accepts any name (the lists are not known yet).
struct KnownDevices
{
    QStringList outputs;
    QStringList inputs;
};

inline const QString kSettingsFileName = QStringLiteral("player.ini");
inline const QString kCantSaveConfigMessage = QStringLiteral("Can't Save config");
inline const QString kDefaultFilePattern = QStringLiteral("*.wav;*.mp3;*.avi;*.mpeg;*.prg;*.wma;*.prg;*.fil;*.mac");

// The file a new station starts with. The music directories point at the station's
// own "music/" folder (absolute, with a trailing "/").
QStringList defaultSettingsLines(const QString& stationDirectory);

// Fills `settings` from the file at `path`, creating the default file first when
// there is none. Keys the file does not name keep their initial values. A value that
// cannot be taken is written to `errorLog` and reading goes on; a file that cannot be
// created or opened raises RoutineError for the caller's trap.
void Read_config_file(PlayerSettings& settings, const QString& path, const KnownDevices& devices,
                      const ErrorLog& errorLog);

// The lines "player.ini" holds for these values, in the order the file keeps them.
// Passwords are written as they are held, so hash them first (Save_config_file does).
QStringList settingsFileLines(const PlayerSettingsValues& values);

// Rewrites the whole file from the current values. The new file replaces the old one
// only when complete. Before writing, a fade time of 0 or less becomes "5", a
// cross-fade of 0 becomes "97" and plain passwords are hashed, in `settings` too.
// On failure the reason is logged and returned in `error`; the caller tells the
// operator (kCantSaveConfigMessage).
bool Save_config_file(PlayerSettings& settings, const QString& path, const ErrorLog& errorLog,
                      QString* error = nullptr);

// The file browser pattern from the extension list: "*.mp3;*.wav"; the default
// pattern when the list holds no extension.
QString read_file_extensions(const QStringList& extensions);

} // namespace zarvo
