/*
 * Builds a grid of per-channel level bars and signal indicators that mirror a LevelMonitor, and
 * lets the owner put columns of its own widgets to the left of them. The constructor creates the
 * bars and indicators, places them, connects the monitor's changed signal to follow, and calls
 * follow once so the displays start with the current values. Each addChannelColumn call takes the
 * next free column for the caller's boxes. placeDisplays then moves the bars and indicators one
 * column further right, so they stay the two rightmost columns.
 */
#include "player/ui/services/level_monitor_displays.h"

#include "player/services/level_monitor.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>

namespace zarvo {
namespace {

// Row 0 holds the column titles; channel c is on row c + 1.
constexpr int kFirstChannelRow = 1;

} // namespace

LevelMonitorDisplays::LevelMonitorDisplays(LevelMonitor& monitor, QWidget* parent) : QWidget(parent), monitor_(monitor)
{
    // The member arrays are sized by this class's channel count, so the monitor must report
    // exactly as many channels.
    static_assert(LevelMonitor::kChannels == kChannels);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    for (int c = 0; c < kChannels; ++c) {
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
    }
    placeDisplays();
    connect(&monitor_, &LevelMonitor::changed, this, &LevelMonitorDisplays::follow);
    follow();
}

void LevelMonitorDisplays::addChannelColumn(const QString& title, const std::array<QWidget*, kChannels>& boxes)
{
    // Each call takes the column the bars stood in. After three calls the boxes sit in columns 0
    // to 2, the bars in 3 and the indicators in 4.
    const int column = boxColumns_++;
    // The bars, which stretch, move one column to the right.
    grid_->setColumnStretch(column, 0);
    grid_->addWidget(new QLabel(title, this), 0, column);
    // A null entry leaves that channel's cell empty.
    for (int c = 0; c < kChannels; ++c)
        if (boxes[size_t(c)])
            grid_->addWidget(boxes[size_t(c)], kFirstChannelRow + c, column);
    placeDisplays();
}

void LevelMonitorDisplays::placeDisplays()
{
    for (int c = 0; c < kChannels; ++c) {
        // The widgets are taken out of the grid first, so that adding them places them only at the
        // new column.
        grid_->removeWidget(bars_[size_t(c)]);
        grid_->removeWidget(indicators_[size_t(c)]);
        grid_->addWidget(bars_[size_t(c)], kFirstChannelRow + c, boxColumns_);
        grid_->addWidget(indicators_[size_t(c)], kFirstChannelRow + c, boxColumns_ + 1);
    }
    // Only the bar column stretches, so any extra width goes to the bars.
    grid_->setColumnStretch(boxColumns_, 1);
}

void LevelMonitorDisplays::follow()
{
    for (int c = 0; c < kChannels; ++c) {
        // QProgressBar ignores a value outside the 0 to kMaximumLevel range set in the constructor
        // and keeps the previous one.
        bars_[size_t(c)]->setValue(monitor_.Level_disp(c));
        indicators_[size_t(c)]->setChecked(monitor_.level_over(c));
    }
}

} // namespace zarvo
