/*
 * Maps the names of the mixer window's script-visible controls to ScriptControlBehaviour objects
 * bound to one MixerWindowState. mixerWindowControl returns nullopt when there is no mixer or the
 * name is not one of its controls, so a caller can try other sources. Sliders and mute boxes are
 * arrays selected by the script index; every other control ignores the index. Setters that cannot
 * act call refuse with a reason.
 */
#include "player/macros/script_control_kinds.h"
#include "player/core/script_object_parts.h"

#include "player/services/mixer_window_state.h"

#include <QTimer>

namespace zarvo {
namespace {

using namespace script_kinds;
using Behaviour = ScriptControlBehaviour;

// A drop-down of the mixer window: its names, the chosen one as Text and ListIndex.
Behaviour chooser(std::function<QStringList()> names, std::function<int()> current, std::function<void(int)> choose)
{
    // The chooser starts from the list behaviour over the names and overrides the index and text
    // accessors.
    Behaviour b = list(names);
    b.listIndex = current;
    b.setListIndex = [names, choose](int row) {
        // The row is checked against the names as they are at the moment of the call, since the
        // list can change.
        if (row < 0 || row >= names().size())
            refuse(QStringLiteral("no row %1").arg(row));
        choose(row);
    };
    b.text = [names, current] {
        const QStringList all = names();
        const int row = current();
        // A current row outside the list, such as -1 when nothing is chosen, reads as empty text.
        return row >= 0 && row < all.size() ? all[row] : QString();
    };
    b.setText = [names, choose](const QString& text) {
        // Matching is exact after trimming; text that is not found gives -1 and is refused.
        const int row = int(names().indexOf(text.trimmed()));
        if (row < 0)
            refuse(QStringLiteral("\"%1\" is not in the list").arg(text));
        choose(row);
    };
    return b;
}

} // namespace

std::optional<ScriptControlBehaviour> mixerWindowControl(const ScriptObjectSources& s, const QString& name, int index)
{
    MixerWindowState* mixer = s.mixer;
    // The prefix test turns away every non-mixer name before any comparison.
    if (!mixer || !name.startsWith(QLatin1String("Mixer_")))
        return std::nullopt;
    // Element i of the slider and box arrays is line i + 1 (line 0 is the hidden template).
    const int line = index + 1;
    // A line the chosen destination does not have reads empty and cannot be set.
    if (name == QLatin1String("Mixer_Slider1") && index >= 0 && index < MixerWindowState::kLines) {
        Behaviour b = number([mixer, line] { return mixer->slider(line).value; },
                             [mixer, line](int value) {
                                 if (!mixer->sliderExists(line))
                                     refuse(QStringLiteral("the mixer has no line %1").arg(line));
                                 mixer->Slider1_Scroll(line, value);
                             });
        // Value reads an empty QVariant for a line the current destination lacks, instead of a
        // stale slider value.
        b.value = [mixer, line] { return mixer->sliderExists(line) ? QVariant(mixer->slider(line).value) : QVariant(); };
        return b;
    }
    if (name == QLatin1String("Mixer_Check1") && index >= 0 && index < MixerWindowState::kLines) {
        Behaviour b = checkBox([mixer, line] { return mixer->box(line).checked; },
                               [mixer, line](bool on) {
                                   if (!mixer->boxExists(line))
                                       refuse(QStringLiteral("the mixer has no mute box %1").arg(line));
                                   // The checked state goes to the mixer as 1 for muted and 0 for
                                   // not muted.
                                   mixer->Mixer_set_mute(line, on ? 1 : 0);
                               });
        // A present box reads as 1 or 0, a missing one as an empty QVariant.
        b.value = [mixer, line] { return mixer->boxExists(line) ? QVariant(mixer->box(line).checked ? 1 : 0) : QVariant(); };
        return b;
    }
    if (name == QLatin1String("Mixer_Check4"))
        return checkBox([mixer] { return mixer->useLineName(); }, [mixer](bool on) { mixer->setUseLineName(on); });
    if (name == QLatin1String("Mixer_Check3"))
        return checkBox([mixer] { return !mixer->useLineName(); }, [mixer](bool on) { mixer->setUseControlName(on); });
    // Both names reach the same device chooser.
    if (name == QLatin1String("Mixer_Combo1") || name == QLatin1String("Mixer_CvMixer1"))
        return chooser([mixer] { return mixer->devices(); }, [mixer] { return mixer->currentDevice(); },
                       [mixer](int device) { mixer->Mixer_change_device(device); });
    if (name == QLatin1String("Mixer_Combo2"))
        return chooser([mixer] { return mixer->destinations(); }, [mixer] { return mixer->currentDestination(); },
                       [mixer](int destination) { mixer->Combo2_Click(destination); });
    // Manufacturers and error lines are lists with no setter of their own here.
    if (name == QLatin1String("Mixer_Combo3"))
        return list([mixer] { return mixer->manufacturers(); });
    if (name == QLatin1String("Mixer_List1"))
        return list([mixer] { return mixer->errorLines(); });
    if (name == QLatin1String("Mixer_Command1"))
        return button([mixer] { mixer->Command1_Click(); });
    if (name == QLatin1String("Mixer_Command2"))
        return button([mixer] { mixer->Command2_Click(); });
    if (name == QLatin1String("Mixer_Command3"))
        return button([mixer] { mixer->Command3_Click(); });
    if (name == QLatin1String("Mixer_Command4"))
        return button([mixer] { mixer->Command4_Click(); });
    if (name == QLatin1String("Mixer_Command5"))
        return button([mixer] { mixer->showMultimediaSettings(); });
    // The button emits a signal and leaves the hiding to whatever is connected to it.
    if (name == QLatin1String("Mixer_hide_mixer_button"))
        return button([mixer] { emit mixer->hideRequested(); });
    if (name == QLatin1String("Mixer_Timer1")) {
        QTimer* timer = &mixer->Timer1();
        Behaviour b;
        b.enabled = [timer] { return timer->isActive(); };
        // Turning the timer on uses start() with the timer's existing interval, restarting it if
        // it is already running.
        b.setEnabled = [timer](bool on) { on ? timer->start() : timer->stop(); };
        return b;
    }
    // Any other name starting with "Mixer_" is not handled here.
    return std::nullopt;
}

} // namespace zarvo
