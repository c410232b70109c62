/*
 * Holds the dates of the window's pickers and emits changed only when a value really differs;
 * setAll emits at most one signal for all four. Player numbers outside 0 and 1 make std::array::at
 * throw.
 */
#include "player/core/date_pickers.h"

namespace zarvo {
namespace {

bool assign(QDate& target, QDate date)
{
    if (target == date)
        return false;
    target = date;
    return true;
}

} // namespace

DatePickers::DatePickers(QObject* parent) : QObject(parent) {}

void DatePickers::setLogDate(QDate date)
{
    if (assign(logDate_, date))
        emit changed();
}

void DatePickers::setAutoEventDate(QDate date)
{
    if (assign(autoEventDate_, date))
        emit changed();
}

void DatePickers::setAuto_start_date(int player, QDate date)
{
    if (assign(autoStartDate_.at(player), date))
        emit changed();
}

void DatePickers::setAll(QDate date)
{
    // The non-short-circuit |= makes every picker get assigned, even after an earlier one has
    // changed.
    bool any = assign(logDate_, date);
    any |= assign(autoEventDate_, date);
    for (QDate& autoStart : autoStartDate_)
        any |= assign(autoStart, date);
    if (any)
        emit changed();
}

} // namespace zarvo
