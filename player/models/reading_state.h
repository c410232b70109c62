#pragma once

#include <QString>

namespace zarvo {

// What the main window remembers from one reading to the next: the three keypad keys
// that act on release, and the date and time of the catalogue file last loaded.
struct ReadingState
{
    int Last_reading_play = 0;
    int Last_reading_program = 0;
    int Last_reading_break = 0;
    QString Catalog_file_date_time;

    bool operator==(const ReadingState&) const = default;
};

} // namespace zarvo
