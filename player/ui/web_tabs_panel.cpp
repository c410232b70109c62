/*
 * Shows the five web tabs of WebTabs as a tab strip, a "Refresh Page" button and a stack with one
 * page per tab. Each page starts as a label with placeholder text, and a tab's first navigation
 * with an address replaces it with a browser view from the plugin. Tab clicks and the button go to
 * WebTabs; its changed, navigate and refresh signals drive the panel back, and follow() copies the
 * captions and the selected tab. Without a plugin, the labels tell the operator whether it is not
 * installed or failed to start.
 */
#include "player/ui/web_tabs_panel.h"

#include "player/services/web_tabs.h"
#include "player/ui/web_browser_plugin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTabBar>
#include <QUrl>
#include <QVBoxLayout>

namespace zarvo {

namespace {

// The placeholder is empty when the plugin loaded, an install hint when it is simply absent, and
// the loader's problem otherwise.
QString placeholderFor(const WebBrowserPluginLoad& browser)
{
    if (browser.browser)
        return QString();
    if (browser.problem.isEmpty())
        return QStringLiteral("The web tabs are not installed. To show web pages here, install the "
                              "zarvo-webtabs package (sudo apt install zarvo-webtabs) and start ZarvoPlayer again.");
    return QStringLiteral("The web tabs could not be started: ") + browser.problem;
}

} // namespace

// Looks for the plugin in the default private library folder.
WebTabsPanel::WebTabsPanel(WebTabs& tabs, QWidget* parent) : WebTabsPanel(tabs, loadWebBrowserPlugin(), parent) {}

WebTabsPanel::WebTabsPanel(WebTabs& tabs, const WebBrowserPluginLoad& browser, QWidget* parent)
    : QWidget(parent), tabs_(tabs), browser_(browser.browser)
{
    // The stack's indices, the blank pages and views_ all assume exactly five tabs.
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
    const QString placeholder = placeholderFor(browser);
    for (int n = 0; n < WebTabs::kTabs; ++n) {
        auto* blank = new QLabel(placeholder, this);
        blank->setObjectName(QStringLiteral("WebBrowser_blank_%1").arg(n));
        blank->setWordWrap(true);
        blank->setAlignment(Qt::AlignCenter);
        stack_->addWidget(blank);
    }
    layout->addLayout(stack_, 1);

    // The strip's index goes straight to WebTabs as the tab number.
    connect(tabStrip_, &QTabBar::currentChanged, &tabs_, &WebTabs::Web_tab_strip_Click);
    connect(refresh_, &QPushButton::clicked, &tabs_, &WebTabs::refresh_web_page);
    connect(&tabs_, &WebTabs::changed, this, &WebTabsPanel::follow);
    connect(&tabs_, &WebTabs::navigate, this, [this](int n, const QString& address) {
        // An empty address on a view never used leaves its blank page as it is.
        if (!browser_ || (address.isEmpty() && !views_[size_t(n)]))
            return;
        // A page that cannot load is the view's to show; an empty address goes as it is.
        browser_->load(ensureView(n), address.isEmpty() ? QUrl() : QUrl::fromUserInput(address));
    });
    // Views exist only after a plugin loaded, so browser_ is set whenever a view is found; a tab
    // never loaded has nothing to reload.
    connect(&tabs_, &WebTabs::refresh, this, [this](int n) {
        if (views_[size_t(n)])
            browser_->reload(views_[size_t(n)]);
    });
    // Brings the captions and the selected tab in line with WebTabs before any change arrives.
    follow();
}

QString WebTabsPanel::placeholderText(int n) const
{
    // Returns an empty text when no blank page of that number remains.
    const auto* label = findChild<QLabel*>(QStringLiteral("WebBrowser_blank_%1").arg(n));
    return label ? label->text() : QString();
}

QWidget* WebTabsPanel::ensureView(int n)
{
    // A reference into views_, so assigning the new view also stores it.
    QWidget*& view = views_[size_t(n)];
    if (!view) {
        view = browser_->createView(this);
        view->setObjectName(QStringLiteral("WebBrowser_%1").arg(n));
        QWidget* blank = stack_->widget(n);
        // Inserting at n pushes the blank to n+1, and removing it closes the gap: for n = 2 the
        // view ends at index 2 with five pages again.
        stack_->insertWidget(n, view);
        stack_->removeWidget(blank);
        blank->deleteLater();
        // Inserting and removing can move the stack's current page, so it is set back to the
        // selected tab.
        stack_->setCurrentIndex(tabs_.selectedTab());
    }
    return view;
}

void WebTabsPanel::follow()
{
    // Blocking the strip keeps setCurrentIndex from reporting the tab back to WebTabs as a click.
    const QSignalBlocker blocker(tabStrip_);
    for (int n = 0; n < WebTabs::kTabs; ++n)
        tabStrip_->setTabText(n, tabs_.captions()[size_t(n)]);
    tabStrip_->setCurrentIndex(tabs_.selectedTab());
    stack_->setCurrentIndex(tabs_.selectedTab());
}

} // namespace zarvo
