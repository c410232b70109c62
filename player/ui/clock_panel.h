#pragma once

#include "player/models/window_colours.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace zarvo {

class ClockDisplay;

// The clock of Time_frame: the time in large figures, the time in words and the
// hour's sponsorship total, painted from the station's clock display.
class ClockPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ClockPanel(ClockDisplay& display, QWidget* parent = nullptr);

    QLabel* currentTime1() const { return currentTime1_; }  // Current_time_1
    QLabel* timeInWords() const { return timeInWords_; }    // Time_in_words
    QLabel* sponTime() const { return sponTime_; }          // spon_time_label

    // "Time Background colour" and "Time Text colour": the clock and the time in words.
    void setAreaColours(std::optional<ColourNumber> back, std::optional<ColourNumber> text);
    // "Simple Mode" enlarges the clock and the time in words (from 45 and 40 points of
    // the design to 48 and 48, in proportion).
    void setSimpleMode(bool on);

private:
    void follow();

    ClockDisplay& display_;
    QLabel* currentTime1_ = nullptr;
    QLabel* timeInWords_ = nullptr;
    QLabel* sponTime_ = nullptr;
    qreal clockPoints_ = 0;
    qreal wordsPoints_ = 0;
};

} // namespace zarvo
