#pragma once

#include "common/error_log.h"

#include <QString>

namespace zarvo {

class Players;
class ProgramListFiles;
struct MacroCommand;

// Run_Macro_command: carries out one command string at once by calling what the
// matching button of the main window calls. This covers the commands of the players,
// their auto start and the program list files; any other command name does nothing
// and returns "".
class MacroInterpreter
{
public:
    MacroInterpreter(const ErrorLog& errorLog, Players& players, ProgramListFiles& programLists);

    QString Run_Macro_command(const QString& text);

private:
    void runPlayerCommand(const MacroCommand& command);
    void runProgramFileCommand(const MacroCommand& command);
    // "Auto Start" and "Auto Recover": check boxes switched on, off or over.
    void runSwitchCommand(const MacroCommand& command);

    const ErrorLog& errorLog_;
    Players& players_;
    ProgramListFiles& programLists_;
};

} // namespace zarvo
