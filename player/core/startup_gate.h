#pragma once

#include <QString>

#include <deque>
#include <functional>

namespace zarvo {

// Holds back everything that would read or change the players, the carts or the
// station's lists until the start-up has the first catalogue and the recovery files
// in: keys, remote ports, scripts, macros, the settings box "Auto Recover". What
// arrives meanwhile waits in arrival order and runs when the gate opens; nothing is
// dropped. Window thread only.
class StartupGate
{
public:
    using CommandRunner = std::function<QString(const QString& command)>;

    bool isOpen() const { return open_; }

    // Runs `work` at once when the gate is open, else queues it behind what waits.
    void whenOpen(std::function<void()> work);
    // A command string for `run` (Run_Macro_command): its answer at once when the gate
    // is open; queued, the answer is empty text, as for a command that did nothing.
    QString command(const QString& text, const CommandRunner& run);

    // Runs what waits, in order, including whatever that queues while it runs, and
    // leaves the gate open. Opening an open gate does nothing.
    void open();

private:
    bool open_ = false;
    std::deque<std::function<void()>> waiting_;
};

} // namespace zarvo
