#pragma once

#include <QWidget>

#include <array>

class QGridLayout;
class QProgressBar;
class QRadioButton;

namespace zarvo {

class LevelMonitor;

// The level bars Level_disp(c) and signal indicators level_over(c) of the four
// monitored inputs, for the "Monitoring" frame of the settings dialog. Each channel is
// one line; the dialog puts the channel's own boxes (input, switch, triggers) on it.
class LevelMonitorDisplays : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kChannels = 4;

    explicit LevelMonitorDisplays(LevelMonitor& monitor, QWidget* parent = nullptr);

    QProgressBar* levelBar(int channel) const { return bars_[size_t(channel)]; }
    QRadioButton* indicator(int channel) const { return indicators_[size_t(channel)]; }

    // A column of one box per channel under `title`, left of the bars: the columns
    // stand in the order they are added.
    void addChannelColumn(const QString& title, const std::array<QWidget*, kChannels>& boxes);

private:
    void follow();
    void placeDisplays();

    LevelMonitor& monitor_;
    QGridLayout* grid_ = nullptr;
    int boxColumns_ = 0;
    std::array<QProgressBar*, kChannels> bars_{};
    std::array<QRadioButton*, kChannels> indicators_{};
};

} // namespace zarvo
