/*
 * File names the Cataloguer uses, and the message shown when it cannot find the player settings
 * file.
 */
#pragma once

#include <QString>

namespace zarvo::cataloguer {

inline const QString kPlayerIniName = QStringLiteral("player.ini");
inline const QString kErrorLogName = QStringLiteral("Errors Encountered Cataloguer.txt");
inline const QString kCantStartMessage = QStringLiteral("Can't Find Player.ini Can't Start");

} // namespace zarvo::cataloguer
