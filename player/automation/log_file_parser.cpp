#include "player/automation/log_file_parser.h"

#include "common/numbers.h"
#include "common/text_file.h"
#include "common/windows1252.h"

#include <QTime>

namespace zarvo {
namespace {

constexpr int kNovaHeaderLength = 67;
constexpr int kNovaRecordLength = 74;
constexpr int kCsvFieldsKept = 9;

// Characters `first`..`last` (1-based, inclusive; `last` -1 for the end of the text),
// as far as the text reaches, trimmed. Line ends inside a record are not content.
QString field(QStringView text, int first, int last = -1)
{
    if (first > text.size())
        return QString();
    const qsizetype length = last < 0 ? -1 : last - first + 1;
    return text.mid(first - 1, length).trimmed().toString();
}

// The leading number written back plainly ("0180" reads 180).
QString numberOf(const QString& text)
{
    return numberText(numericPrefix(text));
}

// A number field where 0 means "none".
QString numberOrEmpty(const QString& text)
{
    const QString number = numberOf(text);
    return number == QLatin1String("0") ? QString() : number;
}

// A text field that is blank when its leading number is 0.
QString textUnlessZero(const QString& text)
{
    return numericPrefix(text) == 0 ? QString() : text;
}

// Rows of one break are often listed under a single time: a row without one takes the
// time of the row before.
void appendEvent(QList<LogEvent>& events, LogEvent event)
{
    if (event.log_time.isEmpty() && !events.isEmpty())
        event.log_time = events.last().log_time;
    events.append(std::move(event));
}

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

// Each line that is not blank is one record.
template <typename ReadRecord>
QList<LogEvent> parseLines(const QStringList& lines, ReadRecord readRecord)
{
    QList<LogEvent> events;
    for (const QString& line : lines) {
        if (!isBlank(line))
            appendEvent(events, readRecord(line));
    }
    return events;
}

LogEvent otherRecord(QStringView line)
{
    LogEvent event;
    event.log_time = field(line, 1, 8);
    event.Log_ref_no = numberOrEmpty(field(line, 10, 14));
    event.Log_description_1 = field(line, 16, 44);
    event.log_len = numberOrEmpty(field(line, 47));
    return event;
}

LogEvent audioVaultRecord(QStringView line)
{
    LogEvent event;
    event.log_time = field(line, 1, 8);
    event.Log_ref_no = textUnlessZero(field(line, 9, 23));
    event.Log_description_1 = field(line, 24, 56);
    event.Log_description_2 = field(line, 57, 90);
    event.log_len = textUnlessZero(field(line, 91));
    return event;
}

LogEvent novaRecord(QStringView record)
{
    LogEvent event;
    event.log_time = field(record, 1, 8);
    event.Log_ref_no = numberOrEmpty(field(record, 10, 14));
    event.Log_description_1 = field(record, 16, 45);
    event.log_len = numberOrEmpty(field(record, 47, 50));
    event.Log_description_2 = field(record, 51, 74);
    return event;
}

// Fixed-length records after a fixed header; line ends are part of a record. A last
// record cut short still gives the fields it holds.
QList<LogEvent> parseNova(const QString& text)
{
    QList<LogEvent> events;
    for (qsizetype start = kNovaHeaderLength; start < text.size(); start += kNovaRecordLength) {
        const QStringView record = QStringView(text).mid(start, kNovaRecordLength);
        if (isBlank(record))
            continue;
        appendEvent(events, novaRecord(record));
    }
    return events;
}

// A time of day as people type it into a spreadsheet: "9:05", "09:05:30", "9:05 PM",
// or a date followed by the time. Invalid when none of these.
QTime csvTime(const QString& text)
{
    static const char* const formats[] = {"H:m:s", "H:m", "h:m:s AP", "h:m AP", "h:m:sAP", "h:mAP"};
    const QString simplified = text.simplified();
    for (const QString& candidate : {simplified, simplified.section(QLatin1Char(' '), 1)}) {
        for (const char* format : formats) {
            const QTime time = QTime::fromString(candidate, QLatin1String(format));
            if (time.isValid())
                return time;
        }
    }
    return QTime();
}

// Commas always separate fields: quotes are dropped, never honoured, as the traffic
// systems that write these files expect.
LogEvent csvRecord(QStringView line)
{
    QStringList fields(kCsvFieldsKept);
    int current = 0;
    for (const QChar c : line) {
        if (c == QLatin1Char(','))
            ++current;
        else if (c != QLatin1Char('"') && current < kCsvFieldsKept)
            fields[current].append(c);
    }
    LogEvent event;
    const QTime time = csvTime(fields[0]);
    if (time.isValid())
        event.log_time = time.toString(QStringLiteral("HH:mm:ss"));
    event.Log_ref_no = fields[1].trimmed();
    event.Log_description_1 = fields[2].trimmed();
    event.log_len = numberOf(fields[3]);
    return event;
}

} // namespace

QList<LogEvent> parseLogFile(LogType format, QByteArrayView bytes)
{
    const QString text = decodeWindows1252(bytes);
    switch (format) {
    case LogType::NovaLog:
        return parseNova(text);
    case LogType::AudioVault:
        return parseLines(splitTextLines(text), audioVaultRecord);
    case LogType::Csv:
        return parseLines(splitTextLines(text), csvRecord);
    case LogType::Other:
        break;
    }
    return parseLines(splitTextLines(text), otherRecord);
}

} // namespace zarvo
