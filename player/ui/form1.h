#pragma once

#include "player/models/main_window_state.h"

#include <QMainWindow>

#include <array>
#include <map>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListView;
class QProgressBar;
class QSettings;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace zarvo {

class CartDropTarget;
class CatalogueBrowser;
class CatalogueDropTarget;
class CartsFrame;
class FindSongWindow;
class FrmSplash;
class FunctForm;
class MacroWindows;
class MixerWindow;
class LogPanel;
class PlayerDropTarget;
class PlayerPanel;
class ProgramFilesTab;
class ProgramListButtons;
class SongCatalogFrame;
class Station;

// Form1, the main window. It shows the station's state and passes clicks on; the
// panels of the subsystems go into its frames: each frame accessor returns a group
// box with an empty vertical layout, and a panel is added with
// `form.catalogueFrame()->layout()->addWidget(panel)`.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form1(Station& station, QWidget* parent = nullptr);
    ~Form1() override;

    // Player(0) top right, Player(1) in the lower right area.
    QGroupBox* playerFrame(int player) const;
    QGroupBox* catalogueFrame() const { return songCatalogFrame_; }  // Song_catalog_frame
    QGroupBox* lowerFrame(LowerFrame frame) const { return lowerFrames_.at(frame); }
    QGroupBox* timeFrame() const { return lowerFrame(LowerFrame::Time); }
    QGroupBox* autoProgramFrame() const { return lowerFrame(LowerFrame::AutoProgram); }
    QGroupBox* macroFrame() const { return lowerFrame(LowerFrame::Macro); }
    QGroupBox* cartsFrame() const { return lowerFrame(LowerFrame::Carts); }
    QGroupBox* internetFrame() const { return lowerFrame(LowerFrame::Internet); }
    QGroupBox* autoPilotFrame() const { return lowerFrame(LowerFrame::AutoPilot); }
    // The pages of the left column.
    QGroupBox* logFrame() const { return logFrame_; }
    QGroupBox* filesFrame() const { return filesFrame_; }
    QGroupBox* videoFrame() const { return videoFrame_; }
    QFrame* lockFrame() const { return lockFrame_; }  // Lock_Frame

    QTabBar* autoTimeTab() const { return autoTimeTab_; }          // Auto_time_tab
    QTabBar* logFileTabStrip() const { return tabStripLogFile_; }  // Tab_strip_log_file
    QStackedWidget* lowerRightStack() const { return lowerRightStack_; }
    QStackedWidget* leftColumnStack() const { return leftColumnStack_; }
    QListView* errorsList() const { return errorsList_; }  // Errors_list
    QPushButton* clearErrorsButton() const { return clearErrorsButton_; }
    QPushButton* settingsButton() const { return settingsButton_; }  // Settings_Button
    // "Mixer" of the settings dialog's "Audio Cards" page (Mixer_control).
    QPushButton* mixerButton() const;
    FunctForm* functForm() const { return functForm_; }  // Funct_form
    MixerWindow* mixerWindow() const { return mixerWindow_; }
    QPushButton* lockButton() const { return lockButton_; }
    QPushButton* reloadButton() const { return reloadButton_; }
    QPushButton* unlockButton() const { return unlockButton_; }
    QCheckBox* simpleModeBox() const { return simpleModeBox_; }
    QCheckBox* offLineBox() const { return offLineBox_; }  // off_line_check_box
    LogPanel* logPanel() const { return logPanel_; }  // Log_frame_tab_select
    QLabel* currentTimeLabel() const { return currentTime_; }  // Current_time
    QProgressBar* catalogueReloadProgress() const { return catalogueReloadProgress_; }
    FrmSplash* splash() const { return splash_; }
    MacroWindows* macroWindows() const { return macroWindows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    CatalogueBrowser* catalogueBrowser() const { return catalogueBrowser_; }
    FindSongWindow* findSongWindow() const { return findSong_; }

private:
    void buildCatalogueBrowser();
    // Script objects of the controls this window's panels keep.
    void addScriptControls();
    // The carts, the "Files" tab and the program list buttons of players and carts.
    void buildProgramLists();
    // Drops on the player rows, the carts and the catalogue browser.
    void buildDropTargets(const std::array<PlayerPanel*, 2>& panels);
    // The "Log" page and the clock label that shows the next log event.
    void buildLogPanel();
    // The auto program and auto pilot panels of the lower right area.
    void buildAutomationPanels();
    void focusCategoryBox();

    QWidget* buildLeftColumn();
    QWidget* buildRightColumn();
    void buildLockFrame();
    void buildSettingsDialog();
    // "Lock", "Unlock Player" and the controls the lock freezes.
    void buildLock();
    void followLock();
    // The lock frame came or went: what lies under it and the open windows follow.
    void followLockCover(bool covered);
    void followWindowState();
    void followSettings();
    // The colour settings' areas of the window.
    void followWindowColours();
    // "Simple Mode": what the stripped-down window hides.
    void followSimpleMode();
    void keepNormalGeometry();

    Station& station_;
    MainWindowState& state_;
    std::map<LowerFrame, QGroupBox*> lowerFrames_;
    QGroupBox* player1Frame_ = nullptr;
    QGroupBox* songCatalogFrame_ = nullptr;
    QGroupBox* logFrame_ = nullptr;
    QGroupBox* filesFrame_ = nullptr;
    QGroupBox* errorsFrame_ = nullptr;
    QGroupBox* videoFrame_ = nullptr;
    QFrame* lockFrame_ = nullptr;
    QTabBar* autoTimeTab_ = nullptr;
    QTabBar* tabStripLogFile_ = nullptr;
    QStackedWidget* lowerRightStack_ = nullptr;
    QStackedWidget* leftColumnStack_ = nullptr;
    QListView* errorsList_ = nullptr;
    QPushButton* clearErrorsButton_ = nullptr;
    QPushButton* settingsButton_ = nullptr;
    FunctForm* functForm_ = nullptr;
    // The user's own settings: the chosen skin.
    std::unique_ptr<QSettings> userSettings_;
    MixerWindow* mixerWindow_ = nullptr;
    QPushButton* lockButton_ = nullptr;
    QPushButton* reloadButton_ = nullptr;
    QPushButton* unlockButton_ = nullptr;
    QCheckBox* simpleModeBox_ = nullptr;
    QCheckBox* offLineBox_ = nullptr;
    QProgressBar* catalogueReloadProgress_ = nullptr;
    FrmSplash* splash_ = nullptr;
    bool placing_ = false;
    bool lockCovers_ = false;

    CatalogueBrowser* catalogueBrowser_ = nullptr;
    FindSongWindow* findSong_ = nullptr;
    SongCatalogFrame* songCatalogPanel_ = nullptr;
    ProgramListButtons* programListButtons_ = nullptr;
    CartsFrame* cartsPanel_ = nullptr;
    ProgramFilesTab* filesTab_ = nullptr;
    MacroWindows* macroWindows_ = nullptr;
    LogPanel* logPanel_ = nullptr;
    std::array<PlayerPanel*, 2> playerPanels_{};
    QWidget* playedList_ = nullptr;
    QLabel* currentTime_ = nullptr;
    std::unique_ptr<PlayerDropTarget> playerDropTarget_;
    std::unique_ptr<CartDropTarget> cartDropTarget_;
    std::unique_ptr<CatalogueDropTarget> catalogueDropTarget_;
};

} // namespace zarvo
