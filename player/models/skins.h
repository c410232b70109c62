#pragma once

#include <QList>
#include <QSettings>
#include <QString>

namespace zarvo {

// A named look for the windows: a Qt style sheet. The first skin is the default, the
// system's own look.
struct Skin
{
    QString name;
    QString styleSheet;
};

const QList<Skin>& skins();

// The user setting that remembers the chosen skin: "CurrentSkin" in section "General"
// of the program's own store.
inline const QString kCurrentSkinKey = QStringLiteral("General/CurrentSkin");

// The saved skin's list index when it is a whole number within the list, else 0.
int savedSkinIndex(const QSettings& store, int skinCount);
void saveSkinIndex(QSettings& store, int index);

} // namespace zarvo
