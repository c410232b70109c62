#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace zarvo {

// Which of the three directory-style lists of the settings dialog a list is.
enum SearchList : int {
    SongSearchList = 0,  // catalogue directories; a leading "*" marks a merge directory
    LogSearchList = 1,   // schedule log directories
    ExtensionList = 2,   // playable extensions, without the dot
};

// The log formats the schedule-log import understands; Other when none is chosen.
enum class LogType { Other, AudioVault, NovaLog, Csv };

// Output device slots: 0 "Play 1", 1 "Play 2", 2..10 "Cart 1".."Cart 9"; slots 11..14
// are the inputs of the four level monitors.
inline constexpr int kOutputDeviceSlots = 11;
inline constexpr int kDeviceSlots = 15;
inline constexpr int kLevelMonitors = 4;
inline constexpr int kWebTabs = 5;
inline constexpr int kMaximumDirectories = 50;  // per directory or extension list
inline constexpr int kMaximumPasswords = 52;
inline constexpr int kComPortSettings = 5;  // COM1 to COM5

// The defaults of the numeric settings, in seconds or percent: the initial values, and
// what a save or a files-tab row puts in place of an unusable value.
inline constexpr int kDefaultSongFadeTime = 5;
inline constexpr int kDefaultCrossFadePercent = 97;
inline constexpr int kDefaultTalkCrossFadePercent = 96;
inline constexpr int kDefaultMaxSponsTime = 300;
inline constexpr int kDefaultReloadCatalogInterval = 3000;
inline constexpr int kDefaultDeadAirSeconds = 15;

// Every lasting setting of the player, each under the name of the control that holds
// it while the program runs. The initial values are the ones in force when
// "player.ini" does not name a key.
struct PlayerSettingsValues
{
    std::array<QStringList, 3> Search_dir_listbox;  // indexed by SearchList
    // Each entry is a salted hash (see password_digest.h) or, read from an older
    // file, the password itself until the next save hashes it.
    QStringList password_list_box;
    QStringList Colour_List_box;        // "colour name=colour number"
    QStringList Keyboard_command_list;  // Macro_list(1) of the macro editor

    QString log_group_sec = QStringLiteral("0");
    std::array<QString, kDeviceSlots> devicesbox = defaultDevices();
    std::array<QString, kLevelMonitors> Level_time = zeros();
    std::array<QString, kLevelMonitors> Level_number = zeros();
    std::array<bool, kLevelMonitors> Monitor_level{};
    QString Log_of_no_of_days = QStringLiteral("1");
    QString cross_fade_percent_talk = QString::number(kDefaultTalkCrossFadePercent);
    QString Cross_fade_percent = QString::number(kDefaultCrossFadePercent);
    QString Song_fade_time = QString::number(kDefaultSongFadeTime);
    bool Auto_program_load_Relative = false;  // main window, "Load Date Relative"
    bool Scoll_player = false;
    bool off_line_check_box = false;          // main window, "Work off line"
    QString Log_extension = QStringLiteral("sch");
    std::array<QString, kWebTabs> Web_tab_name;
    std::array<QString, kWebTabs> Web_address;
    QString Time_shift = QStringLiteral("0");
    bool Remotes_on_off = false;
    bool match_song_names_exact = false;
    bool Use_volume = false;
    bool Bold_fonts = false;
    QString Stream_address;
    QString Stream_port;
    LogType Log_type = LogType::Other;
    QString Played_file_dir;
    bool Log_to_player = true;  // main window, "Log To Player"
    bool Event_break = true;    // main window, "Event Break"
    QString reload_catalog_interval = QString::number(kDefaultReloadCatalogInterval);
    QString Max_spons_time = QString::number(kDefaultMaxSponsTime);
    // Held by the main window and written back on save; never taken from the file.
    QString Catalog_filename = QStringLiteral("c:\\music");
    // Keys this suite adds: written only when they differ from their defaults.
    // DEAD_AIR_SECONDS: seconds of silence on air before the dead-air guard acts; 0 off.
    QString Dead_air_seconds = QString::number(kDefaultDeadAirSeconds);
    // DEAD_AIR_COMMAND: the program (and its arguments, as on a command line) the guard
    // starts when nothing else brought sound back; empty: none.
    QString deadAirCommand;
    // Keys of this system's own, written only when they differ from these defaults.
    // The Linux device behind COM1 to COM5.
    std::array<QString, kComPortSettings> comPortDevices = defaultComPortDevices();
    // Three parallel ports held in memory instead of /dev/parport0 to 2.
    bool simulatedParallelPorts = false;
    // How long a script may run before it is interrupted.
    QString scriptTimeoutSeconds = QStringLiteral("10");
    // The station's master password, which the lock check accepts besides the list:
    // a salted hash like the list's entries; empty (no master password) unless set.
    QString masterPassword;
    // AUTO_PILOT: the auto pilot's switch, kept across a restart.
    bool autoPilot = false;

    bool operator==(const PlayerSettingsValues&) const = default;

    // The numeric settings as numbers. They stay text, as the file and the dialog hold
    // them; each reads as its leading number, 0 when there is none.
    double songFadeTime() const;
    double crossFadePercent() const;
    double crossFadePercentTalk() const;
    double maxSponsTime() const;
    double logOfNoOfDays() const;
    double reloadCatalogInterval() const;  // minutes
    double deadAirSeconds() const;

    static std::array<QString, kDeviceSlots> defaultDevices()
    {
        std::array<QString, kDeviceSlots> names;
        names.fill(QStringLiteral("Default"));
        return names;
    }
    static std::array<QString, kComPortSettings> defaultComPortDevices()
    {
        std::array<QString, kComPortSettings> devices;
        for (int n = 0; n < kComPortSettings; ++n)
            devices[size_t(n)] = QStringLiteral("/dev/ttyS") + QString::number(n);
        return devices;
    }
    static std::array<QString, kLevelMonitors> zeros()
    {
        std::array<QString, kLevelMonitors> texts;
        texts.fill(QStringLiteral("0"));
        return texts;
    }
};

// The live settings: the settings dialog, the main window's check boxes and the logic
// all read and change this one object, and views follow its changed() signal.
class PlayerSettings : public QObject
{
    Q_OBJECT
public:
    explicit PlayerSettings(QObject* parent = nullptr);

    const PlayerSettingsValues& values() const { return values_; }

    // Takes all values at once; changed() follows when any differs.
    void replace(PlayerSettingsValues values);

    // Changes values in place: settings.edit([](auto& v) { v.Song_fade_time = "6"; });
    template <typename Change>
    void edit(Change&& change)
    {
        PlayerSettingsValues copy = values_;
        std::forward<Change>(change)(copy);
        replace(std::move(copy));
    }

signals:
    void changed();

private:
    PlayerSettingsValues values_;
};

} // namespace zarvo
