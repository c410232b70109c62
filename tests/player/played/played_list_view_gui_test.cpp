/*
 * Checks that the played list view shows a time and a file column for each play and scrolls to
 * keep the newest row in sight. It also checks that the model's removeAt and clear shrink the
 * list.
 */
#include "player/played/played_list_model.h"
#include "player/ui/played/played_list_view.h"

#include "common/day_number.h"

#include <QHeaderView>

#include <gtest/gtest.h>

using namespace zarvo;

TEST(PlayedListView, ShowsThePlaysAndKeepsTheNewestInSight)
{
    PlayedListModel model;
    PlayedListView view(model);
    view.resize(500, 120);
    view.show();

    const double first = dayNumberFromDateTime(QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7)));
    // Day numbers count days, so i / 1440 adds i minutes. Fifty rows overflow the 120-pixel view.
    for (int i = 0; i < 50; ++i)
        model.append({QStringLiteral("Rock\\song %1.mp3").arg(i), first + i / 1440.0});

    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Time Played"));
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("12-12-26  09:05:07"));
    EXPECT_EQ(model.index(49, 1).data().toString(), QStringLiteral("Rock\\song 49.mp3"));
    // After the appends, the last row lies in the viewport and the first has scrolled out.
    const QRect last = view.visualRect(model.index(49, 0));
    EXPECT_TRUE(view.viewport()->rect().intersects(last)) << last.y();
    EXPECT_FALSE(view.viewport()->rect().intersects(view.visualRect(model.index(0, 0))));

    model.removeAt(0);
    EXPECT_EQ(model.rowCount(), 49);
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}
