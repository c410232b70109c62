/*
 * Tests WebTabs over PlayerSettings. Captions and addresses are copied from the settings only when
 * read: takeTabNames reads the names and a tab click reads the address. Clicking a tab shows that
 * view alone and emits navigate with its index and address, while refresh_web_page emits refresh
 * for the selected tab. The last test drives the same object through a Station, where Form_Load
 * loads the first tab and choosing the Internet lower frame by macro emits refresh without a new
 * navigate.
 */
#include "player/services/web_tabs.h"

#include "player/core/station.h"
#include "player/macros/macro_interpreter.h"
#include "temp_station.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

TEST(WebTabs, CaptionsComeFromTheSettingsWhenRead)
{
    PlayerSettings settings;
    WebTabs tabs(settings);
    // With no names set, tab n reads "Un Assigned" followed by n+1, so index 0 shows "Un Assigned
    // 1".
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(tabs.captions()[size_t(n)], QStringLiteral("Un Assigned %1").arg(n + 1));
    settings.edit([](PlayerSettingsValues& v) { v.Web_tab_name[1] = QStringLiteral("Traffic"); });
    EXPECT_EQ(tabs.captions()[1], "Un Assigned 2") << "a name takes effect when the settings are next read";
    tabs.takeTabNames();
    EXPECT_EQ(tabs.captions()[1], "Traffic");
    EXPECT_EQ(tabs.captions()[0], "Un Assigned 1");
}

TEST(WebTabs, ChoosingATabShowsAndNavigatesItsViewAlone)
{
    PlayerSettings settings;
    settings.edit([](PlayerSettingsValues& v) {
        v.Web_address[0] = QStringLiteral("http://weather.example/");
        v.Web_address[2] = QStringLiteral("http://news.example/");
    });
    WebTabs tabs(settings);
    QSignalSpy navigated(&tabs, &WebTabs::navigate);
    QSignalSpy refreshed(&tabs, &WebTabs::refresh);
    tabs.Web_tab_strip_Click(2);
    for (int view = 0; view < 5; ++view)
        EXPECT_EQ(tabs.viewVisible(view), view == 2) << view;
    ASSERT_EQ(navigated.size(), 1);
    EXPECT_EQ(navigated[0][0].toInt(), 2);
    EXPECT_EQ(navigated[0][1].toString(), "http://news.example/");
    // An address changed in the dialog is taken at the next tab change.
    settings.edit([](PlayerSettingsValues& v) { v.Web_address[2] = QString(); });
    // refresh carries only the tab index, and the emptied address is not read here.
    tabs.refresh_web_page();
    ASSERT_EQ(refreshed.size(), 1);
    EXPECT_EQ(refreshed[0][0].toInt(), 2);
    EXPECT_EQ(navigated.size(), 1);
    tabs.Web_tab_strip_Click(2);
    ASSERT_EQ(navigated.size(), 2);
    EXPECT_EQ(navigated[1][1].toString(), "") << "an empty address goes to the view unchanged";
    // Index 7 lies beyond the five tabs and leaves the selection at 2.
    tabs.Web_tab_strip_Click(7);
    EXPECT_EQ(tabs.selectedTab(), 2);
}

TEST(WebTabs, TheInternetPageRefreshesWhenChosenAndLoadsAtStartUp)
{
    TempStation dir;
    // The ini text uses CR LF line ends and index 0 keys for the first tab.
    dir.write("player.ini", "WEB_ADDRESS_NO_0=http://studio.example/\r\nWEB_TAB_NO_0=Studio\r\n");
    ManualClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)));
    Station station(dir.path(), clock);
    QSignalSpy navigated(&station.webTabs(), &WebTabs::navigate);
    QSignalSpy refreshed(&station.webTabs(), &WebTabs::refresh);
    station.Form_Load();
    EXPECT_EQ(station.webTabs().captions()[0], "Studio");
    ASSERT_EQ(navigated.size(), 1);
    EXPECT_EQ(navigated[0][1].toString(), "http://studio.example/");
    EXPECT_EQ(refreshed.size(), 0);

    station.macros().Run_Macro_command(QStringLiteral("*Select*Internet*"));
    EXPECT_EQ(station.window().visibleLowerFrame(), LowerFrame::Internet);
    EXPECT_EQ(refreshed.size(), 1);
    EXPECT_EQ(navigated.size(), 1) << "choosing the page refreshes without navigating again";
    station.macros().Run_Macro_command(QStringLiteral("*Select*Carts*"));
    station.macros().Run_Macro_command(QStringLiteral("*Select*Internet*"));
    EXPECT_EQ(refreshed.size(), 2);
}

} // namespace
