#pragma once

#include "aurivo/aurivo_export.h"

#include <QObject>

#include <functional>
#include <mutex>
#include <vector>

class QSocketNotifier;

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Carries events from worker and device threads to the thread that owns the queue,
// where each runs in the order it was posted; events still waiting when the queue goes
// are dropped with it, even when an event's own handler is what destroys it. The
// events travel under a plain mutex and an eventfd wakes the owner's event loop, so
// every hand-over is one that ThreadSanitizer can follow (a queued Qt call hands its
// payload through Qt's own, uninstrumented, locks). Not for an audio callback:
// posting allocates.
class OwnerEventQueue : public QObject
{
    Q_OBJECT
public:
    using Event = std::function<void()>;

    explicit OwnerEventQueue(QObject* parent = nullptr);
    ~OwnerEventQueue() override;

    // Any thread. Never blocks for longer than the owner takes to swap the list.
    void post(Event event);
    // The owner's thread: runs every waiting event. The wake-up does this by itself;
    // tests and shutdown may call it directly.
    void deliver();

private:
    int wakeFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::mutex mutex_;
    std::vector<Event> waiting_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
