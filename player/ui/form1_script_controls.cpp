/*
 * Registers two lookups with the station's script host so macros can reach controls kept by the
 * main window's own panels. The first maps a control name and element index to a
 * ScriptControlBehaviour whose getter and setter lambdas act on the catalogue browser, the
 * catalogue service, the files tab, the reload bar, or a button that opens a window. The second
 * answers the search window's four place values. The member pointers are read each time the host
 * asks for a name, so the panels and the search window must exist by then. An unmatched name
 * yields a default behaviour or std::nullopt.
 */
#include "player/ui/form1.h"

#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_browser.h"
#include "player/catalogue/catalogue_service.h"
#include "player/macros/script_control_kinds.h"
#include "player/core/station.h"
#include "player/macros/script_host.h"
#include "player/ui/catalogue/find_song_window.h"
#include "player/ui/macros/macro_windows.h"
#include "player/ui/macros/macros_form.h"
#include "player/ui/mixer_window.h"
#include "player/ui/program_files_tab.h"
#include "player/ui/program_list_buttons.h"

#include <QDir>
#include <QProgressBar>
#include <QTimer>

namespace zarvo {

using namespace script_kinds;

// The controls whose state the main window's own panels keep: the catalogue browser,
// the file browser of the "Files" page, the reload bar, and the buttons that bring up
// a window; and the search window's controls and place.
void Form1::addScriptControls()
{
    ScriptHost& host = station_.scriptHost();
    // The host asks once per control name and element index. Each branch returns lambdas that hold
    // the pointers as they were when the name was looked up, not the members themselves.
    host.addWindowControls([this](const QString& name, int index) -> ScriptControlBehaviour {
        // Every name with this prefix goes whole to the search window, which resolves its own
        // controls.
        if (name.startsWith(QLatin1String("Find_song_")))
            return findSong_->scriptControl(name);
        CatalogueBrowser* browser = catalogueBrowser_;
        CatalogueService* catalogue = &station_.catalogue();
        // The browser's scroll position is also the catalogue row shown, so this number reads and
        // writes Song_scroll directly.
        if (name == QLatin1String("Player_song_scroll"))
            return number([browser] { return browser->Song_scroll(); },
                          [browser](int value) { browser->setSong_scroll(value); });
        if (name == QLatin1String("Player_Song_catalog_list")) {
            // The catalogue in browse order; the selected row is the entry shown.
            ScriptControlBehaviour b = list([catalogue] {
                // Rows follow the Song_catalog_list order. An index with no entry becomes an empty
                // string, so row positions still match the list. For example, the list [4, 9] with
                // 9 missing gives [name of 4, ""].
                const Catalogue& c = catalogue->catalogue();
                QStringList names;
                for (int entry : c.Song_catalog_list())
                    names.append(c.hasEntry(entry) ? c.entry(entry).display_name : QString());
                return names;
            });
            // The list index is the same scroll value, so selecting row 5 scrolls the browser to
            // 5.
            b.listIndex = [browser] { return browser->Song_scroll(); };
            b.setListIndex = [browser](int row) { browser->setSong_scroll(row); };
            b.text = [browser] { return browser->display().Song_catalog; };
            return b;
        }
        if (name == QLatin1String("Player_Catalog_catagory_combo")) {
            ScriptControlBehaviour b = list([catalogue] { return catalogue->catalogue().categoryChoices(); });
            b.text = [browser] { return browser->display().category_display_box; };
            b.setText = [browser](const QString& category) {
                // The click handler returns false for an unknown category, and the script call is
                // then refused with the name in the message.
                if (!browser->Catalog_catagory_combo_Click(category))
                    refuse(QStringLiteral("there is no category \"%1\"").arg(category));
            };
            return b;
        }
        if (name == QLatin1String("Player_category_display_box"))
            return textBox([browser] { return browser->display().category_display_box; });
        // Only a getter is given, so scripts can read the reload bar's value but not set it.
        if (name == QLatin1String("Player_catalog_reload_progress"))
            return number([bar = catalogueReloadProgress_] { return bar->value(); });
        if (name == QLatin1String("Player_File_Dir"))
            return textBox([tab = filesTab_] { return tab->directory(); },
                           [tab = filesTab_](const QString& path) {
                               // A path that setDirectory rejects refuses the call instead of
                               // silently keeping the old folder.
                               if (!tab->setDirectory(path))
                                   refuse(QStringLiteral("\"%1\" is not a folder").arg(path));
                           });
        if (name == QLatin1String("Player_File")) {
            ScriptControlBehaviour b = list([tab = filesTab_] { return tab->fileNames(); });
            // Writing text selects that file in the tab. No check is made here that the name is
            // among fileNames.
            b.setText = [tab = filesTab_](const QString& file) { tab->selectFile(file); };
            return b;
        }
        // Linux has one tree of folders: the drive list holds its root.
        if (name == QLatin1String("Player_File_Drive"))
            return textBox([] { return QDir::rootPath(); });
        // Elements 2 and 3: "Append" of each player, which asks for the file to add.
        if (name == QLatin1String("Player_Load_program_list") && (index == 2 || index == 3))
            return button([this, player = index - 2] {
                // The zero-delay timer runs the append after the script call has returned to the
                // event loop. Element 2 maps to player 0 and element 3 to player 1.
                QTimer::singleShot(0, this, [this, player] { programListButtons_->appendToPlayer(player); });
            });
        if (name == QLatin1String("Player_Macros_button"))
            return button([this] { QTimer::singleShot(0, this, [this] { macroWindows_->editorWindow()->showEditor(); }); });
        if (name == QLatin1String("Settings_Mixer_control"))
            return button([this] {
                // The same deferral is used here. raise brings an already open mixer window to the
                // front.
                QTimer::singleShot(0, this, [this] {
                    mixerWindow_->show();
                    mixerWindow_->raise();
                });
            });
        // Any other name gets a default-constructed behaviour.
        return {};
    });
    host.addWindowValues([this](const QString& name) -> std::optional<QVariant> {
        // The place is read afresh on each query, so scripts see the search window's current
        // geometry.
        const FindSongPlace& place = findSong_->place();
        if (name == QLatin1String("find_song_pos_x"))
            return place.find_song_pos_x;
        if (name == QLatin1String("find_song_pos_y"))
            return place.find_song_pos_y;
        if (name == QLatin1String("find_song_height"))
            return place.find_song_height;
        if (name == QLatin1String("find_song_width"))
            return place.find_song_width;
        // Names other than the four geometry values give no value.
        return std::nullopt;
    });
}

} // namespace zarvo
