#include "player/core/settings_dialog.h"

#include "common/station_path.h"
#include "player/core/apply_colour.h"
#include "player/macros/line_list_edits.h"
#include "player/models/player_settings_file.h"
#include "player/services/password_list.h"

namespace zarvo {

SettingsDialog::SettingsDialog(Services services, QObject* parent) : QObject(parent), services_(std::move(services))
{
}

QStringList SettingsDialog::pageCaptions()
{
    return {QStringLiteral("Search Directories"), QStringLiteral("Colours/Internet"), QStringLiteral("Miscellanious"),
            QStringLiteral("Passwords"), QStringLiteral("Audio Cards")};
}

void SettingsDialog::Settings_Button_Click()
{
    if (services_.accessAllowed && !services_.accessAllowed())
        return;
    open_ = true;
    emit changed();
}

void SettingsDialog::Setting_tab_Click(SettingsPage page)
{
    if (page == SettingsPage::Passwords && services_.passwordsAllowed && !services_.passwordsAllowed())
        page = SettingsPage::SearchDirectories;
    page_ = page;
    emit changed();
}

void SettingsDialog::close()
{
    open_ = false;
    page_ = SettingsPage::SearchDirectories;
    emit changed();
}

void SettingsDialog::OK_Click()
{
    if (services_.rebuildFilePattern)
        services_.rebuildFilePattern();
    close();
}

void SettingsDialog::Cancel_Click()
{
    // The edits are in force already; Cancel does not take them back.
    OK_Click();
}

void SettingsDialog::Apply_Click()
{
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
    if (services_.saveSettings && !services_.saveSettings())
        emit message(kCantSaveConfigMessage);
    if (services_.rebuildFilePattern)
        services_.rebuildFilePattern();
    close();
}

bool SettingsDialog::roomIn(const QStringList& list, int maximum)
{
    if (list.size() < maximum)
        return true;
    emit message(kListFullMessage);
    return false;
}

bool SettingsDialog::addDirectory(SearchList list, const QString& directory)
{
    if (directory.trimmed().isEmpty() || !roomIn(services_.settings.values().Search_dir_listbox[list], kMaximumDirectories))
        return false;
    services_.settings.edit([&](PlayerSettingsValues& v) {
        v.Search_dir_listbox[list].append(withTrailingSlash(directory.trimmed()));
    });
    return true;
}

bool SettingsDialog::mergeDirectory(const QString& directory)
{
    if (directory.trimmed().isEmpty()
        || !roomIn(services_.settings.values().Search_dir_listbox[SongSearchList], kMaximumDirectories))
        return false;
    services_.settings.edit([&](PlayerSettingsValues& v) {
        v.Search_dir_listbox[SongSearchList].append(QLatin1Char('*') + withTrailingSlash(directory.trimmed()));
    });
    return true;
}

bool SettingsDialog::addExtension(const QString& text)
{
    QString extension = text.trimmed();
    // "*.mp3", ".mp3" and "mp3" are the same extension; the list holds it bare.
    while (extension.startsWith(QLatin1Char('*')) || extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    extension = extension.trimmed();
    if (extension.isEmpty() || !roomIn(services_.settings.values().Search_dir_listbox[ExtensionList], kMaximumDirectories))
        return false;
    services_.settings.edit([&](PlayerSettingsValues& v) { v.Search_dir_listbox[ExtensionList].append(extension); });
    return true;
}

void SettingsDialog::setPlayedFileDirectory(const QString& directory)
{
    if (directory.trimmed().isEmpty())
        return;
    services_.settings.edit([&](PlayerSettingsValues& v) { v.Played_file_dir = withTrailingSlash(directory.trimmed()); });
}

void SettingsDialog::deleteEntries(SearchList list, const QList<int>& selected)
{
    services_.settings.edit([&](PlayerSettingsValues& v) { removeSelectedLines(v.Search_dir_listbox[list], selected); });
}

std::optional<int> SettingsDialog::move(SearchList list, const QList<int>& selected, bool up)
{
    if (selected.size() != 1)
        return std::nullopt;
    QList<int> after;
    services_.settings.edit([&](PlayerSettingsValues& v) {
        QStringList& entries = v.Search_dir_listbox[list];
        after = up ? moveSelectedLinesUp(entries, selected) : moveSelectedLinesDown(entries, selected);
    });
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
    if (!chosen)
        return false;
    services_.settings.edit([&](PlayerSettingsValues& v) { v.Colour_List_box.append(colourEntry(name, *chosen)); });
    if (services_.applyColours)
        services_.applyColours();
    return true;
}

void SettingsDialog::deleteColours(const QList<int>& selected)
{
    services_.settings.edit([&](PlayerSettingsValues& v) { removeSelectedLines(v.Colour_List_box, selected); });
    if (services_.applyColours)
        services_.applyColours();
}

bool SettingsDialog::addPassword(const QString& text)
{
    const qsizetype before = services_.settings.values().password_list_box.size();
    if (const std::optional<QString> full = Add_Password(services_.settings, text)) {
        emit message(*full);
        return false;
    }
    return services_.settings.values().password_list_box.size() > before;
}

void SettingsDialog::deletePasswords(const QList<int>& selected)
{
    Delete_Password(services_.settings, selected);
}

} // namespace zarvo
