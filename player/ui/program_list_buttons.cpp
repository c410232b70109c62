/*
 * Saves and loads program-list files for the players and the carts. Every button runs its work
 * through withFocus: focus moves to the category box before and after the work, and the work runs
 * only when the players' hooks allow it. Inside, a file dialog opens over dialogParent_ at the
 * station's base directory. An empty answer does nothing. Otherwise the station's ProgramListFiles
 * saves or loads the file with a target code.
 */
#include "player/ui/program_list_buttons.h"

#include "player/core/station.h"
#include "player/players/players.h"
#include "player/players/program_list_files.h"
#include "player/ui/program_file_dialog.h"

#include <QWidget>

namespace zarvo {

ProgramListButtons::ProgramListButtons(Station& station, QWidget* dialogParent, std::function<void()> focusCategoryBox)
    : QObject(dialogParent), station_(station), dialogParent_(dialogParent),
      focusCategoryBox_(std::move(focusCategoryBox))
{
}

bool ProgramListButtons::lockAllows() const
{
    return zarvo::lockAllows(station_.players().hooks());
}

void ProgramListButtons::withFocus(const std::function<void()>& work)
{
    if (focusCategoryBox_)
        focusCategoryBox_();
    // When the lock refuses, the focus still moves both times; only the dialog and the file work
    // are skipped.
    if (lockAllows())
        work();
    if (focusCategoryBox_)
        focusCategoryBox_();
}

void ProgramListButtons::save(int target)
{
    withFocus([&] {
        const QString file = askProgramFileToSave(dialogParent_, station_.Start_base_dir());
        // An empty name, as a cancelled dialog returns, saves nothing.
        if (!file.isEmpty())
            station_.programLists().Save_program(file, target);
    });
}

void ProgramListButtons::savePlayer(int player)
{
    // Player 0 gives the first player's save code; any other number, not only 1, gives the second
    // player's.
    save(player == 0 ? ProgramListFiles::SavePlayer1 : ProgramListFiles::SavePlayer2);
}

void ProgramListButtons::saveCarts()
{
    save(ProgramListFiles::SaveCarts);
}

void ProgramListButtons::loadPlayer(int player)
{
    withFocus([&] {
        const QString file = askProgramFileToOpen(dialogParent_, station_.Start_base_dir());
        if (file.isEmpty())
            return;
        // The file goes in whatever the operator answers about clearing.
        station_.players().Query_clear_program(player, true);
        station_.programLists().load_program(file, player, -1);
    });
}

void ProgramListButtons::appendToPlayer(int player)
{
    withFocus([&] {
        const QString file = askProgramFileToOpen(dialogParent_, station_.Start_base_dir());
        // Unlike loadPlayer, nothing asks about clearing, so the file's entries join what the
        // player already holds.
        if (!file.isEmpty())
            station_.programLists().load_program(file, player, -1);
    });
}

void ProgramListButtons::loadCarts()
{
    withFocus([&] {
        const QString file = askProgramFileToOpen(dialogParent_, station_.Start_base_dir());
        if (!file.isEmpty())
            station_.programLists().load_program(file, ProgramListFiles::LoadCarts, -1);
    });
}

} // namespace zarvo
