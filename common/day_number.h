#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace zarvo {

// Moments in station files are day numbers: days since 30 December 1899 with the
// time of day as the fraction (local wall-clock time, no time zone).
double dayNumberFromDateTime(const QDateTime& moment);
double dayNumberFromDate(QDate date);
// Day numbers outside 1 January 100 to 31 December 9999 (a damaged file line) read as
// an invalid date-time.
QDateTime dateTimeFromDayNumber(double dayNumber);

// Whether a day number names a moment from 1 January 100 to the end of 31 December
// 9999, the span the station files hold.
bool isDayNumberInRange(double dayNumber);

// Display forms the files and windows use.
QString formatHms(QTime time);                        // "hh:mm:ss"
QString formatSecondsAsHms(double seconds);           // whole seconds of a length, wrapping at 24 hours
QString formatDateDDMMYY(QDate date);                 // "DD/MM/YY"
QString formatLogStamp(const QDateTime& moment);      // "dd/mm/yyyy HH:mm:ss"
QString formatReportStamp(const QDateTime& moment);   // "dd-MM-YY  hh:mm:ss"
QString formatShortDate(QDate date);                  // "d MMM yy", English month names

} // namespace zarvo
