#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class QJSEngine;

namespace zarvo {

// Interrupts a script engine that is still running when the time is up: the engine
// runs on the window thread and blocks it, so the watch is kept from a thread of its
// own. Armed for the life of this object.
class ScriptWatchdog
{
public:
    ScriptWatchdog(QJSEngine& engine, std::chrono::milliseconds limit);
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    // Whether the engine was interrupted; read it after the script has returned.
    bool fired() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool finished_ = false;
    bool fired_ = false;
    // Last: it starts watching once everything above is in place.
    std::thread thread_;
};

} // namespace zarvo
