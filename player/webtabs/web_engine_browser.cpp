/*
 * Backs each web-tab view with a QWebEngineView. load and reload ignore any widget that is not
 * one.
 */
#include "player/webtabs/web_engine_browser.h"

#include <QUrl>
#include <QWebEngineView>

namespace zarvo {

QWidget* WebEngineBrowser::createView(QWidget* parent)
{
    return new QWebEngineView(parent);
}

void WebEngineBrowser::load(QWidget* view, const QUrl& address)
{
    if (auto* web = qobject_cast<QWebEngineView*>(view))
        web->load(address);
}

void WebEngineBrowser::reload(QWidget* view)
{
    if (auto* web = qobject_cast<QWebEngineView*>(view))
        web->reload();
}

} // namespace zarvo
