#pragma once

#include <memory>

namespace zarvo {

class ScriptHost;
class Station;

// The station's script host: Get_var reads the station's values, the control objects
// act on its players, carts, lists, settings and timers, and SCRIPT_TIMEOUT_SECONDS
// limits how long a script may run.
std::unique_ptr<ScriptHost> makeStationScriptHost(Station& station);

} // namespace zarvo
