/*
 * Holds the settings dialog's state without widgets: open or closed, the page shown, and a
 * SettingsDraft over the live PlayerSettings that every list and text edit goes into.
 * Settings_Button_Click opens the draft. OK, Apply Settings and Save Settings commit it and run
 * their follow-up callbacks, and every closing button then closes the draft, dropping anything not
 * committed. Adds go through acceptsText and roomIn, which send the operator message on refusal.
 * Password edits run the password list's routines on scratch settings and copy back only the
 * password fields.
 */
#include "player/core/settings_dialog.h"

#include "common/station_path.h"
#include "player/core/apply_colour.h"
#include "player/macros/line_list_edits.h"
#include "player/models/player_settings_file.h"
#include "player/models/settings_text_check.h"
#include "player/services/password_list.h"

namespace zarvo {

// draft_ is built from services_.settings, which works because services_ is declared before draft_
// in the class and so is initialised first.
SettingsDialog::SettingsDialog(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), draft_(services_.settings)
{
}

QStringList SettingsDialog::pageCaptions()
{
    return {QStringLiteral("Search Directories"), QStringLiteral("Colours/Internet"), QStringLiteral("Miscellanious"),
            QStringLiteral("Passwords"), QStringLiteral("Audio Cards")};
}

void SettingsDialog::Settings_Button_Click()
{
    // A lock that says no leaves the dialog closed and emits no change.
    if (services_.accessAllowed && !services_.accessAllowed())
        return;
    // Opened again while open (the button, a command) keeps the edits made so far.
    if (!open_)
        draft_.open();
    open_ = true;
    emit changed();
}

void SettingsDialog::Setting_tab_Click(SettingsPage page)
{
    // A declined password question silently lands on the first page instead.
    if (page == SettingsPage::Passwords && services_.passwordsAllowed && !services_.passwordsAllowed())
        page = SettingsPage::SearchDirectories;
    page_ = page;
    emit changed();
}

bool SettingsDialog::commitEdits()
{
    // With nothing pending there is no commit, no committed signal and no recolouring.
    if (!draft_.hasPendingEdits())
        return false;
    // The colours are copied before the commit so that afterwards any change to them can be seen,
    // and applied only then.
    const QStringList coloursBefore = services_.settings.values().Colour_List_box;
    draft_.commit();
    const bool recolour = services_.settings.values().Colour_List_box != coloursBefore && services_.applyColours;
    if (recolour)
        services_.applyColours();
    emit committed();
    return recolour;
}

void SettingsDialog::close()
{
    // Edits not committed by now are dropped.
    draft_.close(false);
    open_ = false;
    // The next opening always starts on the first page.
    page_ = SettingsPage::SearchDirectories;
    emit changed();
}

void SettingsDialog::OK_Click()
{
    // OK rebuilds the file pattern but reloads nothing, and recolours only when the commit changed
    // the colours.
    commitEdits();
    if (services_.rebuildFilePattern)
        services_.rebuildFilePattern();
    close();
}

void SettingsDialog::Cancel_Click()
{
    // What was there when the dialog opened stays, on screen and in effect.
    close();
}

void SettingsDialog::Apply_Click()
{
    // Apply runs applyColours itself, so when the commit already recoloured, the colours are
    // applied twice.
    commitEdits();
    if (services_.reloadCatalogue)
        services_.reloadCatalogue();
    if (services_.rebuildFilePattern)
        services_.rebuildFilePattern();
    if (services_.applyColours)
        services_.applyColours();
    close();
}

void SettingsDialog::Save_Click()
{
    commitEdits();
    // A failed save still closes the dialog; the committed edits stay in force, only unsaved.
    if (services_.saveSettings && !services_.saveSettings())
        emit message(kCantSaveConfigMessage);
    if (services_.rebuildFilePattern)
        services_.rebuildFilePattern();
    close();
}

void SettingsDialog::Apply_colour_Click()
{
    // When commitEdits returns true the colours were already applied; otherwise they are applied
    // here, so each click applies them exactly once and the dialog stays open.
    if (!commitEdits() && services_.applyColours)
        services_.applyColours();
}

bool SettingsDialog::roomIn(const QStringList& list, int maximum)
{
    // Strictly below the maximum: a list one short of it takes one more entry, and a list at the
    // maximum is refused with the list-full message.
    if (list.size() < maximum)
        return true;
    emit message(kListFullMessage);
    return false;
}

bool SettingsDialog::acceptsText(const QString& text)
{
    if (const std::optional<QString> refusal = settingsTextRefusal(text)) {
        emit message(*refusal);
        return false;
    }
    return true;
}

void SettingsDialog::setList(SearchList list, const QStringList& entries)
{
    draft_.edit([list, entries](PlayerSettingsValues& v) { v.Search_dir_listbox[list] = entries; });
}

bool SettingsDialog::addDirectory(SearchList list, const QString& directory)
{
    // The checks run in order: empty input fails silently, then the text check and the room check
    // each fail with their message. An entry already in the list is appended again.
    const QString entry = withTrailingSlash(directory.trimmed());
    if (directory.trimmed().isEmpty() || !acceptsText(entry)
        || !roomIn(draft_.values().Search_dir_listbox[list], kMaximumDirectories))
        return false;
    setList(list, draft_.values().Search_dir_listbox[list] + QStringList{entry});
    return true;
}

bool SettingsDialog::mergeDirectory(const QString& directory)
{
    // The "*" is part of the checked text and the stored entry, and it always goes into the song
    // search list.
    const QString entry = QLatin1Char('*') + withTrailingSlash(directory.trimmed());
    if (directory.trimmed().isEmpty() || !acceptsText(entry)
        || !roomIn(draft_.values().Search_dir_listbox[SongSearchList], kMaximumDirectories))
        return false;
    setList(SongSearchList, draft_.values().Search_dir_listbox[SongSearchList] + QStringList{entry});
    return true;
}

bool SettingsDialog::addExtension(const QString& text)
{
    // " . wav" trims to ". wav", loses the dot and is trimmed again to "wav"; "*." strips to
    // nothing and is refused without a message.
    QString extension = text.trimmed();
    // "*.mp3", ".mp3" and "mp3" are the same extension; the list holds it bare.
    while (extension.startsWith(QLatin1Char('*')) || extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    extension = extension.trimmed();
    if (extension.isEmpty() || !acceptsText(extension)
        || !roomIn(draft_.values().Search_dir_listbox[ExtensionList], kMaximumDirectories))
        return false;
    setList(ExtensionList, draft_.values().Search_dir_listbox[ExtensionList] + QStringList{extension});
    return true;
}

bool SettingsDialog::setPlayedFileDirectory(const QString& directory)
{
    // A single value, so there is no room check, only the empty and text checks.
    const QString value = withTrailingSlash(directory.trimmed());
    if (directory.trimmed().isEmpty() || !acceptsText(value))
        return false;
    draft_.edit([value](PlayerSettingsValues& v) { v.Played_file_dir = value; });
    return true;
}

void SettingsDialog::deleteEntries(SearchList list, const QList<int>& selected)
{
    // The whole list is copied, edited and written back as one edit.
    QStringList entries = draft_.values().Search_dir_listbox[list];
    removeSelectedLines(entries, selected);
    setList(list, entries);
}

std::optional<int> SettingsDialog::move(SearchList list, const QList<int>& selected, bool up)
{
    // No selection, or more than one row selected, leaves the list untouched.
    if (selected.size() != 1)
        return std::nullopt;
    QStringList entries = draft_.values().Search_dir_listbox[list];
    const QList<int> after = up ? moveSelectedLinesUp(entries, selected) : moveSelectedLinesDown(entries, selected);
    // The list is written back even when nothing moved, which gives the draft an edit with
    // unchanged entries.
    setList(list, entries);
    if (after.isEmpty())
        return std::nullopt;
    return after.first();
}

std::optional<int> SettingsDialog::moveUp(SearchList list, const QList<int>& selected)
{
    return move(list, selected, true);
}

std::optional<int> SettingsDialog::moveDown(SearchList list, const QList<int>& selected)
{
    return move(list, selected, false);
}

bool SettingsDialog::addColour(const QString& name, std::optional<quint32> chosen)
{
    // Without a chosen colour nothing is added; the name gets no text check.
    if (!chosen)
        return false;
    const QString entry = colourEntry(name, *chosen);
    draft_.edit([entry](PlayerSettingsValues& v) { v.Colour_List_box.append(entry); });
    return true;
}

void SettingsDialog::deleteColours(const QList<int>& selected)
{
    QStringList entries = draft_.values().Colour_List_box;
    removeSelectedLines(entries, selected);
    draft_.edit([entries](PlayerSettingsValues& v) { v.Colour_List_box = entries; });
}

template <typename Routine>
auto SettingsDialog::editPasswords(Routine&& routine)
{
    // The routines work on settings of their own; the draft keeps the lists they leave
    // (each digest made once, so replaying the edit gives the same entries).
    PlayerSettings scratch;
    // The scratch settings start from the shown values, so the routine sees the draft's current
    // passwords and master password, not the committed ones.
    scratch.replace(draft_.values());
    auto result = std::forward<Routine>(routine)(scratch);
    const QStringList list = scratch.values().password_list_box;
    const QString master = scratch.values().masterPassword;
    draft_.edit([list, master](PlayerSettingsValues& v) {
        v.password_list_box = list;
        v.masterPassword = master;
    });
    return result;
}

bool SettingsDialog::addPassword(const QString& text)
{
    const qsizetype before = draft_.values().password_list_box.size();
    // Add_Password's result is a message when the list is full; that message goes to the operator
    // and the add fails.
    if (const std::optional<QString> full = editPasswords([&](PlayerSettings& s) { return Add_Password(s, text); })) {
        emit message(*full);
        return false;
    }
    // Success means the list grew, so a text the routine leaves out without a message also returns
    // false.
    return draft_.values().password_list_box.size() > before;
}

void SettingsDialog::deletePasswords(const QList<int>& selected)
{
    editPasswords([&](PlayerSettings& s) {
        Delete_Password(s, selected);
        // The returned value only gives editPasswords a result to hand back; it is ignored.
        return true;
    });
}

void SettingsDialog::setMasterPassword(const QString& text)
{
    editPasswords([&](PlayerSettings& s) {
        // Surrounding spaces are dropped, so text of only spaces reaches the routine as empty.
        zarvo::setMasterPassword(s, text.trimmed());
        return true;
    });
}

} // namespace zarvo
