/*
 * Builds the Auto Pilot panel and keeps it in step with the AutoPilot object in both directions.
 * Operator actions go straight to the pilot's setters and commands. The pilot's changed signal,
 * and every reset of the catalogue's fill choices, run followPilot, which copies the pilot's state
 * back with the widgets' signals blocked. The event filter turns keyboard commands off while the
 * default music text or a time picker has focus.
 */
#include "player/ui/automation/auto_pilot_frame.h"

#include "player/automation/auto_pilot.h"
#include "player/catalogue/catalogue_service.h"
#include "player/macros/keyboard_commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zarvo {

AutoPilotFrame::AutoPilotFrame(AutoPilot& pilot, CatalogueService& catalogue, KeyboardCommands& keyboard,
                               std::function<void()> focusCategoryBox, QWidget* parent)
    : QWidget(parent), pilot_(pilot), keyboard_(keyboard), focusCategoryBox_(std::move(focusCategoryBox))
{
    setObjectName(QStringLiteral("auto_pilot_panel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    pilotBox_ = new QCheckBox(QStringLiteral("Auto Pilot"), this);
    pilotBox_->setObjectName(QStringLiteral("Auto_pilot_checkbox"));
    layout->addWidget(pilotBox_);

    auto* music = new QGroupBox(QStringLiteral("Music Selection"), this);
    auto* grid = new QGridLayout(music);
    defaultMusic_ = new QComboBox(music);
    defaultMusic_->setObjectName(QStringLiteral("A_P_Def_Mus"));
    defaultMusic_->setEditable(true);
    // The choices are the catalogue's fill model, so a reset of that model can change the edit
    // text; the modelReset connection below restores it.
    defaultMusic_->setModel(catalogue.fillChoices());
    defaultMusic_->lineEdit()->installEventFilter(this);
    schedule_ = new QListWidget(music);
    schedule_->setObjectName(QStringLiteral("A_P_Mus_Schedule"));
    weekday_ = new QComboBox(music);
    weekday_->setObjectName(QStringLiteral("WeekDay_combo"));
    weekday_->addItems({"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"});
    start_ = new QTimeEdit(music);
    start_->setObjectName(QStringLiteral("A_P_Start"));
    end_ = new QTimeEdit(music);
    end_->setObjectName(QStringLiteral("A_P_end"));
    // Both time pickers use the filter, so typing a time does not fire keyboard commands.
    for (QTimeEdit* picker : {start_, end_}) {
        picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        picker->installEventFilter(this);
    }
    auto* add = new QPushButton(QStringLiteral("Add"), music);
    auto* remove = new QPushButton(QStringLiteral("Delete"), music);
    auto* save = new QPushButton(QStringLiteral("Save"), music);
    grid->addWidget(new QLabel(QStringLiteral("Default Music"), music), 0, 0);
    grid->addWidget(defaultMusic_, 0, 1, 1, 3);
    grid->addWidget(schedule_, 1, 0, 1, 4);
    grid->addWidget(weekday_, 2, 0);
    grid->addWidget(start_, 2, 1);
    grid->addWidget(end_, 2, 2);
    auto* buttons = new QHBoxLayout();
    for (QPushButton* b : {add, remove, save})
        buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 4);
    layout->addWidget(music, 1);

    // clicked fires only on the operator's click, not on setChecked in followPilot, so the box
    // needs no blocker. After the click, focus goes back to the category box.
    connect(pilotBox_, &QCheckBox::clicked, this, [this](bool on) {
        pilot_.setAuto_pilot_checkbox(on);
        focusCategoryBox_();
    });
    // Only the operator's choice or typing changes the default music: the catalogue
    // refilling the choices on every reload must not empty it.
    connect(defaultMusic_, &QComboBox::textActivated, &pilot_, &AutoPilot::setA_P_Def_Mus);
    connect(defaultMusic_->lineEdit(), &QLineEdit::textEdited, &pilot_, &AutoPilot::setA_P_Def_Mus);
    // Refilling the model may change the edit text, so followPilot puts the pilot's default music
    // back.
    connect(catalogue.fillChoices(), &QAbstractItemModel::modelReset, this, &AutoPilotFrame::followPilot);
    // These signals, unlike clicked, also fire on changes made in code, which is why followPilot
    // blocks these widgets before setting them.
    connect(schedule_, &QListWidget::currentRowChanged, &pilot_, &AutoPilot::setSelectedEntry);
    connect(weekday_, &QComboBox::currentIndexChanged, &pilot_, &AutoPilot::setWeekDay_combo);
    connect(start_, &QTimeEdit::timeChanged, &pilot_, &AutoPilot::setA_P_Start);
    connect(end_, &QTimeEdit::timeChanged, &pilot_, &AutoPilot::setA_P_end);
    // The chosen file goes to addEntry exactly as the dialog returns it; a cancelled dialog gives
    // an empty name.
    connect(add, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QStringLiteral("Save"), QString(),
            QStringLiteral("Auto Program Files(*.apg);;Program Files(*.prg);;All Files (*.*)"));
        pilot_.addEntry(file);
    });
    connect(remove, &QPushButton::clicked, &pilot_, &AutoPilot::deleteSelected);
    connect(save, &QPushButton::clicked, &pilot_, &AutoPilot::save);
    connect(&pilot_, &AutoPilot::changed, this, &AutoPilotFrame::followPilot);
    followPilot();
}

void AutoPilotFrame::followPilot()
{
    // Blocking all five widgets stops the setters below from feeding the pilot's own values back
    // into it and raising changed again.
    const QSignalBlocker b1(schedule_), b2(weekday_), b3(start_), b4(end_), b5(defaultMusic_);
    // The edit text is replaced only when it differs, so text the operator is typing stays put
    // while it already matches.
    if (defaultMusic_->currentText() != pilot_.A_P_Def_Mus())
        defaultMusic_->setEditText(pilot_.A_P_Def_Mus());
    QStringList shown;
    for (int i = 0; i < schedule_->count(); ++i)
        shown << schedule_->item(i)->text();
    // The list is rebuilt only when its texts differ, because clearing it drops the current row;
    // the row is then set from the pilot in either case.
    if (shown != pilot_.A_P_Mus_Schedule()) {
        schedule_->clear();
        schedule_->addItems(pilot_.A_P_Mus_Schedule());
    }
    schedule_->setCurrentRow(pilot_.selectedEntry());
    // WeekDay_combo is an index into the Monday..Sunday items, so 0 is Monday.
    weekday_->setCurrentIndex(pilot_.WeekDay_combo());
    start_->setTime(pilot_.A_P_Start());
    end_->setTime(pilot_.A_P_end());
    pilotBox_->setChecked(pilot_.Auto_pilot_checkbox());
}

bool AutoPilotFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Focus into a watched field turns keyboard commands off, and focus out turns them back on.
    // The event is still passed to the base filter.
    if (event->type() == QEvent::FocusIn)
        keyboard_.disable_keyboard();
    else if (event->type() == QEvent::FocusOut)
        keyboard_.enable_keyboard();
    return QWidget::eventFilter(watched, event);
}

} // namespace zarvo
