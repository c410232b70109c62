/*
 * Fills the hook slots of the players, the macros and the log programming with lambdas that
 * forward to one AutoProgram and its panel. Plain calls forward to program methods, such as the
 * Click handlers. Paired get/set hooks read and write panel fields. The lambdas capture raw
 * pointers, so the AutoProgram and its panel must outlive every hook set here. The function must
 * run after all four objects exist and before any hook is called.
 */
#include "player/core/auto_program_hooks.h"

#include "player/automation/auto_program.h"
#include "player/automation/log_programming.h"
#include "player/macros/macro_hooks.h"
#include "player/players/player_hooks.h"

namespace zarvo {

void attachAutoProgramHooks(AutoProgram& autoProgram, PlayerHooks& players, MacroHooks& macros, LogProgramming& log,
                            std::function<QStringList()> fillChoices)
{
    // The lambdas capture these pointers by value; nothing keeps the objects alive.
    AutoProgram* program = &autoProgram;
    AutoProgramPanel* panel = &autoProgram.panel();

    // The first argument is ignored; only the time text decides the moment returned.
    players.autoCalcNextTime = [program](const QString&, const QString& timeText) {
        return program->autoEventMoment(timeText);
    };
    players.runAutoRow = [program](int player, const QString& category, const QString& timeText, double moment) {
        program->runAutoRow(player, category, timeText, moment);
    };

    // The log gets the program's log-side interface directly, not a hook.
    log.setAutoProgram(autoProgram.logAutoProgram());

    macros.Check = [program] { program->Check_Click(); };
    macros.Auto_program_load = [program](const QString& path) { program->Auto_program_load(path); };
    macros.Auto_program_save = [program](const QString& path) { program->Auto_program_save(path); };
    // The time picker holds a time of day; a macro sees it on an arbitrary date.
    macros.Auto_event_time = {[panel] { return QDateTime(QDate(1899, 12, 30), panel->Auto_event_time()); },
                              [panel](const QDateTime& moment) { panel->setAuto_event_time(moment.time()); }};
    // Each braced pair is a getter first, then a setter.
    macros.auto_catalog_catagory = {[panel] { return panel->auto_catalog_catagory(); },
                                    [panel](const QString& text) { panel->setAuto_catalog_catagory(text); }};
    // The caller's function is moved in, so macros call it directly each time the choices are
    // needed.
    macros.fill_template_combo = std::move(fillChoices);
    macros.Positive_dev_add = {[panel] { return panel->Positive_dev_add(); },
                               [panel](const QString& text) { panel->setPositive_dev_add(text); }};
    macros.Negitive_dev_add = {[panel] { return panel->Negitive_dev_add(); },
                               [panel](const QString& text) { panel->setNegitive_dev_add(text); }};
    macros.Clear_all_From_auto_program = [program] { program->Clear_all_From_auto_program_Click(); };
    macros.Delete_from_auto_program = [program] { program->Delete_from_auto_program_Click(); };
    macros.Add_song_to_auto_program = [program] { program->Add_song_to_auto_program_Click(); };
    macros.Add_Fill_to_auto_program = [program] { program->Add_Fill_to_auto_program_Click(); };
    // The player option only has a setter; macros cannot read it back.
    macros.Auto_program_option_player = [panel](int player) { panel->setAuto_program_option_player(player); };
    macros.Match_time = {[panel] { return panel->Match_time(); }, [panel](bool on) { panel->setMatch_time(on); }};
    macros.Allow_Sub_catagory = {[panel] { return panel->Allow_Sub_catagory(); },
                                 [panel](bool on) { panel->setAllow_Sub_catagory(on); }};
    // The auto-fill command forwards to the same handler as the panel's button.
    macros.autoFillToTime = [program] { program->Auto_Fill_to_time_Click(); };
}

} // namespace zarvo
