#pragma once

#include "aurivo/aurivo_export.h"

#include <QStringList>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The names ("Track01.cda" …) of the audio tracks of a CUE/BIN image, as a folder of
// them would list; empty when the sheet is damaged (see CueSheet) or libcdio cannot read
// the image. Data tracks are left out.
QStringList discImageTrackNames(const QString& cueSheet);

} // namespace aurivo
AURIVO_PUBLIC_END
