#pragma once

#include "common/error_log.h"
#include "player/macros/com_data_buffers.h"
#include "player/macros/macro_hooks.h"
#include "player/macros/macro_waits.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>

namespace zarvo {

class CartSet;
class CatalogueBrowser;
class CatalogueService;
class DatePickers;
class MacroRunner;
class MainWindowState;
class PlayedMaterial;
class PlayerSettings;
class Players;
class ProgramListFiles;
struct MacroCommand;

// Run_Macro_command: carries out one command string at once by calling what the
// matching button, box or list of the main window calls, and answers the macro runner
// with a result text (see MacroResult). Every remote path ends here: macro files, keys,
// ports, script rows of the players and the start-up macro. The interpreter keeps no
// state between calls.
class MacroInterpreter
{
public:
    struct Services
    {
        const ErrorLog& errorLog;
        Players& players;
        ProgramListFiles& programLists;
        PlayerSettings& settings;
        // Station time: every wait and "Today" follows the clock the operator sees.
        std::function<QDateTime()> stationNow;
        ComDataBuffers& comData;
        // The parts below may be missing; their commands then do nothing.
        MainWindowState* window = nullptr;
        DatePickers* datePickers = nullptr;
        CatalogueService* catalogue = nullptr;
        CartSet* carts = nullptr;
        PlayedMaterial* played = nullptr;
        // The FILENAME fields of commands that name a file are taken from here when
        // they are relative (see resolveNamedFile).
        QString stationDirectory = {};
    };

    explicit MacroInterpreter(Services services);

    QString Run_Macro_command(const QString& text);

    // Windows and subsystems that join later hand their operations in here.
    MacroHooks& hooks() { return hooks_; }
    void setRunner(MacroRunner* runner) { runner_ = runner; }
    // The catalogue browser belongs to the main window's catalogue panel.
    void setBrowser(CatalogueBrowser* browser) { browser_ = browser; }

private:
    using Handler = QString (MacroInterpreter::*)(const MacroCommand&);
    static const QHash<QString, Handler>& handlers();

    QDate today() const { return services_.stationNow().date(); }
    // A command that could not act says why, in the error list and the error log.
    void report(const QString& message) const;
    // The file a FILENAME field names, as every command that names a file takes it.
    QString namedFile(const QString& field) const;
    // Switches a box of another window through its hook.
    void applySwitch(const MacroSwitch& box, const QString& keyword);
    // A time picker stepped or set from field `stepField` (and the field after `setField`).
    void applyTimeStep(const MacroPicker& picker, const MacroCommand& command, int stepField, int setField);
    void applyCounter(const MacroTextBox& box, const QString& keyword);

    // Players and program lists.
    QString playerButton(const MacroCommand& command);
    QString pageScroll(const MacroCommand& command);
    QString fadeOut(const MacroCommand& command);
    QString fadeOutAndBreak(const MacroCommand& command);
    QString autoStart(const MacroCommand& command);
    QString autoStartTime(const MacroCommand& command);
    QString autoStartDate(const MacroCommand& command);
    QString programFile(const MacroCommand& command);
    QString lock(const MacroCommand& command);
    QString windowSwitch(const MacroCommand& command);
    QString settingsButton(const MacroCommand& command);
    // Catalogue browsing.
    QString browse(const MacroCommand& command);
    QString categorySet(const MacroCommand& command);
    QString reload(const MacroCommand& command);
    // Tabs and the schedule log panel.
    QString select(const MacroCommand& command);
    QString logCommand(const MacroCommand& command);
    QString logPicker(const MacroCommand& command);
    // The auto program.
    QString autoProgramAction(const MacroCommand& command);
    QString autoProgramFile(const MacroCommand& command);
    QString autoProgramPicker(const MacroCommand& command);
    QString autoProgramCategory(const MacroCommand& command);
    QString autoProgramBox(const MacroCommand& command);
    // Played list, level monitor boxes, carts.
    QString clearPlayList(const MacroCommand& command);
    QString monitor(const MacroCommand& command);
    QString cartsCommand(const MacroCommand& command);
    // Macros, scripts and programs.
    QString runMacro(const MacroCommand& command);
    QString runScript(const MacroCommand& command);
    QString macroSwitch(const MacroCommand& command);
    QString eraseMacro(const MacroCommand& command);
    QString runExternalProgram(const MacroCommand& command);
    // Ports, waits and the mixer.
    QString portCommand(const MacroCommand& command);
    QString waitCommand(const MacroCommand& command);
    QString mixerCommand(const MacroCommand& command);
    QString ignored(const MacroCommand& command);

    Services services_;
    MacroHooks hooks_;
    MacroWaits waits_;
    MacroRunner* runner_ = nullptr;
    CatalogueBrowser* browser_ = nullptr;
};

} // namespace zarvo
