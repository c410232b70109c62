#include "player/core/schedule_log_macro_hooks.h"

#include "player/automation/schedule_log.h"
#include "player/macros/macro_hooks.h"

namespace zarvo {

namespace {

// The log's pickers hold a time of day; a macro reads and writes them as moments of
// an arbitrary date, whose date part the time pickers ignore.
MacroPicker timePicker(std::function<QTime()> get, std::function<void(QTime)> set)
{
    return {[get = std::move(get)] { return QDateTime(QDate(1899, 12, 30), get()); },
            [set = std::move(set)](const QDateTime& moment) { set(moment.time()); }};
}

} // namespace

void attachScheduleLogMacroHooks(MacroHooks& hooks, ScheduleLog& log)
{
    LogPanelState& panel = log.panel();
    hooks.Log_option_player = [&panel](int player) { panel.setLog_option_player(player); };
    hooks.Auto_scroll = {[&panel] { return panel.Auto_scroll(); }, [&log](bool on) { log.setAuto_scroll(on); }};
    hooks.Log_to_player = {[&log] { return log.Log_to_player(); }, [&log](bool on) { log.setLog_to_player(on); }};
    hooks.Program_log_to_auto_button = [&log] { log.Program_log_to_auto_button_Click(); };
    hooks.Program_log_to_player_button = [&log] { log.Program_log_to_player_button_Click(); };
    hooks.Log_program_start_time = timePicker([&panel] { return panel.Log_program_start_time(); },
                                              [&panel](QTime time) { panel.setLog_program_start_time(time); });
    hooks.Log_program_end_time = timePicker([&panel] { return panel.Log_program_end_time(); },
                                            [&panel](QTime time) { panel.setLog_program_end_time(time); });
}

} // namespace zarvo
