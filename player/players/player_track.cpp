/*
 * Classifies a row by its description text, and tells for a track whether its slot is occupied and
 * which file it plays.
 */
#include "player/players/player_track.h"

#include "common/station_path.h"

namespace zarvo {

RowKind rowKindOf(const QString& description)
{
    // A break row must match its text exactly, while program, auto and script rows need only start
    // with their prefix; any other text is audio.
    if (description == kBreakRowText)
        return RowKind::Break;
    if (description.startsWith(kProgramRowPrefix))
        return RowKind::Program;
    if (description.startsWith(kAutoRowPrefix))
        return RowKind::Auto;
    if (description.startsWith(kScriptRowPrefix))
        return RowKind::Script;
    return RowKind::Audio;
}

bool PlayerTrack::inUse() const
{
    return status == TrackStatus::Loaded || status == TrackStatus::Cued || status == TrackStatus::Playing
           || status == TrackStatus::Paused || status == TrackStatus::Stopped;
}

QString PlayerTrack::filePath() const
{
    return stationFilePath(directory, relative_path);
}

} // namespace zarvo
