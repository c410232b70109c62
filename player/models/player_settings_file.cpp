/*
 * Reads and writes "player.ini". Read_config_file creates a default file when none exists, starts
 * from fresh values and hands each KEY=value line to the rule its key names in a table built once;
 * each rule runs under trapErrors with the error log. settingsFileLines turns the values back into
 * lines in a fixed order, and Save_config_file first replaces unusable fade values and hashes
 * plain passwords, then writes only the lines the Windows-1252 code page holds, in one atomic
 * write.
 */
#include "player/models/player_settings_file.h"

#include "common/error_log.h"
#include "common/key_value_line.h"
#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"
#include "common/windows1252.h"
#include "player/models/password_digest.h"
#include "player/models/time_shift.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <functional>

namespace zarvo {
namespace {

const QString kReadRoutine = QStringLiteral("Sub Read_config_file()");
const QString kSaveRoutine = QStringLiteral("Sub Save_config_file()");
constexpr int kInvalidPropertyValue = 380;
constexpr int kPathFileAccessError = 75;

// key("LEVEL_TIME_", 2) gives "LEVEL_TIME_2".
QString key(const char* name, int index)
{
    return QString::fromLatin1(name) + QString::number(index);
}

[[noreturn]] void rejectValue(const QString& key, const QString& value)
{
    // Throws error number 380 with the key and the value in its message.
    throw RoutineError(QStringLiteral("Invalid property value %1=%2").arg(key, value), kInvalidPropertyValue);
}

// "Stored as number text": the text goes through a number, so "abc" becomes "0".
QString asNumberText(const QString& value)
{
    return numberText(numericPrefix(value));
}

bool isTrueInAnyCase(const QString& value)
{
    // "TRUE", "True" and "true" all check the box; every other text clears it.
    return value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

// A check box that takes the whole-number value of its text: 0 or 1, anything else
// is not a check-box state and is reported.
bool checkBoxValue(const QString& key, const QString& value)
{
    // Only a leading whole number of 0 or 1 is taken; for example "2" throws before the box is
    // set.
    const int number = integerPrefix(value);
    if (number != 0 && number != 1)
        rejectValue(key, value);
    return number == 1;
}

// For the keys whose values outside 0 and 1 leave the box as it was.
void setIfZeroOrOne(bool& box, const QString& value)
{
    const int number = integerPrefix(value);
    if (number == 0 || number == 1)
        box = number == 1;
}

struct ReadContext
{
    PlayerSettingsValues& values;
    const KnownDevices& devices;
};

void selectDevice(ReadContext& context, int slot, const QString& key, const QString& name)
{
    // Slots below kOutputDeviceSlots are checked against the output devices, slots 11 to 14
    // against the inputs; an empty known list lets any name through. A rejected name throws before
    // it is stored, so the slot keeps its earlier value.
    const QStringList& known = slot < kOutputDeviceSlots ? context.devices.outputs : context.devices.inputs;
    if (!known.isEmpty() && !known.contains(name))
        rejectValue(key, name);
    context.values.devicesbox[slot] = name;
}

void appendLimited(QStringList& list, const QString& value, int limit)
{
    // Entries past the limit are dropped without a report: the 53rd PASSWORD line is ignored.
    if (list.size() < limit)
        list.append(value);
}

using Rule = std::function<void(ReadContext&, const QString& key, const QString& value)>;

QHash<QString, Rule> makeRules()
{
    QHash<QString, Rule> rules;
    // The helper captures the table by reference only while makeRules runs; each rule it inserts
    // holds its list index and limit by value.
    auto listRule = [&](const char* name, int index, int limit) {
        rules.insert(QString::fromLatin1(name), [index, limit](ReadContext& c, const QString&, const QString& v) {
            appendLimited(c.values.Search_dir_listbox[index], v, limit);
        });
    };
    listRule("SONG_SEARCH_DIRECTORY", SongSearchList, kMaximumDirectories);
    listRule("LOG_SEARCH_DIRECTORY", LogSearchList, kMaximumDirectories);
    listRule("PLAYABLE_EXTENSION", ExtensionList, kMaximumDirectories);
    rules.insert(QStringLiteral("PASSWORD"), [](ReadContext& c, const QString&, const QString& v) {
        appendLimited(c.values.password_list_box, v, kMaximumPasswords);
    });
    rules.insert(QStringLiteral("COLOUR_LIST"),
                 [](ReadContext& c, const QString&, const QString& v) { c.values.Colour_List_box.append(v); });
    rules.insert(QStringLiteral("KEYBOARD_COMMAND"),
                 [](ReadContext& c, const QString&, const QString& v) { c.values.Keyboard_command_list.append(v); });
    rules.insert(QStringLiteral("LOG_GROUP_SECONDS"),
                 [](ReadContext& c, const QString&, const QString& v) { c.values.log_group_sec = asNumberText(v); });
    // Level monitor n lives in device slot kOutputDeviceSlots + n, so LEVEL_MONITOR_2 sets slot 13
    // and is checked against the input devices.
    for (int n = 0; n < kLevelMonitors; ++n) {
        rules.insert(key("LEVEL_MONITOR_", n), [n](ReadContext& c, const QString& k, const QString& v) {
            selectDevice(c, kOutputDeviceSlots + n, k, v);
        });
        rules.insert(key("LEVEL_TIME_", n),
                     [n](ReadContext& c, const QString&, const QString& v) { c.values.Level_time[n] = asNumberText(v); });
        rules.insert(key("LEVEL_NUMBER_", n), [n](ReadContext& c, const QString&, const QString& v) {
            c.values.Level_number[n] = asNumberText(v);
        });
        rules.insert(key("LEVEL_MONITOR_ENABLE_", n), [n](ReadContext& c, const QString&, const QString& v) {
            setIfZeroOrOne(c.values.Monitor_level[n], v);
        });
    }
    // PLAYBACK_DEVICE_NO_ covers all 15 slots, so slots 11 to 14 can also be read under this key,
    // though saving writes them only as LEVEL_MONITOR_.
    for (int slot = 0; slot < kDeviceSlots; ++slot) {
        rules.insert(key("PLAYBACK_DEVICE_NO_", slot),
                     [slot](ReadContext& c, const QString& k, const QString& v) { selectDevice(c, slot, k, v); });
    }
    // A text rule stores the value as written, without turning it into a number.
    auto textRule = [&](const char* name, QString PlayerSettingsValues::*member) {
        rules.insert(QString::fromLatin1(name),
                     [member](ReadContext& c, const QString&, const QString& v) { c.values.*member = v; });
    };
    textRule("DEFAULT_TALK_TIME_PERCENT", &PlayerSettingsValues::cross_fade_percent_talk);
    textRule("DEFAULT_CROSS_FADE_PERCENT", &PlayerSettingsValues::Cross_fade_percent);
    textRule("SONG_FADE_TIME", &PlayerSettingsValues::Song_fade_time);
    textRule("LOG_FILE_NAME_EXTENSION", &PlayerSettingsValues::Log_extension);
    rules.insert(QStringLiteral("TIME_SHIFT"), [](ReadContext& c, const QString& k, const QString& v) {
        // A time shift in range is kept as written. Otherwise the converted seconds are stored
        // first and then the value is reported; the stored text stays in the values, because the
        // throw comes after the assignment.
        if (isTimeShiftInRange(v)) {
            c.values.Time_shift = v;
            return;
        }
        c.values.Time_shift = numberText(timeShiftSeconds(v));
        rejectValue(k, v);
    });
    textRule("STREAM_ADDRESS", &PlayerSettingsValues::Stream_address);
    textRule("STREAM_PORT", &PlayerSettingsValues::Stream_port);
    textRule("PLAYED_FILE_DIRECTORY", &PlayerSettingsValues::Played_file_dir);
    // Kept as written here; saving writes it back through signedNumber.
    textRule("RELOAD_CATALOG_INTERVAL", &PlayerSettingsValues::reload_catalog_interval);
    textRule("MAX_SPONS_TIME", &PlayerSettingsValues::Max_spons_time);
    rules.insert(QStringLiteral("DEAD_AIR_SECONDS"),
                 [](ReadContext& c, const QString&, const QString& v) { c.values.Dead_air_seconds = asNumberText(v); });
    textRule("DEAD_AIR_COMMAND", &PlayerSettingsValues::deadAirCommand);
    rules.insert(QStringLiteral("LOG_FOR_NO_OF_DAYS"),
                 [](ReadContext& c, const QString&, const QString& v) { c.values.Log_of_no_of_days = asNumberText(v); });
    // WEB_TAB_NO_0 to WEB_TAB_NO_4 and WEB_ADDRESS_NO_0 to WEB_ADDRESS_NO_4 fill the two arrays at
    // the same index.
    for (int n = 0; n < kWebTabs; ++n) {
        rules.insert(key("WEB_TAB_NO_", n),
                     [n](ReadContext& c, const QString&, const QString& v) { c.values.Web_tab_name[n] = v; });
        rules.insert(key("WEB_ADDRESS_NO_", n),
                     [n](ReadContext& c, const QString&, const QString& v) { c.values.Web_address[n] = v; });
    }
    auto checkBoxRule = [&](const char* name, bool PlayerSettingsValues::*member) {
        rules.insert(QString::fromLatin1(name), [member](ReadContext& c, const QString& k, const QString& v) {
            c.values.*member = checkBoxValue(k, v);
        });
    };
    checkBoxRule("AUTO PROGRAM LOAD RELATIVE", &PlayerSettingsValues::Auto_program_load_Relative);
    checkBoxRule("SCROLL_PLAYER", &PlayerSettingsValues::Scoll_player);
    checkBoxRule("WORK_OFFLINE", &PlayerSettingsValues::off_line_check_box);
    auto trueFalseRule = [&](const char* name, bool PlayerSettingsValues::*member) {
        rules.insert(QString::fromLatin1(name),
                     [member](ReadContext& c, const QString&, const QString& v) { c.values.*member = isTrueInAnyCase(v); });
    };
    trueFalseRule("REMOTES_ON_OFF", &PlayerSettingsValues::Remotes_on_off);
    trueFalseRule("SONG_NAMES_EXACT", &PlayerSettingsValues::match_song_names_exact);
    trueFalseRule("USE_AIN_VOLUME", &PlayerSettingsValues::Use_volume);
    // Unlike its neighbours this box is only checked by the exact capitals.
    rules.insert(QStringLiteral("BOLD_FONTS"),
                 [](ReadContext& c, const QString&, const QString& v) { c.values.Bold_fonts = v == QLatin1String("TRUE"); });
    // Case does not matter; an unknown type reads as Other without a report.
    rules.insert(QStringLiteral("LOG_TYPE"), [](ReadContext& c, const QString&, const QString& v) {
        const QString type = v.toUpper();
        c.values.Log_type = type == QLatin1String("AUDIO_VAULT") ? LogType::AudioVault
                            : type == QLatin1String("NOVA_LOG")  ? LogType::NovaLog
                            : type == QLatin1String("CSV")       ? LogType::Csv
                                                                 : LogType::Other;
    });
    rules.insert(QStringLiteral("LOG_TO_PLAYER"),
                 [](ReadContext& c, const QString&, const QString& v) { setIfZeroOrOne(c.values.Log_to_player, v); });
    rules.insert(QStringLiteral("EVENT_BREAK"),
                 [](ReadContext& c, const QString&, const QString& v) { setIfZeroOrOne(c.values.Event_break, v); });
    // COM_PORT_1 to COM_PORT_5 fill indexes 0 to 4.
    for (int n = 0; n < kComPortSettings; ++n) {
        rules.insert(key("COM_PORT_", n + 1),
                     [n](ReadContext& c, const QString&, const QString& v) { c.values.comPortDevices[size_t(n)] = v; });
    }
    trueFalseRule("SIMULATED_LPT_PORTS", &PlayerSettingsValues::simulatedParallelPorts);
    textRule("SCRIPT_TIMEOUT_SECONDS", &PlayerSettingsValues::scriptTimeoutSeconds);
    rules.insert(QStringLiteral("MASTER_PASSWORD"),
                 [](ReadContext& c, const QString&, const QString& v) { c.values.masterPassword = v; });
    // Read as a check box, so a value other than 0 or 1 is reported, while saving writes the key
    // only as 1.
    checkBoxRule("AUTO_PILOT", &PlayerSettingsValues::autoPilot);
    return rules;
}

const QHash<QString, Rule>& readingRules()
{
    // Built on the first call and reused for every later read; C++ initialises such a
    // function-local static only once.
    static const QHash<QString, Rule> rules = makeRules();
    return rules;
}

void createDefaultFile(const QString& path)
{
    QString error;
    // The default file's music directory lies next to the settings file.
    const QString stationDirectory = QFileInfo(path).absolutePath();
    if (!writeTextLinesAtomically(path, defaultSettingsLines(stationDirectory), &error))
        throw RoutineError(QStringLiteral("Can't create %1: %2").arg(path, error), kPathFileAccessError);
}

QString checkBoxText(bool checked)
{
    return numberTextWithSign(checked ? 1 : 0);
}

QString signedNumber(const QString& text)
{
    return numberTextWithSign(numericPrefix(text));
}

QString trueFalse(bool checked)
{
    return checked ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// A value edited in a window could hold a line break, which would split the setting
// into two lines and let the second read as a key of its own.
QString singleLine(QString value)
{
    // Each CR and each LF becomes a blank, so "a\r\nb" is written as "a  b".
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

} // namespace

QStringList defaultSettingsLines(const QString& stationDirectory)
{
    // For a station directory "/srv/station" the music entry is its absolute "music" path passed
    // through withTrailingSlash.
    const QString music = withTrailingSlash(QDir(stationDirectory).absoluteFilePath(QStringLiteral("music")));
    return {
        QStringLiteral("SONG_SEARCH_DIRECTORY=") + music,
        QStringLiteral("LOG_SEARCH_DIRECTORY=") + music,
        QStringLiteral("KEYBOARD_COMMAND=< >*Play*Player 1*"),
        QStringLiteral("KEYBOARD_COMMAND=< ><SHIFT>*Play*Player 2*"),
        QStringLiteral("KEYBOARD_COMMAND=<P>*Pause*Player 1*"),
        QStringLiteral("KEYBOARD_COMMAND=<P><SHIFT>*Pause*Player 2*"),
        QStringLiteral("KEYBOARD_COMMAND=<S>*Stop*Player 1*"),
        QStringLiteral("KEYBOARD_COMMAND=<S><SHIFT>*Stop*Player 2*"),
        QStringLiteral("KEYBOARD_COMMAND=<N>*Next Track*Player 1*"),
        QStringLiteral("KEYBOARD_COMMAND=<N><SHIFT>*Next Track*Player 2*"),
        QStringLiteral("KEYBOARD_COMMAND=<Q>*Program*Player 1*"),
        QStringLiteral("KEYBOARD_COMMAND=<Q><SHIFT>*Program*Player 2*"),
        QStringLiteral("KEYBOARD_COMMAND=<B>*Break*Player 1*"),
        QStringLiteral("KEYBOARD_COMMAND=<B><SHIFT>*Break*Player 2*"),
        // The key codes of the "." and "," keys, one byte each in the file.
        QStringLiteral("KEYBOARD_COMMAND=<\u00BE>*Track>*"),
        QStringLiteral("KEYBOARD_COMMAND=<\u00BC>*Track<*"),
        QStringLiteral("KEYBOARD_COMMAND=<\u00BE><SHIFT>*Category>*"),
        QStringLiteral("KEYBOARD_COMMAND=<\u00BC><SHIFT>*Category<*"),
        QStringLiteral("LOG_FILE_NAME_EXTENSION = Log"),
        QStringLiteral("CATALOG_FILENAME=c:\\music"),
        QStringLiteral("SCROLL_PLAYER = 0"),
        QStringLiteral("WORK_OFFLINE = 0"),
        QStringLiteral("AUTO PROGRAM LOAD RELATIVE= 1"),
        QStringLiteral("Song_fade_time = 6"),
        QStringLiteral("DEFAULT_TALK_TIME_PERCENT = 98"),
        QStringLiteral("DEFAULT_CROSS_FADE_PERCENT = 97"),
        QStringLiteral("USE_AIN_VOLUME = True"),
        QStringLiteral("PLAYED_FILE_DIRECTORY=") + music,
        QStringLiteral("Log_to_player = 1"),
        QStringLiteral("Event_break = 1"),
        QStringLiteral("reload_catalog_interval = 0"),
    };
}

void Read_config_file(PlayerSettings& settings, const QString& path, const KnownDevices& devices,
                      const ErrorLog& errorLog)
{
    // A missing file is created first with the default lines; if that fails the read stops with
    // error 75.
    if (!QFileInfo::exists(path))
        createDefaultFile(path);
    const std::optional<QStringList> lines = readTextLines(path);
    if (!lines)
        throw RoutineError(QStringLiteral("Can't read %1").arg(path), kPathFileAccessError);

    // A fresh read: every key the file leaves out takes its initial value.
    PlayerSettingsValues values;
    // The catalogue file name is carried over from the live settings, because no rule reads
    // CATALOG_FILENAME.
    values.Catalog_filename = settings.values().Catalog_filename;
    // A level monitor the file does not name listens to the first input device.
    if (!devices.inputs.isEmpty())
        std::fill(values.devicesbox.begin() + kOutputDeviceSlots, values.devicesbox.end(), devices.inputs.first());
    // The context holds references, so each rule writes straight into the local values.
    ReadContext context{values, devices};
    const QHash<QString, Rule>& rules = readingRules();
    for (const QString& line : *lines) {
        const std::optional<KeyValueLine> setting = splitKeyValueLine(line);
        // A line that splitKeyValueLine cannot split into key and value is skipped.
        if (!setting)
            continue;
        const auto rule = rules.constFind(setting->key);
        // Keys without a rule, CATALOG_FILENAME among them, are passed over without a report.
        if (rule == rules.constEnd())
            continue;
        // A key given twice appends again for the list rules; for the others the later line wins.
        trapErrors(errorLog, kReadRoutine, [&] { (*rule)(context, setting->key, setting->value); });
    }
    // All values are handed over in one replace, so views see at most one changed() for the whole
    // read.
    settings.replace(std::move(values));
}

QStringList settingsFileLines(const PlayerSettingsValues& v)
{
    QStringList lines;
    auto add = [&](const QString& key, const QString& value) {
        // Every value goes through singleLine, so no saved value can spill onto a second line.
        lines.append(key + QLatin1Char('=') + singleLine(value));
    };
    // Only the extension list skips blank entries; other blanks are written as empty values.
    auto addEach = [&](const char* key, const QStringList& entries, bool skipBlank = false) {
        for (const QString& entry : entries) {
            if (!skipBlank || !entry.trimmed().isEmpty())
                add(QString::fromLatin1(key), entry);
        }
    };
    addEach("SONG_SEARCH_DIRECTORY", v.Search_dir_listbox[SongSearchList]);
    addEach("PASSWORD", v.password_list_box);
    addEach("LOG_SEARCH_DIRECTORY", v.Search_dir_listbox[LogSearchList]);
    addEach("PLAYABLE_EXTENSION", v.Search_dir_listbox[ExtensionList], true);
    addEach("COLOUR_LIST", v.Colour_List_box);
    addEach("KEYBOARD_COMMAND", v.Keyboard_command_list);

    add(QStringLiteral("LOG_GROUP_SECONDS"), v.log_group_sec);
    // The four level monitor devices come from slots 11 to 14.
    for (int n = 0; n < kLevelMonitors; ++n)
        add(key("LEVEL_MONITOR_", n), v.devicesbox[kOutputDeviceSlots + n]);
    for (int n = 0; n < kLevelMonitors; ++n)
        add(key("LEVEL_TIME_", n), v.Level_time[n]);
    for (int n = 0; n < kLevelMonitors; ++n)
        add(key("LEVEL_NUMBER_", n), v.Level_number[n]);
    for (int n = 0; n < kLevelMonitors; ++n)
        add(key("LEVEL_MONITOR_ENABLE_", n), checkBoxText(v.Monitor_level[n]));

    add(QStringLiteral("LOG_FILE_NAME_EXTENSION"), v.Log_extension);
    add(QStringLiteral("CATALOG_FILENAME"), v.Catalog_filename);
    add(QStringLiteral("SCROLL_PLAYER"), checkBoxText(v.Scoll_player));
    add(QStringLiteral("WORK_OFFLINE"), checkBoxText(v.off_line_check_box));
    add(QStringLiteral("AUTO PROGRAM LOAD RELATIVE"), checkBoxText(v.Auto_program_load_Relative));

    // Fade time, reload interval, sponsor time and days of log go through signedNumber, so a
    // non-numeric text is written as a number; the two percentages are written as held.
    add(QStringLiteral("SONG_FADE_TIME"), signedNumber(v.Song_fade_time));
    add(QStringLiteral("DEFAULT_TALK_TIME_PERCENT"), v.cross_fade_percent_talk);
    add(QStringLiteral("DEFAULT_CROSS_FADE_PERCENT"), v.Cross_fade_percent);

    // Other writes no LOG_TYPE line; a file without one reads back as Other.
    switch (v.Log_type) {
    case LogType::Csv: add(QStringLiteral("LOG_TYPE"), QStringLiteral("CSV")); break;
    case LogType::AudioVault: add(QStringLiteral("LOG_TYPE"), QStringLiteral("AUDIO_VAULT")); break;
    case LogType::NovaLog: add(QStringLiteral("LOG_TYPE"), QStringLiteral("NOVA_LOG")); break;
    case LogType::Other: break;
    }

    add(QStringLiteral("USE_AIN_VOLUME"), trueFalse(v.Use_volume));
    add(QStringLiteral("SONG_NAMES_EXACT"), trueFalse(v.match_song_names_exact));
    add(QStringLiteral("REMOTES_ON_OFF"), trueFalse(v.Remotes_on_off));
    add(QStringLiteral("BOLD_FONTS"), trueFalse(v.Bold_fonts));

    add(QStringLiteral("PLAYED_FILE_DIRECTORY"), v.Played_file_dir);
    add(QStringLiteral("LOG_TO_PLAYER"), checkBoxText(v.Log_to_player));
    add(QStringLiteral("EVENT_BREAK"), checkBoxText(v.Event_break));
    add(QStringLiteral("RELOAD_CATALOG_INTERVAL"), signedNumber(v.reload_catalog_interval));
    add(QStringLiteral("MAX_SPONS_TIME"), signedNumber(v.Max_spons_time));
    add(QStringLiteral("LOG_FOR_NO_OF_DAYS"), signedNumber(v.Log_of_no_of_days));

    // Only the eleven output slots are written under PLAYBACK_DEVICE_NO_.
    for (int slot = 0; slot < kOutputDeviceSlots; ++slot)
        add(key("PLAYBACK_DEVICE_NO_", slot), v.devicesbox[slot]);
    for (int n = 0; n < kWebTabs; ++n) {
        add(key("WEB_ADDRESS_NO_", n), v.Web_address[n]);
        add(key("WEB_TAB_NO_", n), v.Web_tab_name[n]);
    }
    // The time shift is written as a plain number through numericPrefix.
    add(QStringLiteral("TIME_SHIFT"), numberText(numericPrefix(v.Time_shift)));
    add(QStringLiteral("STREAM_ADDRESS"), v.Stream_address);
    add(QStringLiteral("STREAM_PORT"), v.Stream_port);

    // This system's own keys follow, each only when it differs from its default, so a
    // station that uses none of them saves exactly the lines it always had.
    const PlayerSettingsValues defaults;
    for (int n = 0; n < kComPortSettings; ++n) {
        if (v.comPortDevices[size_t(n)] != defaults.comPortDevices[size_t(n)])
            add(key("COM_PORT_", n + 1), v.comPortDevices[size_t(n)]);
    }
    if (v.simulatedParallelPorts != defaults.simulatedParallelPorts)
        add(QStringLiteral("SIMULATED_LPT_PORTS"), trueFalse(v.simulatedParallelPorts));
    // The comparison is by number, so "15.0" counts as the default and writes no line.
    if (v.deadAirSeconds() != kDefaultDeadAirSeconds)
        add(QStringLiteral("DEAD_AIR_SECONDS"), numberText(v.deadAirSeconds()));
    // An empty command, the default, writes no line.
    if (!v.deadAirCommand.isEmpty())
        add(QStringLiteral("DEAD_AIR_COMMAND"), v.deadAirCommand);
    if (v.scriptTimeoutSeconds != defaults.scriptTimeoutSeconds)
        add(QStringLiteral("SCRIPT_TIMEOUT_SECONDS"), v.scriptTimeoutSeconds);
    // Only a station that has a master password names the key.
    if (!v.masterPassword.isEmpty())
        add(QStringLiteral("MASTER_PASSWORD"), v.masterPassword);
    // Off writes nothing, and a file without the key reads back as off.
    if (v.autoPilot)
        add(QStringLiteral("AUTO_PILOT"), numberText(1));
    return lines;
}

bool Save_config_file(PlayerSettings& settings, const QString& path, const ErrorLog& errorLog, QString* error)
{
    // The repair goes through edit, so the live settings keep the repaired values and hashed
    // passwords even when the write below fails, and changed() fires only if something was
    // replaced.
    settings.edit([](PlayerSettingsValues& v) {
        // A fade time of 0, a negative one or text without a number such as "abc" becomes 5; the
        // cross fade percent is replaced only when it reads as exactly 0.
        if (v.songFadeTime() <= 0)
            v.Song_fade_time = QString::number(kDefaultSongFadeTime);
        if (v.crossFadePercent() == 0)
            v.Cross_fade_percent = QString::number(kDefaultCrossFadePercent);
        // Plain entries are hashed here; entries that are already digests pass through
        // storedPasswordEntry unchanged.
        for (QString& entry : v.password_list_box)
            entry = storedPasswordEntry(entry);
        if (!v.masterPassword.isEmpty())
            v.masterPassword = storedPasswordEntry(v.masterPassword);
    });

    // A line the file's code page cannot hold would come back garbled: leave it out
    // and say so rather than write a wrong directory or name.
    QStringList lines;
    for (const QString& line : settingsFileLines(settings.values())) {
        // A line the code page cannot hold is logged with BadFileName and left out, while the
        // other lines are still written.
        if (fitsWindows1252(line))
            lines.append(line);
        else
            errorLog.Error_handle_all_modules(kSaveRoutine, QStringLiteral("Not saved, characters outside the code page: ") + line,
                                              RoutineError::BadFileName);
    }
    QString reason;
    // On failure the reason is logged with error 75 and also passed back through error when the
    // caller gives one.
    if (writeTextLinesAtomically(path, lines, &reason))
        return true;
    errorLog.Error_handle_all_modules(kSaveRoutine, reason, kPathFileAccessError);
    if (error)
        *error = reason;
    return false;
}

QString read_file_extensions(const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& extension : extensions) {
        // Blank entries are skipped: ["mp3", " ", "wav"] gives "*.mp3;*.wav", and a list with no
        // usable entry gives kDefaultFilePattern.
        if (!extension.trimmed().isEmpty())
            patterns.append(QStringLiteral("*.") + extension);
    }
    return patterns.isEmpty() ? kDefaultFilePattern : patterns.join(QLatin1Char(';'));
}

} // namespace zarvo
