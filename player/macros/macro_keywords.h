#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace zarvo {

// The keyword sets the command fields share. Every keyword is given here in capitals,
// as the fields are compared after upper-casing (and without trimming).

// "PLAYER 1" is player 0, "PLAYER 2" player 1; -1 for anything else.
int playerKeyword(const QString& keyword);

// "ON", "OFF" and "TOGGLE" applied to a box; nullopt for any other text.
std::optional<bool> switchKeyword(const QString& keyword, bool current);

// "CHANNEL 1" to "CHANNEL 4" are channels 0 to 3; any other text channel 0.
int channelKeyword(const QString& keyword);

// "COM1" to "COM5" give 1 to 5; 0 for anything else.
int comPortKeyword(const QString& keyword);

// "LPT 1" to "LPT 3" give 1 to 3; 0 for anything else.
int lptPortKeyword(const QString& keyword);

// A time step ("+ HOURS", "- HOURS", "+ MIN", "- MIN", "+ SEC", "- SEC") applied to a
// picker's value, or "SET TIME" with `timeText`: today at that time. nullopt when the
// keyword is none of these or the time cannot be read.
std::optional<QDateTime> timeStep(const QString& keyword, const QDateTime& value, QDate today,
                                  const QString& timeText = {});

// "+ DATE", "- DATE", "TODAY", or "SET DATE" with `dateText`.
std::optional<QDate> dateStep(const QString& keyword, QDate value, QDate today, const QString& dateText = {});

// "+ NUMBER" and "- NUMBER": the absolute value of the box's number plus or minus one,
// written with the leading blank of a non-negative number ("0" with "- NUMBER" gives " 1").
std::optional<QString> counterStep(const QString& keyword, const QString& text);

} // namespace zarvo
