#pragma once

#include <QWidget>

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

private:
    void follow();

    ClockDisplay& display_;
    QLabel* currentTime1_ = nullptr;
    QLabel* timeInWords_ = nullptr;
    QLabel* sponTime_ = nullptr;
};

} // namespace zarvo
