// The commands that reach beyond the main window: macros, scripts, outside programs,
// the serial and parallel ports, the waits and the mixer.
#include "player/macros/macro_interpreter.h"

#include "common/numbers.h"
#include "player/macros/macro_command.h"
#include "player/macros/macro_keywords.h"
#include "player/macros/macro_runner.h"

#include <QProcess>
#include <optional>

namespace zarvo {
namespace {

// The number that follows a fixed prefix ("Play Back Device 2", "Line 3") when the
// field starts with that prefix in any case; nullopt otherwise.
std::optional<int> numberAfter(const QString& field, QLatin1String prefix)
{
    // The field's start is upper-cased before the comparison, which is why prefixes are given in
    // capitals. The rest of the field after the prefix goes to integerPrefix.
    if (field.left(prefix.size()).toUpper() != prefix)
        return std::nullopt;
    return integerPrefix(QStringView(field).mid(prefix.size()));
}

} // namespace

QString MacroInterpreter::runMacro(const MacroCommand& command)
{
    const QString form = command.keyword(2);
    // A bare DIALOG opens the run-macro dialog. FILENAME hands the untrimmed third field to the
    // runner, which appends the file behind the macros already running.
    if (command.count() == 2 && form == QLatin1String("DIALOG")) {
        if (hooks_.runMacroButton)
            hooks_.runMacroButton();
    } else if (command.count() == 3 && form == QLatin1String("FILENAME")) {
        if (runner_)
            runner_->load_macro_to_run(command.field(3));
    }
    return {};
}

QString MacroInterpreter::runScript(const MacroCommand& command)
{
    const QString form = command.keyword(2);
    if (command.count() == 2 && form == QLatin1String("DIALOG")) {
        if (hooks_.runScriptButton)
            hooks_.runScriptButton();
    } else if (command.count() == 3 && form == QLatin1String("FILENAME")) {
        // The script name goes through namedFile before run_file gets it.
        if (hooks_.run_file)
            hooks_.run_file(namedFile(command.field(3)));
    }
    return {};
}

QString MacroInterpreter::macroSwitch(const MacroCommand& command)
{
    if (!runner_)
        return {};
    // "CLEAR MACRO" takes any field count. The enable switch needs exactly one keyword, and TOGGLE
    // inverts the runner's current state.
    if (command.name() == QLatin1String("CLEAR MACRO")) {
        runner_->Clear_macros();
    } else if (command.count() == 2) {
        if (const std::optional<bool> on = switchKeyword(command.keyword(2), runner_->enable_macro()))
            runner_->setEnable_macro(*on);
    }
    return {};
}

QString MacroInterpreter::eraseMacro(const MacroCommand& command)
{
    // The keyword is upper-cased. The runner spots the erase marker in the result and, after its
    // scan, drops every block whose upper-cased heading path contains this name.
    return MacroResult::kErase + command.keyword(2);
}

// Started directly, never through a shell: the command line is split into the program
// and its arguments, so no text in a macro can add a second command.
QString MacroInterpreter::runExternalProgram(const MacroCommand& command)
{
    if (command.count() != 3 || command.keyword(2) != QLatin1String("FILENAME"))
        return {};
    // splitCommand honours quotes, so "my tool" -q gives the program my tool and the single
    // argument -q. An empty or all-blank field yields nothing to start.
    QStringList arguments = QProcess::splitCommand(command.field(3));
    if (arguments.isEmpty())
        return {};
    const QString program = arguments.takeFirst();
    // The process is not waited for, and its start result is not checked, so a program that fails
    // to start is not reported.
    QProcess::startDetached(program, arguments);
    return {};
}

QString MacroInterpreter::portCommand(const MacroCommand& command)
{
    const QString name = command.name();
    const int n = command.count();
    // The COM port is read once from field 2 for every form. SEND COM DATA and SET PORT read that
    // field their own way.
    const int com = comPortKeyword(command.keyword(2));
    if (name == QLatin1String("INITIALIZE COM PORT")) {
        if (n == 3 && com > 0 && hooks_.initializeComPort)
            hooks_.initializeComPort(com, command.field(3).trimmed());
    } else if (name == QLatin1String("CLOSE COM PORT")) {
        if (n == 2 && com > 0 && hooks_.closeComPort)
            hooks_.closeComPort(com);
    } else if (name == QLatin1String("SEND COM DATA")) {
        // Any form: the port is the digit at the end of the second field.
        const QString port = command.field(2);
        // "COM3" and "Com 3" both give 3. A final character that is not a digit gives -1 and is
        // rejected. This form accepts any digit from 1 to 9.
        const int digit = port.isEmpty() ? 0 : port.back().digitValue();
        if (digit > 0 && hooks_.sendComData)
            hooks_.sendComData(digit, command.field(3));
    } else if (name == QLatin1String("MODEM DIAL")) {
        // A bad port is reported only in the four-field form. Any other field count is ignored
        // without a report.
        if (n == 4 && com <= 0)
            report(QStringLiteral("Modem Dial: there is no port \"%1\"; the modem dials on COM1 to COM5")
                       .arg(command.field(2).trimmed()));
        else if (n == 4 && hooks_.modemDial)
            hooks_.modemDial(com, command.field(3).trimmed(), command.field(4));
    } else if (name == QLatin1String("MODEM HANGUP")) {
        if (n == 3 && com > 0 && hooks_.modemHangup)
            hooks_.modemHangup(com, command.field(3).trimmed());
    } else if (name == QLatin1String("SET PORT")) {
        // Only "LPT 1" to "LPT 3" give a port.
        const int lpt = lptPortKeyword(command.keyword(2));
        if (n == 3 && lpt > 0 && hooks_.setPort)
            hooks_.setPort(lpt, command.field(3));
    }
    return {};
}

QString MacroInterpreter::waitCommand(const MacroCommand& command)
{
    const QString name = command.name();
    // The wait's answer is returned unchanged, and the runner uses it to decide whether the wait
    // line stays for the next tick. Any name not matched here is taken to be the COM data wait.
    if (name == QLatin1String("WAIT FOR TIME"))
        return waits_.waitForTime(command);
    if (name == QLatin1String("WAIT NUMBER OF SECONDS"))
        return waits_.waitNumberOfSeconds(command);
    if (name == QLatin1String("WAIT FOR SIGNAL"))
        return waits_.waitForSignal(command);
    if (name == QLatin1String("WAIT FOR PULSE"))
        return waits_.waitForPulse(command);
    return waits_.waitForComData(command);
}

QString MacroInterpreter::mixerCommand(const MacroCommand& command)
{
    // Every mixer command needs exactly four fields and all four required mixer hooks, or it is
    // dropped silently.
    if (command.count() != 4 || !hooks_.mixerDeviceCount || !hooks_.mixerSelectedDevice || !hooks_.mixerSelectDevice
        || !hooks_.mixerLineCount)
        return {};
    // The device is "Play Back Device n" or a device's name as the mixer window lists it.
    int device = -1;
    // "Play Back Device 2" gives index 1. "Play Back Device 0" gives -1, which is then reported
    // below.
    if (const std::optional<int> number = numberAfter(command.field(3), QLatin1String("PLAY BACK DEVICE")))
        device = *number - 1;
    else if (hooks_.mixerDeviceNames) {
        const QStringList names = hooks_.mixerDeviceNames();
        // The first device whose name matches the trimmed field, without regard to case, is taken,
        // and the loop stops once one is found.
        for (int n = 0; n < names.size() && device < 0; ++n) {
            if (names[n].compare(command.field(3).trimmed(), Qt::CaseInsensitive) == 0)
                device = n;
        }
    }
    // The report names the command by its own first field, as typed.
    if (device < 0 || device >= hooks_.mixerDeviceCount()) {
        report(QStringLiteral("%1: there is no mixer device \"%2\"").arg(command.field(1).trimmed(),
                                                                       command.field(3).trimmed()));
        return {};
    }
    const int line = numberAfter(command.field(4), QLatin1String("LINE")).value_or(0);
    if (line <= 0)
        return {};
    const bool volume = command.name() == QLatin1String("MIXER SET VOLUME");
    std::optional<bool> mute;
    // In the mute form, field 2 must be ON or OFF. Anything else returns before the selected
    // device is changed.
    if (!volume) {
        const QString keyword = command.keyword(2);
        if (keyword == QLatin1String("ON"))
            mute = true;
        else if (keyword == QLatin1String("OFF"))
            mute = false;
        else
            return {};
    }
    // The device is switched only when it differs from the current one. The line count is read
    // after the switch, so it is the count for the device now selected.
    if (device != hooks_.mixerSelectedDevice())
        hooks_.mixerSelectDevice(device);
    if (line >= hooks_.mixerLineCount())
        return {};
    if (volume) {
        if (hooks_.mixerSetSlider)
            hooks_.mixerSetSlider(line, 100 - integerPrefix(command.field(2)));
    } else if (hooks_.mixerSetMute) {
        hooks_.mixerSetMute(line, *mute);
    }
    return {};
}

} // namespace zarvo
