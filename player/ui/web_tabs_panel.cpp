#include "player/ui/web_tabs_panel.h"

#include "player/services/web_tabs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTabBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace zarvo {

WebTabsPanel::WebTabsPanel(WebTabs& tabs, QWidget* parent) : QWidget(parent), tabs_(tabs)
{
    static_assert(WebTabs::kTabs == 5);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout();
    tabStrip_ = new QTabBar(this);
    tabStrip_->setObjectName(QStringLiteral("Web_tab_strip"));
    for (const QString& caption : tabs_.captions())
        tabStrip_->addTab(caption);
    refresh_ = new QPushButton(QStringLiteral("Refresh Page"), this);
    refresh_->setObjectName(QStringLiteral("Web_Refresh_Page"));
    top->addWidget(tabStrip_, 1);
    top->addWidget(refresh_);
    layout->addLayout(top);
    stack_ = new QStackedLayout();
    // Each place holds a blank page until its view is first needed: a browser view
    // starts a browser engine, which a station that uses no web tab never pays for.
    for (int n = 0; n < WebTabs::kTabs; ++n) {
        auto* blank = new QWidget(this);
        blank->setObjectName(QStringLiteral("WebBrowser_blank_%1").arg(n));
        stack_->addWidget(blank);
    }
    layout->addLayout(stack_, 1);

    connect(tabStrip_, &QTabBar::currentChanged, &tabs_, &WebTabs::Web_tab_strip_Click);
    connect(refresh_, &QPushButton::clicked, &tabs_, &WebTabs::refresh_web_page);
    connect(&tabs_, &WebTabs::changed, this, &WebTabsPanel::follow);
    connect(&tabs_, &WebTabs::navigate, this, [this](int n, const QString& address) {
        // An empty address on a view never used leaves its blank page as it is.
        if (address.isEmpty() && !views_[size_t(n)])
            return;
        // A page that cannot load is the view's to show; an empty address goes as it is.
        ensureView(n)->load(address.isEmpty() ? QUrl() : QUrl::fromUserInput(address));
    });
    connect(&tabs_, &WebTabs::refresh, this, [this](int n) {
        if (views_[size_t(n)])
            views_[size_t(n)]->reload();
    });
    follow();
}

QWebEngineView* WebTabsPanel::ensureView(int n)
{
    QWebEngineView*& view = views_[size_t(n)];
    if (!view) {
        view = new QWebEngineView(this);
        view->setObjectName(QStringLiteral("WebBrowser_%1").arg(n));
        QWidget* blank = stack_->widget(n);
        stack_->insertWidget(n, view);
        stack_->removeWidget(blank);
        blank->deleteLater();
        stack_->setCurrentIndex(tabs_.selectedTab());
    }
    return view;
}

void WebTabsPanel::follow()
{
    const QSignalBlocker blocker(tabStrip_);
    for (int n = 0; n < WebTabs::kTabs; ++n)
        tabStrip_->setTabText(n, tabs_.captions()[size_t(n)]);
    tabStrip_->setCurrentIndex(tabs_.selectedTab());
    stack_->setCurrentIndex(tabs_.selectedTab());
}

} // namespace zarvo
