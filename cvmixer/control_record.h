#pragma once

#include <QString>

#include <cstdint>

namespace cvmixer {

// One control of the control table, with the data of the line it sits on.
struct ControlRecord
{
    int mixer = 0;
    int destination = 0;
    int lineId = 0;
    QString lineName;
    QString lineShortName;
    int lineFlags = 0;
    int channels = 0;
    int lineControls = 0;  // controls the line reports
    int controlId = 0;
    std::uint32_t controlType = 0;
    int controlFlags = 0;
    QString controlName;
    QString controlShortName;
    int minimum = 0;
    int maximum = 0;
    int multipleItems = 0;
};

} // namespace cvmixer
