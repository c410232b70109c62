#include "common/qt_own_messages.h"

#include <atomic>
#include <cstring>

namespace zarvo {

Q_LOGGING_CATEGORY(lcQtOwn, "zarvo.qt", QtCriticalMsg)

namespace {

// Read from any thread that logs; set before those threads exist.
std::atomic<QtMessageHandler> passOn{nullptr};

void route(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QtMessageHandler next = passOn.load();
    if (!next)
        return;
    if (type != QtFatalMsg && isQtOwnMessage(context.category) && !lcQtOwn().isEnabled(type))
        return;
    next(type, context, message);
}

} // namespace

bool isQtOwnMessage(const char* category)
{
    return !category || std::strcmp(category, "default") == 0 || std::strncmp(category, "qt.", 3) == 0;
}

QtOwnMessageRoute::QtOwnMessageRoute() : previous_(qInstallMessageHandler(route))
{
    // Qt hands back its default handler when none was installed.
    passOn.store(previous_);
}

QtOwnMessageRoute::~QtOwnMessageRoute()
{
    qInstallMessageHandler(previous_);
    passOn.store(nullptr);
}

} // namespace zarvo
