#pragma once

#include "aurivo/aurivo_export.h"

#include <QString>

#include <optional>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Linux has no ".cda" files: a disc track is named by the drive or the CUE image that
// holds it and "TrackNN.cda", as in "/dev/sr0/Track02.cda" or
// "/music/disc.cue/Track02.cda".
struct CdTrackName
{
    enum class Holder { Drive, Image };

    QString holder;  // the drive's device node or the CUE sheet
    Holder kind = Holder::Drive;
    int track = 0;   // 1 … 99
};

// The parts of a track name whose holder exists as a block device or a CUE sheet
// file; nothing for any other path (a real ".cda" file in a folder among them).
std::optional<CdTrackName> parseCdTrackName(const QString& path);

// "Track02.cda" for track 2.
QString cdTrackFileName(int track);

// Whether `path` is a CUE sheet (by its ".cue" ending) that exists as a file.
bool isCueSheetFile(const QString& path);

} // namespace aurivo
AURIVO_PUBLIC_END
