#pragma once

#include "player/ui/web_browser_plugin_loader.h"

#include <QWidget>

#include <array>

class QPushButton;
class QStackedLayout;
class QTabBar;

namespace zarvo {

class WebTabs;

// internet_frame: the tab strip Web_tab_strip, "Refresh Page" and the five browser
// views WebBrowser(0) to WebBrowser(4), stacked at one place. The views come from the
// web tabs' plugin; without it each place says how to get them.
class WebTabsPanel : public QWidget
{
    Q_OBJECT
public:
    // The plugin from the suite's private library folder, when it is installed.
    explicit WebTabsPanel(WebTabs& tabs, QWidget* parent = nullptr);
    WebTabsPanel(WebTabs& tabs, const WebBrowserPluginLoad& browser, QWidget* parent = nullptr);

    QTabBar* tabStrip() const { return tabStrip_; }
    QPushButton* refreshButton() const { return refresh_; }
    // WebBrowser(n); null until the view is first navigated, and always without the plugin.
    QWidget* view(int n) const { return views_[size_t(n)]; }
    // What a place shows while it has no view: blank, or how to get the web tabs.
    QString placeholderText(int n) const;

private:
    void follow();
    QWidget* ensureView(int n);

    WebTabs& tabs_;
    WebBrowserPlugin* browser_;
    QTabBar* tabStrip_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    std::array<QWidget*, 5> views_{};
};

} // namespace zarvo
