#pragma once

#include "player/ui/web_browser_plugin.h"

#include <QObject>

namespace zarvo {

// The web tabs' browser views over Qt WebEngine, built as the plugin zarvo_webtabs.
class WebEngineBrowser : public QObject, public WebBrowserPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZarvoWebBrowserPlugin_iid)
    Q_INTERFACES(zarvo::WebBrowserPlugin)
public:
    QWidget* createView(QWidget* parent) override;
    void load(QWidget* view, const QUrl& address) override;
    void reload(QWidget* view) override;
};

} // namespace zarvo
