#pragma once

#include "player/models/player_settings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zarvo {

// The pages of the settings dialog, in the order of its tab strip Setting_tab.
enum class SettingsPage { SearchDirectories = 0, ColoursInternet, Miscellanious, Passwords, AudioCards };

inline const QString kListFullMessage = QStringLiteral("Can't Add Any More Search Reached Max of 50");

// Funct_form without its widgets: whether it is open, which page it shows, the edits
// of its lists and what its four closing buttons do. The values themselves live in
// PlayerSettings and every edit takes effect there at once; the buttons only decide
// what else happens as the dialog closes.
class SettingsDialog : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        PlayerSettings& settings;
        // The lock check of the "Settings" button; none allows.
        std::function<bool()> accessAllowed = {};
        // The password question in front of the "Passwords" page; none allows.
        std::function<bool()> passwordsAllowed = {};
        std::function<void()> reloadCatalogue = {};
        std::function<void()> rebuildFilePattern = {};
        std::function<void()> applyColours = {};
        // Writes "player.ini"; false when it could not.
        std::function<bool()> saveSettings = {};
    };

    explicit SettingsDialog(Services services, QObject* parent = nullptr);

    static QStringList pageCaptions();

    bool isOpen() const { return open_; }
    SettingsPage page() const { return page_; }

    // "Settings" of the main window: opens the dialog when the lock allows it.
    void Settings_Button_Click();
    // A tab of Setting_tab; the "Passwords" page only after its question.
    void Setting_tab_Click(SettingsPage page);

    void OK_Click();
    void Cancel_Click();
    void Apply_Click();  // "Apply Settings"
    void Save_Click();   // "Save Settings"

    // "Add" of the catalogue or log directory list (or the tree dropped on it): the
    // tree's directory with one trailing separator. False (and the message) when the
    // list is full.
    bool addDirectory(SearchList list, const QString& directory);
    // " Merge": the directory into the catalogue list as a merge directory ("*").
    bool mergeDirectory(const QString& directory);
    // The extensions text box: one extension, without its dot.
    bool addExtension(const QString& text);
    // "Add" beside the played-material directory.
    void setPlayedFileDirectory(const QString& directory);
    // "Del": every selected entry of the list goes.
    void deleteEntries(SearchList list, const QList<int>& selected);
    // The arrows: exactly one selected entry moves one place; returns the row the
    // selection is on afterwards (unchanged when nothing moved), none when the
    // selection was not one entry.
    std::optional<int> moveUp(SearchList list, const QList<int>& selected);
    std::optional<int> moveDown(SearchList list, const QList<int>& selected);

    // "<-- Add Colour": an entry for the name in the drop-down with the colour the
    // "Colour Button" shows, none while it shows no chosen colour; then the list is
    // applied. "Delete Colour -->": every selected entry goes, then the list is applied.
    bool addColour(const QString& name, std::optional<quint32> chosen);
    void deleteColours(const QList<int>& selected);

    // "Add Password" and "Delete Password" of the "Passwords" page, by the password
    // list's own rules (Add_Password, Delete_Password). Whether the text went in; a full
    // list is told to the operator.
    bool addPassword(const QString& text);
    void deletePasswords(const QList<int>& selected);

signals:
    void changed();
    // A message for the operator at the dialog ("Can't Save config", a full list).
    void message(const QString& text);

private:
    bool roomIn(const QStringList& list, int maximum);
    void close();
    std::optional<int> move(SearchList list, const QList<int>& selected, bool up);

    Services services_;
    bool open_ = false;
    SettingsPage page_ = SettingsPage::SearchDirectories;
};

} // namespace zarvo
