/*
 * Builds the "Log" page. A fixed grid of kRows by kCells labels shows the schedule log's visible
 * rows, with a scroll bar beside it and date, time, player and option controls below. User actions
 * write into ScheduleLog, its LogPanelState or DatePickers. The change signals of those objects
 * and of PlayerSettings run followLog, followSettings and followDates, which push values back into
 * the widgets with signals blocked so the echo does not write the same value into the model again.
 * Most clicks then hand focus back through the callback the owner supplies.
 */
#include "player/ui/log/log_panel.h"

#include "player/automation/schedule_log.h"
#include "player/core/date_pickers.h"
#include "player/models/player_settings.h"
#include "player/ui/control_drag_label.h"
#include "player/ui/paint_area.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zarvo {
namespace {

// The cells of a row, as the drop targets know them, and their share of the width
// left once the time has room for a whole "HH:MM:SS".
const std::array<std::pair<const char*, int>, LogPanel::kCells> kCellNames = {{
    {"log_time", 0},
    {"Log_ref_no", 2},
    {"Log_description_1", 6},
    {"Log_description_2", 3},
    {"log_len", 1},
}};
// The cell of the second description.
constexpr int kProblemCell = 3;

// Calls one setter on the widget while its signals are blocked. Showing a model value therefore
// fires none of the widget's change signals, whose connections would send the value back to the
// model.
template <typename Widget, typename Value>
void showQuietly(Widget* widget, void (Widget::*set)(Value), Value value)
{
    // The blocker restores the widget's earlier blocking state when it leaves scope at the end of
    // the call.
    const QSignalBlocker blocker(widget);
    (widget->*set)(value);
}

} // namespace

// focusCategoryBox may be empty; giveFocusBack checks for that before calling it.
LogPanel::LogPanel(ScheduleLog& log, PlayerSettings& settings, DatePickers& datePickers,
                   std::function<void()> focusCategoryBox, QWidget* parent)
    : QWidget(parent),
      log_(log),
      settings_(settings),
      datePickers_(datePickers),
      focusCategoryBox_(std::move(focusCategoryBox))
{
    setObjectName(QStringLiteral("Log_frame_tab_select"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* rowsAndBar = new QHBoxLayout();
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kCells; ++column) {
            // Each cell takes its column's name from kCellNames and its row number, which is how
            // the drop targets know the cells.
            auto* label = new ControlDragLabel(QString::fromLatin1(kCellNames[size_t(column)].first), this, row);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            if (column == 0) {
                // The time column is fixed to the width of "00:00:00" plus 8 pixels, so it never
                // grows or shrinks. Its stretch of 0 agrees with this.
                label->setFixedWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 8);
            } else {
                label->setMinimumWidth(8);
                // The Ignored horizontal policy lets long text be clipped instead of widening the
                // column column past its share.
                label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            }
            cells_[size_t(row)][size_t(column)] = label;
            grid->addWidget(label, row, column);
        }
    }
    for (int column = 0; column < kCells; ++column)
        grid->setColumnStretch(column, kCellNames[size_t(column)].second);
    rowsAndBar->addLayout(grid, 1);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("Log_scroll"));
    rowsAndBar->addWidget(scrollBar_);
    layout->addLayout(rowsAndBar);

    auto* controls = new QGridLayout();
    logDate_ = new QDateEdit(this);
    logDate_->setObjectName(QStringLiteral("log_date"));
    // The date shows a two-digit year, and the calendar popup allows picking without typing.
    logDate_->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    logDate_->setCalendarPopup(true);
    startTime_ = new QTimeEdit(this);
    startTime_->setObjectName(QStringLiteral("Log_program_start_time"));
    endTime_ = new QTimeEdit(this);
    endTime_->setObjectName(QStringLiteral("Log_program_end_time"));
    for (QTimeEdit* picker : {startTime_, endTime_})
        picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    playerButton_ = new QPushButton(QStringLiteral("Player"), this);
    playerButton_->setObjectName(QStringLiteral("Program_log_to_player_button"));
    autoButton_ = new QPushButton(QStringLiteral("Auto"), this);
    autoButton_->setObjectName(QStringLiteral("Program_log_to_auto_button"));
    for (int player = 0; player < 2; ++player) {
        playerOptions_[size_t(player)] = new QRadioButton(QStringLiteral("Player %1").arg(player + 1), this);
        // The object names use the 0-based player index, while the visible text counts from 1.
        playerOptions_[size_t(player)]->setObjectName(QStringLiteral("Log_option_player_%1").arg(player));
    }
    logToPlayer_ = new QCheckBox(QStringLiteral("Log To Player"), this);
    logToPlayer_->setObjectName(QStringLiteral("Log_to_player"));
    eventBreak_ = new QCheckBox(QStringLiteral("Event Break"), this);
    eventBreak_->setObjectName(QStringLiteral("Event_break"));
    autoScroll_ = new QCheckBox(QStringLiteral("Scroll"), this);
    autoScroll_->setObjectName(QStringLiteral("Auto_scroll"));

    const char* const titleTexts[] = {"Log Date", "Start Time", "End Time"};
    // titleTexts has three entries and is indexed up to titles_.size(), so titles_ must hold three
    // labels.
    for (size_t t = 0; t < titles_.size(); ++t) {
        titles_[t] = new QLabel(QString::fromLatin1(titleTexts[t]), this);
        titles_[t]->setObjectName(QStringLiteral("Log_title_%1").arg(t));
    }

    // The left column is narrow: the controls go in rows under the events.
    controls->addWidget(titles_[0], 0, 0);
    controls->addWidget(titles_[1], 0, 1);
    controls->addWidget(titles_[2], 0, 2);
    controls->addWidget(logDate_, 1, 0);
    controls->addWidget(startTime_, 1, 1);
    controls->addWidget(endTime_, 1, 2);
    controls->addWidget(playerOptions_[0], 2, 0);
    controls->addWidget(playerOptions_[1], 2, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(playerButton_);
    buttons->addWidget(autoButton_);
    controls->addLayout(buttons, 2, 2);
    controls->addWidget(logToPlayer_, 3, 0);
    controls->addWidget(eventBreak_, 3, 1);
    controls->addWidget(autoScroll_, 3, 2);
    layout->addLayout(controls);
    // The trailing stretch keeps the rows and controls at the top when the page is taller than
    // they need.
    layout->addStretch(1);

    LogPanelState& panel = log_.panel();
    // The date goes to DatePickers. Its changed signal then shows the date back through
    // followDates with signals blocked.
    connect(logDate_, &QDateEdit::dateChanged, this, [this](QDate date) { datePickers_.setLogDate(date); });
    connect(startTime_, &QTimeEdit::timeChanged, this,
            [this](QTime time) { log_.panel().setLog_program_start_time(time); });
    connect(endTime_, &QTimeEdit::timeChanged, this, [this](QTime time) { log_.panel().setLog_program_end_time(time); });
    connect(playerButton_, &QPushButton::clicked, this, [this] {
        log_.Program_log_to_player_button_Click();
        giveFocusBack();
    });
    connect(autoButton_, &QPushButton::clicked, this, [this] {
        log_.Program_log_to_auto_button_Click();
        giveFocusBack();
    });
    for (int player = 0; player < 2; ++player) {
        // The clicked signal is used, which setChecked never emits, so the follow methods' updates
        // cannot call back into the log. Each option stores its own index, 0 or 1.
        connect(playerOptions_[size_t(player)], &QRadioButton::clicked, this, [this, player] {
            log_.panel().setLog_option_player(player);
            giveFocusBack();
        });
    }
    // As with the options, clicked fires only on user action. The later quiet setChecked from
    // followSettings or followLog does not reach this handler.
    connect(logToPlayer_, &QCheckBox::clicked, this, [this](bool on) {
        log_.setLog_to_player(on);
        giveFocusBack();
    });
    connect(eventBreak_, &QCheckBox::clicked, this, [this](bool on) {
        log_.setEvent_break(on);
        giveFocusBack();
    });
    connect(autoScroll_, &QCheckBox::clicked, this, [this](bool on) {
        log_.setAuto_scroll(on);
        giveFocusBack();
    });
    // followLog sets this value with the bar's signals blocked, so only a user scroll reaches
    // Log_scroll_Change.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) { log_.Log_scroll_Change(value); });

    connect(&log_, &ScheduleLog::displayChanged, this, &LogPanel::followLog);
    connect(&panel, &LogPanelState::changed, this, &LogPanel::followLog);
    connect(&settings_, &PlayerSettings::changed, this, &LogPanel::followSettings);
    connect(&datePickers_, &DatePickers::changed, this, &LogPanel::followDates);
    // All three follow methods run once so the widgets show the current model before any change
    // signal arrives.
    followLog();
    followSettings();
    followDates();
}

void LogPanel::giveFocusBack()
{
    if (focusCategoryBox_)
        focusCategoryBox_();
}

void LogPanel::followLog()
{
    const LogPanelState& panel = log_.panel();
    for (int row = 0; row < kRows; ++row) {
        const LogEvent event = log_.displayRow(row);
        // An event that cannot be played says why, where its second description stands.
        const QString problem = log_.displayProblem(row);
        for (int column = 0; column < kCells; ++column) {
            auto* cell = cells_[size_t(row)][size_t(column)];
            // Each cell gets its column's text from LogEventTable, and the problem text as its
            // tooltip. An empty problem clears a tooltip left from an earlier event.
            cell->setText(LogEventTable::cellOf(event, column));
            cell->setToolTip(problem);
        }
        auto* why = cells_[size_t(row)][size_t(kProblemCell)];
        // The problem replaces the second description only when that description is empty. An
        // event with its own second description keeps it and shows the problem only in the tooltip
        // and the red colour.
        if (!problem.isEmpty() && event.Log_description_2.isEmpty())
            why->setText(problem);
        // An empty style sheet removes the red from a row whose problem has gone.
        why->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("color: #c00000;"));
    }
    {
        const QSignalBlocker blocker(scrollBar_);
        // The range is set before the value, so a position beyond the old maximum is not clamped.
        // Signals are blocked so this display update does not call Log_scroll_Change.
        scrollBar_->setRange(0, panel.scrollMaximum());
        scrollBar_->setValue(panel.Log_scroll());
    }
    // While Auto_scroll is on, the bar is disabled and only the log moves the view.
    scrollBar_->setEnabled(!panel.Auto_scroll());
    showQuietly<QTimeEdit, QTime>(startTime_, &QTimeEdit::setTime, panel.Log_program_start_time());
    showQuietly<QTimeEdit, QTime>(endTime_, &QTimeEdit::setTime, panel.Log_program_end_time());
    // Each option is checked exactly when Log_option_player equals its index.
    for (int player = 0; player < 2; ++player)
        showQuietly<QRadioButton, bool>(playerOptions_[size_t(player)], &QRadioButton::setChecked,
                                        panel.Log_option_player() == player);
    showQuietly<QCheckBox, bool>(autoScroll_, &QCheckBox::setChecked, panel.Auto_scroll());
}

void LogPanel::followSettings()
{
    // These two boxes show PlayerSettings values, although their clicks go through log_. The value
    // appears here when the settings emit changed.
    showQuietly<QCheckBox, bool>(logToPlayer_, &QCheckBox::setChecked, settings_.values().Log_to_player);
    showQuietly<QCheckBox, bool>(eventBreak_, &QCheckBox::setChecked, settings_.values().Event_break);
}

void LogPanel::followDates()
{
    showQuietly<QDateEdit, QDate>(logDate_, &QDateEdit::setDate, datePickers_.logDate());
}

void LogPanel::setAreaBackground(std::optional<ColourNumber> back)
{
    // Only the background is painted; each call passes nullopt for the second colour. The panel,
    // its titles, its player options and its three check boxes are covered, while the cells,
    // pickers and push buttons are not.
    paintArea(this, back, std::nullopt);
    for (QLabel* title : titles_)
        paintArea(title, back, std::nullopt);
    for (QRadioButton* option : playerOptions_)
        paintArea(option, back, std::nullopt);
    for (QCheckBox* box : {logToPlayer_, eventBreak_, autoScroll_})
        paintArea(box, back, std::nullopt);
}

} // namespace zarvo
