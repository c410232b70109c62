/*
 * Starts a thread that waits up to the limit for the destructor's signal; if time runs out first,
 * it records the firing and interrupts the engine. The destructor signals under the mutex and
 * joins.
 */
#include "player/macros/script_watchdog.h"

#include <QJSEngine>

namespace zarvo {

ScriptWatchdog::ScriptWatchdog(QJSEngine& engine, std::chrono::milliseconds limit)
    : thread_([this, &engine, limit] {
          std::unique_lock lock(mutex_);
          if (!wake_.wait_for(lock, limit, [this] { return finished_; })) {
              fired_ = true;
              engine.setInterrupted(true);
          }
      })
{
}

ScriptWatchdog::~ScriptWatchdog()
{
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool ScriptWatchdog::fired() const
{
    const std::lock_guard lock(mutex_);
    return fired_;
}

} // namespace zarvo
