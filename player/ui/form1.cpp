/*
 * Assembles the main window from the station's services. The left column has a fixed width and
 * holds the log, files, errors and auto pages behind a tab strip. The right column holds player 1,
 * the catalogue, and a stack of lower frames chosen through a tab bar. The constructor builds both
 * columns first and then the panels that fill their group boxes, so each step finds the frames it
 * needs. From then on the window follows MainWindowState for tabs, lock cover, simple mode and
 * size, PlayerSettings for the off-line box and bold fonts, and WindowColours for painting. The
 * hooks handed to the station are cleared again in the destructor.
 */
#include "player/ui/form1.h"

#include "common/ui/colour_number.h"
#include "common/ui/window_placement.h"
#include "player/automation/auto_program.h"

#include "player/automation/schedule_log.h"
#include "player/catalogue/catalogue_browser.h"
#include "player/players/catalogue_drop_target.h"
#include "player/core/settings_dialog.h"
#include "player/core/station.h"
#include "player/players/cart_drop_target.h"
#include "player/players/cart_set.h"
#include "player/players/player_drop_target.h"
#include "player/players/players.h"
#include "player/players/program_list_files.h"
#include "player/ui/automation/auto_pilot_frame.h"
#include "player/ui/automation/auto_program_frame.h"
#include "player/ui/carts/carts_frame.h"
#include "player/ui/clock_panel.h"
#include "player/ui/catalogue/find_song_window.h"
#include "player/ui/catalogue/song_catalog_frame.h"
#include "player/ui/frm_splash.h"
#include "player/ui/macros/macro_windows.h"
#include "player/ui/macros/macros_form.h"
#include "player/ui/mixer_window.h"
#include "player/ui/password_prompt.h"
#include "player/ui/lock_screen.h"
#include "player/ui/log/log_panel.h"
#include "player/ui/players/player_panel.h"
#include "player/ui/played/played_list_view.h"
#include "player/ui/program_files_tab.h"
#include "player/ui/program_list_buttons.h"
#include "player/ui/settings/frm_change_skin.h"
#include "player/ui/settings/funct_form.h"
#include "player/ui/web_tabs_panel.h"
#include "player/ui/paint_area.h"
#include "player/ui/window_drop.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <array>

namespace zarvo {
namespace {

// Where the main window was last, in the user's own settings.
const QString kWindowPositionKey = QStringLiteral("Form1/position");

// Widths in twips of the window's design.
constexpr int kLeftColumnTwips = 5200;

// Each frame is a captioned group box with a tight QVBoxLayout; the build steps later fill it
// through layout()->addWidget, and buildLogPanel relies on that layout type when it casts.
QGroupBox* makeFrame(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(objectName);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    return frame;
}

} // namespace

Form1::Form1(Station& station, QWidget* parent)
    : QMainWindow(parent), station_(station), state_(station.window())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZarvoPlayer"));
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(2, 2, 2, 2);
    columns->addWidget(buildLeftColumn());
    columns->addWidget(buildRightColumn(), 1);
    setCentralWidget(central);
    std::array<PlayerPanel*, 2>& panels = playerPanels_;
    // The panels are made after both columns exist, because playerFrame(1) is a lower-stack frame
    // that buildRightColumn creates.
    for (int player = 0; player < 2; ++player) {
        panels[size_t(player)] = new PlayerPanel(station_.players(), player, playerFrame(player));
        playerFrame(player)->layout()->addWidget(panels[size_t(player)]);
    }
    // The players ask yes/no questions through this hook. The box is modal to this window, and
    // only Yes returns true. The destructor resets the hook so that it no longer refers to this
    // window.
    station_.players().hooks().confirm = [this](const QString& question) {
        return QMessageBox::question(this, QStringLiteral("ZarvoPlayer"), question, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    };
    // buildLock uses unlockButton_, which buildLockFrame takes from the lock screen, so these two
    // calls must stay in this order.
    buildLockFrame();
    buildLock();
    // Hidden until asked for; its state was loaded with the station.
    mixerWindow_ = new MixerWindow(station_.mixerWindow(), this);
    // This step creates userSettings_, which the constructor later reads for the window position,
    // and it connects settingsButton_, which buildLeftColumn made.
    buildSettingsDialog();
    // The splash has no parent, so it is a separate top-level window, and the destructor deletes
    // it by hand.
    splash_ = new FrmSplash(state_, nullptr);
    buildCatalogueBrowser();
    buildProgramLists();
    macroWindows_ = new MacroWindows(
        station_, {this, macroFrame(), catalogueBrowser_, [this] { focusCategoryBox(); },
                   [this] { settingsButton_->click(); },
                   [this](int target) {
                       // A target equal to ProgramListFiles::SaveCarts saves the carts; any other
                       // value is taken as a player number. The load callback below does the same
                       // with LoadCarts.
                       target == ProgramListFiles::SaveCarts ? programListButtons_->saveCarts()
                                                             : programListButtons_->savePlayer(target);
                   },
                   [this](int target) {
                       target == ProgramListFiles::LoadCarts ? programListButtons_->loadCarts()
                                                             : programListButtons_->loadPlayer(target);
                   }});
    buildLogPanel();
    buildAutomationPanels();
    internetFrame()->layout()->addWidget(new WebTabsPanel(station_.webTabs(), internetFrame()));
    // The find window is given the players here, and the drop callbacks use the files tab, the
    // macro windows and the log, so this call follows the steps that build them.
    buildDropTargets(panels);
    addScriptControls();
    for (PlayerPanel* panel : panels) {
        // The save, load and append requests of both panels all go to the one shared
        // ProgramListButtons.
        connect(panel, &PlayerPanel::saveRequested, programListButtons_, &ProgramListButtons::savePlayer);
        connect(panel, &PlayerPanel::loadRequested, programListButtons_, &ProgramListButtons::loadPlayer);
        connect(panel, &PlayerPanel::appendRequested, programListButtons_, &ProgramListButtons::appendToPlayer);
    }
    // "<<Program>>" programs the entry the browser shows.
    connect(catalogueBrowser_, &CatalogueBrowser::changed, this,
            [this] { station_.players().setLink_song(catalogueBrowser_->Link_song()); });

    // Each follow method runs once right after these connections, so the widgets start from the
    // current state and colours rather than from their defaults.
    connect(&state_, &MainWindowState::changed, this, &Form1::followWindowState);
    connect(&station_.settings(), &PlayerSettings::changed, this, &Form1::followSettings);
    connect(&station_.windowColours(), &WindowColours::changed, this, &Form1::followWindowColours);
    followWindowState();
    followSettings();
    followWindowColours();
    // The layout's size; the place where the operator last had the window, while it is
    // on a screen.
    resize(state_.normalGeometry().size());
    // A missing key gives an invalid QVariant, which becomes nullopt; visibleWindowPosition gets
    // it together with the window's frame size.
    const QVariant remembered = userSettings_->value(kWindowPositionKey);
    move(visibleWindowPosition(remembered.isValid() ? std::optional<QPoint>(remembered.toPoint()) : std::nullopt,
                               frameGeometry().size()));
}

void Form1::buildSettingsDialog()
{
    // Per-user values live under organisation and application ZarvoPlayer: the saved skin, applied
    // at once, and the window position that moveEvent writes.
    userSettings_ = std::make_unique<QSettings>(QStringLiteral("ZarvoPlayer"), QStringLiteral("ZarvoPlayer"));
    FrmChangeSkin::applySavedSkin(*userSettings_, this);
    functForm_ = new FunctForm(station_,
                               {[this] {
                                    mixerWindow_->show();
                                    mixerWindow_->raise();
                                },
                                this, userSettings_.get()},
                               this);
    connect(settingsButton_, &QPushButton::clicked, this, [this] {
        focusCategoryBox();
        station_.settingsDialog().Settings_Button_Click();
    });
}

QPushButton* Form1::mixerButton() const
{
    return functForm_->button(QStringLiteral("Mixer_control"));
}

void Form1::buildCatalogueBrowser()
{
    CatalogueService& catalogue = station_.catalogue();
    catalogueBrowser_ = new CatalogueBrowser(catalogue, this);
    findSong_ = new FindSongWindow(catalogue, this);
    // The panel sits inside the Song_catalog_frame group box. buildDropTargets also makes that box
    // the drop area for player rows.
    songCatalogPanel_ = new SongCatalogFrame(*catalogueBrowser_, catalogue, *findSong_, songCatalogFrame_);
    songCatalogFrame_->layout()->addWidget(songCatalogPanel_);
    // The lock is asked through the players' hooks each time "Find Song" is clicked, not once
    // here.
    songCatalogPanel_->setLockCheck([this] { return lockAllows(station_.players().hooks()); });
    connect(reloadButton_, &QPushButton::clicked, this, [this] {
        station_.catalogue().Read_catalog();
        focusCategoryBox();
    });
    // Each load resets the bar to 0, and each progress report sets it to the reported percent. The
    // entry count goes to the splash text only while the splash is visible.
    connect(&catalogue, &CatalogueService::loadStarted, catalogueReloadProgress_, [this] {
        catalogueReloadProgress_->setValue(0);
    });
    connect(&catalogue, &CatalogueService::loadProgress, this, [this](int percent, int entries) {
        catalogueReloadProgress_->setValue(percent);
        if (state_.splashVisible())
            state_.setSplashProgressText(QStringLiteral("Loading Catalogue (%1)").arg(entries));
    });
    // The colours are the station's from the end of start-up on.
    connect(&catalogue, &CatalogueService::catalogueReplaced, catalogueBrowser_, [this] {
        // Each time the catalogue is replaced, the browser gets the paused and normal colour
        // numbers from the station's colours again.
        catalogueBrowser_->setStatusColours(qint32(station_.colours().Paused_colour),
                                            qint32(station_.colours().Normal_colour));
    });
}

void Form1::focusCategoryBox()
{
    // Every callback that hands focus back after a click ends here; while the box is hidden, focus
    // stays where it is.
    if (songCatalogPanel_->categoryBox()->isVisible())
        songCatalogPanel_->categoryBox()->setFocus();
}

void Form1::buildProgramLists()
{
    programListButtons_ = new ProgramListButtons(station_, this, [this] { focusCategoryBox(); });
    cartsPanel_ = new CartsFrame(station_.carts(),
                                 CartsFrame::Actions{[this] { focusCategoryBox(); },
                                                     [this] { programListButtons_->saveCarts(); },
                                                     [this] { programListButtons_->loadCarts(); }},
                                 cartsFrame());
    // The window keeps its fixed size; nine carts scroll rather than stretch it.
    auto* cartsScroll = new QScrollArea(cartsFrame());
    cartsScroll->setWidgetResizable(true);
    cartsScroll->setFrameShape(QFrame::NoFrame);
    cartsScroll->setWidget(cartsPanel_);
    cartsFrame()->layout()->addWidget(cartsScroll);

    filesTab_ = new ProgramFilesTab(
        station_.Start_base_dir(),
        [this](int player, const QString& directory, const QStringList& files) {
            // Programming from the files tab passes -1 as the position, while the drop callback in
            // buildDropTargets passes the position of the row where the files were dropped.
            station_.programLists().program_from_File_list(player, directory, files, -1);
        },
        filesFrame());
    filesFrame()->layout()->addWidget(filesTab_);
}

void Form1::buildDropTargets(const std::array<PlayerPanel*, 2>& panels)
{
    findSong_->setPlayers(station_.players(), station_.errorLog(), &station_.carts());
    // Each Services callback handles one kind of dragged source, in the order given: a selection
    // in the find window, the files tab's selection, the macro command text, a log row, and an
    // auto event.
    playerDropTarget_ = std::make_unique<PlayerDropTarget>(PlayerDropTarget::Services{
        station_.players(),
        [this](int player, int position) { findSong_->programSelection(position, player); },
        [this](int player, int position) {
            station_.programLists().program_from_File_list(player, filesTab_->directory(), filesTab_->selectedFiles(),
                                                          position);
        },
        [this] { return macroWindows_->commandText(); },
        [this](int row, const ControlDrag& cell) {
            station_.scheduleLog().programming().Drag_and_drop_log_to_player(row, cell);
        },
        [this](int player, int position) { station_.autoProgram().dropAutoEvent(player, position); }});
    for (PlayerPanel* panel : panels)
        panel->setDropTarget(playerDropTarget_.get());
    // A cart is passed to the find window as -1 and cart + 2, so cart 0 goes as 2 and cart 1 as 3,
    // beyond the player numbers 0 and 1.
    cartDropTarget_ = std::make_unique<CartDropTarget>(CartDropTarget::Services{
        station_.carts(), station_.players(), [this](int cart) { findSong_->programSelection(-1, cart + 2); },
        [this] { return filesTab_->firstSelectedFilePath(); },
        [this](int cart, const ControlDrag& cell) {
            station_.scheduleLog().programming().Drag_and_drop_log_to_cart(cart, cell);
        }});
    cartsPanel_->setDropTarget(cartDropTarget_.get());
    // A player row dropped on the catalogue browser leaves its player.
    catalogueDropTarget_ = std::make_unique<CatalogueDropTarget>(station_.players());
    // The box gets no drop handler of its own; the event filter installed here lets eventFilter
    // take its drag and drop events.
    songCatalogFrame_->setAcceptDrops(true);
    songCatalogFrame_->installEventFilter(this);
}

void Form1::buildAutomationPanels()
{
    // The window keeps its fixed size: the panels scroll rather than widen it.
    auto scrolled = [](QWidget* panel, QGroupBox* frame) {
        auto* scroll = new QScrollArea(frame);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(panel);
        frame->layout()->addWidget(scroll);
    };
    scrolled(new AutoProgramFrame(station_, [this] { focusCategoryBox(); }), autoProgramFrame());
    scrolled(new AutoPilotFrame(station_.autoPilot(), station_.catalogue(), station_.keyboard(),
                                [this] { focusCategoryBox(); }),
             autoPilotFrame());
}

void Form1::buildLogPanel()
{
    ScheduleLog& log = station_.scheduleLog();
    logPanel_ = new LogPanel(log, station_.settings(), station_.datePickers(), [this] { focusCategoryBox(); },
                             logFrame());
    logFrame()->layout()->addWidget(logPanel_);
    currentTime_ = new QLabel(timeFrame());
    currentTime_->setObjectName(QStringLiteral("Current_time"));
    // Inserting at 0 and 1 puts the time label and the clock above the played-songs list that
    // buildRightColumn already added to the Time frame.
    static_cast<QVBoxLayout*>(timeFrame()->layout())->insertWidget(0, currentTime_);
    static_cast<QVBoxLayout*>(timeFrame()->layout())->insertWidget(1, new ClockPanel(station_.clockDisplay(), timeFrame()));
    // The caption carries the time in words once the clock has ticked.
    connect(&station_.clockDisplay(), &ClockDisplay::changed, this,
            [this] { setWindowTitle(station_.clockDisplay().caption()); });
    // The Current_time label follows the schedule log's clock signal, while the ClockPanel follows
    // the clock display.
    connect(&log, &ScheduleLog::clockChanged, currentTime_, [this] {
        currentTime_->setText(station_.scheduleLog().Current_time());
    });
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // Only the catalogue group box is handled here; other objects go straight to the base filter.
    if (watched != songCatalogFrame_)
        return QMainWindow::eventFilter(watched, event);
    // A dropped ControlDrag goes to the catalogue drop target with its name and index. When
    // handleWindowDrop returns true, the base filter is not consulted.
    return handleWindowDrop(event, {[this](const ControlDrag& source) {
               catalogueDropTarget_->Drag_and_drop_to_Catalog(source.name, source.index);
           }})
           || QMainWindow::eventFilter(watched, event);
}

Form1::~Form1()
{
    // The players' confirm hook and the lock's prompt and focus callbacks all capture this window,
    // so they are cleared before it goes.
    station_.players().hooks().confirm = nullptr;
    station_.lock().setPrompt({});
    station_.lock().setFocusCategoryBox({});
    delete splash_;
}

QGroupBox* Form1::playerFrame(int player) const
{
    // Player 1 is in the top frame of the right column. Player 2 is a page of the lower stack, so
    // it shows only while that page is current.
    return player == 0 ? player1Frame_ : lowerFrame(LowerFrame::Player2);
}

QWidget* Form1::buildLeftColumn()
{
    auto* column = new QWidget(this);
    // The column's width is fixed at the design's twips converted to pixels, and the stretch in
    // buildRightColumn's row goes to the right column.
    column->setFixedWidth(twipsToPixels(kLeftColumnTwips));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    offLineBox_ = new QCheckBox(QStringLiteral("Work off line"), column);
    offLineBox_->setObjectName(QStringLiteral("off_line_check_box"));
    layout->addWidget(offLineBox_);
    // followSettings writes the box back under a signal blocker, so its writes never come back
    // through this handler.
    connect(offLineBox_, &QCheckBox::toggled, this, [this](bool checked) {
        station_.settings().edit([checked](PlayerSettingsValues& v) { v.off_line_check_box = checked; });
    });

    tabStripLogFile_ = new QTabBar(column);
    tabStripLogFile_->setObjectName(QStringLiteral("Tab_strip_log_file"));
    for (const QString& caption : MainWindowState::logFileTabCaptions())
        tabStripLogFile_->addTab(caption);
    layout->addWidget(tabStripLogFile_);

    leftColumnStack_ = new QStackedWidget(column);
    logFrame_ = makeFrame(QStringLiteral("Log_frame"), QStringLiteral("Log"), leftColumnStack_);
    filesFrame_ = makeFrame(QStringLiteral("Files_frame"), QStringLiteral("Files"), leftColumnStack_);
    errorsFrame_ = makeFrame(QStringLiteral("Errors_frame"), QStringLiteral("Errors"), leftColumnStack_);
    videoFrame_ = makeFrame(QStringLiteral("Video_frame"), QStringLiteral("Auto"), leftColumnStack_);
    errorsList_ = new QListView(errorsFrame_);
    errorsList_->setObjectName(QStringLiteral("Errors_list"));
    errorsList_->setModel(&station_.errors());
    errorsList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    clearErrorsButton_ = new QPushButton(QStringLiteral("Clear"), errorsFrame_);
    errorsFrame_->layout()->addWidget(errorsList_);
    errorsFrame_->layout()->addWidget(clearErrorsButton_);
    // Clear empties the list and also counts as the operator having seen the errors.
    connect(clearErrorsButton_, &QPushButton::clicked, this, [this] {
        station_.errors().clear();
        station_.errors().seenByOperator();
    });
    // Stack pages in the order of the tabs.
    for (QGroupBox* page : {logFrame_, filesFrame_, errorsFrame_, videoFrame_})
        leftColumnStack_->addWidget(page);
    layout->addWidget(leftColumnStack_, 1);
    // Only the operator's own choice reaches here: the window's updates are blocked.
    // Choosing "Errors", or clicking it while it is shown, is looking at the list.
    connect(tabStripLogFile_, &QTabBar::currentChanged, this, [this](int index) {
        // The strip is one of the controls the lock guards: refused, the tab stays.
        if (!lockAllows(station_.players().hooks())) {
            // The old tab is restored under a blocker, so restoring it does not re-enter this
            // handler.
            const QSignalBlocker blocker(tabStripLogFile_);
            tabStripLogFile_->setCurrentIndex(static_cast<int>(state_.selectedLogFileTab()));
            return;
        }
        // The tab index is cast to LogFileTab, so the order of logFileTabCaptions and of the stack
        // pages must match the enum.
        if (static_cast<LogFileTab>(index) == LogFileTab::Errors)
            station_.errors().seenByOperator();
        state_.selectLogFileTab(static_cast<LogFileTab>(index));
    });
    // tabBarClicked is also emitted for a tab that is already current, where currentChanged stays
    // silent.
    connect(tabStripLogFile_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (static_cast<LogFileTab>(index) == LogFileTab::Errors)
            station_.errors().seenByOperator();
    });

    auto* buttons = new QHBoxLayout();
    settingsButton_ = new QPushButton(QStringLiteral("Settings"), column);
    settingsButton_->setObjectName(QStringLiteral("Settings_Button"));
    lockButton_ = new QPushButton(QStringLiteral("Lock"), column);
    reloadButton_ = new QPushButton(QStringLiteral("Reload"), column);
    for (QPushButton* button : {settingsButton_, lockButton_, reloadButton_})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    simpleModeBox_ = new QCheckBox(QStringLiteral("Simple Mode"), column);
    layout->addWidget(simpleModeBox_);
    simpleModeBox_->setObjectName(QStringLiteral("Simple_mode"));
    connect(simpleModeBox_, &QCheckBox::toggled, this, [this](bool checked) {
        // focusCategoryBox runs before setSimpleMode, and again after it when simple mode is
        // switched off; each time it gives focus only if the box is visible at that moment.
        focusCategoryBox();
        state_.setSimpleMode(checked);
        if (!checked)
            focusCategoryBox();
    });

    catalogueReloadProgress_ = new QProgressBar(column);
    catalogueReloadProgress_->setObjectName(QStringLiteral("catalogue_reload_progress"));
    catalogueReloadProgress_->setFixedHeight(4);
    catalogueReloadProgress_->setTextVisible(false);
    catalogueReloadProgress_->setValue(0);
    layout->addWidget(catalogueReloadProgress_);
    return column;
}

QWidget* Form1::buildRightColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    player1Frame_ = makeFrame(QStringLiteral("Player_0"), QStringLiteral("Player 1"), column);
    // The stretch factors 3, 2 and 3 (the lower stack is added below) divide the column's height
    // between player 1, the catalogue and the lower stack.
    layout->addWidget(player1Frame_, 3);
    songCatalogFrame_ = makeFrame(QStringLiteral("Song_catalog_frame"), QStringLiteral("Catalogue"), column);
    layout->addWidget(songCatalogFrame_, 2);

    autoTimeTab_ = new QTabBar(column);
    autoTimeTab_->setObjectName(QStringLiteral("Auto_time_tab"));
    layout->addWidget(autoTimeTab_);
    // The tab only reports its index to the state; the lower frame that shows changes when
    // followWindowState reads visibleLowerFrame back.
    connect(autoTimeTab_, &QTabBar::currentChanged, this, [this](int index) { state_.selectAutoTimeTab(index); });

    lowerRightStack_ = new QStackedWidget(column);
    const std::pair<LowerFrame, std::pair<const char*, const char*>> frames[] = {
        {LowerFrame::Player2, {"Player_1", "Player 2"}},
        {LowerFrame::Time, {"Time_frame", "Time Display"}},
        {LowerFrame::AutoProgram, {"Auto_program", "Auto Program"}},
        {LowerFrame::Macro, {"Macro_Frame", "Macros"}},
        {LowerFrame::Carts, {"Carts_frame", "Carts"}},
        {LowerFrame::Internet, {"internet_frame", "Internet"}},
        {LowerFrame::AutoPilot, {"auto_pilot_frame", "Auto Pilot"}},
    };
    // Each page is recorded in lowerFrames_ under its LowerFrame, so the stack is switched by
    // widget rather than by index.
    for (const auto& [frame, names] : frames) {
        QGroupBox* box = makeFrame(QString::fromLatin1(names.first), QString::fromLatin1(names.second), lowerRightStack_);
        lowerFrames_[frame] = box;
        lowerRightStack_->addWidget(box);
    }
    QWidget* timeFrame = lowerFrames_[LowerFrame::Time];
    // The played-songs list is the Time frame's first widget until buildLogPanel inserts the time
    // label and the clock above it.
    auto* playedList = new PlayedListView(station_.playedMaterial().played_songs_list(), timeFrame);
    playedList->setObjectName(QStringLiteral("played_songs_list"));
    timeFrame->layout()->addWidget(playedList);
    playedList_ = playedList;
    layout->addWidget(lowerRightStack_, 3);
    return column;
}

void Form1::buildLockFrame()
{
    // The lock screen is a child of the main window, outside the central layout, so
    // followWindowState places and sizes it over the whole window; it starts hidden.
    auto* screen = new LockScreen(station_.clockDisplay(), station_.players(), this);
    lockFrame_ = screen;
    unlockButton_ = screen->unlockButton();
    lockFrame_->hide();
}

void Form1::followLockCover(bool covered)
{
    // Nothing under the frame takes a click, a key or the focus while it covers them.
    centralWidget()->setEnabled(!covered);
    if (!covered)
        return;
    // The windows the operator had open go with the lock: the settings as if cancelled.
    if (station_.settingsDialog().isOpen())
        station_.settingsDialog().Cancel_Click();
    QWidget* macroEditor = macroWindows_ ? macroWindows_->editorWindow() : nullptr;
    // Each window that exists is hidden, and null entries are skipped.
    for (QWidget* window : std::initializer_list<QWidget*>{findSong_, mixerWindow_, macroEditor})
        if (window)
            window->hide();
    // The window is activated and the lock frame takes focus, so keys go to the lock rather than
    // to the disabled widgets underneath.
    activateWindow();
    lockFrame_->setFocus();
}

void Form1::buildLock()
{
    PlayerLock& lock = station_.lock();
    // Both callbacks handed to the lock here are reset to empty in the destructor.
    lock.setPrompt(passwordInputBoxes(this));
    lock.setFocusCategoryBox([this] { focusCategoryBox(); });
    lockButton_->setObjectName(QStringLiteral("lock_player_1"));
    unlockButton_->setObjectName(QStringLiteral("Unlock"));
    connect(lockButton_, &QPushButton::clicked, &lock, &PlayerLock::lock_player_1_Click);
    connect(unlockButton_, &QPushButton::clicked, &lock, &PlayerLock::Unlock_Click);
    connect(&lock, &PlayerLock::changed, this, &Form1::followLock);
    followLock();
}

void Form1::followLock()
{
    const PlayerLock& lock = station_.lock();
    lockButton_->setText(lock.lockCaption());
    // The auto-start boxes and pickers of both players, the log tab strip and the auto
    // program's "Sub Category" and "Match Time" boxes, wherever their panels put them.
    for (const char* name : {"AutoStart", "Auto_start_date", "Auto_Start_time", "Tab_strip_log_file",
                             "Allow_Sub_catagory", "Match_time"}) {
        // findChildren searches the whole tree by object name, so every control with one of these
        // names is switched, including several with the same name in different panels.
        for (QWidget* control : findChildren<QWidget*>(QString::fromLatin1(name)))
            control->setEnabled(lock.guardedControlsEnabled());
    }
}

void Form1::followWindowState()
{
    const QList<AutoTimeTab>& tabs = state_.autoTimeTabs();
    {
        const QSignalBlocker blocker(autoTimeTab_);
        // The tabs are rebuilt only when the count or any caption differs; with the same three
        // captions, for example, the bar is kept and only its current index is set.
        bool same = autoTimeTab_->count() == tabs.size();
        for (int i = 0; same && i < tabs.size(); ++i)
            same = autoTimeTab_->tabText(i) == tabs[i].caption;
        if (!same) {
            while (autoTimeTab_->count() > 0)
                autoTimeTab_->removeTab(0);
            for (const AutoTimeTab& tab : tabs)
                autoTimeTab_->addTab(tab.caption);
        }
        // The index is set even when the tabs were not rebuilt, and the blocker keeps it from
        // reaching selectAutoTimeTab.
        autoTimeTab_->setCurrentIndex(state_.selectedAutoTimeTab());
    }
    // A width of zero or less leaves the bar's width as it is.
    if (state_.autoTimeTabWidthTwips() > 0)
        autoTimeTab_->setFixedWidth(twipsToPixels(state_.autoTimeTabWidthTwips()));
    lowerRightStack_->setCurrentWidget(lowerFrame(state_.visibleLowerFrame()));

    {
        const QSignalBlocker blocker(tabStripLogFile_);
        tabStripLogFile_->setCurrentIndex(static_cast<int>(state_.selectedLogFileTab()));
    }
    // The stripped-down window has the log page only.
    leftColumnStack_->setCurrentIndex(state_.simpleMode() ? static_cast<int>(LogFileTab::Log)
                                                          : static_cast<int>(state_.selectedLogFileTab()));
    if (filesTab_)
        filesTab_->setPattern(state_.filePattern());

    const QPoint lockAt = state_.lockFramePositionTwips();
    // The lock frame is moved to the state's twips position, sized to the whole window, and raised
    // above its siblings while visible.
    lockFrame_->move(twipsToPixels(lockAt.x()), twipsToPixels(lockAt.y()));
    lockFrame_->resize(size());
    lockFrame_->setVisible(state_.lockFrameVisible());
    if (lockFrame_->isVisible())
        lockFrame_->raise();
    // lockCovers_ keeps the last applied cover, so followLockCover runs only when the lock frame's
    // visibility changes and not on every state change.
    if (lockCovers_ != state_.lockFrameVisible()) {
        lockCovers_ = state_.lockFrameVisible();
        followLockCover(lockCovers_);
    }

    // The box is written only when it differs, and under a blocker, so the state's own value never
    // comes back through the toggled handler.
    if (simpleModeBox_->isChecked() != state_.simpleMode()) {
        const QSignalBlocker blocker(simpleModeBox_);
        simpleModeBox_->setChecked(state_.simpleMode());
    }
    followSimpleMode();
    keepNormalGeometry();
}

void Form1::followSettings()
{
    const QSignalBlocker blocker(offLineBox_);
    offLineBox_->setChecked(station_.settings().values().off_line_check_box);
    // Both player panels take the bold-font setting on every settings change.
    for (PlayerPanel* panel : playerPanels_)
        panel->setBoldFonts(station_.settings().values().Bold_fonts);
}

void Form1::followWindowColours()
{
    const WindowColours& colours = station_.windowColours();
    const auto colour = [&](ColourArea area) { return colours.colour(area); };
    for (QWidget* w : {centralWidget(), static_cast<QWidget*>(player1Frame_), static_cast<QWidget*>(offLineBox_),
                       static_cast<QWidget*>(simpleModeBox_)})
        paintArea(w, colour(ColourArea::Background), std::nullopt);
    for (PlayerPanel* panel : playerPanels_)
        panel->setAreaColours({colour(ColourArea::PlayerBackground), colour(ColourArea::PlayerText),
                               colour(ColourArea::PlayerTitlesBackground), colour(ColourArea::PlayerTitlesText)});
    // CatalogBackground paints both the group box and the panel inside it. TimeBackground likewise
    // paints the Time frame, the time label and the clock.
    paintArea(songCatalogFrame_, colour(ColourArea::CatalogBackground), std::nullopt);
    if (songCatalogPanel_)
        songCatalogPanel_->setAreaColours(colour(ColourArea::CatalogBackground), colour(ColourArea::CatalogText));
    paintArea(timeFrame(), colour(ColourArea::TimeBackground), std::nullopt);
    paintArea(currentTime_, colour(ColourArea::TimeBackground), colour(ColourArea::TimeText));
    if (auto* clock = timeFrame()->findChild<ClockPanel*>())
        clock->setAreaColours(colour(ColourArea::TimeBackground), colour(ColourArea::TimeText));
    paintArea(logFrame_, colour(ColourArea::LogBackground), std::nullopt);
    if (logPanel_) {
        logPanel_->setAreaBackground(colour(ColourArea::LogBackground));
        // Every log cell, kRows by kCells, gets the log text background and text colours, while
        // the frame behind the cells gets LogBackground.
        for (int row = 0; row < LogPanel::kRows; ++row)
            for (int cell = 0; cell < LogPanel::kCells; ++cell)
                paintArea(logPanel_->cell(row, cell), colour(ColourArea::LogTextBackground), colour(ColourArea::LogText));
    }
    paintArea(autoProgramFrame(), colour(ColourArea::AutoProgramBackground), std::nullopt);
    if (auto* autoProgram = autoProgramFrame()->findChild<AutoProgramFrame*>())
        autoProgram->setAreaBackground(colour(ColourArea::AutoProgramBackground));
    paintArea(filesFrame_, colour(ColourArea::FilesBackground), std::nullopt);
    // The Errors page takes the Auto background colour, and videoFrame_, whose caption is "Auto",
    // takes the Video colour.
    paintArea(errorsFrame_, colour(ColourArea::AutoBackground), std::nullopt);
    paintArea(videoFrame_, colour(ColourArea::VideoBackground), std::nullopt);
}

void Form1::followSimpleMode()
{
    const bool simple = state_.simpleMode();
    // Each listed control is hidden in simple mode and shown otherwise; null entries are skipped.
    for (QWidget* w : std::initializer_list<QWidget*>{offLineBox_, playedList_, settingsButton_, lockButton_,
                                                      reloadButton_, catalogueReloadProgress_, autoTimeTab_,
                                                      tabStripLogFile_})
        if (w)
            w->setVisible(!simple);
    if (logPanel_)
        for (int player = 0; player < 2; ++player)
            logPanel_->playerOption(player)->setVisible(!simple);
    // The player panels and the clock apply simple mode themselves; the clock enlarges its fonts.
    for (PlayerPanel* panel : playerPanels_)
        panel->setSimpleMode(simple);
    // "Create Macro", wherever the macro panel puts it.
    for (QWidget* createMacro : findChildren<QWidget*>(QStringLiteral("Macros_button")))
        createMacro->setVisible(!simple);
    if (auto* clock = timeFrame()->findChild<ClockPanel*>())
        clock->setSimpleMode(simple);
}

void Form1::keepNormalGeometry()
{
    // The layout fixes the size of the normal window; where it stands is the operator's,
    // and a change of state (minimised, maximised, back) leaves it to the window manager,
    // so the window can stay on the screen the operator put it on.
    if (placing_ || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QSize target = state_.normalGeometry().size();
    if (size() == target)
        return;
    // placing_ stops re-entry, because resize triggers resizeEvent, which calls keepNormalGeometry
    // again.
    placing_ = true;
    resize(target);
    placing_ = false;
}

void Form1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Only a visible window in the normal state saves its position, so moves made while minimised
    // or maximised, or before the window is shown, are not remembered.
    if (isVisible() && windowState() == Qt::WindowNoState)
        userSettings_->setValue(kWindowPositionKey, pos());
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing is only ever decided by the operator's answer to the close question.
    event->ignore();
    station_.Form_QueryUnload();
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The lock frame follows every change of the window's size; then the normal size is enforced
    // again.
    lockFrame_->resize(size());
    keepNormalGeometry();
}

} // namespace zarvo
