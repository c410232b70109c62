#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace zarvo {

// A track that began to play, as the played-material log records it.
struct PlayedStart
{
    QString relative_path;
    QString catalog_no;
    bool spons_ad = false;
    double length = 0;
};

// The places where the players hand work to other subsystems. Each is optional: an
// unset hook means that subsystem is not there, and the players behave as if it
// allowed or did nothing.
struct PlayerHooks
{
    // The player lock: may the operator use the transport and list operations now?
    std::function<bool()> lockAllows;
    // Asks the operator a Yes/No question; true for Yes.
    std::function<bool(const QString& question)> confirm;
    // Seconds of sponsorship items played in the current hour (spon_time_play).
    std::function<double()> sponsorshipTimePlayed;
    // Records a track that began to play (write_to_played_file).
    std::function<void(const PlayedStart&)> writeToPlayedFile;
    // Asked as a track of a player starts: the position it had reached when the
    // station stopped, when it is starting again after a restart (its play was
    // recorded then); nullopt for an ordinary start.
    std::function<std::optional<double>(int player, int slot)> restartPosition;
    // Loads a program list file into the player at the position.
    std::function<void(int player, int position, const QString& file)> loadProgramFile;
    // The auto program's moment for the time text of an auto row, in station time
    // (auto_calc_next_time).
    std::function<std::optional<QDateTime>(const QString& category, const QString& timeText)>
        autoCalcNextTime;
    // Hands an auto row to the auto program's fill, with the moment the player reaches it
    // (a day number).
    std::function<void(int player, const QString& category, const QString& timeText, double moment)>
        runAutoRow;
    // Runs a script row's command (Run_Macro_command).
    std::function<void(const QString& command)> runMacroCommand;
};

// check_if_locked: whether the lock lets the operator act now (always, without a lock).
inline bool lockAllows(const PlayerHooks& hooks)
{
    return !hooks.lockAllows || hooks.lockAllows();
}

} // namespace zarvo
