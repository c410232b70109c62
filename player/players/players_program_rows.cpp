/*
 * Puts rows into a player's list that do not come from the catalogue: auto rows built from a
 * category and start date, and tracks picked from the file list. Each function fills a PlayerTrack
 * and inserts it with insertRow inside trapErrors, so an error is logged instead of propagating
 * and the function then returns false.
 */
#include "player/players/players.h"

#include "common/routine_error.h"

namespace zarvo {

// Rows that do not come from the catalogue: the auto program's auto and script rows,
// and files picked in the "Files" tab.

bool Players::Program_Track_Auto(int player, int position, const QString& category, const QString& startDate,
                                 const QString& fullName)
{
    // Stays false when the player is invalid, when insertRow refuses the row, or when trapErrors
    // catches an error.
    bool inserted = false;
    trapErrors(errorLog_, QStringLiteral("Sub Program_Track_Auto()"), [&] {
        if (!isPlayer(player))
            return;
        PlayerTrack track;
        // With no full name, the text takes the same star-separated form that runRemembered later
        // splits. For example, category " News " and start date "12:00" give the prefix followed
        // by "*News*12:00*".
        track.description = fullName.isEmpty() ? kAutoRowPrefix + QLatin1Char('*') + category.trimmed()
                                                     + QLatin1Char('*') + startDate.trimmed() + QLatin1Char('*')
                                               : fullName;
        track.relative_path = track.description;
        track.colour = colours_.Auto_event_colour;
        track.text_colour = colours_.auto_event_text_colour;
        track.catalog_no = QStringLiteral("----");
        track.status = TrackStatus::Loaded;
        inserted = insertRow(player, position, std::move(track));
    });
    // Runs outside the trap, so it still happens after a failed insert as long as the player
    // number is valid.
    if (isPlayer(player))
        markLoadedFromPosition2(player);
    return inserted;
}

// Copies the file-list entry field by field into a player row, including its timing, fade and
// volume values, so the row plays as the file list measured it.
bool Players::programFileTrack(int player, int position, const FileListTrack& file)
{
    bool inserted = false;
    trapErrors(errorLog_, QStringLiteral("Sub program_from_File_list"), [&] {
        if (!isPlayer(player))
            return;
        PlayerTrack track;
        track.description = file.description;
        track.directory = file.directory;
        track.relative_path = file.relative_path;
        track.catalog_no = file.catalog_no;
        track.status = file.status;
        track.duration = file.duration;
        track.remaining = file.remaining;
        track.fade_out = file.fade_out;
        track.talk_in = file.talk_in;
        track.talk_out = file.talk_out;
        track.start_time = file.start_time;
        track.fade_start = file.fade_start;
        track.volume = file.volume;
        track.colour = file.colour;
        track.text_colour = file.text_colour;
        track.spons_ad = file.spons_ad;
        inserted = insertRow(player, position, std::move(track));
    });
    return inserted;
}

} // namespace zarvo
