#pragma once

#include "player/models/player_settings.h"

#include <QList>
#include <QObject>

#include <functional>

namespace zarvo {

// The settings as an open settings dialog shows them: the live settings with the
// dialog's own edits on top, which reach the live settings only when committed ("OK",
// "Apply Settings", "Save Settings") and are dropped on "Cancel". The edits are kept as
// changes, not as a copy, so a value changed elsewhere meanwhile (a macro, the main
// window's check boxes) shows through and survives the commit unless the dialog
// changed that same value. While no draft is open an edit goes to the live settings.
class SettingsDraft : public QObject
{
    Q_OBJECT
public:
    using Change = std::function<void(PlayerSettingsValues&)>;

    explicit SettingsDraft(PlayerSettings& live, QObject* parent = nullptr);

    // What the dialog shows; follows both the live settings and the pending edits.
    PlayerSettings& shown() { return shown_; }
    const PlayerSettingsValues& values() const { return shown_.values(); }
    PlayerSettings& live() { return live_; }

    void open();
    bool isOpen() const { return open_; }
    bool hasPendingEdits() const { return !pending_.isEmpty(); }

    // One edit; it is replayed over the live values whenever they change, so it must
    // capture what it sets by value.
    void edit(Change change);

    // The pending edits go into the live settings, in order, as one change.
    void commit();
    // The pending edits are dropped: the dialog shows the live settings again.
    void discard();
    // commit() or discard(), and the draft closes.
    void close(bool keepEdits);

private:
    void rebuild();

    PlayerSettings& live_;
    PlayerSettings shown_;
    QList<Change> pending_;
    bool open_ = false;
};

} // namespace zarvo
