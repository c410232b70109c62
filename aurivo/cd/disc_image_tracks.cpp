/*
 * Lists the track file names of a CUE/BIN image by opening the image through libcdio as its only
 * device and keeping the audio tracks of its table of contents.
 */
#include "aurivo/cd/disc_image_tracks.h"

#include "aurivo/cd/cd_libcdio.h"
#include "aurivo/cd/cd_track_name.h"

namespace aurivo {

QStringList discImageTrackNames(const QString& cueSheet)
{
    cdLibcdio image;
    if (image.AddImage(cueSheet) < 0 || image.SelectDevice(0) != CdOk)
        return {};
    cTOC toc;
    if (image.GetTOC(toc) != CdOk)
        return {};
    QStringList names;
    for (int n = 1; n < toc.TrackCount(); ++n) {
        const cTOCTrack* track = toc.track(n);
        // A slot is listed only when it holds its own track number, is an audio track and has a
        // positive length.
        if (track->TrackNumber == n && track->isAudio() && toc.trackLength(n) > 0)
            names.append(cdTrackFileName(n));
    }
    return names;
}

} // namespace aurivo
