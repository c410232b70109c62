#pragma once

#include "player/models/player_settings.h"
#include "player/models/settings_draft.h"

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
// of its lists and what its four closing buttons do. While it is open its edits are
// held in a draft over the live PlayerSettings: "OK", "Apply Settings" and "Save
// Settings" put them in force, "Cancel" (and the close box) drops them, so the settings
// are again what they were when the dialog opened, on screen and in effect.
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
    // The values the dialog shows and edits.
    SettingsDraft& draft() { return draft_; }

    // "Settings" of the main window: opens the dialog when the lock allows it.
    void Settings_Button_Click();
    // A tab of Setting_tab; the "Passwords" page only after its question.
    void Setting_tab_Click(SettingsPage page);

    void OK_Click();
    void Cancel_Click();
    void Apply_Click();  // "Apply Settings"
    void Save_Click();   // "Save Settings"
    // "Apply Colour Settings": the edits so far go into force and the colours are
    // applied; the dialog stays open.
    void Apply_colour_Click();

    // "Add" of the catalogue or log directory list (or the tree dropped on it): the
    // tree's directory with one trailing separator. False (and the message) when the
    // list is full.
    bool addDirectory(SearchList list, const QString& directory);
    // " Merge": the directory into the catalogue list as a merge directory ("*").
    bool mergeDirectory(const QString& directory);
    // The extensions text box: one extension, without its dot.
    bool addExtension(const QString& text);
    // "Add" beside the played-material directory.
    bool setPlayedFileDirectory(const QString& directory);
    // Whether a text entered in the dialog (directories, extensions, names, any text
    // box) fits "player.ini"; one that does not is refused with the message saying why.
    bool acceptsText(const QString& text);
    // "Del": every selected entry of the list goes.
    void deleteEntries(SearchList list, const QList<int>& selected);
    // The arrows: exactly one selected entry moves one place; returns the row the
    // selection is on afterwards (unchanged when nothing moved), none when the
    // selection was not one entry.
    std::optional<int> moveUp(SearchList list, const QList<int>& selected);
    std::optional<int> moveDown(SearchList list, const QList<int>& selected);

    // "<-- Add Colour": an entry for the name in the drop-down with the colour the
    // "Colour Button" shows, none while it shows no chosen colour. "Delete Colour -->":
    // every selected entry goes. The colours are applied when the edits are committed.
    bool addColour(const QString& name, std::optional<quint32> chosen);
    void deleteColours(const QList<int>& selected);

    // "Add Password" and "Delete Password" of the "Passwords" page, by the password
    // list's own rules (Add_Password, Delete_Password). Whether the text went in; a full
    // list is told to the operator.
    bool addPassword(const QString& text);
    void deletePasswords(const QList<int>& selected);

    // The master password of the "Passwords" page: set (hashed) or, empty, removed.
    void setMasterPassword(const QString& text);

signals:
    void changed();
    // The dialog's edits went into the live settings.
    void committed();
    // A message for the operator at the dialog ("Can't Save config", a full list).
    void message(const QString& text);

private:
    bool roomIn(const QStringList& list, int maximum);
    // Puts the pending edits in force; whether that applied the colours.
    bool commitEdits();
    void close();
    void setList(SearchList list, const QStringList& entries);
    // Runs one of the password list's routines on the values shown and keeps what it
    // made of the password list and the master password.
    template <typename Routine>
    auto editPasswords(Routine&& routine);
    std::optional<int> move(SearchList list, const QList<int>& selected, bool up);

    Services services_;
    SettingsDraft draft_;
    bool open_ = false;
    SettingsPage page_ = SettingsPage::SearchDirectories;
};

} // namespace zarvo
