#include "analysis_values.h"

#include "common/numbers.h"

#include <algorithm>
#include <cmath>

namespace zarvo::cataloguer {
namespace {

constexpr double kSameTolerance = 1e-9;

bool near(const QString& value, double number, double tolerance)
{
    return std::abs(numericPrefix(value) - number) <= tolerance;
}

// "HH:MM:SS" as seconds.
double durationSeconds(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    double seconds = 0;
    for (const QString& part : parts)
        seconds = seconds * 60 + numericPrefix(part);
    return seconds;
}

// A value the percentage rule gave, within `tolerance`.
struct RuleValue
{
    double value = 0;
    double tolerance = 0;
};

// Sets one value unless the operator typed the one it held.
void setUnlessTyped(QString& field, const QString* previous, QString& lastSet, RuleValue rule,
                    const QString& computed)
{
    if (previous) {
        const bool typed = lastSet.isEmpty() ? !near(*previous, rule.value, rule.tolerance)
                                             : !near(*previous, numericPrefix(lastSet), kSameTolerance);
        if (typed) {
            field = *previous;
            return;
        }
    }
    field = computed;
    lastSet = computed;
}

// A station that keeps the percentage rule (no start-next point measured): a FADE OUT
// an earlier analysis set goes back to the category's percentage of the DURATION, a
// typed one stays, and the analysis no longer claims the value.
void keepPercentageFadeOut(InformationRecord& record, const ValuesBefore& before, QString& lastSet, RuleValue rule)
{
    if (before.record) {
        const QString& previous = before.record->fadeOut;
        const bool setByAnalysis = !lastSet.isEmpty() && near(previous, numericPrefix(lastSet), kSameTolerance);
        if (setByAnalysis)
            record.fadeOut = numberText(before.crossFraction * durationSeconds(record.duration));
        else if (!near(previous, rule.value, rule.tolerance))
            record.fadeOut = previous;
    }
    lastSet.clear();
}

} // namespace

QString analysedFadeOut(const LoudnessMeasurement& measurement)
{
    return numberText(std::round(measurement.startNextSeconds * 100) / 100);
}

QString analysedVolume(const LoudnessMeasurement& measurement, std::optional<double> targetLufs)
{
    if (!targetLufs || !measurement.hasLoudness())
        return QString();
    const double volume = 100 - (measurement.integratedLufs - *targetLufs);
    return numberText(std::clamp(std::round(volume * 10) / 10, 1.0, 100.0));
}

void applyAnalysis(InformationRecord& record, const ValuesBefore& before, CachedAnalysis& analysis,
                   std::optional<double> targetLufs)
{
    const LoudnessMeasurement& m = analysis.measurement;
    if (!m.hasLoudness())
        return;
    // DURATION holds whole seconds of the length the percentage was taken from; nobody
    // types a value this close to the computed one.
    const RuleValue fadeRule{before.record ? before.crossFraction * durationSeconds(before.record->duration) : 0,
                             before.crossFraction * 0.5 + 0.01};
    if (analysis.cueNextDb > 0)
        setUnlessTyped(record.fadeOut, before.record ? &before.record->fadeOut : nullptr, analysis.fadeOutSet, fadeRule,
                       analysedFadeOut(m));
    else
        keepPercentageFadeOut(record, before, analysis.fadeOutSet, fadeRule);
    const QString volume = analysedVolume(m, targetLufs);
    if (!volume.isEmpty())
        setUnlessTyped(record.volume, before.record ? &before.record->volume : nullptr, analysis.volumeSet,
                       RuleValue{before.percentageVolume, kSameTolerance}, volume);
}

} // namespace zarvo::cataloguer
