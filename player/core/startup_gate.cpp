#include "player/core/startup_gate.h"

namespace zarvo {

void StartupGate::whenOpen(std::function<void()> work)
{
    if (!work)
        return;
    if (open_) {
        work();
        return;
    }
    waiting_.push_back(std::move(work));
}

QString StartupGate::command(const QString& text, const CommandRunner& run)
{
    if (!run)
        return {};
    if (open_)
        return run(text);
    waiting_.push_back([run, text] { run(text); });
    return {};
}

void StartupGate::open()
{
    // The gate stays shut while the queue drains, so work that arrives from inside
    // a queued item lines up behind the items before it instead of jumping them.
    while (!waiting_.empty()) {
        std::function<void()> work = std::move(waiting_.front());
        waiting_.pop_front();
        work();
    }
    open_ = true;
}

} // namespace zarvo
