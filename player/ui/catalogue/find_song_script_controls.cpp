/*
 * Maps a script control name to the search window control it drives, building a
 * ScriptControlBehaviour out of getters and setters on the window's widgets. Names arrive with the
 * "Find_song_" prefix, which is cut off before matching. A name with no match gets an empty
 * behaviour.
 */
#include "player/ui/catalogue/find_song_window.h"

#include "player/macros/script_control_kinds.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace zarvo {

using namespace script_kinds;

ScriptControlBehaviour FindSongWindow::scriptControl(const QString& name)
{
    // "Find_song_Find_Name", for example, leaves "Find_Name", so a picker's full script name
    // repeats the prefix: "Find_song_Find_song_start_time".
    const QString control = name.mid(int(qstrlen("Find_song_")));
    const auto edit = [](QLineEdit* box) {
        return textBox([box] { return box->text(); }, [box](const QString& text) { box->setText(text); });
    };
    const auto picker = [](QTimeEdit* box) {
        return timePicker([box] { return box->time(); }, [box](QTime time) { box->setTime(time); });
    };
    // Setting an option to false is ignored. An option is turned off by turning another one on.
    const auto option = [](QRadioButton* box) {
        return checkBox([box] { return box->isChecked(); }, [box](bool on) {
            if (on)
                box->setChecked(true);
        });
    };
    if (control == QLatin1String("Find_catalog_no"))
        return edit(Find_catalog_no);
    if (control == QLatin1String("Find_Name"))
        return edit(Find_Name);
    if (control == QLatin1String("Find_song_start_time"))
        return picker(Find_song_start_time);
    if (control == QLatin1String("Find_song_end_time"))
        return picker(Find_song_end_time);
    if (control == QLatin1String("Find_song_exact_time"))
        return picker(Find_song_exact_time);
    if (control == QLatin1String("Not_time"))
        return option(Not_time);
    if (control == QLatin1String("Option1"))
        return option(Option1);
    if (control == QLatin1String("Time_exact"))
        return option(Time_exact);
    if (control == QLatin1String("Find_Search"))
        return button([this] { Find_song_sub(); });
    // "Program player 1": the selected results into Player 1.
    if (control == QLatin1String("Find_Program_tracks"))
        return button([this] { Find_Program_tracks_Click(0); });
    if (control == QLatin1String("song_search_progress"))
        return number([this] { return song_search_progress->value(); });
    // The timer appears to scripts as on or off: setting it on starts the 500 ms place recording
    // and setting it off stops it.
    if (control == QLatin1String("position_rec")) {
        ScriptControlBehaviour b;
        b.enabled = [this] { return position_rec.isActive(); };
        b.setEnabled = [this](bool on) { on ? position_rec.start() : position_rec.stop(); };
        return b;
    }
    return {};
}

} // namespace zarvo
