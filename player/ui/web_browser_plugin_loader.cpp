#include "player/ui/web_browser_plugin_loader.h"

#include "player/ui/web_browser_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace zarvo {

QString privateLibraryDirectory()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/zarvo"));
}

WebBrowserPluginLoad loadWebBrowserPlugin(const QString& directory)
{
    const QString path = QDir(directory).filePath(kWebBrowserPluginFileName);
    if (!QFileInfo(path).isFile())
        return {};
    // The loader belongs to the application object; the library stays loaded after it
    // goes, as the views made from it may still be destroyed.
    auto* loader = new QPluginLoader(path, QCoreApplication::instance());
    QObject* root = loader->instance();
    if (!root)
        return {nullptr, loader->errorString()};
    auto* browser = qobject_cast<WebBrowserPlugin*>(root);
    if (!browser)
        return {nullptr, path + QStringLiteral(" is not the web tabs' plugin")};
    return {browser, QString()};
}

} // namespace zarvo
