/*
 * Takes closures from any thread under a mutex and wakes the owner through a non-blocking eventfd.
 * A QSocketNotifier watches that eventfd and calls deliver on the owner's thread. deliver swaps
 * the whole list out under the lock and runs the events outside it, so an event may post more;
 * those wait for the next wake.
 */
#include "aurivo/output/owner_event_queue.h"

#include <QPointer>
#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

namespace aurivo {

OwnerEventQueue::OwnerEventQueue(QObject* parent) : QObject(parent)
{
    // Without an eventfd nothing wakes the owner, and events run only when deliver is called
    // directly.
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ >= 0) {
        notifier_ = new QSocketNotifier(qintptr(wakeFd_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &OwnerEventQueue::deliver);
    }
}

OwnerEventQueue::~OwnerEventQueue()
{
    delete notifier_;
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

void OwnerEventQueue::post(Event event)
{
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(event));
    }
    if (wakeFd_ >= 0) {
        const std::uint64_t one = 1;
        // A full counter still leaves the descriptor readable, which is all the wake needs.
        [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
    }
}

void OwnerEventQueue::deliver()
{
    if (wakeFd_ >= 0) {
        std::uint64_t count = 0;
        // Reading resets the counter to zero, so one activation covers every post made so far.
        [[maybe_unused]] const ssize_t read = ::read(wakeFd_, &count, sizeof count);
    }
    std::vector<Event> events;
    {
        std::lock_guard lock(mutex_);
        events.swap(waiting_);
    }
    // If an event destroys the queue, the guard stops the loop and the rest of the batch is
    // dropped.
    const QPointer<OwnerEventQueue> alive(this);
    for (const Event& event : events) {
        event();
        if (!alive)
            return;
    }
}

} // namespace aurivo
