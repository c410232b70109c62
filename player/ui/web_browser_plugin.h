#pragma once

#include <QtPlugin>

class QUrl;
class QWidget;

namespace zarvo {

// The browser views of the web tabs, from a plugin: the web engine is a large part of
// a system and an on-air machine without web tabs need not install it. The plugin
// (zarvo_webtabs, shipped in its own package) implements this; the player sees plain
// widgets.
class WebBrowserPlugin
{
public:
    virtual ~WebBrowserPlugin() = default;
    // A browser view, owned by `parent`.
    virtual QWidget* createView(QWidget* parent) = 0;
    // `view` is one createView() made. A page that cannot load is the view's to show.
    virtual void load(QWidget* view, const QUrl& address) = 0;
    virtual void reload(QWidget* view) = 0;
};

} // namespace zarvo

#define ZarvoWebBrowserPlugin_iid "org.zarvo.WebBrowserPlugin/1"
Q_DECLARE_INTERFACE(zarvo::WebBrowserPlugin, ZarvoWebBrowserPlugin_iid)
