/*
 * Turns an hour and a minute into the spoken clock phrase. It uses two word tables that are built
 * once and shared: hourWords, indexed by position on a 12-hour dial, and minuteWords, indexed by
 * minutes 0 to 30, whose entries 1 to 12 are taken from hourWords.
 */
#include "player/services/time_in_words.h"

namespace zarvo {

const QStringList& hourWords()
{
    static const QStringList words = {
        QStringLiteral("Twelve"), QStringLiteral("One"),  QStringLiteral("Two"),    QStringLiteral("Three"),
        QStringLiteral("Four"),   QStringLiteral("Five"), QStringLiteral("Six"),    QStringLiteral("Seven"),
        QStringLiteral("Eight"),  QStringLiteral("Nine"), QStringLiteral("Ten"),    QStringLiteral("Eleven"),
        QStringLiteral("Twelve"),
    };
    return words;
}

const QStringList& minuteWords()
{
    // Built on the first call: index 0 is O'clock, 1 to 12 are copied from hourWords, then 13 to
    // 30 follow, with Quarter at 15 and Half at 30.
    static const QStringList words = [] {
        QStringList w{QStringLiteral("O'clock")};
        for (int n = 1; n <= 12; ++n)
            w.append(hourWords().at(n));
        w << QStringLiteral("Thirteen") << QStringLiteral("Fourteen") << QStringLiteral("Quarter")
          << QStringLiteral("Sixteen") << QStringLiteral("Seventeen") << QStringLiteral("Eighteen")
          << QStringLiteral("Nineteen") << QStringLiteral("Twenty") << QStringLiteral("Twenty One")
          << QStringLiteral("Twenty two") << QStringLiteral("Twenty three") << QStringLiteral("Twenty four")
          << QStringLiteral("Twenty five") << QStringLiteral("Twenty Six") << QStringLiteral("Twenty Seven")
          << QStringLiteral("Twenty Eight") << QStringLiteral("Twenty Nine") << QStringLiteral("Half");
        return w;
    }();
    return words;
}

QString timeInWords(int hour, int minute)
{
    // A 12-hour dial: 0 and 12 both read "Twelve".
    int h = hour > 12 ? hour - 12 : hour;
    // After the half hour, minutes count down to the next hour. 11:33 gives 60 - 33 = 27, so
    // "Twenty Seven To Twelve", and 12:45 wraps to "Quarter To One".
    if (minute > 30) {
        const int next = h + 1 == 13 ? 1 : h + 1;
        return minuteWords().at(60 - minute) + QStringLiteral(" To ") + hourWords().at(next);
    }
    // Minutes 1 to 30 read Past the current hour: 23:15 gives "Quarter Past Eleven", and 8:30
    // gives "Half Past Eight".
    if (minute >= 1)
        return minuteWords().at(minute) + QStringLiteral(" Past ") + hourWords().at(h);
    // At minute 0 the hour comes first, then O'clock, as in "Three O'clock"; hour 0 reads "Twelve
    // O'clock".
    return hourWords().at(h) + QLatin1Char(' ') + minuteWords().at(0);
}

} // namespace zarvo
