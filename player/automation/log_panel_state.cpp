/*
 * Holds the Log panel's values; each setter ignores invalid input and unchanged values, and emits
 * changed() only on a real change.
 */
#include "player/automation/log_panel_state.h"

#include <algorithm>

namespace zarvo {

LogPanelState::LogPanelState(QObject* parent) : QObject(parent) {}

void LogPanelState::setLog_program_start_time(QTime time)
{
    if (!time.isValid() || time == startTime_)
        return;
    startTime_ = time;
    emit changed();
}

void LogPanelState::setLog_program_end_time(QTime time)
{
    if (!time.isValid() || time == endTime_)
        return;
    endTime_ = time;
    emit changed();
}

void LogPanelState::setLog_option_player(int player)
{
    if ((player != 0 && player != 1) || player == player_)
        return;
    player_ = player;
    emit changed();
}

void LogPanelState::setAuto_scroll(bool on)
{
    if (on == autoScroll_)
        return;
    autoScroll_ = on;
    emit changed();
}

void LogPanelState::setLog_scroll(int value)
{
    // With a maximum of 40, 55 becomes 40 and -3 becomes 0.
    value = std::clamp(value, 0, scrollMaximum_);
    if (value == scrollValue_)
        return;
    scrollValue_ = value;
    emit changed();
}

void LogPanelState::setScrollMaximum(int maximum)
{
    maximum = std::max(maximum, 0);
    // A position of 30 under a new maximum of 12 drops to 12, with one changed() for both fields.
    const int value = std::min(scrollValue_, maximum);
    if (maximum == scrollMaximum_ && value == scrollValue_)
        return;
    scrollMaximum_ = maximum;
    scrollValue_ = value;
    emit changed();
}

} // namespace zarvo
