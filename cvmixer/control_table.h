#pragma once

#include "control_record.h"
#include "mixer_api.h"

#include <QList>

namespace cvmixer {

// The control table of one mixer, built in two passes. The first asks every line of
// every destination (the destination line, then its sources) for one control of each
// known type, type by type, so lines that own a volume fader come first. The second
// keeps each line once, where the first pass first met it, and there lists all of the
// line's controls together when it has more than one.
QList<ControlRecord> buildControlTable(MixerApi& api, int mixer, const QList<MixerLine>& destinations);

} // namespace cvmixer
