/*
 * Converts the auto program list to and from text lines, one fixed-size block per row. write emits
 * seven row fields, thirteen slot fields with "0" placeholders, then kEndRecord as the 21st line.
 * read keeps only the fields a plan needs.
 */
#include "player/automation/auto_program_file.h"

#include "common/numbers.h"

#include <algorithm>
#include <cmath>

namespace zarvo {

namespace {

QString flagText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QStringList AutoProgramFile::write(const AutoProgramList& list)
{
    QStringList lines;
    const QString zero = QStringLiteral("0");
    for (int i = 0; i < list.size(); ++i) {
        const AutoProgramRow& row = list.row(i);
        const AutoProgramSlot& slot = list.slotOf(i);
        lines << row.text << row.negativeDev << row.subCategory << row.startText << row.description << row.noTracks
              << row.startNumber;
        lines << zero << numberText(slot.fade_out) << numberText(slot.duration) << zero
              << QString::number(slot.no_tracks) << zero << slot.kind << slot.directory << slot.path << zero << zero
              << flagText(slot.in_use) << zero;
        lines << kEndRecord;
    }
    return lines;
}

std::vector<AutoProgramFileRecord> AutoProgramFile::read(const QStringList& lines)
{
    std::vector<AutoProgramFileRecord> records;
    // Reads whole blocks only, so a trailing partial block is ignored, and a block that lacks the
    // end marker is skipped without shifting to find the next one.
    for (qsizetype first = 0; first + kRecordLines <= lines.size(); first += kRecordLines) {
        auto line = [&](int number) -> const QString& { return lines[first + number - 1]; };
        if (line(21).trimmed().compare(kEndRecord, Qt::CaseInsensitive) != 0)
            continue;
        AutoProgramFileRecord record;
        record.positiveDev = line(1).trimmed();
        record.negativeDev = line(2).trimmed();
        // Only "Y", in either case, turns sub-categories on.
        record.subCategory = line(3).trimmed().toUpper() == QLatin1String("Y");
        record.start = numericPrefix(line(7));
        // The slot keeps its count in 16 bits.
        const double tracks = numericPrefix(line(12));
        // The count is truncated, then clamped: 2.9 becomes 2, 40000 becomes 32767, -3 becomes 0,
        // and a non-finite value becomes 0.
        record.noTracks = std::isfinite(tracks) ? int(std::clamp(std::trunc(tracks), 0.0, 32767.0)) : 0;
        record.kind = line(14);
        record.path = line(16);
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace zarvo
