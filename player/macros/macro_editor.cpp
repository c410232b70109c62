/*
 * Holds the macro editor's state and builds the command text from it. Choosing a command resets
 * every argument control, shows and fills the ones that command takes, lets followDependents show
 * the date, time and weekday controls that hang on the chosen values, and ends in regen_command,
 * which writes "*Command*arg*...*" and emits changed; every setter ends the same way. The macro
 * list lives here in memory, while the keyboard list is the settings' own and is changed only
 * through PlayerSettings::edit.
 */
#include "player/macros/macro_editor.h"

#include <stdexcept>

#include "common/day_number.h"
#include "common/text_file.h"
#include "player/models/player_settings.h"
#include "player/macros/line_list_edits.h"


namespace zarvo {
namespace {

// Joins prefix, number and suffix for each number from first to last inclusive: ("Com", 1, 5)
// gives "Com1" to "Com5".
QStringList numbered(const QString& prefix, int first, int last, const QString& suffix = {})
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items.append(prefix + QString::number(i) + suffix);
    return items;
}

const QStringList kPlayers = {QStringLiteral("Player 1"), QStringLiteral("Player 2")};
const QStringList kSwitch = {QStringLiteral("On"), QStringLiteral("Off"), QStringLiteral("Toggle")};
const QStringList kDialogOrFile = {QStringLiteral("Dialog"), QStringLiteral("Filename")};
const QStringList kSpeeds = {QStringLiteral("300"), QStringLiteral("1200"), QStringLiteral("9600"),
                             QStringLiteral("19200")};
const QStringList kTimeSteps = {QStringLiteral("+ Hours"), QStringLiteral("- Hours"), QStringLiteral("+ Min"),
                                QStringLiteral("- Min"),   QStringLiteral("+ Sec"),   QStringLiteral("- Sec"),
                                QStringLiteral("Set Time")};
const QStringList kDateSteps = {QStringLiteral("+ Date"), QStringLiteral("- Date"), QStringLiteral("Set Date"),
                                QStringLiteral("Today")};
const QStringList kCounter = {QStringLiteral("+ Number"), QStringLiteral("- Number")};
const QStringList kChannels = numbered(QStringLiteral("Channel "), 1, 4);
const QStringList kComPorts = numbered(QStringLiteral("Com"), 1, 5);
const QStringList kWeekdays = {QStringLiteral("Monday"), QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                               QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                               QStringLiteral("Sunday")};
// The forms a Wait for Time can take; followDependents reads them in capitals, so their "dd", "ss"
// and "Weekday" parts decide which date, time and weekday controls appear.
const QStringList kWaitForms = {QStringLiteral("dd/mm/yy hh:mm:ss"), QStringLiteral("dd/mm hh:mm:ss"),
                                QStringLiteral("dd hh:mm:ss"),       QStringLiteral("hh:mm:ss"),
                                QStringLiteral("mm:ss"),             QStringLiteral("ss"),
                                QStringLiteral("Weekday hh:mm:ss"),  QStringLiteral("Weekday")};

bool oneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

QString firstOf(const QStringList& items)
{
    return items.isEmpty() ? QString() : items.first();
}

} // namespace

MacroEditor::MacroEditor(PlayerSettings& settings, Sources sources, QObject* parent)
    : QObject(parent), settings_(settings), sources_(std::move(sources))
{
    // A choice list without its source would stay empty without a word: refuse it here.
    if (!sources_.today || !sources_.categories || !sources_.fillTemplates || !sources_.mixerDevices)
        throw std::invalid_argument("MacroEditor: every source of choices must be given");
    const QDate today = sources_.today();
    dates_ = {today, today};
    times_ = {QTime(0, 0), QTime(0, 0)};
    // Starting on Play leaves the editor complete at once: Sub_item(0) lists the players with
    // "Player 1", and the text reads "*Play*Player 1*"; the changed this emits reaches no slot
    // yet.
    Macro_Main_item_Click(QStringLiteral("Play"));
    // The keyboard lines are the settings' own: a settings file read shows at once.
    connect(&settings_, &PlayerSettings::changed, this, &MacroEditor::listsChanged);
}

const QStringList& MacroEditor::commandNames()
{
    // The chooser's order; a name with no branch in Macro_Main_item_Click, such as "Reload" or
    // "Lock", takes no argument and builds just "*Reload*".
    static const QStringList names = {
        "Auto Program - Dev", "Auto Program + Dev", "Auto Program Add Cat Fill", "Auto Program Add Song",
        "Auto Program Auto Fill to Time", "Auto Program Category<", "Auto Program Category>",
        "Auto Program Clear All", "Auto Program Date", "Auto Program Delete", "Auto Program Load Relative",
        "Auto Program Load", "Auto Program Match Time", "Auto Program Run", "Auto Program Save Fill template",
        "Auto Program Save to Player", "Auto Program Save", "Auto Program Set Category", "Auto Program Sub Category",
        "Auto Program Time", "Auto Pilot", "Auto Recover", "Auto Start Date", "Auto Start Time", "Auto Start", "Break",
        "Carts", "Category Set", "Category<", "Category>", "Clear Macro", "Clear program", "Clear Play list",
        "Close COM Port", "Enable Macro", "Erase Macro", "Fade Out", "Fade Out and Break", "Find Song",
        "Initialize COM Port", "Load Program", "Lock", "Log Auto Click", "Log Date", "Log Event Break",
        "Log From Time", "Log Player Click", "Log Program To Player", "Log Scroll mode", "Log To Player",
        "Log To Time", "Mixer Set Volume", "Mixer Set Mute", "Monitor Level", "Monitor Time", "Monitor trigger",
        "Modem Dial", "Modem Hangup", "Next Track", "Page Up", "Page Down", "Pause", "Play", "Program", "Reload",
        "Run External Program", "Run Macro", "Run VBScript", "Save Program", "Select", "Send COM Data",
        "Set Port", "Settings", "Simple mode", "Stop", "Track<", "Track>", "Wait for COM Data", "Wait for Pulse",
        "Wait for Signal", "Wait for Time", "Wait Number of seconds", "Work Online"};
    return names;
}

// Sub items are wiped, choices and text included; the LPT lists, bits, dates and times are only
// hidden, so dates and times keep the values last set, while Wait for Pulse and Set Port refill
// the LPT lists and bits each time they are chosen.
void MacroEditor::hideAll()
{
    for (MacroArgument& sub : subItems_)
        sub = MacroArgument{};
    for (MacroArgument& lpt : lptInf_)
        lpt.visible = false;
    bitsVisible_ = false;
    dateVisible_ = {false, false};
    timeVisible_ = {false, false};
    browseVisible_ = false;
}

void MacroEditor::showSub(int i, const QStringList& items, const QString& text)
{
    // Replaces the control's choices and text and shows it; with no choices, as for the seconds to
    // wait, the script controls accept any text for it.
    subItems_[size_t(i)] = MacroArgument{true, items, text};
}

void MacroEditor::Macro_Main_item_Click(const QString& name)
{
    command_ = name;
    // Hiding everything first keeps the previous command's arguments out of the new command text.
    hideAll();
    const QString& n = name;
    if (oneOf(n, {"Page Up", "Page Down", "Play", "Pause", "Stop", "Next Track", "Program", "Break", "Clear program",
                  "Fade Out and Break", "Log Program To Player", "Auto Program Save to Player"})) {
        showSub(0, kPlayers, kPlayers.first());
    } else if (n == QLatin1String("Category Set")) {
        // Asked again on every click, so a category added since shows at once; with none, the list
        // is shown empty with empty text.
        const QStringList items = sources_.categories ? sources_.categories() : QStringList();
        showSub(0, items, firstOf(items));
    } else if (n == QLatin1String("Auto Program Set Category")) {
        const QStringList items = sources_.fillTemplates ? sources_.fillTemplates() : QStringList();
        showSub(0, items, firstOf(items));
    } else if (n == QLatin1String("Auto Start")) {
        showSub(0, kSwitch, kSwitch.first());
        showSub(1, kPlayers, kPlayers.first());
    } else if (n == QLatin1String("Auto Start Time")) {
        showSub(0, kTimeSteps, kTimeSteps.first());
        showSub(1, kPlayers, kPlayers.first());
    } else if (n == QLatin1String("Auto Start Date")) {
        showSub(0, kDateSteps, kDateSteps.first());
        showSub(1, kPlayers, kPlayers.first());
    } else if (oneOf(n, {"Log To Time", "Log From Time", "Auto Program Time"})) {
        showSub(0, kTimeSteps, kTimeSteps.first());
    } else if (oneOf(n, {"Log Date", "Auto Program Date"})) {
        showSub(0, kDateSteps, kDateSteps.first());
    } else if (oneOf(n, {"Work Online", "Log Event Break", "Simple mode", "Log Scroll mode", "Log To Player",
                         "Auto Program Match Time", "Auto Program Sub Category", "Auto Program Load Relative",
                         "Enable Macro", "Auto Recover", "Auto Pilot"})) {
        showSub(0, kSwitch, kSwitch.first());
    } else if (n == QLatin1String("Monitor Level")) {
        showSub(0, kChannels, kChannels.first());
        showSub(1, kSwitch, kSwitch.first());
    } else if (oneOf(n, {"Monitor Time", "Monitor trigger"})) {
        showSub(0, kChannels, kChannels.first());
        showSub(1, kCounter, kCounter.first());
    } else if (oneOf(n, {"Auto Program + Dev", "Auto Program - Dev"})) {
        showSub(0, kCounter, kCounter.first());
    } else if (n == QLatin1String("Select")) {
        const QStringList tabs = {"Log",   "Files", "Auto",   "Video",    "Time", "Auto Program",
                                  "Player 2", "Carts", "Internet", "Macros", "Chat"};
        showSub(0, tabs, tabs.first());
    } else if (n == QLatin1String("Fade Out")) {
        showSub(0, {QStringLiteral("Fader One"), QStringLiteral("Fader Two")}, QStringLiteral("Fader One"));
        showSub(1, kPlayers, kPlayers.first());
    } else if (oneOf(n, {"Save Program", "Load Program"})) {
        showSub(0, kPlayers + QStringList{QStringLiteral("Carts")}, kPlayers.first());
        showSub(1, kDialogOrFile, kDialogOrFile.first());
    } else if (oneOf(n, {"Auto Program Load", "Auto Program Save", "Run Macro", "Run VBScript",
                         "Run External Program"})) {
        // Only Sub_item(1) is shown, on Dialog; choosing Filename through setSub_item adds
        // Sub_item(2) and the Browse Files button.
        showSub(1, kDialogOrFile, kDialogOrFile.first());
    } else if (n == QLatin1String("Erase Macro")) {
        showSub(0, {}, QString());
    } else if (n == QLatin1String("Carts")) {
        const QStringList actions = {"Play", "Pause", "Stop", "Empty", "Program"};
        showSub(0, actions, actions.first());
        const QStringList carts = numbered(QStringLiteral("Cart "), 1, 9);
        showSub(1, carts, carts.first());
    } else if (n == QLatin1String("Modem Dial")) {
        // Offers Com1 to Com32 with Com3 preselected and the top speed, 19200; Sub_item(2) has no
        // choices and takes free text.
        showSub(0, numbered(QStringLiteral("Com"), 1, 32), QStringLiteral("Com3"));
        showSub(1, kSpeeds, kSpeeds.last());
        showSub(2, {}, QString());
    } else if (n == QLatin1String("Initialize COM Port")) {
        showSub(0, kComPorts, kComPorts.first());
        showSub(1, kSpeeds, kSpeeds.last());
    } else if (n == QLatin1String("Modem Hangup")) {
        showSub(0, kComPorts, QStringLiteral("Com3"));
        showSub(1, kSpeeds, kSpeeds.last());
    } else if (n == QLatin1String("Close COM Port")) {
        showSub(0, kComPorts, kComPorts.first());
    } else if (n == QLatin1String("Send COM Data")) {
        showSub(0, kComPorts, kComPorts.first());
        showSub(1, {}, QString());
    } else if (n == QLatin1String("Wait for COM Data")) {
        showSub(0, kComPorts, kComPorts.first());
        const QStringList comparisons = {"Equals", "Not Equals", "Is Contained in data", "Is Not Contained in data"};
        showSub(1, comparisons, comparisons.first());
        showSub(2, {}, QString());
    } else if (n == QLatin1String("Wait for Signal")) {
        showSub(0, kChannels, kChannels.first());
        showSub(1, {QStringLiteral("Present"), QStringLiteral("Absent")}, QStringLiteral("Present"));
    } else if (n == QLatin1String("Wait Number of seconds")) {
        showSub(0, {}, QStringLiteral("0"));
    } else if (n == QLatin1String("Wait for Time")) {
        const QStringList conditions = {"Equals", "Greater", "Smaller"};
        showSub(0, conditions, conditions.first());
        showSub(1, kWaitForms, kWaitForms.first());
    } else if (oneOf(n, {"Wait for Pulse", "Set Port"})) {
        // Lpt_inf(1) gets its Equals/Not Equals choices for both commands but is shown only for
        // Wait for Pulse, so Set Port's text carries no comparison field.
        lptInf_[0] = MacroArgument{true, numbered(QStringLiteral("LPT "), 1, 3), QStringLiteral("LPT 1")};
        const bool pulse = n == QLatin1String("Wait for Pulse");
        lptInf_[1] = MacroArgument{pulse, {QStringLiteral("Equals"), QStringLiteral("Not Equals")},
                                   QStringLiteral("Equals")};
        bitsVisible_ = true;
        // Each of the twelve bits restarts at "(X)", which both choice lists contain; Set Port's
        // list adds "(T)".
        bitChoices_ = pulse ? QStringList{"(0)", "(1)", "(X)"} : QStringList{"(1)", "(0)", "(X)", "(T)"};
        bits_.fill(QStringLiteral("(X)"));
    } else if (oneOf(n, {"Mixer Set Volume", "Mixer Set Mute"})) {
        // Volume choices run "0 Percent" to "100 Percent", with "0 Percent" preselected; Mute
        // offers On and Off.
        const QStringList first = n == QLatin1String("Mixer Set Volume")
                                      ? numbered(QString(), 0, 100, QStringLiteral(" Percent"))
                                      : QStringList{QStringLiteral("On"), QStringLiteral("Off")};
        showSub(0, first, first.first());
        const QStringList devices = sources_.mixerDevices();
        showSub(1, devices, firstOf(devices));
        const QStringList lines = numbered(QStringLiteral("Line "), 1, 30);
        showSub(2, lines, lines.first());
    }
    // Dependents come after the branch so they see the defaults just set, and regen_command comes
    // last so the text matches every control.
    followDependents();
    regen_command();
}

void MacroEditor::followDependents()
{
    const QString first = subItems_[0].text.toUpper();
    // Sub_item(0) decides Date_select(0) and Time_select(0): choosing "Set Time" for Auto Start
    // Time shows the time field, giving "*Auto Start Time*Set Time*Player 1*00:00:00*".
    timeVisible_[0] = subItems_[0].visible && first == QLatin1String("SET TIME");
    dateVisible_[0] = subItems_[0].visible && first == QLatin1String("SET DATE");
    // Date_select(1) and Time_select(1) are set only here, for Wait for Time; for any other
    // command they stay hidden from hideAll.
    if (command_ == QLatin1String("Wait for Time")) {
        const QString form = subItems_[1].text.toUpper();
        // "dd/mm/yy hh:mm:ss", "dd/mm hh:mm:ss" and "dd hh:mm:ss" show both date and time;
        // "hh:mm:ss", "mm:ss" and "ss" show only the time; the weekday forms show no date, and
        // only "Weekday hh:mm:ss" shows a time.
        dateVisible_[1] = form.startsWith(QLatin1String("DD"));
        timeVisible_[1] = form.startsWith(QLatin1String("DD")) || form.contains(QLatin1String("SS"));
        const bool weekday = form.contains(QLatin1String("WEEKDAY"));
        // The weekday list is filled only when it first appears, so switching between the two
        // weekday forms keeps the day already chosen.
        if (weekday && !subItems_[3].visible)
            showSub(3, kWeekdays, kWeekdays.first());
        else if (!weekday)
            subItems_[3] = MacroArgument{};
    }
}

void MacroEditor::setSub_item(int i, const QString& text)
{
    // An out-of-range index is ignored; the text is stored even for a hidden control, which
    // regen_command then leaves out.
    if (i < 0 || i >= kSubItems)
        return;
    subItems_[size_t(i)].text = text;
    // Only a shown Sub_item(1) switches the file controls, and only on "Filename" or "Dialog" in
    // any case; other texts, such as a player name, change nothing here.
    if (i == 1 && subItems_[1].visible) {
        const QString upper = text.toUpper();
        if (upper == QLatin1String("FILENAME")) {
            // Each choice of Filename restarts Sub_item(2) empty, dropping a path already typed or
            // browsed.
            showSub(2, {}, QString());
            browseVisible_ = true;
        } else if (upper == QLatin1String("DIALOG")) {
            subItems_[2] = MacroArgument{};
            browseVisible_ = false;
        }
    }
    followDependents();
    regen_command();
}

void MacroEditor::setLpt_inf(int i, const QString& text)
{
    // As in the other setters, an index out of range is ignored and the text is not checked
    // against the choices.
    if (i < 0 || i > 1)
        return;
    lptInf_[size_t(i)].text = text;
    regen_command();
}

void MacroEditor::setLpt_bit(int i, const QString& text)
{
    if (i < 0 || i >= kBits)
        return;
    bits_[size_t(i)] = text;
    regen_command();
}

void MacroEditor::setDate_select(int i, QDate date)
{
    if (i < 0 || i > 1)
        return;
    dates_[size_t(i)] = date;
    regen_command();
}

void MacroEditor::setTime_select(int i, QTime time)
{
    if (i < 0 || i > 1)
        return;
    times_[size_t(i)] = time;
    regen_command();
}

void MacroEditor::regen_command()
{
    // Fields go in a fixed order whatever the control indexes: the command, the LPT part, the
    // shown sub items, the dates, then the times, each after a "*", with a closing "*" so
    // MacroCommand::parse reads the last field too.
    QString text = QLatin1Char('*') + command_;
    if (bitsVisible_) {
        text += QLatin1Char('*') + lptInf_[0].text;
        if (lptInf_[1].visible)
            text += QLatin1Char('*') + lptInf_[1].text;
        text += QLatin1Char('*');
        // The twelve bits form one field with no separators: Wait for Pulse starts as "*Wait for
        // Pulse*LPT 1*Equals*" followed by twelve "(X)" and a closing "*".
        for (const QString& bit : bits_)
            text += bit;
    }
    for (const MacroArgument& sub : subItems_)
        if (sub.visible)
            text += QLatin1Char('*') + sub.text;
    for (int i = 0; i < 2; ++i)
        if (dateVisible_[size_t(i)])
            text += QLatin1Char('*') + formatShortDate(dates_[size_t(i)]);
    for (int i = 0; i < 2; ++i)
        if (timeVisible_[size_t(i)])
            text += QLatin1Char('*') + times_[size_t(i)].toString(QStringLiteral("HH:mm:ss"));
    commandText_ = text + QLatin1Char('*');
    emit changed();
}

// -- the macro list -------------------------------------------------------------------

void MacroEditor::addScriptCommand(const QString& line)
{
    macroLines_.append(line);
    emit listsChanged();
}

void MacroEditor::deleteMacroLines(const QList<int>& selected)
{
    removeSelectedLines(macroLines_, selected);
    emit listsChanged();
}

QList<int> MacroEditor::moveMacroLinesUp(const QList<int>& selected)
{
    // The rows returned are where the selected lines now sit, for the window to select again.
    const QList<int> rows = moveSelectedLinesUp(macroLines_, selected);
    emit listsChanged();
    return rows;
}

QList<int> MacroEditor::moveMacroLinesDown(const QList<int>& selected)
{
    const QList<int> rows = moveSelectedLinesDown(macroLines_, selected);
    emit listsChanged();
    return rows;
}

void MacroEditor::clearMacroLines()
{
    macroLines_.clear();
    emit listsChanged();
}

bool MacroEditor::saveMacro(const QString& path, QString* error) const
{
    return writeTextLinesAtomically(path, macroLines_, error);
}

bool MacroEditor::loadMacro(const QString& path)
{
    const std::optional<QStringList> lines = readTextLines(path);
    // On a read failure the list is left as it was and listsChanged is not emitted.
    if (!lines)
        return false;
    // Appends rather than replaces, so a loaded file's lines follow those already listed.
    macroLines_.append(*lines);
    emit listsChanged();
    return true;
}

// -- the keyboard list ----------------------------------------------------------------

QStringList MacroEditor::keyboardLines() const
{
    return settings_.values().Keyboard_command_list;
}

void MacroEditor::editKeyboard(const std::function<void(QStringList&)>& edit)
{
    // No keyboard edit emits listsChanged itself; the window hears of it only through
    // PlayerSettings::changed, which the constructor relays.
    settings_.edit([&](PlayerSettingsValues& v) { edit(v.Keyboard_command_list); });
}

void MacroEditor::addKeyCommand(const QString& tokenWithoutStar, const QString& command)
{
    // The token and command are joined as given: "F1" and "*Play*Player 1*" become "F1*Play*Player
    // 1*", the line that begins with the key's token.
    editKeyboard([&](QStringList& lines) { lines.append(tokenWithoutStar + command); });
}

void MacroEditor::deleteKeyLines(const QList<int>& selected)
{
    editKeyboard([&](QStringList& lines) { removeSelectedLines(lines, selected); });
}

QList<int> MacroEditor::moveKeyLinesUp(const QList<int>& selected)
{
    QList<int> rows;
    // rows is filled inside the callback, so it holds the new positions only if settings_.edit has
    // run the callback by the time it returns.
    editKeyboard([&](QStringList& lines) { rows = moveSelectedLinesUp(lines, selected); });
    return rows;
}

QList<int> MacroEditor::moveKeyLinesDown(const QList<int>& selected)
{
    QList<int> rows;
    editKeyboard([&](QStringList& lines) { rows = moveSelectedLinesDown(lines, selected); });
    return rows;
}

void MacroEditor::clearKeyLines()
{
    editKeyboard([](QStringList& lines) { lines.clear(); });
}

} // namespace zarvo
