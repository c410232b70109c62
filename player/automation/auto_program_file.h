#pragma once

#include "player/automation/auto_program_list.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zarvo {

// One plan row as a ".apg" file holds it: 21 lines, the row's columns, its slot and
// "--END RECORD--". Only the fields a load uses are kept.
struct AutoProgramFileRecord
{
    QString positiveDev;   // line 1: deviation or "--"
    QString negativeDev;   // line 2
    bool subCategory = false;  // line 3 is "Y"
    double start = 0;      // line 7: the start as a day number
    int noTracks = 0;      // line 12
    QString kind;          // line 14
    QString path;          // line 16
};

namespace AutoProgramFile {

inline constexpr int kRecordLines = 21;
inline const QString kEndRecord = QStringLiteral("--END RECORD--");

// The lines of a plan file for the rows and their slots, in list order.
QStringList write(const AutoProgramList& list);
// The complete records of a plan file's lines; a record whose last line is not
// "--END RECORD--", and a record cut short at the end, are left out.
std::vector<AutoProgramFileRecord> read(const QStringList& lines);

} // namespace AutoProgramFile

} // namespace zarvo
