#include "player/ui/services/level_monitor_displays.h"

#include "player/services/level_monitor.h"

#include <QGridLayout>
#include <QProgressBar>
#include <QRadioButton>

namespace zarvo {

LevelMonitorDisplays::LevelMonitorDisplays(LevelMonitor& monitor, QWidget* parent) : QWidget(parent), monitor_(monitor)
{
    static_assert(LevelMonitor::kChannels == 4);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int c = 0; c < LevelMonitor::kChannels; ++c) {
        auto* bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("Level_disp_%1").arg(c));
        bar->setRange(0, LevelMonitor::kMaximumLevel);
        bar->setTextVisible(false);
        // An indicator the operator cannot set: only the monitor moves it.
        auto* indicator = new QRadioButton(QStringLiteral("Signal"), this);
        indicator->setObjectName(QStringLiteral("level_over_%1").arg(c));
        indicator->setAutoExclusive(false);
        indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
        indicator->setFocusPolicy(Qt::NoFocus);
        bars_[size_t(c)] = bar;
        indicators_[size_t(c)] = indicator;
        layout->addWidget(bar, c, 0);
        layout->addWidget(indicator, c, 1);
    }
    connect(&monitor_, &LevelMonitor::changed, this, &LevelMonitorDisplays::follow);
    follow();
}

void LevelMonitorDisplays::follow()
{
    for (int c = 0; c < LevelMonitor::kChannels; ++c) {
        bars_[size_t(c)]->setValue(monitor_.Level_disp(c));
        indicators_[size_t(c)]->setChecked(monitor_.level_over(c));
    }
}

} // namespace zarvo
