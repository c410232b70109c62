/*
 * Works out the next event moment for an auto row's time text, choosing the form by the text's
 * length alone. All moments are day numbers: the whole part is the date and the fraction is the
 * time of day.
 */
#include "player/automation/auto_calc_next_time.h"

#include "common/day_number.h"
#include "common/numbers.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace zarvo {

namespace {

constexpr double kSecondsPerDay = 86400;

// The forms a full moment is written in: the drop of the "<Auto>" box writes the
// first; the others are the station's own display forms.
std::optional<double> fullMoment(const QString& text)
{
    const QLocale c = QLocale::c();
    for (const char* format : {"dd-MM-yyyy hh:mm:ss", "dd/MM/yyyy hh:mm:ss", "yyyy-MM-dd hh:mm:ss"}) {
        const QDateTime moment = c.toDateTime(text, QString::fromLatin1(format));
        if (moment.isValid())
            return dayNumberFromDateTime(moment);
    }
    return std::nullopt;
}

} // namespace

std::optional<double> auto_calc_next_time(const QString& work_time, double ret_x)
{
    // A NaN or infinite reference moment yields no moment.
    if (!std::isfinite(ret_x))
        return std::nullopt;
    const double date = std::floor(ret_x);
    if (work_time.size() == 5) {
        const double m = numericPrefix(QStringView(work_time).left(2));
        const double s = numericPrefix(QStringView(work_time).right(2));
        // The tiny epsilon keeps a moment that sits exactly on the hour from rounding down into
        // the previous hour.
        const double hour = std::floor((ret_x - date) * 24 + 1e-9);
        const double first = date + (hour * 3600 + m * 60 + s) / kSecondsPerDay;
        const double second = date + ((hour + 1) * 3600 + m * 60 + s) / kSecondsPerDay;
        // For example, with ret_x at 10:30 and the text "15:00", first is 10:15:00, which has
        // passed, so the result is 11:15:00; at 23:xx the second choice runs into the next day.
        return ret_x >= first ? second : first;
    }
    if (work_time.size() == 8) {
        const double h = numericPrefix(QStringView(work_time).left(2));
        const double m = numericPrefix(QStringView(work_time).mid(3, 2));
        const double s = numericPrefix(QStringView(work_time).right(2));
        const double first = date + (h * 3600 + m * 60 + s) / kSecondsPerDay;
        // A time of day that has already passed, or is exactly now, moves on to the same time the
        // following day.
        return ret_x >= first ? first + 1 : first;
    }
    if (work_time.size() == 19)
        return fullMoment(work_time);
    return std::nullopt;
}

} // namespace zarvo
