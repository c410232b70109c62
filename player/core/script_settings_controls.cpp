/*
 * Turns the script names of the settings dialog's controls (all starting "Settings_") into control
 * behaviours bound to SettingsDialog, PlayerSettings, the level monitor and the played material.
 * settingsDialogControl tries dialogControl first, which needs the dialog, and then
 * listsAndArrays, which needs the settings and reads the index. Values a script types or selects
 * (the tree directory, the password and colour texts, the list selections) are kept in
 * ScriptControlStates under fixed names. Several controls can therefore read the same state, so
 * the "Add" and "Del" buttons act on what their text box or list box holds.
 */
#include "player/macros/script_control_kinds.h"
#include "player/core/script_object_parts.h"

#include "player/core/settings_dialog.h"
#include "player/models/player_settings.h"
#include "player/played/played_material.h"
#include "player/services/level_monitor.h"
#include "player/services/password_list.h"

namespace zarvo {
namespace {

using namespace script_kinds;
using Behaviour = ScriptControlBehaviour;

// A page of the settings dialog: shown while the dialog is open on it.
Behaviour page(SettingsDialog& dialog, SettingsPage which)
{
    // The frame counts as shown only while the dialog is open on this page, so a closed dialog
    // shows none of its pages, even the one page_ still names.
    return frame([&dialog, which] { return dialog.isOpen() && dialog.page() == which; },
                 [&dialog, which](bool show) {
                     // A page cannot be hidden on its own: a false from the script is ignored and
                     // the dialog stays as it is.
                     if (!show)
                         return;
                     // Opening comes before the tab change, so the draft is opened before a page
                     // is chosen; Setting_tab_Click can still replace the Passwords page with the
                     // first page.
                     if (!dialog.isOpen())
                         dialog.Settings_Button_Click();
                     dialog.Setting_tab_Click(which);
                 });
}

// A row of -1 is the "nothing selected" state that the delete buttons reset to; it becomes an
// empty selection, so deleting with nothing selected removes nothing.
QList<int> selectedRow(const std::shared_ptr<int>& row)
{
    return *row >= 0 ? QList<int>{*row} : QList<int>{};
}

std::optional<Behaviour> dialogControl(const ScriptObjectSources& s, const QString& name)
{
    SettingsDialog* dialog = s.settingsDialog;
    if (!dialog)
        return std::nullopt;
    // The four closing buttons call the dialog's member of the same role, so a script click
    // commits, drops or saves exactly as the dialog's own button does.
    const QHash<QString, void (SettingsDialog::*)()> buttons = {
        {QStringLiteral("Settings_Apply_settings"), &SettingsDialog::Apply_Click},
        {QStringLiteral("Settings_Save_settings"), &SettingsDialog::Save_Click},
        {QStringLiteral("Settings_Settings_OK"), &SettingsDialog::OK_Click},
        {QStringLiteral("Settings_Cancel_settings"), &SettingsDialog::Cancel_Click},
    };
    if (const auto b = buttons.constFind(name); b != buttons.constEnd())
        return button([dialog, click = *b] { (dialog->*click)(); });
    // The audio configuration and level display frames both stand for the Audio Cards page, so
    // showing either selects the same tab.
    const QHash<QString, SettingsPage> pages = {
        {QStringLiteral("Settings_Search_directory_frame"), SettingsPage::SearchDirectories},
        {QStringLiteral("Settings_Colour_Frame"), SettingsPage::ColoursInternet},
        {QStringLiteral("Settings_Misc_frame"), SettingsPage::Miscellanious},
        {QStringLiteral("Settings_Passwords_frame"), SettingsPage::Passwords},
        {QStringLiteral("Settings_Audio_config"), SettingsPage::AudioCards},
        {QStringLiteral("Settings_Level_display"), SettingsPage::AudioCards},
    };
    if (const auto p = pages.constFind(name); p != pages.constEnd())
        return page(*dialog, *p);
    if (name == QLatin1String("Settings_Setting_tab"))
        return number([dialog] { return int(dialog->page()); },
                      [dialog](int tab) {
                          // The range is the count of page captions, five, so 0 to 4 are accepted
                          // and 5 or -1 is refused with a message naming it.
                          if (tab < 0 || tab >= SettingsDialog::pageCaptions().size())
                              refuse(QStringLiteral("no page %1").arg(tab));
                          dialog->Setting_tab_Click(SettingsPage(tab));
                      });

    // States are looked up by name on every call, so two behaviours made for different names share
    // one value whenever they ask for the same key.
    ScriptControlStates& states = *s.states;
    // The directory tree of the first page: the directory its "Add" buttons take.
    const std::shared_ptr<QString> treeDirectory = states.text(QStringLiteral("Settings_Move_position_dir"));
    // Both the tree and the drive box write the same text, so whichever the script set last is the
    // directory the two "Add" buttons take.
    if (name == QLatin1String("Settings_Move_position_dir") || name == QLatin1String("Settings_Search_drive_settings"))
        return ownText(treeDirectory);
    if (name == QLatin1String("Settings_add_Search_dir"))
        return button([dialog, treeDirectory] { dialog->addDirectory(SongSearchList, *treeDirectory); });
    if (name == QLatin1String("Settings_Add_dir_played"))
        return button([dialog, treeDirectory] { dialog->setPlayedFileDirectory(*treeDirectory); });
    if (name == QLatin1String("Settings_del_Search_dir"))
        return button([dialog, row = states.row(QStringLiteral("Settings_Search_dir_listbox0"))] {
            dialog->deleteEntries(SongSearchList, selectedRow(row));
            *row = -1;
        });

    const std::shared_ptr<QString> password = states.text(QStringLiteral("Settings_Password_text"));
    const std::shared_ptr<int> passwordRow = states.row(QStringLiteral("Settings_password_list_box"));
    if (name == QLatin1String("Settings_Password_text"))
        return ownText(password);
    // The text is cleared only when the dialog accepted it; a refused or full-list password stays
    // in the box.
    if (name == QLatin1String("Settings_password_add"))
        return button([dialog, password] {
            if (dialog->addPassword(*password))
                password->clear();
        });
    if (name == QLatin1String("Settings_password_del"))
        return button([dialog, passwordRow] {
            dialog->deletePasswords(selectedRow(passwordRow));
            *passwordRow = -1;
        });

    // The colour page: a name from the drop-down, the colour chosen with the colour
    // button (a colour number), "<-- Add Colour" and "Delete Colour -->".
    const std::shared_ptr<QString> colourName = states.text(QStringLiteral("Settings_Colour_drop_down"));
    const std::shared_ptr<QString> colourNumber = states.text(QStringLiteral("Settings_Colour_button"));
    const std::shared_ptr<int> colourRow = states.row(QStringLiteral("Settings_Colour_List_box"));
    if (name == QLatin1String("Settings_Colour_drop_down"))
        return ownText(colourName);
    if (name == QLatin1String("Settings_Colour_button"))
        return ownText(colourNumber);
    if (name == QLatin1String("Settings_Colour_add"))
        return button([dialog, colourName, colourNumber] {
            // The colour button's text is read as an unsigned number: "255" gives 255, while "" or
            // "red" fails to parse and passes no colour, so addColour adds nothing.
            bool ok = false;
            const quint32 number = colourNumber->toUInt(&ok);
            dialog->addColour(*colourName, ok ? std::optional<quint32>(number) : std::nullopt);
        });
    if (name == QLatin1String("Settings_Colour_Del"))
        return button([dialog, colourRow] {
            dialog->deleteColours(selectedRow(colourRow));
            *colourRow = -1;
        });
    // Without settings this name falls through and nothing matches it later, so the control is
    // unknown.
    if (name == QLatin1String("Settings_Colour_List_box") && s.settings) {
        PlayerSettings* settings = s.settings;
        return list([settings] { return settings->values().Colour_List_box; }, colourRow);
    }
    if (name == QLatin1String("Settings_password_list_box") && s.settings) {
        PlayerSettings* settings = s.settings;
        // Only digests are kept: the list shows that a password is there, not what it is.
        return list([settings] {
            QStringList masked;
            for (int n = 0; n < settings->values().password_list_box.size(); ++n)
                masked.append(kMaskedPassword);
            return masked;
        }, passwordRow);
    }
    // The file dialog of the page: its file name.
    if (name == QLatin1String("Settings_CommonDialog1"))
        return ownText(states.text(name));
    // Not a dialog control; settingsDialogControl goes on to listsAndArrays.
    return std::nullopt;
}

std::optional<Behaviour> listsAndArrays(const ScriptObjectSources& s, const QString& name, int index)
{
    PlayerSettings* settings = s.settings;
    if (!settings)
        return std::nullopt;
    // Only indexes from 0 up to and including ExtensionList are list boxes. Each index gets its
    // own selection row, keyed by the name with the index appended, e.g.
    // "Settings_Search_dir_listbox0".
    if (name == QLatin1String("Settings_Search_dir_listbox") && index >= 0 && index <= ExtensionList) {
        const auto which = SearchList(index);
        Behaviour b = list([settings, which] { return settings->values().Search_dir_listbox[which]; },
                           s.states->row(name + QString::number(index)));
        if (SettingsDialog* dialog = s.settingsDialog) {
            // Adding goes through the dialog's checks: the extension list strips and tests the
            // extension, and other lists get a directory with a trailing separator; whatever the
            // dialog refuses is refused to the script.
            b.addItem = [dialog, which](const QString& item) {
                const bool added = which == ExtensionList ? dialog->addExtension(item) : dialog->addDirectory(which, item);
                if (!added)
                    refuse(QStringLiteral("\"%1\" was not added").arg(item));
            };
            // Every row index of the list, as the settings hold it now, is handed to
            // deleteEntries, so the whole list is emptied in one edit.
            b.clear = [dialog, settings, which] {
                QList<int> all;
                for (int n = 0; n < settings->values().Search_dir_listbox[which].size(); ++n)
                    all.append(n);
                dialog->deleteEntries(which, all);
            };
        }
        return b;
    }
    // The extension list is offered read-only here; there is no setter or add routine.
    if (name == QLatin1String("Settings_music_extensions"))
        return list([settings] { return settings->values().Search_dir_listbox[ExtensionList]; });
    // Generic over a pointer to an array member of PlayerSettingsValues, so the devices, level,
    // web address and web tab arrays share one index check. Writes go straight through
    // PlayerSettings::edit, not through the dialog's draft.
    const auto arrayText = [settings, index](auto member, int size) -> std::optional<Behaviour> {
        if (index < 0 || index >= size)
            return std::nullopt;
        return textBox([settings, member, index] { return (settings->values().*member)[size_t(index)]; },
                       [settings, member, index](const QString& text) {
                           settings->edit([&](PlayerSettingsValues& v) { (v.*member)[size_t(index)] = text; });
                       });
    };
    if (name == QLatin1String("Settings_devicesbox"))
        return arrayText(&PlayerSettingsValues::devicesbox, kDeviceSlots);
    if (name == QLatin1String("Settings_Level_time"))
        return arrayText(&PlayerSettingsValues::Level_time, kLevelMonitors);
    if (name == QLatin1String("Settings_Level_number"))
        return arrayText(&PlayerSettingsValues::Level_number, kLevelMonitors);
    if (name == QLatin1String("Settings_Web_address"))
        return arrayText(&PlayerSettingsValues::Web_address, kWebTabs);
    if (name == QLatin1String("Settings_Web_tab_name"))
        return arrayText(&PlayerSettingsValues::Web_tab_name, kWebTabs);
    // Checked per monitor; an index outside the monitor count is not this control.
    if (name == QLatin1String("Settings_Monitor_level") && index >= 0 && index < kLevelMonitors)
        return checkBox([settings, index] { return settings->values().Monitor_level[size_t(index)]; },
                        [settings, index](bool on) {
                            settings->edit([&](PlayerSettingsValues& v) { v.Monitor_level[size_t(index)] = on; });
                        });
    if (LevelMonitor* levels = s.levels; levels && index >= 0 && index < kLevelMonitors) {
        // The meters only show what the monitor measures.
        if (name == QLatin1String("Settings_Level_disp"))
            return number([levels, index] { return levels->Level_disp(index); });
        // The empty setter makes the over-level flag read-only, like the meter above it.
        if (name == QLatin1String("Settings_level_over"))
            return checkBox([levels, index] { return levels->level_over(index); }, {});
    }
    // The log format's option buttons.
    const QHash<QString, LogType> formats = {
        {QStringLiteral("Settings_csv_log"), LogType::Csv},
        {QStringLiteral("Settings_Nova_log"), LogType::NovaLog},
        {QStringLiteral("Settings_Audio_vault"), LogType::AudioVault},
        {QStringLiteral("Settings_Other"), LogType::Other},
    };
    // The four formats act as option buttons: each reads true only for the stored Log_type.
    // Turning one off does nothing, since the type only changes when another is turned on.
    if (const auto format = formats.constFind(name); format != formats.constEnd())
        return checkBox([settings, type = *format] { return settings->values().Log_type == type; },
                        [settings, type = *format](bool on) {
                            if (on)
                                settings->edit([&](PlayerSettingsValues& v) { v.Log_type = type; });
                        });
    if (name == QLatin1String("Settings_Clear_played_list") && s.played)
        return button([played = s.played] { played->clear_played(); });
    // This calls the colour callback directly, without committing the dialog's pending edits
    // first.
    if (name == QLatin1String("Settings_Apply_colour_button") && s.applyColours)
        return button(s.applyColours);
    return std::nullopt;
}

} // namespace

// Entry point for one control name and, for arrays and lists, its index; an empty optional means
// the name is not a settings control.
std::optional<ScriptControlBehaviour> settingsDialogControl(const ScriptObjectSources& s, const QString& name,
                                                            int index)
{
    // Only names with the dialog's prefix are handled; any other name is left to other controls.
    if (!name.startsWith(QLatin1String("Settings_")))
        return std::nullopt;
    if (auto b = dialogControl(s, name))
        return b;
    return listsAndArrays(s, name, index);
}

} // namespace zarvo
