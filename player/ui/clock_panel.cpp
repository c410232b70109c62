/*
 * Shows the station's ClockDisplay in three labels: the time in large bold figures, the time in
 * words, and the sponsorship time text. The constructor scales the default font for the first two
 * labels and records the resulting point sizes. After that, follow copies the display's texts on
 * each changed signal. setSimpleMode always scales from the recorded sizes, so switching it off
 * returns the labels to the same points.
 */
#include "player/ui/clock_panel.h"

#include "player/services/clock_display.h"
#include "player/ui/paint_area.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zarvo {

ClockPanel::ClockPanel(ClockDisplay& display, QWidget* parent) : QWidget(parent), display_(display)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    currentTime1_ = new QLabel(this);
    currentTime1_->setObjectName(QStringLiteral("Current_time_1"));
    QFont large = currentTime1_->font();
    // For example, a 10-point default font gives 25 points here and 16 for the words below; these
    // are the values kept in clockPoints_ and wordsPoints_.
    large.setPointSizeF(large.pointSizeF() * 2.5);
    large.setBold(true);
    currentTime1_->setFont(large);
    currentTime1_->setAlignment(Qt::AlignCenter);
    timeInWords_ = new QLabel(this);
    timeInWords_->setObjectName(QStringLiteral("Time_in_words"));
    QFont words = timeInWords_->font();
    words.setPointSizeF(words.pointSizeF() * 1.6);
    timeInWords_->setFont(words);
    timeInWords_->setAlignment(Qt::AlignCenter);
    clockPoints_ = large.pointSizeF();
    wordsPoints_ = words.pointSizeF();
    sponTime_ = new QLabel(this);
    sponTime_->setObjectName(QStringLiteral("spon_time_label"));
    layout->addWidget(currentTime1_);
    layout->addWidget(timeInWords_);
    layout->addWidget(sponTime_);
    connect(&display_, &ClockDisplay::changed, this, &ClockPanel::follow);
    follow();
}

void ClockPanel::follow()
{
    currentTime1_->setText(display_.currentTime1Text());
    timeInWords_->setText(display_.timeInWordsText());
    sponTime_->setText(display_.sponTimeText());
}

void ClockPanel::setAreaColours(std::optional<ColourNumber> back, std::optional<ColourNumber> text)
{
    paintArea(currentTime1_, back, text);
    paintArea(timeInWords_, back, text);
}

void ClockPanel::setSimpleMode(bool on)
{
    const auto resize = [](QLabel* label, qreal points) {
        QFont font = label->font();
        // A font set in pixels reports a point size of -1 and is left alone; an equal size skips
        // setFont.
        if (points > 0 && font.pointSizeF() != points) {
            font.setPointSizeF(points);
            label->setFont(font);
        }
    };
    // Scaling starts from the stored sizes, not the current font, so repeated calls never
    // compound: 25 points becomes 25 × 48 / 45 ≈ 26.7, and switching off restores 25.
    resize(currentTime1_, on ? clockPoints_ * 48 / 45 : clockPoints_);
    resize(timeInWords_, on ? wordsPoints_ * 48 / 40 : wordsPoints_);
}

} // namespace zarvo
