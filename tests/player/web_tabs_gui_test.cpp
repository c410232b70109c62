#include "player/ui/web_tabs_panel.h"

#include "player/models/player_settings.h"
#include "player/services/web_tabs.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace zarvo;

#if defined(__SANITIZE_ADDRESS__)
// The browser engine's library (a system library, not built here) frees some of its
// own objects through a pointer of another size, which the sanitizer's size check
// would stop at the first page load. The check stays on in every other test program;
// this one holds only the web tabs' tests.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
// What the engine and its font lookup keep until the process ends is theirs; a leak
// of this program's own code is still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}
#endif

namespace {

// A web server on the loopback interface: every request gets a page whose title is
// the path asked for, and is counted.
class LoopbackWebServer
{
public:
    LoopbackWebServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    const QByteArray path = request.split(' ').value(1);
                    if (path == "/favicon.ico")
                        return socket->disconnectFromHost();
                    ++requests;
                    const QByteArray body = "<html><head><title>" + path + "</title></head><body>" + path
                                            + "</body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\n"
                                  "Connection: close\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString address(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QLatin1String(path));
    }
    int requests = 0;

private:
    QTcpServer server_;
};

class WebTabsGuiTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The browser engine refuses to start its sandbox as root, as test machines run.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    WebTabsGuiTest()
    {
        settings.edit([this](PlayerSettingsValues& v) {
            v.Web_tab_name[2] = QStringLiteral("News");
            v.Web_address[2] = server.address("/three");
            v.Web_address[0] = server.address("/one");
        });
        tabs.takeTabNames();
        panel.resize(640, 480);
        panel.show();
    }
    // WebBrowser(n), a browser view of the plugin.
    QWebEngineView* view(int n) const { return qobject_cast<QWebEngineView*>(panel.view(n)); }
    // The view's page finished loading the page titled `title`.
    static bool loaded(QWebEngineView* view, const char* title)
    {
        return view && QTest::qWaitFor([&] { return view->title() == QLatin1String(title); }, 30000);
    }

    LoopbackWebServer server;
    PlayerSettings settings;
    WebTabs tabs{settings};
    WebTabsPanel panel{tabs};
};

TEST_F(WebTabsGuiTest, ChoosingATabLoadsItsViewAloneAndRefreshReloadsIt)
{
    EXPECT_EQ(panel.tabStrip()->tabText(0), "Un Assigned 1");
    EXPECT_EQ(panel.tabStrip()->tabText(2), "News");
    EXPECT_EQ(panel.placeholderText(0), "") << "with the plugin a place waits blank";
    tabs.reload_web_page();
    ASSERT_TRUE(loaded(view(0), "/one")) << "the plugin's views are browser views";

    panel.tabStrip()->setCurrentIndex(2);
    ASSERT_TRUE(loaded(view(2), "/three"));
    EXPECT_TRUE(view(2)->isVisible());
    EXPECT_FALSE(view(0)->isVisible());
    EXPECT_EQ(panel.view(1), nullptr) << "tabs never chosen load nothing";
    EXPECT_EQ(server.requests, 2);

    QSignalSpy finished(view(2), &QWebEngineView::loadFinished);
    panel.refreshButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() > 0; }, 30000));
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_EQ(server.requests, 3);
    EXPECT_EQ(view(2)->url().path(), "/three");
    // The first view kept its page while hidden.
    EXPECT_EQ(view(0)->title(), "/one");
}

} // namespace
