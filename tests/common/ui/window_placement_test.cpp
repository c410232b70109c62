/*
 * Checks visibleWindowPosition. A remembered position is kept only while the window's title bar
 * lands on one of the screens. Otherwise the window is centred on the first screen, which is taken
 * as the primary, or placed at that screen's corner when it does not fit.
 */
#include "common/ui/window_placement.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zarvo;

TEST(WindowPlacement, AWindowOpensWhereItWasWhileItsTitleBarIsOnAScreenElseOnThePrimaryOne)
{
    // A laptop screen with a panel at its foot, and a second screen on its right.
    const QList<QRect> screens{QRect(0, 0, 1280, 770), QRect(1280, 0, 1920, 1050)};
    const QSize window(1024, 755);
    // The centre on the first screen: (1280 - 1024) / 2 = 128 and (770 - 755) / 2 = 7, the half
    // pixel dropped.
    const QPoint centred(128, 7);
    struct Case
    {
        const char* name;
        std::optional<QPoint> remembered;
        QSize size;
        QPoint expected;
    };
    // Only the remembered corner decides. A window spilling across screens or past their foot
    // stays where it was. A corner above the screens, on no screen, or too near the foot of the
    // first screen for a title bar is moved. A window larger than the screen goes to the screen's
    // top-left corner.
    const Case cases[] = {
        {"on the primary screen", QPoint(100, 10), window, QPoint(100, 10)},
        {"on the second screen", QPoint(1500, 100), window, QPoint(1500, 100)},
        {"across both screens", QPoint(1200, 100), window, QPoint(1200, 100)},
        {"the rest of the window off the screens", QPoint(1000, 700), window, QPoint(1000, 700)},
        {"nothing remembered", std::nullopt, window, centred},
        {"title bar above the screens", QPoint(-4, -4), window, centred},
        {"a screen that is gone", QPoint(3400, 200), window, centred},
        {"under the primary screen's panel", QPoint(100, 760), window, centred},
        {"too big to centre", std::nullopt, QSize(1400, 900), QPoint(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visibleWindowPosition(c.remembered, c.size, screens), c.expected) << c.name;

    // The primary screen need not start at the origin.
    EXPECT_EQ(visibleWindowPosition(std::nullopt, QSize(200, 100), {QRect(-1920, 30, 1920, 1050)}),
              QPoint(-1920 + 860, 30 + 475));
}
