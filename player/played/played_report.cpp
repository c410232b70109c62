/*
 * Builds the texts one play leaves behind: report fields, the request data for the streaming
 * server, and the day-number text of the played log. Each function works only from its arguments,
 * and both PlayedMaterial and PlayedListModel share them.
 */
#include "player/played/played_report.h"

#include "common/day_number.h"
#include "common/numbers.h"
#include "common/windows1252.h"


#include <cmath>

namespace zarvo::played_report {
namespace {

qsizetype lastSeparator(QStringView text)
{
    // The later of the two separators wins; with neither the result is -1, so the callers' +1
    // gives 0. For example, "a\b/c.mp3" gives 3.
    return std::max(text.lastIndexOf(u'\\'), text.lastIndexOf(u'/'));
}

} // namespace

QString durationText(double seconds)
{
    // A negative, infinite or NaN length is reported as zero.
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    const double whole = std::floor(seconds);
    // The hundredths are rounded on their own, and % 100 turns a carry into .00 without adding a
    // second: 59.996 gives 99.6, rounded to 100, so the text reads "00:00:59.00".
    const auto hundredths = static_cast<qint64>(std::llround((seconds - whole) * 100.0)) % 100;
    return formatSecondsAsHms(whole) + QLatin1Char('.') + QStringLiteral("%1").arg(hundredths, 2, 10, QLatin1Char('0'));
}

QString title(QStringView fileText)
{
    const QStringView name = fileText.mid(lastSeparator(fileText) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at 0 is a name such as ".mp3", and -1 is a name with no dot; both give no title.
    if (dot <= 0)
        return QString();
    return name.left(dot).toString();
}

QString folder(QStringView fileText)
{
    // Without a separator the result is left(0), the empty text.
    return fileText.left(lastSeparator(fileText) + 1).toString();
}

QString catalogueNumberField(QStringView catalogueNumber)
{
    // Ten blanks go in front, then the last ten characters are kept: "123" gives seven blanks and
    // "123", and "ABCDEFGHIJKL" gives "CDEFGHIJKL".
    const QString padded = QString(10, QLatin1Char(' ')) + catalogueNumber.toString();
    return padded.right(10);
}

bool hasCatalogueNumber(QStringView catalogueNumber)
{
    return numericPrefix(catalogueNumber) > 0;
}

QString songType(QStringView catalogueNumber, bool sponsor)
{
    if (sponsor)
        return QStringLiteral("A");
    return hasCatalogueNumber(catalogueNumber) ? QStringLiteral("P") : QStringLiteral("S");
}

QString streamData(QStringView title, QStringView catalogueNumber, bool sponsor, double seconds)
{
    // The length in whole milliseconds, cut down: 185.3779 s gives 185377. A non-finite or
    // non-positive length gives 0.
    const double ms = std::isfinite(seconds) && seconds > 0 ? std::floor(seconds * 1000.0) : 0.0;
    // The single-byte title the station's files hold, so a server that decodes it
    // gets the same bytes; a character outside the code page goes as "?".
    return QStringLiteral("&title=") + QString::fromLatin1(QByteArray(encodeWindows1252(title)).toPercentEncoding())
        + QStringLiteral("&songtype=") + songType(catalogueNumber, sponsor) + QStringLiteral("&duration=")
        + QString::number(static_cast<qint64>(ms));
}

QString dayNumberText(double dayNumber)
{
    QString text = numberText(dayNumber);
    // A whole number prints without a point, so one is added; a text with an exponent is left
    // alone.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('E')))
        text += QLatin1Char('.');
    return text;
}

} // namespace zarvo::played_report
