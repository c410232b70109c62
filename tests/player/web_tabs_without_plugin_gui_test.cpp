#include "player/ui/web_browser_plugin_loader.h"
#include "player/ui/web_tabs_panel.h"

#include "player/models/player_settings.h"
#include "player/services/web_tabs.h"

#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// A player installed without the zarvo-webtabs package: the tabs are there and say how
// to get their pages; choosing or refreshing one makes no view.
TEST(WebTabsWithoutPlugin, EveryPlaceSaysHowToGetThemAndNothingIsLoaded)
{
    QTemporaryDir privateFolder;
    const WebBrowserPluginLoad none = loadWebBrowserPlugin(privateFolder.path());
    EXPECT_EQ(none.browser, nullptr);
    EXPECT_EQ(none.problem, "") << "a plugin that is not installed is no fault";

    PlayerSettings settings;
    settings.edit([](PlayerSettingsValues& v) { v.Web_address[0] = QStringLiteral("http://127.0.0.1:9/"); });
    WebTabs tabs{settings};
    WebTabsPanel panel{tabs, none};
    panel.show();
    tabs.reload_web_page();
    panel.tabStrip()->setCurrentIndex(3);
    tabs.refresh_web_page();
    for (int n = 0; n < WebTabs::kTabs; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(panel.view(n), nullptr);
        EXPECT_TRUE(panel.placeholderText(n).contains("install the zarvo-webtabs package"))
            << panel.placeholderText(n).toStdString();
    }
}

// A file at the plugin's name that is no plugin of the web tabs is named on the page,
// and the player goes on without the views.
TEST(WebTabsWithoutPlugin, AFileThatIsNotThePluginIsNamedOnThePage)
{
    QTemporaryDir privateFolder;
    {
        QFile damaged(privateFolder.filePath(kWebBrowserPluginFileName));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a shared library");
    }
    const WebBrowserPluginLoad broken = loadWebBrowserPlugin(privateFolder.path());
    EXPECT_EQ(broken.browser, nullptr);
    EXPECT_FALSE(broken.problem.isEmpty());

    PlayerSettings settings;
    WebTabs tabs{settings};
    WebTabsPanel panel{tabs, broken};
    EXPECT_TRUE(panel.placeholderText(0).startsWith("The web tabs could not be started: "))
        << panel.placeholderText(0).toStdString();
    tabs.reload_web_page();
    EXPECT_EQ(panel.view(0), nullptr);
}

} // namespace
