/*
 * Builds the Auto Program panel over the station's AutoProgram: a table on its list model, text,
 * date and time fields, option check and radio buttons, and command buttons. Operator edits go to
 * the AutoProgramPanel setters, the date goes to the station's date pickers, and Load Date
 * Relative goes to the settings; each button, check box or option click then hands focus back to
 * the category box. followPanel copies all three sources back into the widgets whenever any of
 * them changes. Drops on the list are routed by source to the schedule log or the auto program.
 * The load and save dialogs are also offered to macros through hooks that live as long as the
 * frame.
 */
#include "player/ui/automation/auto_program_frame.h"

#include "player/automation/auto_program.h"
#include "player/automation/schedule_log.h"
#include "common/station_path.h"
#include "player/catalogue/catalogue_service.h"
#include "player/core/station.h"
#include "player/macros/keyboard_commands.h"
#include "player/macros/macro_hooks.h"
#include "player/macros/macro_interpreter.h"
#include "player/models/player_settings.h"
#include "player/players/players.h"
#include "player/ui/control_drag_label.h"
#include "player/ui/paint_area.h"
#include "player/ui/window_drop.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zarvo {

namespace {

// File filters: plans are .apg files and fill templates are .fil files.
const QString kPlanFilter = QStringLiteral("Program Files(*.apg);;All Files (*.*)");
const QString kTemplateFilter = QStringLiteral("Program Files(*.fil);;All Files (*.*)");

// Equal text is left alone, so the cursor does not jump in a box the operator is typing in.
// Otherwise setText runs with the box's signals blocked.
void setTextQuietly(QLineEdit* box, const QString& text)
{
    if (box->text() == text)
        return;
    const QSignalBlocker blocker(box);
    box->setText(text);
}

} // namespace

AutoProgramFrame::AutoProgramFrame(Station& station, std::function<void()> focusCategoryBox, QWidget* parent)
    : QWidget(parent), station_(station), focusCategoryBox_(std::move(focusCategoryBox))
{
    setObjectName(QStringLiteral("Auto_program_panel"));
    AutoProgram& program = station_.autoProgram();
    AutoProgramPanel& panel = program.panel();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("Auto_program_list"));
    // The table shows the program's list model directly; the StartNumber column stays in the model
    // but is hidden.
    list_->setModel(&program.list());
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setColumnHidden(AutoProgramList::StartNumber, true);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    list_->setAcceptDrops(true);
    list_->viewport()->setAcceptDrops(true);
    // Drops on the viewport are handled in eventFilter.
    list_->viewport()->installEventFilter(this);
    layout->addWidget(list_, 1);
    // The model's own selected flags are rebuilt from the view on each change: all are cleared,
    // then each selected row is set. With rows 2 and 5 selected, exactly those two are marked.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        AutoProgramList& rows = station_.autoProgram().list();
        rows.clearSelection();
        for (const QModelIndex& index : list_->selectionModel()->selectedRows())
            rows.setSelected(index.row(), true);
    });

    auto* grid = new QGridLayout();
    // Each text box starts with the panel's value and gets the event filter, so typing in it does
    // not fire keyboard commands.
    auto box = [this](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->installEventFilter(this);
        return edit;
    };
    positiveDev_ = box("Positive_dev_add", panel.Positive_dev_add());
    negativeDev_ = box("Negitive_dev_add", panel.Negitive_dev_add());
    noTracks_ = box("Auto_program_no_tracks", panel.Auto_program_no_tracks());
    category_ = box("auto_catalog_catagory", panel.auto_catalog_catagory());
    // The date is shown as dd/MM/yy and can be picked from a popup calendar.
    eventDate_ = new QDateEdit(this);
    eventDate_->setObjectName(QStringLiteral("Auto_Event_date"));
    eventDate_->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    eventDate_->setCalendarPopup(true);
    eventDate_->installEventFilter(this);
    eventTime_ = new QTimeEdit(this);
    eventTime_->setObjectName(QStringLiteral("Auto_event_time"));
    eventTime_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    eventTime_->installEventFilter(this);
    fillCombo_ = new QComboBox(this);
    fillCombo_->setObjectName(QStringLiteral("fill_template_combo"));
    fillCombo_->setModel(station_.catalogue().fillChoices());
    // No choice is shown at start. A choice takes effect only through textActivated, so building
    // the combo writes nothing to the panel.
    fillCombo_->setCurrentIndex(-1);

    // Captions are read at the same index as titles_, so titles_ must hold no more than these six.
    const char* const titleTexts[] = {"+ Dev", "- Dev", "Date", "Time", "No. of Tracks", "Fill Category/Templates"};
    for (size_t t = 0; t < titles_.size(); ++t) {
        titles_[t] = new QLabel(QString::fromLatin1(titleTexts[t]), this);
        titles_[t]->setObjectName(QStringLiteral("Auto_program_title_%1").arg(t));
    }
    grid->addWidget(titles_[0], 0, 0);
    grid->addWidget(positiveDev_, 1, 0);
    grid->addWidget(titles_[1], 0, 1);
    grid->addWidget(negativeDev_, 1, 1);
    grid->addWidget(titles_[2], 0, 2);
    grid->addWidget(eventDate_, 1, 2);
    grid->addWidget(titles_[3], 0, 3);
    grid->addWidget(eventTime_, 1, 3);
    grid->addWidget(titles_[4], 0, 4);
    grid->addWidget(noTracks_, 1, 4);
    grid->addWidget(titles_[5], 2, 0, 1, 2);
    grid->addWidget(fillCombo_, 3, 0, 1, 2);
    grid->addWidget(category_, 3, 2, 1, 2);
    // The <Auto> label is a drag source that carries kAutoFillProgramEvent.
    auto* autoBox = new ControlDragLabel(kAutoFillProgramEvent, this);
    autoBox->setText(QStringLiteral("<Auto>"));
    autoBox->setFrameShape(QFrame::Panel);
    grid->addWidget(autoBox, 3, 4);
    layout->addLayout(grid);

    auto* options = new QHBoxLayout();
    matchTime_ = new QCheckBox(QStringLiteral("Match Time"), this);
    matchTime_->setObjectName(QStringLiteral("Match_time"));
    subCategory_ = new QCheckBox(QStringLiteral("Sub Category"), this);
    subCategory_->setObjectName(QStringLiteral("Allow_Sub_catagory"));
    excludePlayed_ = new QCheckBox(QStringLiteral("Exclude Played"), this);
    excludePlayed_->setObjectName(QStringLiteral("Exclude_played_material"));
    loadRelative_ = new QCheckBox(QStringLiteral("Load Date Relative"), this);
    loadRelative_->setObjectName(QStringLiteral("Auto_program_load_Relative"));
    for (QCheckBox* check : {matchTime_, subCategory_, excludePlayed_, loadRelative_})
        options->addWidget(check);
    // The player and the time format are two choices: each set of option buttons is a
    // group of its own, so choosing a player keeps the time format.
    auto* playerGroup = new QButtonGroup(this);
    auto* timeGroup = new QButtonGroup(this);
    // The button ids are the player indexes 0 and 1, the same values the click handlers pass to
    // the panel.
    for (int player = 0; player < 2; ++player) {
        players_[size_t(player)] = new QRadioButton(QStringLiteral("Player %1").arg(player + 1), this);
        players_[size_t(player)]->setObjectName(QStringLiteral("Auto_program_option_player_%1").arg(player));
        playerGroup->addButton(players_[size_t(player)], player);
        options->addWidget(players_[size_t(player)]);
    }
    const char* const timeCaptions[] = {"Min", "Hrs:Min", "Date:Hr:Min"};
    for (int option = 0; option < 3; ++option) {
        timeOptions_[size_t(option)] = new QRadioButton(QString::fromLatin1(timeCaptions[option]), this);
        timeOptions_[size_t(option)]->setObjectName(QStringLiteral("Auto_program_event_time_option_%1").arg(option));
        timeGroup->addButton(timeOptions_[size_t(option)], option);
        options->addWidget(timeOptions_[size_t(option)]);
    }
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout();
    // Each button runs its action and then returns focus to the category box. The lambda holds the
    // buttons layout by reference and is used only while the constructor runs.
    auto button = [&](const char* name, const QString& caption, std::function<void()> action) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
            action();
            giveFocusBack();
        });
        return b;
    };
    button("Add_song_to_auto_program", QStringLiteral("Add Song"), [&program] { program.Add_song_to_auto_program_Click(); });
    button("Add_Fill_to_auto_program", QStringLiteral("Add Cat/Fill"),
           [&program] { program.Add_Fill_to_auto_program_Click(); });
    button("Delete_from_auto_program", QStringLiteral("Delete"),
           [&program] { program.Delete_from_auto_program_Click(); });
    button("Clear_all_From_auto_program", QStringLiteral("Clear All"),
           [&program] { program.Clear_all_From_auto_program_Click(); });
    button("Load_auto_program", QStringLiteral("Load"), [this] { loadWithDialog(); });
    button("Save_auto_program", QStringLiteral("Save"), [this] { saveWithDialog(); });
    button("Save_as_fill_template", QStringLiteral("Save as fill template"), [this] { saveFillTemplateWithDialog(); });
    // The Run button is kept in run_.
    run_ = button("Check", QStringLiteral("Run"), [&program] { program.Check_Click(); });
    // Reached by the macro command only.
    button("Auto_Fill_to_time", QStringLiteral("Auto Fill To Time"), [&program] { program.Auto_Fill_to_time_Click(); })
        ->hide();
    layout->addLayout(buttons);

    // textEdited fires only on typing, so the quiet updates in followPanel never loop back into
    // the panel.
    connect(positiveDev_, &QLineEdit::textEdited, &panel, &AutoProgramPanel::setPositive_dev_add);
    connect(negativeDev_, &QLineEdit::textEdited, &panel, &AutoProgramPanel::setNegitive_dev_add);
    connect(noTracks_, &QLineEdit::textEdited, &panel, &AutoProgramPanel::setAuto_program_no_tracks);
    connect(category_, &QLineEdit::textEdited, &panel, &AutoProgramPanel::setAuto_catalog_catagory);
    // timeChanged fires on any change, so followPanel blocks the picker before setting it.
    connect(eventTime_, &QTimeEdit::timeChanged, &panel, &AutoProgramPanel::setAuto_event_time);
    // The date is written to the station's date pickers, not to the panel.
    connect(eventDate_, &QDateEdit::dateChanged, this,
            [this](QDate date) { station_.datePickers().setAutoEventDate(date); });
    // A chosen fill category or template writes the same value as typing in the category box; the
    // panel's changed signal then shows it in that box.
    connect(fillCombo_, &QComboBox::textActivated, &panel, &AutoProgramPanel::setAuto_catalog_catagory);
    // clicked fires only on the operator's click, not on setChecked in followPanel, so these boxes
    // need no blocker.
    auto check = [this](QCheckBox* box, std::function<void(bool)> set) {
        connect(box, &QCheckBox::clicked, this, [this, set = std::move(set)](bool on) {
            set(on);
            giveFocusBack();
        });
    };
    check(matchTime_, [&panel](bool on) { panel.setMatch_time(on); });
    check(subCategory_, [&panel](bool on) { panel.setAllow_Sub_catagory(on); });
    check(excludePlayed_, [&panel](bool on) { panel.setExclude_played_material(on); });
    // Load Date Relative is edited through the settings, whose changed signal then refreshes the
    // box.
    check(loadRelative_, [this](bool on) {
        station_.settings().edit([on](PlayerSettingsValues& v) { v.Auto_program_load_Relative = on; });
    });
    // Each option button passes its own index, and the time option index is cast to
    // EventTimeOption.
    for (int player = 0; player < 2; ++player)
        connect(players_[size_t(player)], &QRadioButton::clicked, this, [this, &panel, player] {
            panel.setAuto_program_option_player(player);
            giveFocusBack();
        });
    for (int option = 0; option < 3; ++option)
        connect(timeOptions_[size_t(option)], &QRadioButton::clicked, this, [this, &panel, option] {
            panel.setAuto_program_event_time_option(AutoProgramPanel::EventTimeOption(option));
            giveFocusBack();
        });

    // The macro commands that open the dialogs open these.
    MacroHooks& hooks = station_.macros().hooks();
    // These hooks capture this, so they are set here and cleared in the destructor.
    hooks.Load_auto_program = [this] { loadWithDialog(); };
    hooks.Save_auto_program = [this] { saveWithDialog(); };
    hooks.saveFillTemplate = [this] { saveFillTemplateWithDialog(); };

    // followPanel runs on any change of the panel, the date pickers or the settings, and once now
    // to show the starting state.
    connect(&panel, &AutoProgramPanel::changed, this, &AutoProgramFrame::followPanel);
    connect(&station_.datePickers(), &DatePickers::changed, this, &AutoProgramFrame::followPanel);
    connect(&station_.settings(), &PlayerSettings::changed, this, &AutoProgramFrame::followPanel);
    followPanel();
}

// Clears the hooks, so a macro run after the frame is gone does not call into it.
AutoProgramFrame::~AutoProgramFrame()
{
    MacroHooks& hooks = station_.macros().hooks();
    hooks.Load_auto_program = nullptr;
    hooks.Save_auto_program = nullptr;
    hooks.saveFillTemplate = nullptr;
}

// Text, time and date are set with their signals blocked, because their change signals feed the
// panel. Check and option buttons are set freely, because their clicked signals fire only for the
// operator.
void AutoProgramFrame::followPanel()
{
    const AutoProgramPanel& panel = station_.autoProgram().panel();
    setTextQuietly(positiveDev_, panel.Positive_dev_add());
    setTextQuietly(negativeDev_, panel.Negitive_dev_add());
    setTextQuietly(noTracks_, panel.Auto_program_no_tracks());
    setTextQuietly(category_, panel.auto_catalog_catagory());
    {
        const QSignalBlocker blocker(eventTime_);
        eventTime_->setTime(panel.Auto_event_time());
    }
    {
        const QSignalBlocker blocker(eventDate_);
        eventDate_->setDate(station_.datePickers().autoEventDate());
    }
    matchTime_->setChecked(panel.Match_time());
    subCategory_->setChecked(panel.Allow_Sub_catagory());
    excludePlayed_->setChecked(panel.Exclude_played_material());
    loadRelative_->setChecked(station_.settings().values().Auto_program_load_Relative);
    // The player must be 0 or 1 and the time option 0 to 2, since both index the button arrays.
    players_[size_t(panel.Auto_program_option_player())]->setChecked(true);
    timeOptions_[size_t(panel.Auto_program_event_time_option())]->setChecked(true);
}

// With no focus function set, nothing happens.
void AutoProgramFrame::giveFocusBack()
{
    if (focusCategoryBox_)
        focusCategoryBox_();
}

bool AutoProgramFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Events on the list viewport go to the drop handler, and those it does not take go to the
    // base filter. This branch never switches keyboard commands.
    if (watched == list_->viewport()) {
        return handleWindowDrop(event, {[this](const ControlDrag& source) {
                   // Drags from a log cell go to the schedule log's programming; all others go to
                   // the auto program's list.
                   if (isLogCell(source.name))
                       station_.scheduleLog().programming().Drag_and_drop_log_to_auto(source);
                   else
                       station_.autoProgram().Drag_and_drop_to_auto_list(source);
               }})
               || QWidget::eventFilter(watched, event);
    }
    // Typing into the panel's fields must not fire keyboard commands.
    if (event->type() == QEvent::FocusIn)
        station_.keyboard().disable_keyboard();
    else if (event->type() == QEvent::FocusOut)
        station_.keyboard().enable_keyboard();
    return QWidget::eventFilter(watched, event);
}

void AutoProgramFrame::loadWithDialog()
{
    // Load and save go ahead only when lockAllows agrees for the players' hooks; the fill template
    // save does not ask it.
    if (!lockAllows(station_.players().hooks()))
        return;
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), station_.Start_base_dir(), kPlanFilter);
    // A cancelled dialog gives an empty name, and nothing is loaded.
    if (!file.isEmpty())
        station_.autoProgram().Auto_program_load(file);
}

void AutoProgramFrame::saveWithDialog()
{
    if (!lockAllows(station_.players().hooks()))
        return;
    QString filter;
    // The filter the operator chose is read back and passed with the name to withFilterExtension.
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save"), station_.Start_base_dir(), kPlanFilter, &filter);
    if (!file.isEmpty())
        station_.autoProgram().Auto_program_save(withFilterExtension(file, filter));
}

void AutoProgramFrame::saveFillTemplateWithDialog()
{
    QString filter;
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save"), station_.Start_base_dir(), kTemplateFilter, &filter);
    if (!file.isEmpty())
        station_.autoProgram().Auto_program_save_as_fill(withFilterExtension(file, filter));
}

void AutoProgramFrame::setAreaBackground(std::optional<ColourNumber> back)
{
    // The background is painted on the frame, its titles, the player buttons and only the Sub
    // Category and Match Time boxes, each with no foreground value.
    paintArea(this, back, std::nullopt);
    for (QLabel* title : titles_)
        paintArea(title, back, std::nullopt);
    for (QRadioButton* option : players_)
        paintArea(option, back, std::nullopt);
    for (QCheckBox* box : {subCategory_, matchTime_})
        paintArea(box, back, std::nullopt);
}

} // namespace zarvo
