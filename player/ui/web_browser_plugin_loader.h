#pragma once

#include <QString>

namespace zarvo {

class WebBrowserPlugin;

// The plugin's file in the suite's private library folder.
inline const QString kWebBrowserPluginFileName = QStringLiteral("zarvo_webtabs.so");

// What looking for the web tabs' plugin found: the plugin, or nothing and why.
struct WebBrowserPluginLoad
{
    WebBrowserPlugin* browser = nullptr; // lives as long as the program
    QString problem;                     // empty when the plugin is simply not installed
};

// The suite's private library folder, beside the program: <bin>/../lib/zarvo, in the
// build tree as in an installed one.
QString privateLibraryDirectory();

// Loads the web tabs' plugin from `directory` when its file is there.
WebBrowserPluginLoad loadWebBrowserPlugin(const QString& directory = privateLibraryDirectory());

} // namespace zarvo
