/*
 * Builds one mixer's control table by probing a MixerApi. For each destination it gathers the
 * destination line and every source line that sourceLine returns, then asks each gathered line for
 * one control of each type from controlTypeAt, looping type by type and line by line, and keeps
 * every hit together with its line. A second pass walks those hits in order, keeps only the first
 * hit of each line identifier, and replaces it by the line's full control list when the line
 * reports two or more controls and lineControls succeeds.
 */
#include "control_table.h"

#include "control_types.h"

#include <QSet>

namespace cvmixer {
namespace {

ControlRecord recordFor(int mixer, int destination, const MixerLine& line, const MixerControl& control)
{
    ControlRecord r;
    r.mixer = mixer;
    r.destination = destination;
    r.lineId = line.lineId;
    r.lineName = line.name;
    r.lineShortName = line.shortName;
    r.lineFlags = line.lineFlags;
    r.channels = line.channels;
    r.lineControls = line.controls;
    r.controlId = control.controlId;
    r.controlType = control.type;
    r.controlFlags = control.controlFlags;
    r.controlName = control.name;
    r.controlShortName = control.shortName;
    r.minimum = control.minimum;
    r.maximum = control.maximum;
    r.multipleItems = control.multipleItems;
    return r;
}

// Carries the whole line beside its first-pass record so the second pass can ask that line for all
// of its controls.
struct FoundRecord
{
    ControlRecord record;
    MixerLine line;
};

} // namespace

QList<ControlRecord> buildControlTable(MixerApi& api, int mixer, const QList<MixerLine>& destinations)
{
    QList<FoundRecord> found;
    for (int d = 0; d < destinations.size(); ++d) {
        const MixerLine& destination = destinations.at(d);
        QList<MixerLine> lines{destination};
        // A source whose sourceLine call fails is skipped, so positions in lines need not match
        // source indices.
        for (int s = 0; s < destination.connections; ++s) {
            MixerLine source;
            if (api.sourceLine(mixer, d, s, source) == NoError)
                lines.append(source);
        }
        for (int t = 0; t < controlTypeCount(); ++t) {
            for (const MixerLine& line : lines) {
                MixerControl control;
                if (api.lineControlOfType(mixer, line.lineId, controlTypeAt(t), control) == NoError)
                    found.append({recordFor(mixer, d, line, control), line});
            }
        }
    }

    QList<ControlRecord> table;
    QSet<int> seenLines;
    // Hits arrive grouped by type, so a line's place in the table is set by its first matching
    // type.
    for (const FoundRecord& f : found) {
        if (seenLines.contains(f.line.lineId))
            continue;
        seenLines.insert(f.line.lineId);
        QList<MixerControl> controls;
        // A line with fewer than two controls, or a failed lineControls call, falls back to the
        // single record from the first pass.
        if (f.line.controls >= 2 && api.lineControls(mixer, f.line.lineId, controls) == NoError) {
            for (const MixerControl& c : controls)
                table.append(recordFor(mixer, f.record.destination, f.line, c));
        } else {
            table.append(f.record);
        }
    }
    return table;
}

} // namespace cvmixer
