/*
 * Builds information records and converts them to and from text lines. A cleared record carries
 * the window colours and a sponsorship value of "0". readInformationLines lays parsed lines over
 * such a record, normalising each value by its field's kind and noting which keys were given.
 * writeInformationFile encodes the record's lines and replaces the file in one step, reporting
 * failures through the error log.
 */
#include "information_file.h"

#include "colours.h"

#include "common/atomic_file.h"
#include "common/key_value_line.h"
#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/text_file.h"

namespace zarvo::cataloguer {

InformationRecord emptyInformationRecord()
{
    InformationRecord record;
    for (const InformationField& f : informationFields())
        record.value(f.key).clear();
    return record;
}

InformationRecord clearedInformationRecord()
{
    InformationRecord record = emptyInformationRecord();
    // Colours are held as signed number text, the same form readInformationLines produces for
    // them.
    record.colour = numberTextWithSign(kWindowBackgroundColour);
    record.colourText = numberTextWithSign(kWindowTextColour);
    record.sponsAd = QStringLiteral("0");
    return record;
}

InformationRead readInformationLines(const QStringList& lines)
{
    InformationRead read{clearedInformationRecord(), {}};
    for (const QString& line : lines) {
        // Lines are trimmed first. A line that does not split into key and value, or whose key is
        // unknown, is skipped and marks nothing present.
        const auto kv = splitKeyValueLine(QStringView(line).trimmed());
        if (!kv)
            continue;
        const auto key = informationKeyFromName(kv->key);
        if (!key)
            continue;
        const QString& value = kv->value;
        QString taken;
        switch (informationField(*key).kind) {
        case InformationValueKind::Colour: {
            qint32 colour = 0;
            // An empty value, or one colourCodeFromNumber rejects, leaves the field unset and not
            // present, so the cleared colour stays.
            if (value.isEmpty() || !colourCodeFromNumber(numericPrefix(value), &colour))
                continue;
            taken = numberTextWithSign(colour);
            break;
        }
        case InformationValueKind::Flag:
            // Flags are rewritten as plain integer text, without numberTextWithSign.
            taken = QString::number(integerPrefix(value));
            break;
        case InformationValueKind::Seconds:
        case InformationValueKind::Number:
            taken = numberTextWithSign(numericPrefix(value));
            break;
        case InformationValueKind::Percent: {
            const double volume = numericPrefix(value);
            // Only volumes above 0 and up to 100 count. For example, 0 or 150 leaves the field
            // empty and not present.
            if (volume <= 0 || volume > 100)
                continue;
            taken = numberTextWithSign(volume);
            break;
        }
        case InformationValueKind::Text:
        case InformationValueKind::Duration:
            taken = value;
            break;
        }
        read.record.value(*key) = taken;
        read.present.set(static_cast<size_t>(*key));
    }
    return read;
}

bool writeInformationFile(const QString& fileName, const InformationRecord& record, const ErrorLog& errorLog)
{
    // Failures are thrown as RoutineError inside the lambda and handed to trapErrors under the
    // routine name "Function Save_ain".
    return trapErrors(errorLog, QStringLiteral("Function Save_ain"), [&] {
        bool lossless = true;
        const QByteArray bytes = encodeTextLines(record.toLines(), &lossless);
        // Nothing is written when encoding would lose characters, so an existing file keeps its
        // content.
        if (!lossless)
            throw RoutineError(QStringLiteral("Information holds characters Windows-1252 cannot store: ") + fileName,
                               RoutineError::BadFileName);
        QString error;
        // replaceFileAtomically's error text is placed before the file name in the thrown message.
        if (!replaceFileAtomically(fileName, bytes, &error))
            throw RoutineError(error + QStringLiteral(": ") + fileName, RoutineError::PermissionDenied);
    });
}

} // namespace zarvo::cataloguer
