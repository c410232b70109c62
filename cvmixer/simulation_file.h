#pragma once

#include "control_record.h"
#include "mixer_api.h"
#include "profile_file.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace cvmixer {

// One mixer as a simulation file records it.
struct RecordedMixer
{
    MixerCaps caps;
    QList<MixerLine> destinations;
    QList<ControlRecord> controls;
    // The current left and right value of each control, in the order of `controls`;
    // nullopt for list controls, which carry no values in the file.
    QList<std::optional<std::pair<int, int>>> values;
    int handle = 0;  // the open handle at recording time
};

// The simulation files: one profile file per mixer with the single section below.
namespace SimulationFile {

inline const QString kSection = QStringLiteral("CvMixer2.0.1");
inline const QString kExtension = QStringLiteral(".cvm");

// "<mixer name>(<system name>).cvm". A path separator in a device's name would put the
// file outside the simulation folder, so it becomes "_".
QString fileName(const QString& mixerName, const QString& systemName);

// The file's keys in the order they are written. `creationDate` is the date in the
// system's short form.
ProfileFile write(const RecordedMixer& mixer, const QString& systemName, const QString& creationDate);

// Reads the keys the loader takes back; the control records get `mixerNumber`. A key
// that is missing reads as empty text, and a missing or non-numeric number as 0.
RecordedMixer read(const ProfileFile& file, int mixerNumber);

} // namespace SimulationFile
} // namespace cvmixer
