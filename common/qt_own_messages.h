#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

namespace zarvo {

// What Qt itself says on the standard error ("This plugin does not support
// propagateSizeHints()" three times on the offscreen platform, the font database, the
// window system plugin) goes to this category and is hidden unless asked for, the
// way the sound libraries' and FFmpeg's messages are:
// QT_LOGGING_RULES="zarvo.qt=true" shows all of it, "zarvo.qt.warning=true" its
// warnings. Qt's critical messages show as before.
Q_DECLARE_LOGGING_CATEGORY(lcQtOwn)

// Whether a message of this category comes from Qt's own code: Qt's "qt.*"
// categories and the unnamed "default" one, which the suite's code never uses (it
// logs through categories of its own).
bool isQtOwnMessage(const char* category);

// While it lives, Qt's own messages pass through lcQtOwn; every other message goes to
// the handler that was there before. Made once, first thing in main().
class QtOwnMessageRoute
{
public:
    QtOwnMessageRoute();
    ~QtOwnMessageRoute();
    QtOwnMessageRoute(const QtOwnMessageRoute&) = delete;
    QtOwnMessageRoute& operator=(const QtOwnMessageRoute&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace zarvo
