#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSettings;
class QStackedWidget;
class QTabBar;
class QTreeView;

namespace zarvo {

class LevelMonitorDisplays;
class SettingsBinder;
class SettingsDialog;
class Station;
class TimeServerBoxes;

// Funct_form, the settings dialog: five pages over the settings as the dialog holds
// them. Its edits are in force once "OK", "Apply Settings" or "Save Settings" is
// pressed; "Cancel" and the close box drop them (SettingsDialog).
class FunctForm : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        // "Mixer" of the "Audio Cards" page: the mixer window.
        std::function<void()> showMixer;
        // The window the chosen skin goes on, and where the choice is remembered.
        QWidget* skinTarget = nullptr;
        QSettings* skinStore = nullptr;
    };

    FunctForm(Station& station, Actions actions, QWidget* parent = nullptr);
    ~FunctForm() override;

    // How a message reaches the operator (a message box unless replaced).
    void setMessageBox(std::function<void(const QString&)> show) { showMessage_ = std::move(show); }
    // How "Colour Button" asks for a colour (the colour chooser unless replaced); none
    // when the operator cancels.
    void setColourChooser(std::function<std::optional<QColor>(const QColor&)> choose) { chooseColour_ = std::move(choose); }

    QTabBar* settingTab() const { return settingTab_; }  // Setting_tab
    QStackedWidget* pages() const { return pages_; }
    QListWidget* searchList(int list) const { return searchLists_[size_t(list)]; }  // Search_dir_listbox(n)
    QTreeView* directoryTree() const { return tree_; }
    QComboBox* driveList() const { return drives_; }
    // The directory the tree shows (its current item, else its root).
    QString treeDirectory() const;
    void setTreeDirectory(const QString& directory);
    QPushButton* button(const QString& objectName) const;
    QLineEdit* edit(const QString& objectName) const;
    QCheckBox* checkBox(const QString& objectName) const;
    QComboBox* deviceBox(int slot) const { return devices_[size_t(slot)]; }  // devicesbox(n)
    QListWidget* colourList() const { return colourList_; }                 // Colour_List_box
    QComboBox* colourNames() const { return colourNames_; }
    QPushButton* colourButton() const { return colourButton_; }
    QListWidget* passwordList() const { return passwordList_; }  // password_list_box(0)
    // "Miscellanious": Server_name_combo(i), Server_name_text(i) and Sync_status(i).
    TimeServerBoxes* timeServerBoxes() const { return timeServers_; }
    // "Audio Cards", frame "Monitoring": per input its boxes, level and indicator.
    LevelMonitorDisplays* levelMonitorDisplays() const { return levelDisplays_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildDirectoriesPage();
    QWidget* buildColoursPage();
    QWidget* buildMiscellaniousPage();
    QWidget* buildPasswordsPage();
    QWidget* buildAudioCardsPage();
    QPushButton* addButton(const QString& caption, const QString& objectName, QWidget* parent,
                           const std::function<void()>& action);
    QLineEdit* addEdit(const QString& objectName, QWidget* parent);
    // The device lists of the "Audio Cards" page from the devices the station knows.
    void fillDeviceLists();
    void followDialog();
    void paintColourButton();
    void selectSkin();

    Station& station_;
    SettingsDialog& dialog_;
    Actions actions_;
    SettingsBinder* binder_ = nullptr;
    std::function<void(const QString&)> showMessage_;
    std::function<std::optional<QColor>(const QColor&)> chooseColour_;
    QTabBar* settingTab_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    std::array<QListWidget*, 3> searchLists_{};
    QFileSystemModel* directories_ = nullptr;
    QTreeView* tree_ = nullptr;
    QComboBox* drives_ = nullptr;
    std::array<QComboBox*, 15> devices_{};
    QListWidget* colourList_ = nullptr;
    QComboBox* colourNames_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    std::optional<QColor> chosenColour_;
    QListWidget* passwordList_ = nullptr;
    QCheckBox* autoRecover_ = nullptr;
    TimeServerBoxes* timeServers_ = nullptr;
    LevelMonitorDisplays* levelDisplays_ = nullptr;
};

} // namespace zarvo
