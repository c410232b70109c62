/*
 * Holds the fixed list of window skins and keeps the chosen skin's index in the program's
 * QSettings store. Each skin after the first is one style sheet built from five colours. The index
 * read back is checked against the list size before use.
 */
#include "player/models/skins.h"

namespace zarvo {
namespace {

// The skins colour frames, buttons and tabs only: the players' rows, the carts and
// the log cells keep the colours the station's colour settings give them.
QString sheet(const char* window, const char* button, const char* buttonBorder, const char* tab, const char* tabSelected)
{
    // %3 serves as the border of buttons, tabs and group boxes and as the fill of a pressed
    // button, so one colour ties them together.
    return QStringLiteral("QMainWindow, QDialog { background-color: %1; }"
                          "QPushButton { background-color: %2; border: 1px solid %3; border-radius: 3px;"
                          " padding: 2px 6px; }"
                          "QPushButton:pressed { background-color: %3; }"
                          "QPushButton:disabled { color: #8a8a8a; }"
                          "QTabBar::tab { background: %4; border: 1px solid %3; padding: 3px 8px; }"
                          "QTabBar::tab:selected { background: %5; }"
                          "QGroupBox { border: 1px solid %3; border-radius: 3px; margin-top: 8px; padding-top: 4px; }"
                          "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }")
        .arg(QLatin1String(window), QLatin1String(button), QLatin1String(buttonBorder), QLatin1String(tab),
             QLatin1String(tabSelected));
}

} // namespace

const QList<Skin>& skins()
{
    // Built once, on the first call; the first entry's empty sheet stands for the system's own
    // look.
    static const QList<Skin> list{
        {QStringLiteral("Standard"), QString()},
        {QStringLiteral("Studio Blue"), sheet("#dde7f3", "#c5d6ec", "#7d98bd", "#cad9ee", "#f2f6fb")},
        {QStringLiteral("Warm Grey"), sheet("#e9e5df", "#d8d1c6", "#9b9184", "#ddd6cc", "#f6f3ef")},
        {QStringLiteral("Mint"), sheet("#dff0e6", "#c4e3d0", "#78a98a", "#cfe8d8", "#f2faf5")},
    };
    return list;
}

int savedSkinIndex(const QSettings& store, int skinCount)
{
    bool number = false;
    // Read as text and trimmed, so " 2 " still counts. An empty or non-numeric value falls back to
    // 0, and so does 4 when there are four skins.
    const int index = store.value(kCurrentSkinKey).toString().trimmed().toInt(&number);
    return number && index >= 0 && index < skinCount ? index : 0;
}

void saveSkinIndex(QSettings& store, int index)
{
    store.setValue(kCurrentSkinKey, index);
}

} // namespace zarvo
