#pragma once

#include <QObject>
#include <QTime>

namespace zarvo {

// What the "Log" panel's pickers, option buttons, "Scroll" box and scroll bar hold.
// The logic and the macro commands change it; the panel follows changed(). The log
// date is the main window's date picker (DatePickers), and "Log To Player" and "Event
// Break" are settings (PlayerSettings), since both are kept in player.ini.
class LogPanelState : public QObject
{
    Q_OBJECT
public:
    explicit LogPanelState(QObject* parent = nullptr);

    // Log_program_start_time, Log_program_end_time: the range of "Player" and "Auto".
    QTime Log_program_start_time() const { return startTime_; }
    QTime Log_program_end_time() const { return endTime_; }
    void setLog_program_start_time(QTime time);
    void setLog_program_end_time(QTime time);

    // Log_option_player: 0 "Player 1", 1 "Player 2".
    int Log_option_player() const { return player_; }
    void setLog_option_player(int player);

    // Auto_scroll ("Scroll"): the display follows the next event and the date stays
    // today; the scroll bar is disabled meanwhile.
    bool Auto_scroll() const { return autoScroll_; }
    void setAuto_scroll(bool on);

    // Log_scroll: the event shown on the top row is number value + 1.
    int Log_scroll() const { return scrollValue_; }
    int scrollMaximum() const { return scrollMaximum_; }
    // Clamped to 0..scrollMaximum().
    void setLog_scroll(int value);
    // The range 0..maximum; the position is kept within it.
    void setScrollMaximum(int maximum);

signals:
    void changed();

private:
    QTime startTime_ = QTime(0, 0, 0);
    QTime endTime_ = QTime(0, 0, 0);
    int player_ = 0;
    bool autoScroll_ = true;
    int scrollValue_ = 0;
    int scrollMaximum_ = 0;
};

} // namespace zarvo
