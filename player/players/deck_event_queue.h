#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class QSocketNotifier;

namespace zarvo {

// What a deck's worker tells the window thread: the end of a file or a device error.
struct DeckEvent
{
    enum class Kind { ended, deviceError };
    Kind kind = Kind::ended;
    int deck = 0;
    std::uint64_t request = 0;
    QString description;
};

// Carries deck events from the workers to the thread that owns the queue, in the order
// they were posted. The events travel under a plain mutex and an eventfd wakes the
// owner's event loop, so every hand-over is one that ThreadSanitizer can follow (a
// queued Qt call hands its payload through Qt's own, uninstrumented, locks).
class DeckEventQueue : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const DeckEvent&)>;

    explicit DeckEventQueue(Handler handler, QObject* parent = nullptr);
    ~DeckEventQueue() override;

    // Any thread. Never blocks for longer than the owner takes to swap the list.
    void post(DeckEvent event);
    // The owner's thread: hands every waiting event to the handler. The wake-up does
    // this by itself; tests and shutdown may call it directly.
    void deliver();

private:
    Handler handler_;
    int wakeFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::mutex mutex_;
    std::vector<DeckEvent> waiting_;
};

} // namespace zarvo
