#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

namespace zarvo {

// A check box of another window, read and written through its model.
struct MacroSwitch
{
    std::function<bool()> get;
    std::function<void(bool)> set;
    explicit operator bool() const { return get && set; }
};

// A date or time picker of another window (the date part is ignored by time pickers).
struct MacroPicker
{
    std::function<QDateTime()> get;
    std::function<void(const QDateTime&)> set;
    explicit operator bool() const { return get && set; }
};

// A text box of another window holding a number.
struct MacroTextBox
{
    std::function<QString()> get;
    std::function<void(const QString&)> set;
    explicit operator bool() const { return get && set; }
};

// The places where commands reach windows and subsystems the interpreter does not own.
// An unset hook means that part of the program is not there: its commands are parsed
// and return their result, but act on nothing.
struct MacroHooks
{
    // -- main window buttons that open a dialog or another window ---------------------
    std::function<void()> settingsButton;                 // "Settings"
    std::function<void(int target)> Save_program_list;    // 0, 1 or 2 (carts)
    std::function<void(int target)> Load_program_list;    // 0, 1 or 4 (carts)
    std::function<void()> runMacroButton;                 // "Run Macro" of Macro_Frame
    std::function<void()> runScriptButton;                // "Run VB Script"

    // -- player lock ------------------------------------------------------------------
    // The lock routine for commands: asks the lock check and locks or releases.
    std::function<void()> lockCommand;

    // -- schedule log panel -----------------------------------------------------------
    std::function<void(int player)> Log_option_player;
    MacroSwitch Auto_scroll;
    // "Log To Player": ticking it hands the next group to the player at once.
    MacroSwitch Log_to_player;
    std::function<void()> Program_log_to_auto_button;
    std::function<void()> Program_log_to_player_button;
    MacroPicker Log_program_end_time;
    MacroPicker Log_program_start_time;

    // -- auto program -----------------------------------------------------------------
    std::function<void()> Check;                           // "Run"
    std::function<void()> Load_auto_program;               // "Load" (dialog)
    std::function<void(const QString& path)> Auto_program_load;
    std::function<void()> Save_auto_program;               // "Save" (dialog)
    std::function<void(const QString& path)> Auto_program_save;
    MacroPicker Auto_event_time;
    MacroTextBox auto_catalog_catagory;
    std::function<QStringList()> fill_template_combo;
    MacroTextBox Positive_dev_add;
    MacroTextBox Negitive_dev_add;
    std::function<void()> Clear_all_From_auto_program;
    std::function<void()> Delete_from_auto_program;
    std::function<void()> Add_song_to_auto_program;
    std::function<void()> Add_Fill_to_auto_program;
    std::function<void(int player)> Auto_program_option_player;
    MacroSwitch Match_time;
    MacroSwitch Allow_Sub_catagory;
    std::function<void()> saveFillTemplate;                // "Save as fill template"
    std::function<void()> autoFillToTime;                  // "Auto Fill To Time"

    // -- auto pilot -------------------------------------------------------------------
    MacroSwitch Auto_pilot;                                // "Auto Pilot"

    // -- script host ------------------------------------------------------------------
    std::function<void(const QString& path)> run_file;

    // -- serial and parallel ports ----------------------------------------------------
    std::function<void(int port, const QString& speed)> initializeComPort;
    std::function<void(int port)> closeComPort;
    std::function<void(int port, const QString& data)> sendComData;
    std::function<void(int port, const QString& speed, const QString& number)> modemDial;
    std::function<void(int port, const QString& speed)> modemHangup;
    // lpt 1 to 3; the pattern is the field as written ("(1)(0)(X)(T)...").
    std::function<void(int lpt, const QString& pattern)> setPort;
    // Whether the port's lines match the pattern; nullopt when the port has no address.
    std::function<std::optional<bool>(int lpt, const QString& pattern)> pulseMatches;
    // The data text of "Send Com Data" and "Wait for com data" as sent on the wire.
    std::function<QString(const QString& text)> convert_to_string;

    // -- input level monitor ----------------------------------------------------------
    std::function<bool(int channel)> level_over;

    // -- the operator ---------------------------------------------------------------
    // Why a command did nothing, for the error list and the error log.
    std::function<void(const QString& routine, const QString& message)> reportError;

    // -- mixer window -----------------------------------------------------------------
    std::function<int()> mixerDeviceCount;
    // The devices' names, as the mixer window lists them (device n is row n).
    std::function<QStringList()> mixerDeviceNames;
    std::function<int()> mixerSelectedDevice;
    std::function<void(int device)> mixerSelectDevice;
    std::function<int()> mixerLineCount;
    // Slider value 0 (full) to 100 (silent); the window applies 655 x value.
    std::function<void(int line, int sliderValue)> mixerSetSlider;
    std::function<void(int line, bool muted)> mixerSetMute;
};

} // namespace zarvo
