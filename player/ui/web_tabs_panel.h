#pragma once

#include <QWidget>

#include <array>

class QPushButton;
class QStackedLayout;
class QTabBar;
class QWebEngineView;

namespace zarvo {

class WebTabs;

// internet_frame: the tab strip Web_tab_strip, "Refresh Page" and the five browser
// views WebBrowser(0) to WebBrowser(4), stacked at one place.
class WebTabsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit WebTabsPanel(WebTabs& tabs, QWidget* parent = nullptr);

    QTabBar* tabStrip() const { return tabStrip_; }
    QPushButton* refreshButton() const { return refresh_; }
    // WebBrowser(n); null until the view is first navigated.
    QWebEngineView* view(int n) const { return views_[size_t(n)]; }

private:
    void follow();
    QWebEngineView* ensureView(int n);

    WebTabs& tabs_;
    QTabBar* tabStrip_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    std::array<QWebEngineView*, 5> views_{};
};

} // namespace zarvo
