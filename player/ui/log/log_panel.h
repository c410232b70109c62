#pragma once

#include "player/models/window_colours.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimeEdit;

namespace zarvo {

class DatePickers;
class PlayerSettings;
class ScheduleLog;

// Log_frame_tab_select: the day's log seven events at a time, the log date, the range
// pickers with "Player" and "Auto", the target player and the "Log To Player", "Event
// Break" and "Scroll" boxes. It shows the schedule log's state and passes clicks on;
// each cell of a row can be dragged onto a player row, a cart or the auto program.
class LogPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 7;
    static constexpr int kCells = 5;

    LogPanel(ScheduleLog& log, PlayerSettings& settings, DatePickers& datePickers,
             std::function<void()> focusCategoryBox, QWidget* parent = nullptr);

    QLabel* cell(int row, int column) const { return cells_[size_t(row)][size_t(column)]; }
    QDateEdit* logDate() const { return logDate_; }
    QTimeEdit* startTime() const { return startTime_; }
    QTimeEdit* endTime() const { return endTime_; }
    QPushButton* playerButton() const { return playerButton_; }
    QPushButton* autoButton() const { return autoButton_; }
    QRadioButton* playerOption(int player) const { return playerOptions_[size_t(player)]; }
    QCheckBox* logToPlayer() const { return logToPlayer_; }
    QCheckBox* eventBreak() const { return eventBreak_; }
    QCheckBox* autoScroll() const { return autoScroll_; }
    QScrollBar* scrollBar() const { return scrollBar_; }
    // The three title labels, over the log date and the two range pickers.
    QLabel* titleLabel(int title) const { return titles_[size_t(title)]; }
    // "Log Background colour": the panel, its titles, the player choices and the "Log
    // To Player", "Event Break" and "Scroll" boxes; none keeps the design's.
    void setAreaBackground(std::optional<ColourNumber> back);

private:
    void followLog();
    void followSettings();
    void followDates();
    // A click of the panel's own controls hands the keyboard back to the catalogue.
    void giveFocusBack();

    ScheduleLog& log_;
    PlayerSettings& settings_;
    DatePickers& datePickers_;
    std::function<void()> focusCategoryBox_;
    std::array<std::array<QLabel*, kCells>, kRows> cells_{};
    QDateEdit* logDate_ = nullptr;
    QTimeEdit* startTime_ = nullptr;
    QTimeEdit* endTime_ = nullptr;
    QPushButton* playerButton_ = nullptr;
    QPushButton* autoButton_ = nullptr;
    std::array<QRadioButton*, 2> playerOptions_{};
    QCheckBox* logToPlayer_ = nullptr;
    QCheckBox* eventBreak_ = nullptr;
    QCheckBox* autoScroll_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    std::array<QLabel*, 3> titles_{};
};

} // namespace zarvo
