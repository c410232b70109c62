#pragma once

#include <QWidget>

#include <array>

class QProgressBar;
class QRadioButton;

namespace zarvo {

class LevelMonitor;

// The level bars Level_disp(c) and signal indicators level_over(c) of the four
// monitored inputs, for the "Monitoring" frame of the settings dialog.
class LevelMonitorDisplays : public QWidget
{
    Q_OBJECT
public:
    explicit LevelMonitorDisplays(LevelMonitor& monitor, QWidget* parent = nullptr);

    QProgressBar* levelBar(int channel) const { return bars_[size_t(channel)]; }
    QRadioButton* indicator(int channel) const { return indicators_[size_t(channel)]; }

private:
    void follow();

    LevelMonitor& monitor_;
    std::array<QProgressBar*, 4> bars_{};
    std::array<QRadioButton*, 4> indicators_{};
};

} // namespace zarvo
