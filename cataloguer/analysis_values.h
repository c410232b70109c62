#pragma once

#include "measurement_cache.h"

#include "common/information_record.h"

#include <QString>

#include <optional>

namespace zarvo::cataloguer {

// FADE OUT from a measurement: the seconds from the start-next point to the end, to
// the hundredth.
QString analysedFadeOut(const LoudnessMeasurement& measurement);
// VOLUME that plays the track at `targetLufs`: the deck attenuates by 100 - VOLUME dB,
// so VOLUME = 100 - (measured - target), to a tenth, held within 1..100 (a track
// quieter than the target stays at 100). Empty when no target is set.
QString analysedVolume(const LoudnessMeasurement& measurement, std::optional<double> targetLufs);

// What an information file held before an analysis, and the percentage rules of its
// category, to tell a typed value from a computed one.
struct ValuesBefore
{
    const InformationRecord* record = nullptr;  // null: the build is creating the file
    double crossFraction = 0;     // FADE OUT = cross fraction x duration
    double percentageVolume = 0;  // the category's VOLUME
};

// Sets FADE OUT (and VOLUME when a target is set) of `record` from `analysis`, except
// a value the operator typed: one that differs from the value the last analysis set
// (as `analysis` remembers it) or, for a file never analysed, from the value its
// category's percentage rule gives for the DURATION the file holds. A typed value is carried into `record`. The
// values set are remembered in `analysis`. Nothing is set for a silent file. An
// analysis made without a start-next point (CUE_NEXT_DB=0) leaves FADE OUT to the
// percentage rule, putting back the rule's value where an earlier analysis set one.
void applyAnalysis(InformationRecord& record, const ValuesBefore& before, CachedAnalysis& analysis,
                   std::optional<double> targetLufs);

} // namespace zarvo::cataloguer
