#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace zarvo {

// The auto program panel's values that a timed item taken from the log carries.
struct AutoProgramPanelValues
{
    QString Positive_dev_add;
    QString Negitive_dev_add;
    bool Allow_Sub_catagory = true;
    QString Auto_program_no_tracks = QStringLiteral("0");
};

// One log event for the auto program list: the entry (also the current entry,
// Link_song, while the call runs), its deviations ("--" for both when it follows the
// item before without a time of its own) and its start moment.
struct AutoProgramLogItem
{
    int entry = 0;
    QString Pos_dev;
    QString Neg_dev;
    QDateTime Start_time;
    bool Allow_Sub_catagory = true;
    QString No_tracks;
};

// What programming from the log needs of the auto program. Both are empty until an
// auto program is attached; the log then programs nothing into it.
struct LogAutoProgram
{
    std::function<AutoProgramPanelValues()> panelValues;
    // Add_track_to_Auto_program with the item's entry, deviations, start time, sub
    // categories and number of tracks, every other argument empty.
    std::function<void(const AutoProgramLogItem&)> Add_track_to_Auto_program;

    bool attached() const { return panelValues && Add_track_to_Auto_program; }
};

} // namespace zarvo
