/*
 * Builds the serial and parallel remote-port objects from one set of services and plugs them into
 * the macro interpreter's hooks. Each member receives only the services it uses, and runCommand is
 * moved into the parallel side. attachMacroHooks installs lambdas that capture this, so this
 * object must outlive every call made through those hooks.
 */
#include "player/macros/remote_ports.h"

#include "player/macros/com_data_text.h"
#include "player/macros/macro_hooks.h"

namespace zarvo {

RemotePorts::RemotePorts(Services services)
    : serial_({services.errorLog, services.settings, services.buffers}),
      parallel_({services.errorLog, services.settings, services.readings, std::move(services.runCommand)})
{
}

void RemotePorts::attachMacroHooks(MacroHooks& hooks)
{
    // Each hook forwards its arguments unchanged to the member that owns the port.
    hooks.initializeComPort = [this](int port, const QString& speed) { serial_.initializeComPort(port, speed); };
    hooks.closeComPort = [this](int port) { serial_.closeComPort(port); };
    hooks.sendComData = [this](int port, const QString& data) { serial_.sendComData(port, data); };
    hooks.modemDial = [this](int port, const QString& speed, const QString& number) {
        serial_.modemDial(port, speed, number);
    };
    hooks.modemHangup = [this](int port, const QString& speed) { serial_.modemHangup(port, speed); };
    hooks.setPort = [this](int lpt, const QString& pattern) { parallel_.setPort(lpt, pattern); };
    hooks.pulseMatches = [this](int lpt, const QString& pattern) { return parallel_.pulseMatches(lpt, pattern); };
    // Received bytes and expected bytes meet as text of one character per byte.
    hooks.convert_to_string = [](const QString& text) { return comDataText(convert_to_string(text)); };
}

} // namespace zarvo
