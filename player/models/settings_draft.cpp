/*
 * Shows the live settings with the dialog's pending edits replayed over them. Every change of the
 * live values, and each edit, commit or discard, rebuilds the shown copy from scratch. Edits made
 * while no draft is open go straight to the live settings.
 */
#include "player/models/settings_draft.h"

#include <utility>

namespace zarvo {

SettingsDraft::SettingsDraft(PlayerSettings& live, QObject* parent) : QObject(parent), live_(live)
{
    shown_.replace(live_.values());
    connect(&live_, &PlayerSettings::changed, this, &SettingsDraft::rebuild);
}

void SettingsDraft::rebuild()
{
    PlayerSettingsValues values = live_.values();
    for (const Change& change : pending_)
        change(values);
    shown_.replace(std::move(values));
}

void SettingsDraft::open()
{
    pending_.clear();
    open_ = true;
    rebuild();
}

void SettingsDraft::edit(Change change)
{
    if (!change)
        return;
    if (!open_) {
        live_.edit(change);
        return;
    }
    pending_.append(std::move(change));
    rebuild();
}

void SettingsDraft::commit()
{
    if (pending_.isEmpty())
        return;
    // Emptied before the live edit, so any rebuild that the live settings' change signal runs
    // meanwhile does not replay these edits over values that already hold them.
    const QList<Change> edits = std::exchange(pending_, {});
    live_.edit([&edits](PlayerSettingsValues& v) {
        for (const Change& change : edits)
            change(v);
    });
    rebuild();
}

void SettingsDraft::discard()
{
    pending_.clear();
    rebuild();
}

void SettingsDraft::close(bool keepEdits)
{
    keepEdits ? commit() : discard();
    open_ = false;
}

} // namespace zarvo
