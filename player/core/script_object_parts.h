#pragma once

#include "player/core/script_object_model.h"

#include <optional>

namespace zarvo {

// The script objects of each window, one function per group of controls; each answers
// nothing for a name it does not serve.
std::optional<ScriptControlBehaviour> mainWindowPanelControl(const ScriptObjectSources& s, const QString& name,
                                                             int index);
std::optional<ScriptControlBehaviour> settingsDialogControl(const ScriptObjectSources& s, const QString& name,
                                                            int index);
std::optional<ScriptControlBehaviour> mixerWindowControl(const ScriptObjectSources& s, const QString& name,
                                                         int index);

} // namespace zarvo
