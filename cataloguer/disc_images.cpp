/*
 * Connects the cataloguer to the audio component's disc-image support. With ZARVO_HAVE_AURIVO,
 * track naming and track lists come from that component; without it, disc tracks are never
 * playable and every image has no tracks.
 */
#include "disc_images.h"

#ifdef ZARVO_HAVE_AURIVO
#include "aurivo/cd/cd_track_name.h"
#include "aurivo/cd/disc_image_tracks.h"
#endif

#include <QDir>

namespace zarvo::cataloguer {

bool playsDiscTracks(const QStringList& nameFilters)
{
#ifdef ZARVO_HAVE_AURIVO
    return QDir::match(nameFilters, aurivo::cdTrackFileName(1));
#else
    Q_UNUSED(nameFilters);
    return false;
#endif
}

QStringList cueSheetsIn(const QString& directory)
{
    // Only plain files are listed, sorted by name with case ignored.
    return QDir(directory).entryList({QStringLiteral("*.cue")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList discImageTracks(const QString& cueSheet)
{
#ifdef ZARVO_HAVE_AURIVO
    return aurivo::discImageTrackNames(cueSheet);
#else
    Q_UNUSED(cueSheet);
    return {};
#endif
}

} // namespace zarvo::cataloguer
