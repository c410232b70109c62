/*
 * Builds a player row for a file picked on the "Files" tab. Program list and macro files become
 * marker rows with no length. Any other file is taken as audio, and when a measure function is
 * given it supplies the length, from which the cross-fade and talk points follow. Audio rows use
 * the full path as their description.
 */
#include "player/players/file_list_track.h"

#include "common/station_path.h"
#include "player/catalogue/catalogue_entry.h"
#include "player/models/player_settings.h"

namespace zarvo {

FileListTrack fileListTrack(const QString& directory, const QString& fileName,
                            const std::function<double(const QString&)>& measure, double crossFadePercent,
                            double talkTimePercent)
{
    FileListTrack track;
    track.directory = withTrailingSlash(directory);
    track.relative_path = fileName;
    track.description = track.directory + fileName;
    track.colour = kSystemWindowBackground;
    track.text_colour = kSystemWindowText;
    // Upper-cased so that ".prg" and ".Mac" match as well.
    const QString upper = fileName.toUpper();
    if (upper.endsWith(QStringLiteral(".PRG"))) {
        track.kind = FileListTrack::Kind::Program;
        track.description = QStringLiteral("<<--Program-->>") + fileName;
        return track;
    }
    if (upper.endsWith(QStringLiteral(".MAC"))) {
        track.kind = FileListTrack::Kind::Macro;
        track.scriptText = QStringLiteral("<<--Script-->>*Run Macro*Filename*") + track.directory + fileName
            + QLatin1Char('*');
        return track;
    }
    if (measure) {
        const double crossFade = crossFadePercent > 0 ? crossFadePercent : double(kDefaultCrossFadePercent);
        const double talk = talkTimePercent > 0 ? talkTimePercent : 98.0;
        track.duration = std::max(0.0, measure(track.directory + fileName));
        track.remaining = track.duration;
        // Example: a 200-second file with cross fade 10 and talk time 98 gets fade_out 180, and
        // talk_in and talk_out of 4 seconds.
        track.fade_out = track.duration * (1.0 - crossFade / 100.0);
        track.talk_in = track.talk_out = track.duration * (1.0 - talk / 100.0);
    }
    return track;
}

} // namespace zarvo
