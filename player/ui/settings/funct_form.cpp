/*
 * Builds the settings window as a tab bar over five stacked pages and binds most controls to the
 * settings dialog's draft through a SettingsBinder. The window is a view of SettingsDialog: its
 * buttons call the dialog, and the dialog's changed signal runs followDialog. followDialog picks
 * the tab and page, refills the device lists, refreshes the bound values, and shows or hides the
 * window as the dialog is open or closed. Committed edits reroute the player decks, and dialog
 * messages appear in a message box. Some controls bypass the draft and talk to other station parts
 * directly: the time servers, the LPT1 readout, Auto Recover, the level displays and clearing the
 * played list.
 */
#include "player/ui/settings/funct_form.h"

#include "player/automation/log_file_name.h"

#include "common/ui/colour_number.h"
#include "player/core/settings_dialog.h"
#include "player/core/station.h"
#include "player/macros/parallel_remotes.h"
#include "player/macros/remote_ports.h"
#include "player/played/played_material.h"
#include "player/players/program_list_files.h"
#include "player/players/station_players.h"
#include "player/services/password_list.h"
#include "player/ui/services/level_monitor_displays.h"
#include "player/ui/services/time_server_boxes.h"
#include "player/ui/settings/frm_change_skin.h"
#include "player/ui/settings/settings_binder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTabBar>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace zarvo {
namespace {

// Set on the viewports of the two directory lists and holds the list's number. eventFilter uses
// its presence to tell them apart from other watched objects.
constexpr char kDropListProperty[] = "searchList";

// Gives the root first, then the root of each valid, ready mounted volume once. For example,
// volumes at /mnt/b and /mnt/a give /, /mnt/a, /mnt/b.
QStringList driveRoots()
{
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    // Sorting starts at the second entry, so "/" stays first and becomes the combo's current entry
    // and the tree's starting root.
    std::sort(roots.begin() + 1, roots.end());
    return roots;
}

// An empty device list still gives the combo one entry, so each slot has something to select.
QStringList deviceNames(const QStringList& known)
{
    return known.isEmpty() ? QStringList{QStringLiteral("Default")} : known;
}

} // namespace

FunctForm::FunctForm(Station& station, Actions actions, QWidget* parent)
    : QWidget(parent, Qt::Window), station_(station), dialog_(station.settingsDialog()), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("Funct_form"));
    setWindowTitle(QStringLiteral("Settings"));
    // The binder edits the dialog's draft and passes each typed text to the dialog's acceptsText.
    binder_ = new SettingsBinder(dialog_.draft(), [this](const QString& text) { return dialog_.acceptsText(text); },
                                 this);
    showMessage_ = [this](const QString& text) { QMessageBox::information(this, QStringLiteral("ZarvoPlayer"), text); };
    // QColorDialog reports a cancel as an invalid colour, which becomes an empty result here.
    chooseColour_ = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor colour = QColorDialog::getColor(initial, this);
        return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
    };

    auto* layout = new QVBoxLayout(this);
    settingTab_ = new QTabBar(this);
    settingTab_->setObjectName(QStringLiteral("Setting_tab"));
    for (const QString& caption : SettingsDialog::pageCaptions())
        settingTab_->addTab(caption);
    layout->addWidget(settingTab_);
    pages_ = new QStackedWidget(this);
    // The pages must follow the captions' order. followDialog uses one SettingsPage index for both
    // the tab and the stack.
    for (QWidget* page : {buildDirectoriesPage(), buildColoursPage(), buildMiscellaniousPage(), buildPasswordsPage(),
                          buildAudioCardsPage()})
        pages_->addWidget(page);
    layout->addWidget(pages_, 1);
    // A tab click only tells the dialog. The visible page changes when the dialog's changed signal
    // reaches followDialog.
    connect(settingTab_, &QTabBar::currentChanged, this,
            [this](int index) { dialog_.Setting_tab_Click(static_cast<SettingsPage>(index)); });

    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    // The buttons are found again by object name to be laid out, so these names and those in the
    // loop below must agree.
    addButton(QStringLiteral("OK"), QStringLiteral("OK_button"), this, [this] { dialog_.OK_Click(); });
    addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel_button"), this, [this] { dialog_.Cancel_Click(); });
    addButton(QStringLiteral("Apply Settings"), QStringLiteral("Apply_button"), this, [this] { dialog_.Apply_Click(); });
    addButton(QStringLiteral("Save Settings"), QStringLiteral("Save_button"), this, [this] { dialog_.Save_Click(); });
    for (const char* name : {"OK_button", "Cancel_button", "Apply_button", "Save_button"})
        closing->addWidget(button(QString::fromLatin1(name)));
    layout->addLayout(closing);

    connect(&dialog_, &SettingsDialog::changed, this, &FunctForm::followDialog);
    // A new output device is in use from the next track on, once the edits are in force.
    connect(&dialog_, &SettingsDialog::committed, this,
            [this] { station_.playerDecks().routeDecks(station_.settings().values()); });
    connect(&dialog_, &SettingsDialog::message, this, [this](const QString& text) { showMessage_(text); });
    // Called once, so the window starts shown or hidden, on the right page, as the dialog's
    // current state says.
    followDialog();
}

FunctForm::~FunctForm() = default;

// Each button is connected with this window as the receiver, so its action no longer runs once the
// window is destroyed.
QPushButton* FunctForm::addButton(const QString& caption, const QString& objectName, QWidget* parent,
                                  const std::function<void()>& action)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    connect(b, &QPushButton::clicked, this, action);
    return b;
}

QLineEdit* FunctForm::addEdit(const QString& objectName, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    return e;
}

// Searches all descendants by object name; this and the two lookups below return null for a name
// never created.
QPushButton* FunctForm::button(const QString& objectName) const
{
    return findChild<QPushButton*>(objectName);
}

QLineEdit* FunctForm::edit(const QString& objectName) const
{
    return findChild<QLineEdit*>(objectName);
}

QCheckBox* FunctForm::checkBox(const QString& objectName) const
{
    return findChild<QCheckBox*>(objectName);
}

// With no selected directory, the model's root path, which is the chosen drive, is used, so an Add
// button then adds the drive itself.
QString FunctForm::treeDirectory() const
{
    const QModelIndex current = tree_->currentIndex();
    return current.isValid() ? directories_->filePath(current) : directories_->rootPath();
}

void FunctForm::setTreeDirectory(const QString& directory)
{
    // A path the model cannot index leaves the selection unchanged.
    const QModelIndex index = directories_->index(directory);
    if (!index.isValid())
        return;
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
}

QWidget* FunctForm::buildDirectoriesPage()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);

    auto* treeColumn = new QVBoxLayout;
    drives_ = new QComboBox(page);
    drives_->setObjectName(QStringLiteral("Drive1"));
    drives_->addItems(driveRoots());
    directories_ = new QFileSystemModel(this);
    // Only directories are listed, without . and .., so every tree entry can be a search or played
    // directory.
    directories_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    directories_->setRootPath(drives_->currentText());
    tree_ = new QTreeView(page);
    tree_->setObjectName(QStringLiteral("Dir1"));
    tree_->setModel(directories_);
    // Column 0 holds the name; the model's other columns are hidden.
    for (int column = 1; column < directories_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->setHeaderHidden(true);
    tree_->setRootIndex(directories_->index(drives_->currentText()));
    tree_->setDragEnabled(true);
    // Picking a drive re-roots the model and the tree and clears the selection, so treeDirectory
    // falls back to the new drive's root.
    connect(drives_, &QComboBox::textActivated, this, [this](const QString& drive) {
        directories_->setRootPath(drive);
        tree_->setRootIndex(directories_->index(drive));
        tree_->setCurrentIndex(QModelIndex());
    });
    treeColumn->addWidget(drives_);
    treeColumn->addWidget(tree_, 1);
    auto* played = new QGroupBox(QStringLiteral("Played Material Directory"), page);
    auto* playedLayout = new QHBoxLayout(played);
    QLineEdit* playedDir = addEdit(QStringLiteral("Played_file_dir"), played);
    binder_->text(playedDir, &PlayerSettingsValues::Played_file_dir);
    playedLayout->addWidget(playedDir, 1);
    // The played directory comes from the tree selection, or from the drive root when nothing is
    // selected.
    playedLayout->addWidget(addButton(QStringLiteral("Add"), QStringLiteral("Add_played_dir"), played,
                                      [this] { dialog_.setPlayedFileDirectory(treeDirectory()); }));
    treeColumn->addWidget(played);
    columns->addLayout(treeColumn, 2);

    const QString captions[3] = {QStringLiteral("Song Search Directory"), QStringLiteral("Log Search Directory"),
                                 QStringLiteral("Types of File playable files")};
    auto* lists = new QVBoxLayout;
    // n doubles as the SearchList value, so the three boxes must follow the enum's order, which
    // the captions give as song, log, then file types.
    for (int n = 0; n < 3; ++n) {
        const auto which = static_cast<SearchList>(n);
        auto* box = new QGroupBox(captions[n], page);
        auto* boxLayout = new QHBoxLayout(box);
        auto* list = new QListWidget(box);
        list->setObjectName(QStringLiteral("Search_dir_listbox_%1").arg(n));
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The list shows the draft's entries for this SearchList.
        binder_->list(list, [which](const PlayerSettingsValues& v) { return v.Search_dir_listbox[which]; });
        searchLists_[size_t(n)] = list;
        boxLayout->addWidget(list, 1);
        auto* buttons = new QVBoxLayout;
        const QString suffix = QString::number(n);
        // The extension list takes typed text instead of a directory, and the edit is cleared only
        // when the dialog accepts the extension.
        if (which == ExtensionList) {
            QLineEdit* extension = addEdit(QStringLiteral("Extension_text"), box);
            extension->setMaximumWidth(80);
            buttons->addWidget(extension);
            buttons->addWidget(addButton(QStringLiteral("Add"), QStringLiteral("Add_") + suffix, box, [this, extension] {
                if (dialog_.addExtension(extension->text()))
                    extension->clear();
            }));
        } else {
            // The tree can also be dragged onto these two lists.
            list->setAcceptDrops(true);
            // Drops land on the viewport, so acceptance, the list-number property and the event
            // filter all go on it.
            list->viewport()->setAcceptDrops(true);
            list->viewport()->setProperty(kDropListProperty, n);
            list->viewport()->installEventFilter(this);
            buttons->addWidget(addButton(QStringLiteral("Add"), QStringLiteral("Add_") + suffix, box,
                                         [this, which] { dialog_.addDirectory(which, treeDirectory()); }));
        }
        // Only the song list has Merge, and it too takes the tree's directory.
        if (which == SongSearchList)
            buttons->addWidget(addButton(QStringLiteral(" Merge"), QStringLiteral("Merge_0"), box,
                                         [this] { dialog_.mergeDirectory(treeDirectory()); }));
        // Delete, up and down pass the selected rows. After a move, the row the dialog returns is
        // selected again, so repeated clicks keep moving the same entry.
        buttons->addWidget(addButton(QStringLiteral("Del"), QStringLiteral("Del_") + suffix, box, [this, which, list] {
            dialog_.deleteEntries(which, SettingsBinder::selectedRows(list));
        }));
        auto arrows = new QHBoxLayout;
        arrows->addWidget(addButton(QStringLiteral("\u2191"), QStringLiteral("Up_") + suffix, box, [this, which, list] {
            if (const std::optional<int> row = dialog_.moveUp(which, SettingsBinder::selectedRows(list)))
                SettingsBinder::selectRow(list, *row);
        }));
        arrows->addWidget(addButton(QStringLiteral("\u2193"), QStringLiteral("Down_") + suffix, box, [this, which, list] {
            if (const std::optional<int> row = dialog_.moveDown(which, SettingsBinder::selectedRows(list)))
                SettingsBinder::selectRow(list, *row);
        }));
        buttons->addLayout(arrows);
        buttons->addStretch(1);
        boxLayout->addLayout(buttons);
        lists->addWidget(box);
    }
    columns->addLayout(lists, 3);
    return page;
}

bool FunctForm::eventFilter(QObject* watched, QEvent* event)
{
    // Objects without the property are the base class's business.
    const QVariant listNumber = watched->property(kDropListProperty);
    if (!listNumber.isValid())
        return QWidget::eventFilter(watched, event);
    // Enter and move events are always consumed, but they are accepted only when URLs are offered,
    // so dragged text or other data is refused.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Each local URL is offered in turn and non-local ones are skipped. The first one the
        // dialog refuses stops the rest: dropping three folders with the second refused adds only
        // the first.
        for (const QUrl& url : drop->mimeData()->urls())
            if (url.isLocalFile() && !dialog_.addDirectory(static_cast<SearchList>(listNumber.toInt()), url.toLocalFile()))
                break;
        // The drop is accepted even when nothing was added.
        drop->acceptProposedAction();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* FunctForm::buildColoursPage()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);

    auto* colours = new QGroupBox(QStringLiteral("Colours"), page);
    auto* colourLayout = new QGridLayout(colours);
    colourList_ = new QListWidget(colours);
    colourList_->setObjectName(QStringLiteral("Colour_List_box"));
    colourList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    binder_->list(colourList_, [](const PlayerSettingsValues& v) { return v.Colour_List_box; });
    colourLayout->addWidget(colourList_, 0, 0, 6, 1);
    colourNames_ = new QComboBox(colours);
    colourNames_->setObjectName(QStringLiteral("Colour_name_combo"));
    // The station's own colour names are used when it has any; otherwise the fixed colourNameList
    // is used.
    colourNames_->addItems(station_.colourNames().isEmpty() ? colourNameList() : station_.colourNames());
    if (!station_.colourNameText().isEmpty())
        colourNames_->setCurrentText(station_.colourNameText());
    colourLayout->addWidget(colourNames_, 0, 1);
    colourButton_ = addButton(QStringLiteral("Colour Button"), QStringLiteral("Colour_Button"), colours, [this] {
        // The colour dialog opens on the last chosen colour, or white before any choice; a cancel
        // keeps the previous choice.
        if (const std::optional<QColor> colour = chooseColour_(chosenColour_.value_or(Qt::white))) {
            chosenColour_ = *colour;
            paintColourButton();
        }
    });
    colourLayout->addWidget(colourButton_, 1, 1);
    colourLayout->addWidget(addButton(QStringLiteral("<-- Add Colour"), QStringLiteral("Add_colour"), colours, [this] {
        // Before any colour is chosen, addColour gets no number; after that it gets the colour as
        // a number from numberFromColour.
        std::optional<quint32> number;
        if (chosenColour_)
            number = quint32(numberFromColour(*chosenColour_));
        // The colour's name is the combo's current text.
        dialog_.addColour(colourNames_->currentText(), number);
    }), 2, 1);
    colourLayout->addWidget(addButton(QStringLiteral("Delete Colour -->"), QStringLiteral("Delete_colour"), colours,
                                      [this] { dialog_.deleteColours(SettingsBinder::selectedRows(colourList_)); }),
                            3, 1);
    colourLayout->addWidget(addButton(QStringLiteral("Apply Colour Settings"), QStringLiteral("Apply_colour"), colours,
                                      [this] { dialog_.Apply_colour_Click(); }),
                            4, 1);
    colourLayout->addWidget(addButton(QStringLiteral("Change Skin"), QStringLiteral("Change_skin"), colours,
                                      [this] { selectSkin(); }),
                            5, 1);
    columns->addWidget(colours, 1);

    auto* web = new QGroupBox(QStringLiteral("Internet"), page);
    auto* webLayout = new QGridLayout(web);
    webLayout->addWidget(new QLabel(QStringLiteral("Tab Name"), web), 0, 0);
    webLayout->addWidget(new QLabel(QStringLiteral("Address"), web), 0, 1);
    // Each web-tab row binds its name and its address by index into the draft's two arrays.
    for (int n = 0; n < kWebTabs; ++n) {
        QLineEdit* name = addEdit(QStringLiteral("Web_tab_name_%1").arg(n), web);
        QLineEdit* address = addEdit(QStringLiteral("Web_address_%1").arg(n), web);
        binder_->text(name, [n](const PlayerSettingsValues& v) { return v.Web_tab_name[size_t(n)]; },
                      [n](PlayerSettingsValues& v, const QString& t) { v.Web_tab_name[size_t(n)] = t; });
        binder_->text(address, [n](const PlayerSettingsValues& v) { return v.Web_address[size_t(n)]; },
                      [n](PlayerSettingsValues& v, const QString& t) { v.Web_address[size_t(n)] = t; });
        webLayout->addWidget(name, n + 1, 0);
        webLayout->addWidget(address, n + 1, 1);
    }
    // The stretch row below the last tab keeps the rows packed at the top.
    webLayout->setRowStretch(kWebTabs + 1, 1);
    columns->addWidget(web, 1);
    return page;
}

void FunctForm::paintColourButton()
{
    // Without a chosen colour, the button's style sheet is cleared back to the default look.
    colourButton_->setStyleSheet(chosenColour_ ? QStringLiteral("background-color: %1;").arg(chosenColour_->name())
                                               : QString());
}

void FunctForm::selectSkin()
{
    // Without a settings store or a target widget, the button does nothing.
    if (!actions_.skinStore || !actions_.skinTarget)
        return;
    FrmChangeSkin chooser(*actions_.skinStore, actions_.skinTarget, this);
    // The chooser itself applies and saves on Ok, so its result is not checked here.
    chooser.exec();
}

QWidget* FunctForm::buildMiscellaniousPage()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    auto* numbers = new QGridLayout;
    // Pairs a caption and an object name with the draft's QString member that the edit is bound
    // to; every field here is edited as text, numbers included.
    struct Field
    {
        const char* caption;
        const char* name;
        QString PlayerSettingsValues::*member;
    };
    const Field fields[] = {
        {"Song Fade Time (sec)", "Song_fade_time", &PlayerSettingsValues::Song_fade_time},
        {"Default Talk Time %", "cross_fade_percent_talk", &PlayerSettingsValues::cross_fade_percent_talk},
        {"Default Cross Fade %", "Cross_fade_percent", &PlayerSettingsValues::Cross_fade_percent},
        {"Time Shift (sec)", "Time_shift", &PlayerSettingsValues::Time_shift},
        {"Reload Catalog Interval (min)", "reload_catalog_interval", &PlayerSettingsValues::reload_catalog_interval},
        {"Max Sponsorship Time (sec/hour)", "Max_spons_time", &PlayerSettingsValues::Max_spons_time},
        {"Keep Played List (days)", "Log_of_no_of_days", &PlayerSettingsValues::Log_of_no_of_days},
        {"Log Grouping (sec)", "log_group_sec", &PlayerSettingsValues::log_group_sec},
        {"Log File Extension", "Log_extension", &PlayerSettingsValues::Log_extension},
        {"Stream Address", "Stream_address", &PlayerSettingsValues::Stream_address},
        {"Stream Port", "Stream_port", &PlayerSettingsValues::Stream_port},
    };
    // The row count goes on past the fields for the LPT1 readout and the time servers.
    int row = 0;
    for (const Field& field : fields) {
        QLineEdit* e = addEdit(QString::fromLatin1(field.name), page);
        binder_->text(e, field.member);
        numbers->addWidget(new QLabel(QString::fromLatin1(field.caption), page), row, 0);
        numbers->addWidget(e, row, 1);
        ++row;
    }
    // What LPT1's data lines read on the keypad's last tick, "Enable Remotes" or not, so
    // an engineer wiring a keypad sees each key arrive.
    QLineEdit* lpt1Port = addEdit(QStringLiteral("lpt1_port"), page);
    // The readout is not bound to the draft; it shows the parallel remotes' value live.
    lpt1Port->setReadOnly(true);
    ParallelRemotes& parallel = station_.remotes().parallel();
    lpt1Port->setText(QString::number(parallel.lpt1_port()));
    // The edit is the context of the connection, so updates stop if the edit is destroyed.
    connect(&parallel, &ParallelRemotes::lpt1_portChanged, lpt1Port,
            [lpt1Port](int value) { lpt1Port->setText(QString::number(value)); });
    numbers->addWidget(new QLabel(QStringLiteral("LPT1 Port"), page), row, 0);
    numbers->addWidget(lpt1Port, row++, 1);
    // The three time servers: the choice is the running check's, used at its next query.
    timeServers_ = new TimeServerBoxes(station_.timeCheck(), page);
    // The time-server block spans both columns.
    numbers->addWidget(timeServers_, row++, 0, 1, 2);
    numbers->setRowStretch(row, 1);
    columns->addLayout(numbers, 1);

    auto* right = new QVBoxLayout;
    auto* logType = new QGroupBox(QStringLiteral("Log Type"), page);
    auto* logTypeLayout = new QVBoxLayout(logType);
    const std::pair<const char*, LogType> types[] = {{"Other", LogType::Other},
                                                     {"Audio Vault Log", LogType::AudioVault},
                                                     {"Nova Log", LogType::NovaLog},
                                                     {"CSV Log", LogType::Csv}};
    // A structured binding cannot be captured by a lambda before C++20, so the choice is copied
    // into a plain local.
    for (const auto& [caption, choice] : types) {
        const LogType type = choice;
        auto* option = new QRadioButton(QString::fromLatin1(caption), logType);
        // The caption also serves as the object name, spaces included.
        option->setObjectName(QString::fromLatin1(caption));
        binder_->radio(option, [type](const PlayerSettingsValues& v) { return v.Log_type == type; },
                       [type](PlayerSettingsValues& v) { v.Log_type = type; });
        logTypeLayout->addWidget(option);
    }
    right->addWidget(logType);
    // Which file the chosen format and extension make of today, and how its lines look.
    auto* logHint = new QLabel(page);
    logHint->setObjectName(QStringLiteral("Log_file_description"));
    logHint->setWordWrap(true);
    // Reads the station settings' values, not the dialog's draft, with the station's current date.
    const auto describeLog = [this, logHint] {
        logHint->setText(logFileDescription(station_.stationTime().date(), station_.settings().values()));
    };
    describeLog();
    // Rewritten each time the station settings signal a change; the label is the connection's
    // context.
    connect(&station_.settings(), &PlayerSettings::changed, logHint, describeLog);
    right->addWidget(logHint);

    const std::pair<const char*, bool PlayerSettingsValues::*> boxes[] = {
        {"Bold Player Fonts", &PlayerSettingsValues::Bold_fonts},
        {"Enable Remotes", &PlayerSettingsValues::Remotes_on_off},
        {"Match song names only", &PlayerSettingsValues::match_song_names_exact},
        {"Allow Volume control", &PlayerSettingsValues::Use_volume},
        {"Allow Scrolling in player", &PlayerSettingsValues::Scoll_player},
    };
    // Each box is bound to its bool member of the draft.
    for (const auto& [caption, member] : boxes) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), page);
        box->setObjectName(QString::fromLatin1(caption));
        binder_->check(box, member);
        right->addWidget(box);
    }
    // "Auto Recover" belongs to the recovery files, not to "player.ini".
    ProgramListFiles* lists = &station_.programLists();
    autoRecover_ = new QCheckBox(QStringLiteral("Auto Recover"), page);
    autoRecover_->setObjectName(QStringLiteral("Auto Recover"));
    // The box starts from the program lists, and followDialog reads that state again each time the
    // dialog opens.
    autoRecover_->setChecked(lists->Auto_recover());
    // The click saves both players' recovery files, so it waits until they are read.
    connect(autoRecover_, &QCheckBox::clicked, this, [this, lists](bool on) {
        // The clicked state is captured by value, so the deferred work applies the state of that
        // click.
        station_.startupGate().whenOpen([lists, on] {
            lists->setAuto_recover(on);
            lists->Auto_recover_Click();
        });
    });
    // Changes made elsewhere are mirrored here. setChecked does not emit clicked, so this does not
    // save the recovery files again.
    connect(lists, &ProgramListFiles::autoRecoverChanged, autoRecover_, [this](bool on) {
        const QSignalBlocker blocker(autoRecover_);
        autoRecover_->setChecked(on);
    });
    right->addWidget(autoRecover_);
    right->addWidget(addButton(QStringLiteral("Clear Played list"), QStringLiteral("Clear_played"), page,
                               [this] { station_.playedMaterial().clear_played(); }));
    right->addStretch(1);
    columns->addLayout(right);
    return page;
}

QWidget* FunctForm::buildPasswordsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    passwordList_ = new QListWidget(page);
    passwordList_->setObjectName(QStringLiteral("password_list_box"));
    passwordList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only digests are kept; the list shows that a password is there, never what it is.
    binder_->list(passwordList_, [](const PlayerSettingsValues& v) { return v.password_list_box; },
                  [](const QString&) { return kMaskedPassword; });
    layout->addWidget(passwordList_, 1);
    auto* buttons = new QVBoxLayout;
    QLineEdit* text = addEdit(QStringLiteral("Password_text"), page);
    text->setEchoMode(QLineEdit::Password);
    buttons->addWidget(text);
    // The typed text is cleared only when the dialog accepts it, so a refused password stays in
    // the edit.
    buttons->addWidget(addButton(QStringLiteral("Add Password"), QStringLiteral("Add_password"), page, [this, text] {
        if (dialog_.addPassword(text->text()))
            text->clear();
    }));
    buttons->addWidget(addButton(QStringLiteral("Delete Password"), QStringLiteral("Delete_password"), page,
                                 [this] { dialog_.deletePasswords(SettingsBinder::selectedRows(passwordList_)); }));

    // The master password opens any lock besides the list; like the list it is kept
    // only as a digest, so the page tells whether one is set, never what it is.
    auto* master = new QGroupBox(QStringLiteral("Master Password"), page);
    auto* masterLayout = new QVBoxLayout(master);
    auto* masterState = new QLabel(master);
    masterState->setObjectName(QStringLiteral("Master_password_state"));
    binder_->label(masterState, [](const PlayerSettingsValues& v) {
        return v.masterPassword.isEmpty() ? QStringLiteral("No master password set")
                                          : QStringLiteral("A master password is set");
    });
    QLineEdit* masterText = addEdit(QStringLiteral("Master_password_text"), master);
    masterText->setEchoMode(QLineEdit::Password);
    masterLayout->addWidget(masterState);
    masterLayout->addWidget(masterText);
    masterLayout->addWidget(addButton(QStringLiteral("Set Master Password"), QStringLiteral("Set_master_password"),
                                      master, [this, masterText] {
                                          // Blank or whitespace-only input such as "   " is
                                          // ignored, so only the Remove button below clears the
                                          // master password, by passing an empty string.
                                          if (!masterText->text().trimmed().isEmpty()) {
                                              // The untrimmed text is passed on; only the
                                              // emptiness test trims it.
                                              dialog_.setMasterPassword(masterText->text());
                                              masterText->clear();
                                          }
                                      }));
    masterLayout->addWidget(addButton(QStringLiteral("Remove Master Password"),
                                      QStringLiteral("Remove_master_password"), master,
                                      [this] { dialog_.setMasterPassword(QString()); }));
    buttons->addWidget(master);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

QWidget* FunctForm::buildAudioCardsPage()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    // Binds a combo to devicesbox[slot] in the draft and records it in devices_ for
    // fillDeviceLists. Output slots come first, and monitor inputs follow at kOutputDeviceSlots +
    // n.
    auto bindDevice = [this](QComboBox* box, int slot) {
        box->setObjectName(QStringLiteral("devicesbox_%1").arg(slot));
        binder_->choice(box, [slot](const PlayerSettingsValues& v) { return v.devicesbox[size_t(slot)]; },
                        [slot](PlayerSettingsValues& v, const QString& name) { v.devicesbox[size_t(slot)] = name; });
        devices_[size_t(slot)] = box;
    };

    auto* outputs = new QGroupBox(QStringLiteral("Output Devices"), page);
    auto* outputLayout = new QGridLayout(outputs);
    for (int slot = 0; slot < kOutputDeviceSlots; ++slot) {
        // Slots 0 and 1 are Play 1 and Play 2; later slots count carts from 1, so slot 2 is Cart 1
        // and slot 3 is Cart 2.
        const QString caption = slot < 2 ? QStringLiteral("Play %1").arg(slot + 1) : QStringLiteral("Cart %1").arg(slot - 1);
        auto* box = new QComboBox(outputs);
        bindDevice(box, slot);
        outputLayout->addWidget(new QLabel(caption, outputs), slot, 0);
        outputLayout->addWidget(box, slot, 1);
    }
    columns->addWidget(outputs, 1);

    auto* right = new QVBoxLayout;
    auto* monitors = new QGroupBox(QStringLiteral("Monitoring"), page);
    auto* monitorLayout = new QVBoxLayout(monitors);
    levelDisplays_ = new LevelMonitorDisplays(station_.levelMonitor(), monitors);
    // One widget per channel for each column that addChannelColumn places beside the level bars.
    std::array<QWidget*, kLevelMonitors> inputs{}, switches{}, times{}, levels{};
    for (int n = 0; n < kLevelMonitors; ++n) {
        auto* box = new QComboBox(monitors);
        bindDevice(box, kOutputDeviceSlots + n);
        auto* enable = new QCheckBox(QStringLiteral("Monitor Level"), monitors);
        enable->setObjectName(QStringLiteral("Monitor_level_%1").arg(n));
        // Monitor_level, Level_time and Level_number are each bound by the channel index n.
        binder_->check(enable, [n](const PlayerSettingsValues& v) { return v.Monitor_level[size_t(n)]; },
                       [n](PlayerSettingsValues& v, const bool& on) { v.Monitor_level[size_t(n)] = on; });
        QLineEdit* time = addEdit(QStringLiteral("Level_time_%1").arg(n), monitors);
        binder_->text(time, [n](const PlayerSettingsValues& v) { return v.Level_time[size_t(n)]; },
                      [n](PlayerSettingsValues& v, const QString& t) { v.Level_time[size_t(n)] = t; });
        QLineEdit* level = addEdit(QStringLiteral("Level_number_%1").arg(n), monitors);
        binder_->text(level, [n](const PlayerSettingsValues& v) { return v.Level_number[size_t(n)]; },
                      [n](PlayerSettingsValues& v, const QString& t) { v.Level_number[size_t(n)] = t; });
        for (QLineEdit* trigger : {time, level})
            trigger->setMaximumWidth(60);
        inputs[size_t(n)] = box;
        switches[size_t(n)] = enable;
        times[size_t(n)] = time;
        levels[size_t(n)] = level;
    }
    // Each input on one line: its boxes, then its level and its signal indicator.
    levelDisplays_->addChannelColumn(QStringLiteral("Input"), inputs);
    // The enable boxes' column has no title.
    levelDisplays_->addChannelColumn(QString(), switches);
    levelDisplays_->addChannelColumn(QStringLiteral("Time Trigger (s)"), times);
    levelDisplays_->addChannelColumn(QStringLiteral("Level Trigger (%)"), levels);
    monitorLayout->addWidget(levelDisplays_);
    right->addWidget(monitors);
    // The Mixer button does nothing when no showMixer action was supplied.
    QPushButton* mixer = addButton(QStringLiteral("Mixer"), QStringLiteral("Mixer_control"), page, [this] {
        if (actions_.showMixer)
            actions_.showMixer();
    });
    right->addWidget(mixer, 0, Qt::AlignLeft);
    right->addStretch(1);
    columns->addLayout(right, 1);
    return page;
}

void FunctForm::fillDeviceLists()
{
    // The window is built before start-up asks the sound system for its cards, so the
    // lists follow the station's devices each time the dialog opens or changes; the
    // binder then selects each setting's device again (adding it when the machine no
    // longer has it).
    const KnownDevices& known = station_.knownDevices();
    // Set when any combo was refilled, so the binder refreshes only then.
    bool filled = false;
    for (int slot = 0; slot < int(devices_.size()); ++slot) {
        QComboBox* box = devices_[size_t(slot)];
        // Output slots list the output devices and the later slots list the input devices, each
        // falling back to "Default" when empty.
        const QStringList names = deviceNames(slot < kOutputDeviceSlots ? known.outputs : known.inputs);
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        // Past the devices may stand a chosen one the machine does not have.
        if (shown.mid(0, names.size()) == names)
            continue;
        // Reached only when the leading entries differ from the device names. With names A and B,
        // a box showing A, B and C is kept, C being a saved device this machine lacks. The signals
        // are blocked so that the refill is not taken as a user choice.
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(names);
        filled = true;
    }
    // The refresh selects each setting's device again in the refilled boxes.
    if (filled)
        binder_->refresh();
}

void FunctForm::followDialog()
{
    const int page = static_cast<int>(dialog_.page());
    {
        // The tab's signal is blocked, so setting it does not call Setting_tab_Click and report
        // the page back to the dialog.
        const QSignalBlocker blocker(settingTab_);
        settingTab_->setCurrentIndex(page);
    }
    pages_->setCurrentIndex(page);
    // The device lists are checked on every dialog change, before the binder refresh below.
    fillDeviceLists();
    if (dialog_.isOpen()) {
        // Auto Recover is read from the program lists on each open, since it is not part of the
        // draft the binder refreshes.
        autoRecover_->setChecked(station_.programLists().Auto_recover());
        binder_->refresh();
        // Clearing the minimized and maximized states returns the window to its normal size before
        // it is raised.
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        setEnabled(true);
        show();
        raise();
        activateWindow();
    } else {
        hide();
        setEnabled(false);
    }
}

void FunctForm::closeEvent(QCloseEvent* event)
{
    // The close box is "Cancel": the edits made since the dialog opened are dropped.
    if (dialog_.isOpen())
        dialog_.Cancel_Click();
    // An open dialog is cancelled first; the close itself is always accepted, whether the dialog
    // was open or not.
    event->accept();
}

} // namespace zarvo
