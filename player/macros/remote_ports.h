#pragma once

#include "player/macros/parallel_remotes.h"
#include "player/macros/serial_remotes.h"

#include <functional>

namespace zarvo {

class ComDataBuffers;
class ErrorLog;
class PlayerSettings;
struct MacroHooks;
struct ReadingState;

// The station's remote ports: the serial ports and the modem, the parallel ports and
// the keypad on LPT1. They reach the macro interpreter through its hooks.
class RemotePorts
{
public:
    struct Services
    {
        const ErrorLog& errorLog;
        const PlayerSettings& settings;
        ComDataBuffers& buffers;
        ReadingState& readings;
        // Run_Macro_command, for the keypad's keys.
        std::function<void(const QString& command)> runCommand;
    };

    explicit RemotePorts(Services services);

    SerialRemotes& serial() { return serial_; }
    ParallelRemotes& parallel() { return parallel_; }

    // The port commands and the "Wait for Pulse" and "Wait for com data" tests.
    void attachMacroHooks(MacroHooks& hooks);

private:
    SerialRemotes serial_;
    ParallelRemotes parallel_;
};

} // namespace zarvo
